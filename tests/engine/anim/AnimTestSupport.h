#pragma once
// A small skeleton in the text form for the animation tests: an arm of two bones
// on a root, three slots of plain rectangles, two skins and a few animations.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/SkeletonText.h"

namespace animtest {

// root at the origin; arm at (10, 0) turned 90°; hand 5 along the arm.
// Slots back to front: back (red, on root), arm (green), hand (blue, none in setup
// of the skin "plain" but a "fist" in the default skin).
inline constexpr const char* kArm = R"(skeleton Arm
bone root
bone arm parent=root x=10 rotate=90
bone hand parent=arm x=5
slot back bone=root attachment=plate
slot arm bone=arm attachment=box color=ffffffff
slot hand bone=hand attachment=fist
skin default
attach back plate size=40x40 color=ff0000
attach arm box size=20x20 color=00ff00
attach hand fist size=6x6 color=0000ff
attach hand open size=8x8 color=ffff00
skin cat/blue
attach arm box size=20x20 color=0000ff
skin cat/white
attach arm box size=20x20 color=ffffff
attach hand fist size=6x6 color=ffffff

animation Wave duration=2
rotate arm 0=0 1=90 2=0
attachment hand 0=fist 1=open 1.5=-
color arm 0=ffffffff 2=ffffff00

animation Slide duration=1
translate root 0=0,0 1=4,2
scale arm 0=1,1 1=3,0.5

animation Eased duration=1
rotate arm 0=0@InQuad 1=100

animation Held duration=1
rotate arm 0=0@Stepped 0.5=40 1=80

animation OutEased duration=1
rotate arm 0=0@OutQuad 1=100
)";

inline std::shared_ptr<engine::SkeletonModel> ArmModel() {
    std::string error;
    auto model = engine::SkeletonText::Parse(kArm, "arm.skel", nullptr, &error);
    EXPECT_TRUE(model) << error;
    return model;
}

}  // namespace animtest

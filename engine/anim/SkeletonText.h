#pragma once
// The text form of a skeleton asset. One statement a line, '#' starts a comment,
// words separated by spaces, options as key=value:
//
//   skeleton Cat
//   ppu 100                                   skeleton units per world unit
//   atlas Assets/.../CatParts.atlas           where sprite=NAME is looked up
//   bone root
//   bone body parent=root y=40 rotate=0 scaleX=1 scaleY=1
//   slot body bone=body attachment=body color=ffffff   (RRGGBB or RRGGBBAA)
//   skin cat/Cat01                            the following attach lines belong to it
//   attach body body sprite=body_round x=0 y=10 rotate=0 scaleX=1 scaleY=1 color=f4a460 pivot=0.5,0.5
//   attach tear tear size=6x10 color=7ec8ff   a plain rectangle, no sprite
//   animation Idle1 duration=2
//   rotate head 0=0 0.5=8@InOutSine 1=0       time=degrees[@ease]
//   translate body 0=0,0 0.3=0,6@OutQuad 0.6=0,0
//   scale body 0=1,1 0.3=1.05,0.95 0.6=1,1
//   attachment eyes 0=eyes 1.8=blink 1.9=eyes  time=name, "-" for nothing
//   color tear 0=ffffff00 0.4=ffffffff@InQuad
//
// Eases are the engine's names (Linear, InOutSine, OutBack, ...) or Stepped (hold
// until the next key); the default is Linear. Keys of one line are in ascending
// time within [0, duration]. The skin "default" exists even when not written.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonModel.h"

namespace engine {

class Sprite;

namespace SkeletonText {

// Finds the sprite named by sprite=NAME, given the atlas address of the file (empty
// when it names none). Null makes the line an error.
using SpriteLookup =
    std::function<std::shared_ptr<Sprite>(const std::string& atlas, const std::string& name)>;

// Parses the text. On the first bad line: null, and `error` (when given) says
// "<source>:<line>: <what is wrong>"; the same text goes to the error log.
std::shared_ptr<SkeletonModel> Parse(std::string_view text, const std::string& source,
                                     const SpriteLookup& lookupSprite, std::string* error = nullptr);

}  // namespace SkeletonText

// Installs the catalog loader of SkeletonModel: the file's text, sprites from its
// atlas through the catalog ("atlas[name]"). A bad file: null and the error line.
void RegisterSkeletonAssetLoader();

}  // namespace engine

// The cat looks table: a good row, and a clear error (file, line, why) for the
// faults an artist makes; the portraits drawn from its skins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/CatArt/CatLooks.h"
#include "tools/CatArt/CatParts.h"
#include "tools/CatArt/CatPortraits.h"
#include "tools/CatArt/CatSkins.h"

namespace {

// Column names and order for the table. Every full row below has the same 13 tab-separated cells,
// so a new column has to be added to this header, to kGinger and to each bad row that is meant to
// fail for another reason.
const std::string kHeader =
    "skin\tcoat\tpattern\tpatternColor\tears\teyes\ttail\tneck\tneckColor\thead\theadColor\tface\tspecial\n";
const std::string kGinger =
    "normal/cat_1005\tf6a35a\tstripes\td66a24\tpointy\tround\ttip\tcollar\t4a90e2\tnone\tffffff\tnone\tno\n";

TEST(CatLooksTest, ReadsARowAndDressesItsSkin) {
    std::vector<CatArt::CatLook> looks;
    std::string error;
    ASSERT_TRUE(CatArt::ParseCatLooks("# looks\n" + kHeader + kGinger, "looks.tsv", looks, error)) << error;
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0].skin, "normal/cat_1005");
    EXPECT_EQ(looks[0].line, 3);
    EXPECT_FALSE(looks[0].special);

    std::string skel = CatArt::CatSkeletonText("skeleton Cat\nanimation Idle1 duration=2\n", looks);
    EXPECT_NE(skel.find("skin normal/cat_1005\n"), std::string::npos);
    EXPECT_NE(skel.find("attach body body sprite=body x=0 y=0 rotate=0 scaleX=1 color=f6a35a"),
              std::string::npos);
    // The sprite's name joins the neck item and its colour, and the part checked below must carry
    // the same name for the skeleton to find its picture.
    EXPECT_NE(skel.find("sprite=collar_4a90e2"), std::string::npos);
    // With duration=2 the sparkle turns to 45 degrees at half time, 1, and is back at 0 at the
    // end, 2, so a loop has no jump.
    EXPECT_NE(skel.find("rotate sparkle3 0=0@InOutSine 1=45@InOutSine 2=0"), std::string::npos)
        << "the twinkle follows the animation's length";
    // Only the collar needs a part here, since the row's head and face are both "none".
    std::vector<CatArt::Part> parts = CatArt::AccessoryParts(looks);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].name, "collar_4a90e2");
}

// One faulty table row and a piece of the message it must cause; the piece is matched anywhere in
// the error, so the rest of the wording may change.
struct BadRow {
    std::string row;
    const char* fragment;
};

class CatLooksErrorTest : public ::testing::TestWithParam<BadRow> {};

TEST_P(CatLooksErrorTest, NamesTheFileTheLineAndWhy) {
    std::vector<CatArt::CatLook> looks;
    std::string error;
    EXPECT_FALSE(CatArt::ParseCatLooks(kHeader + kGinger + GetParam().row, "looks.tsv", looks, error));
    EXPECT_NE(error.find("looks.tsv:3: "), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().fragment), std::string::npos) << error;
}

// Each row has a single fault, so the fragment proves which check refused it. The first lacks the
// slash in its skin name, the fifth stops after six cells, and the last is valid by itself but
// repeats kGinger's skin.
INSTANTIATE_TEST_SUITE_P(
    Rows, CatLooksErrorTest,
    ::testing::Values(
        BadRow{"cat_1\tf6a35a\tnone\tffffff\tpointy\tround\tplain\tnone\tffffff\tnone\tffffff\tnone\tno\n",
               "group/name"},
        BadRow{"a/b\torange\tnone\tffffff\tpointy\tround\tplain\tnone\tffffff\tnone\tffffff\tnone\tno\n",
               "RRGGBB"},
        BadRow{"a/b\tf6a35a\tplaid\tffffff\tpointy\tround\tplain\tnone\tffffff\tnone\tffffff\tnone\tno\n",
               "unknown pattern"},
        BadRow{"a/b\tf6a35a\tnone\tffffff\tpointy\tround\tplain\tnone\tffffff\tsombrero\tffffff\tnone\tno\n",
               "unknown head"},
        BadRow{"a/b\tf6a35a\tnone\tffffff\tpointy\tround\n", "tab-separated cells"},
        BadRow{"a/b\tf6a35a\tnone\tffffff\tpointy\tround\tplain\tnone\tffffff\tnone\tffffff\tnone\tmaybe\n",
               "yes or no"},
        BadRow{kGinger, "listed twice"}));

}  // namespace

// A portrait is the skin it names, or an error naming what is missing, never an empty picture.
TEST(CatPortraitsTest, APortraitTintsItsSkinsPartsOrSaysWhatIsMissing) {
    // The shared rig has one slot, filled by the default skin; each case appends the skin it
    // needs.
    const std::string rig =
        "skeleton Cat\nbone root\nbone head parent=root y=100\nslot head bone=head attachment=head\n"
        "skin default\nattach head head sprite=head\n";
    const std::vector<CatArt::Part> parts = {{"head", 10, 10, 0.5f, 0.5f, "<circle r='5' fill='#ffffff'/>"}};
    std::string error;
    const std::string own =
        CatArt::PortraitSvg(rig + "skin normal/cat_1\nattach head head sprite=head color=f6a35a\n", parts,
                            "normal/cat_1", false, error);
    EXPECT_NE(own.find("fill='#f6a35a'"), std::string::npos) << "white fur in the skin's coat: " << own;
    // This skin attaches nothing, so the head comes from the default skin, whose attachment has no
    // colour and leaves the white fill alone.
    const std::string shared =
        CatArt::PortraitSvg(rig + "skin normal/cat_2\n", parts, "normal/cat_2", false, error);
    EXPECT_NE(shared.find("fill='#ffffff'"), std::string::npos)
        << "the default skin's part, untinted: " << shared;

    EXPECT_EQ(CatArt::PortraitSvg(rig, parts, "normal/cat_9", false, error), "");
    EXPECT_NE(error.find("no skin \"normal/cat_9\""), std::string::npos) << error;
    // The skin exists but names a sprite that is not in parts, which holds only "head".
    EXPECT_EQ(CatArt::PortraitSvg(rig + "skin normal/cat_3\nattach head head sprite=hat\n", parts,
                                  "normal/cat_3", false, error),
              "");
    EXPECT_NE(error.find("part \"hat\""), std::string::npos) << error;

    // The skin is joined from prefab_path and prefab_name, the file from icon_path and icon_name
    // plus ".svg". Row 2 has two of the five cells.
    const std::vector<CatArt::PortraitEntry> entries = CatArt::PortraitEntries(
        "id,icon_name,prefab_path,icon_path,prefab_name\n1,cat_1,normal,InvenShop,c1\n2,short\n");
    ASSERT_EQ(entries.size(), 1u) << "columns by their names; a short row is skipped";
    EXPECT_EQ(entries[0].skin, "normal/c1");
    EXPECT_EQ(entries[0].file, "InvenShop/cat_1.svg");
}

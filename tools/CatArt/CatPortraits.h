#pragma once
// The cats' portraits (the inventory's and the collection's pictures), drawn from
// the very skin the map shows: the cat skeleton's setup pose in one look's skin,
// every part in its skin's tint, cropped to the head and shoulders. A portrait
// and its skin come from one look row, so they cannot part.
#include <string>
#include <vector>

#include "tools/CatArt/CatParts.h"

namespace CatArt {

// One portrait to draw: the skin it shows and where its SVG goes (the CatData
// row's icon_path/icon_name.svg, relative to the atlas folder).
struct PortraitEntry {
    std::string skin;
    std::string file;
};

// The portrait of skin as an SVG document, from the cat skeleton's text (as
// CatSkeletonText writes it) and the parts it names. Empty, with error set, when
// the skeleton lacks the skin or names a part that is not there.
std::string PortraitSvg(const std::string& skeleton, const std::vector<Part>& parts, const std::string& skin,
                        bool special, std::string& error);

// The entry of every CatData row (id,prefab_path,prefab_name,grade,...,icon_path,icon_name,...),
// in the rows' order.
std::vector<PortraitEntry> PortraitEntries(const std::string& catDataCsv);

}  // namespace CatArt

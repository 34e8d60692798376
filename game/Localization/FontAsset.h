#pragma once
// A font asset as the localisation sees it: its asset address (for example
// "Fonts/NotoSansThai-Regular"); empty for none. Two labels use the same font
// when the addresses are equal.
// NOTE: a name stands in for the renderer's font asset until the UI text
// component exists; the text component resolves the address through the catalog.
#include <string>

using FontAsset = std::string;

#pragma once
// One entry of a screen's list: the item and its position in the list. Screens
// build these (the five-per-row grids number their cells with index); the list
// itself never reads them. data holds whatever the screen shows, usually a
// pointer to a table row (std::any_cast<const DecoData*>(entry.data)).
#include <any>

struct InfiniteScrollUIData {
    int index = 0;
    std::any data;
};

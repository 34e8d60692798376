/*
 * Gathers the collection's non-zero cat ids on first use; _catList is mutable for this const read.
 */
#include "game/CSV/CatCollectionData.h"

namespace Tavo::CSVData {

const std::vector<int>& CatCollectionData::CatList() const {
    if (!_catList.empty()) return _catList;
    for (int id : {cat_id_1, cat_id_2, cat_id_3, cat_id_4, cat_id_5})
        if (id != 0) _catList.push_back(id);
    return _catList;
}

}  // namespace Tavo::CSVData

#pragma once
// Bases of every design-table row. A row lists its fields once, in column
// order, through a static Fields(visitor, row) that calls visitor(name, field)
// for every field, inherited ones first; the CSV converter, the table asset
// writer and reader all walk that list. Field names are the CSV column names.
#include <string>

namespace Tavo::CSVData {

class BaseCSVData {
  public:
    virtual ~BaseCSVData() = default;
    // True for a row that is fit to use; no row type overrides it.
    virtual bool ValidateData() const { return true; }

    template <class V, class Self>
    static void Fields(V&&, Self&) {}
};

// A row with an id; lookups by id take the first row with it.
class BaseData : public BaseCSVData {
  public:
    int id = 0;

    template <class V, class Self>
    static void Fields(V&& v, Self& r) {
        v("id", r.id);
    }
};

// A row that names a look: prefab_path and prefab_name.
class BasePrefabData : public BaseData {
  public:
    std::string prefab_path;
    std::string prefab_name;

    template <class V, class Self>
    static void Fields(V&& v, Self& r) {
        BaseData::Fields(v, r);
        v("prefab_path", r.prefab_path);
        v("prefab_name", r.prefab_name);
    }
};

// A row that names an icon: icon_path is a sprite atlas name, icon_name the sprite in it.
class BaseIconData : public BaseData {
  public:
    std::string icon_path;
    std::string icon_name;

    template <class V, class Self>
    static void Fields(V&& v, Self& r) {
        BaseData::Fields(v, r);
        v("icon_path", r.icon_path);
        v("icon_name", r.icon_name);
    }
};

}  // namespace Tavo::CSVData

#pragma once
// The table asset of a row table: the rows of one CSV text in table order.
// The eight holders (CardDatas, CatDatas, ...) are plain subclasses, declared
// beside their row types. The importer fills a holder through SetData and the
// game reads it from the table asset (see TableAsset.h).
#include <string_view>
#include <utility>
#include <vector>

#include "game/CSV/BaseCSVData.h"

namespace Tavo::CSVData {

// What the importer needs of any holder, whatever its row type.
class IBaseCsvDatas {
  public:
    virtual ~IBaseCsvDatas() = default;
    // The rows seen as their base; the pointers live as long as the holder's rows are unchanged.
    virtual std::vector<const BaseCSVData*> ValidateTargets() const = 0;
    // True when every row's ValidateData() is true (all rows are asked); dataName is not used.
    virtual bool ValidateData(std::string_view dataName) const = 0;
};

template <class T>
class BaseCsvDatas : public IBaseCsvDatas {
  public:
    using Row = T;
    static constexpr std::string_view TableName = T::TableName;

    std::vector<T> datas;

    // Keeps the rows as the holder's row array, replacing any before.
    void SetData(std::vector<T> rows) { datas = std::move(rows); }

    std::vector<const BaseCSVData*> ValidateTargets() const override {
        std::vector<const BaseCSVData*> out;
        out.reserve(datas.size());
        for (const T& row : datas) out.push_back(&row);
        return out;
    }

    bool ValidateData(std::string_view /*dataName*/) const override {
        bool ok = true;
        for (const T& row : datas) ok = row.ValidateData() && ok;
        return ok;
    }
};

}  // namespace Tavo::CSVData

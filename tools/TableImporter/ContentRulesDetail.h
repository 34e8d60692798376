/*
 * Gives the content rule files their shared collector of issues and the small tests they repeat
 * for many tables. A check takes Issues by reference, reads the tables from it and calls Add,
 * directly or through a helper such as CheckText. The three functions declared last let
 * CheckContent call checks that are defined in another source file.
 */
#pragma once
// Pieces shared by the content rule files; not for use outside them.
#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/Defs/DefsNames.h"
#include "tools/TableImporter/ContentRules.h"

namespace TableImport {

struct Issues {
    // A reference, not a copy: the tables must outlive the collector.
    const ContentTables& tables;
    std::vector<ContentIssue> list;

    // row is a long so that callers can pass an index or -1; it is narrowed to int when stored.
    void Add(std::string table, long row, std::string field, std::string rule, std::string reason) {
        list.push_back(
            {std::move(table), static_cast<int>(row), std::move(field), std::move(rule), std::move(reason)});
    }
};

template <class T>
void UniqueIds(Issues& out, const char* table, const std::vector<T>& rows) {
    // The first row with an id counts as its owner, so three equal ids give two issues.
    std::set<int> seen;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!seen.insert(rows[i].id).second)
            out.Add(table, static_cast<long>(i), "id", "unique-id",
                    "the id " + std::to_string(rows[i].id) + " appears twice");
}

inline void CheckText(Issues& out, const char* table, size_t row, const char* field, const std::string& text,
                      const char* rule) {
    if (text.empty()) out.Add(table, static_cast<long>(row), field, rule, std::string(field) + " is empty");
}

inline bool IsAtlas(std::string_view name) {
    return std::find(DefsSprite::allAtlases.begin(), DefsSprite::allAtlases.end(), name) !=
           DefsSprite::allAtlases.end();
}

inline void CheckAtlas(Issues& out, const char* table, size_t row, const char* field, const std::string& name,
                       const char* rule) {
    if (!IsAtlas(name))
        out.Add(table, static_cast<long>(row), field, rule,
                "'" + name + "' is not a sprite atlas of the game");
}

void CheckDecos(Issues& out, const PacingTargets& targets);
void CheckConstants(Issues& out);
void CheckPacing(Issues& out, const PacingTargets& targets);

}  // namespace TableImport

#pragma once
// The cat looks table (content/art/CatLooks.tsv): how each cat's skin is dressed.
#include <string>
#include <vector>

namespace CatArt {

struct CatLook {
    std::string skin;  // "group/name"
    std::string coat, pattern, patternColor, ears, eyes, tail;
    std::string neck, neckColor, head, headColor, face;
    bool special = false;
    int line = 0;  // in the table, for messages
};

// Parses the table text; on the first bad row returns false and sets error to
// "<source>:<line>: <why>". Unknown words in the closed columns are errors.
bool ParseCatLooks(const std::string& text, const std::string& source, std::vector<CatLook>& looks,
                   std::string& error);

}  // namespace CatArt

#pragma once
// The rules our design numbers must keep, checked on the whole set of tables
// at build time. Each broken rule gives one issue naming the table, the data
// row (0-based; -1 for the table as a whole) and the field it concerns.
//
// Rule names: unique-id, unique-order, cat-weights, card-weights, cards, card-kinds, summons,
// cats, cat-grades, cat-count, collections, deco-defaults, deco-first, deco-buffs, deco-values,
// decos, enemies, constants, pacing-first-cat, pacing-first-deco.
#include <string>
#include <vector>

#include "tools/TableImporter/ContentTables.h"

namespace TableImport {

struct ContentIssue {
    std::string table;
    int row = -1;
    std::string field;
    std::string rule;
    std::string reason;
};

// Pacing targets of the first hour, as the checks read them.
struct PacingTargets {
    int firstMinuteDraws = 5;       // single draws we count on in the first minute
    int firstDecoSeconds = 540;     // gold time for the first decoration: minutes 1 to 10, from one cat
    int minimumCats = 24;           // "a few dozen cats"
    int minimumEnemies = 3;         // "several enemies"
    int maxEnergyBuff = 100;        // largest Attempt_Max_Count_Up value
    int maxMultiplierBuff = 10000;  // largest multiplier buff, ten-thousandths (+100 %)
};

// Every broken rule, in a stable order (table by table, then row by row).
std::vector<ContentIssue> CheckContent(const ContentTables& tables, const PacingTargets& targets = {});

}  // namespace TableImport

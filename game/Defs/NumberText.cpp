/*
 * Prints integers through the engine's formatter with the selected language's symbols, and floats
 * through snprintf.
 */
#include "game/Defs/NumberText.h"

#include <cstdio>

#include "engine/localization/Localization.h"
#include "engine/localization/NumberFormat.h"

// When the formatter returns no value, the plain digits without separators are used.
std::string NumberText::N0(int64_t value) {
    return engine::FormatNumber(static_cast<long long>(value), "N0",
                                engine::Localization::Instance().NumberSymbolsOfSelected())
        .value_or(std::to_string(value));
}

std::string NumberText::General(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

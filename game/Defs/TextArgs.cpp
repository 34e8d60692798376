/*
 * Builds the result in one pass over the pattern, copying the text between slots and writing the
 * argument into each.
 */
#include "game/Defs/TextArgs.h"

namespace BasePlatform::Util {

std::string FormatArg0(std::string_view pattern, std::string_view arg) {
    constexpr std::string_view kSlot = "{0}";
    std::string out;
    while (true) {
        size_t at = pattern.find(kSlot);
        out += pattern.substr(0, at);
        if (at == std::string_view::npos) return out;
        out += arg;
        // Inserted text is not searched again, so an arg holding "{0}" stays literal.
        pattern.remove_prefix(at + kSlot.size());
    }
}

std::string FormatArg0(std::string_view pattern, int number) {
    return FormatArg0(pattern, std::to_string(number));
}

}  // namespace BasePlatform::Util

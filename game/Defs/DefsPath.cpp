/*
 * Fills address templates through the shared helper for "{0}" texts.
 */
#include "game/Defs/DefsPath.h"

#include "game/Defs/TextArgs.h"

std::string DefsPath::Format(std::string_view path, std::string_view name) {
    return BasePlatform::Util::FormatArg0(path, name);
}

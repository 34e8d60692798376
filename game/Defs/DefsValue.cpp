/*
 * Builds save keys and converts stored times. The KeyOf overloads differ in what fills the
 * placeholder: a number for ids, hints and decoration kinds, a name for guides. ToDateTime relies
 * on TryToDateTime, which tries the colon form first and then the dotted one.
 */
#include "game/Defs/DefsValue.h"

#include "engine/log/Log.h"
#include "game/Defs/TextArgs.h"

using BasePlatform::Util::FormatArg0;

std::string DefsValue::KeyOf(std::string_view key, int id) {
    return FormatArg0(key, id);
}

std::string DefsValue::KeyOf(std::string_view key, TutorialType type) {
    return FormatArg0(key, static_cast<int>(type));
}

std::string DefsValue::KeyOf(std::string_view key, DecoType type) {
    return FormatArg0(key, static_cast<int>(type));
}

std::string DefsValue::KeyOf(std::string_view key, GuideType type) {
    // An undefined guide kind has an empty name, so such values would all share one key.
    return FormatArg0(key, BasePlatform::Util::EnumName(type));
}

std::string DefsValue::ToTimeString(engine::DateTime time) {
    return time.ToInvariantString();
}

std::optional<engine::DateTime> DefsValue::TryToDateTime(std::string_view timeString) {
    if (std::optional<engine::DateTime> t = engine::DateTime::ParseInvariant(timeString)) return t;
    // The second stored form differs only in the time's separators.
    std::string text(timeString);
    // Replacement starts at the space, leaving the date untouched: "03.04.05" becomes "03:04:05".
    // A colon found there means a mixed or already rejected form, so it ends the attempt.
    size_t space = text.find(' ');
    if (space == std::string::npos) return std::nullopt;
    for (size_t i = space; i < text.size(); ++i)
        if (text[i] == '.')
            text[i] = ':';
        else if (text[i] == ':')
            return std::nullopt;
    return engine::DateTime::ParseInvariant(text);
}

engine::DateTime DefsValue::ToDateTime(std::string_view timeString) {
    // Empty text gets the current time without an error in the log, unlike unreadable text.
    if (timeString.empty()) return engine::SystemClock::UtcNow();
    if (std::optional<engine::DateTime> t = TryToDateTime(timeString)) return *t;
    engine::Log::Errorf("DefsValue.ToDateTime: unreadable time text '{}'", timeString);
    return engine::SystemClock::UtcNow();
}

#pragma once
// Minimal JSON text output for the SDK stand-ins' event files.
#include <string>
#include <string_view>

namespace engine::JsonText {

// The text as a JSON string literal, quotes included. Quotes, backslashes and
// control characters are escaped; bytes that are not valid UTF-8 become
// U+FFFD, so the result is always valid JSON whatever the input bytes.
std::string Quote(std::string_view text);

}  // namespace engine::JsonText

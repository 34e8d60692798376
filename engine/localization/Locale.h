#pragma once
// A locale of the localisation service, named by its code ("en", "ja", "th",
// "zh-CN", "zh-TW", "ko"): the name of its formatting culture. Codes compare
// exactly (case-sensitive).
#include <string>

namespace engine {

struct Locale {
    std::string code;

    friend bool operator==(const Locale& a, const Locale& b) { return a.code == b.code; }
};

}  // namespace engine

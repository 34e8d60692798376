#pragma once
// Unit letters of big numbers: the suffix of unit count n (1 to 104) is
// unitStrings[n - 1]: 1 "a" (thousands), 2 "b" (millions), 26 "z", 27 "aa",
// 52 "az", 53 "ba", 104 "cz". Built at compile time, so it is ready before any
// other static code runs.
#include <array>
#include <cstddef>
#include <string_view>

class DefsStringUnit {
  public:
    DefsStringUnit() = delete;

    static constexpr std::size_t kCount = 104;

  private:
    // 26 one-letter units, then 78 two-letter ones, back to back.
    static constexpr std::array<char, 26 + 78 * 2> _letters = [] {
        std::array<char, 26 + 78 * 2> out{};
        std::size_t at = 0;
        for (int i = 0; i < 26; ++i) out[at++] = static_cast<char>('a' + i);
        for (int first = 0; first < 3; ++first)
            for (int second = 0; second < 26; ++second) {
                out[at++] = static_cast<char>('a' + first);
                out[at++] = static_cast<char>('a' + second);
            }
        return out;
    }();

  public:
    static constexpr std::array<std::string_view, kCount> unitStrings = [] {
        std::array<std::string_view, kCount> out{};
        for (std::size_t i = 0; i < 26; ++i) out[i] = std::string_view(_letters.data() + i, 1);
        for (std::size_t i = 26; i < kCount; ++i)
            out[i] = std::string_view(_letters.data() + 26 + (i - 26) * 2, 2);
        return out;
    }();
};

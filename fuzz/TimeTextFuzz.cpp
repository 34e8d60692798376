// Time texts "yyyy-MM-dd HH:mm:ss": what parses formats back to the same text,
// and moving a parsed time by any amount stays within the calendar.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/time/DateTime.h"
#include "fuzz/FuzzSupport.h"

using engine::DateTime;

namespace {

std::string_view Trim(std::string_view s) {
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

void CheckInRange(DateTime t) {
    fuzz::Check(t >= DateTime::minValue() && t <= DateTime::maxValue(), "a moved time stays in the calendar");
    fuzz::Check(DateTime::ParseInvariant(t.ToInvariantString()).has_value(),
                "any time formats to a readable text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string_view text = fuzz::Text(data, size);
    std::optional<DateTime> t = DateTime::ParseInvariant(text);
    if (!t) return 0;
    fuzz::Check(t->ToInvariantString() == Trim(text), "a parsed time formats back to its text");
    // Eight bytes after the time text (when there) pick the amounts to move it by.
    double seconds = 0;
    int32_t months = 0;
    if (size >= 12) {
        std::memcpy(&seconds, data + size - 8, sizeof seconds);
        std::memcpy(&months, data + size - 12, sizeof months);
    }
    CheckInRange(t->AddSeconds(seconds));
    CheckInRange(t->AddMonths(months));
    CheckInRange(t->AddTicks(static_cast<int64_t>(months) * 1'000'003));
    return 0;
}

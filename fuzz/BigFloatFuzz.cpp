// BigFloat texts and arithmetic: any text parses or is refused; parsed numbers
// go through every operation and display form without a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/CustomDataType/BigFloat.h"

using Tavo::Numeric::BigFloat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string_view text = fuzz::Text(data, size);
    // Two numbers, split at the first newline.
    size_t cut = text.find('\n');
    std::optional<BigFloat> a = BigFloat::TryParse(text.substr(0, cut));
    std::optional<BigFloat> b = cut == std::string_view::npos ? a : BigFloat::TryParse(text.substr(cut + 1));
    if (!a || !b) return 0;
    BigFloat x = *a, y = *b;
    for (BigFloat r : {x + y, x - y, x * y, x / y, x + 1.5f, x - 2.f, x * 0.5f, x / 3.f, BigFloat::Max(x, y),
                       BigFloat::Max(x.value, y)}) {
        (void)r.ToString();
        (void)r.GetRealValue();
        for (auto type :
             {BigFloat::SIType::UNIT_1, BigFloat::SIType::UNIT_2, BigFloat::SIType::PARSEABLE_UNIT}) {
            (void)r.ToString(type, true);
            (void)r.ToString(type, false);
        }
        r.CutUnit();
        (void)(r < x);
        (void)(r >= y);
    }
    (void)BigFloat::Parse(x.ToString());
    return 0;
}

// Localised text patterns: any pattern fills or reports its problem, and the
// indices it names are sorted and unique.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/localization/TextFormat.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string_view text = fuzz::Text(data, size);
    // The first line is the pattern; every further line is one argument.
    size_t cut = text.find('\n');
    std::string_view pattern = text.substr(0, cut);
    std::vector<engine::TextArg> args;
    while (cut != std::string_view::npos && args.size() < 8) {
        size_t next = text.find('\n', cut + 1);
        std::string_view line = text.substr(cut + 1, next == std::string_view::npos ? next : next - cut - 1);
        // A line that reads whole as a number is a number argument, so format parts ("{0:N2}") apply.
        long long integer = 0;
        double real = 0;
        const char* end = line.data() + line.size();
        if (!line.empty() && std::from_chars(line.data(), end, integer).ptr == end) {
            args.emplace_back(integer);
        } else if (!line.empty() && std::from_chars(line.data(), end, real).ptr == end) {
            args.emplace_back(real);
        } else {
            args.emplace_back(line);
        }
        cut = next;
    }
    std::string problem;
    std::string out = engine::FormatText(pattern, args, &problem);
    std::vector<int> indices = engine::PlaceholderIndices(pattern, &problem);
    for (size_t i = 1; i < indices.size(); ++i)
        fuzz::Check(indices[i - 1] < indices[i], "indices ascend, no repeats");
    (void)out;
    return 0;
}

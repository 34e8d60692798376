// The CSV dialect of the design tables: any text parses without a fault, the
// parse with lines gives the same records, and records that the writer
// accepts read back exactly.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "game/CSV/CSVSerializer.h"

using BasePlatform::CSV::CSVSerializer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string_view text = fuzz::Text(data, size);
    BasePlatform::CSV::Records records = CSVSerializer::ParseCSV(text, ',');
    BasePlatform::CSV::CsvSource source = CSVSerializer::ParseCSVWithLines(text, ',');
    fuzz::Check(source.records == records, "ParseCSVWithLines gives the records of ParseCSV");
    std::string written;
    if (CSVSerializer::ToCSVText(records, written)) {
        fuzz::Check(CSVSerializer::ParseCSV(written, ',') == records, "written records read back");
    }
    CSVSerializer::ParseCSV(text, '\t');
    return 0;
}

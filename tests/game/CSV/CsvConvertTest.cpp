#include <gtest/gtest.h>

#include <locale>

#include "engine/log/Log.h"
#include "game/CSV/CSVSerializer.h"
#include "game/CSV/CardData.h"
#include "game/CSV/ConstantDatas.h"

using BasePlatform::CSV::CsvError;
using BasePlatform::CSV::CsvOptions;
using BasePlatform::CSV::CSVSerializer;
using BasePlatform::CSV::Records;
using Tavo::Numeric::BigFloat;

namespace {

// A row with one field of every kind the converter handles.
struct KindsRow {
    int id = 0;
    int16_t small = 0;
    int64_t big = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    bool flag = false;
    // A default that is not empty, so a test can tell an untouched field from one that was set to
    // an empty string.
    std::string text = "default";
    CardType kind = CardType::Def;
    BigFloat amount;
    std::vector<int> numbers;
    std::vector<std::string> words;

    // Calls the visitor once per column with its name and a reference to the member. These names
    // are what headers are matched against, and in strict mode each of them must be present. Self
    // is a template parameter so that const and mutable rows share one list.
    template <class V, class Self>
    static void Fields(V&& v, Self& r) {
        v("id", r.id);
        v("small", r.small);
        v("big", r.big);
        v("ratio", r.ratio);
        v("precise", r.precise);
        v("flag", r.flag);
        v("text", r.text);
        v("kind", r.kind);
        v("amount", r.amount);
        v("numbers", r.numbers);
        v("words", r.words);
    }
};

std::optional<KindsRow> One(const std::string& column, const std::string& cell, CsvError* error = nullptr) {
    auto rows =
        CSVSerializer::Deserialize<KindsRow>("KindsRow", column + "\n\"" + cell + "\"\n", -1, {}, error);
    if (!rows) return std::nullopt;
    EXPECT_EQ(rows->size(), 1u);
    return rows->front();
}

TEST(CsvConvert, IntegerCellsWithAPointRoundHalfToEven) {
    // Halves go to the even neighbour: 7.5 becomes 8 but 6.5 becomes 6, and -0.5 becomes 0. A
    // leading plus sign and surrounding spaces are accepted.
    const std::pair<const char*, int> cases[] = {{"7.5", 8}, {"6.5", 6}, {"2.5", 2},   {"-2.5", -2}, {"7", 7},
                                                 {"7.4", 7}, {"+3", 3},  {" 12 ", 12}, {"-0.5", 0}};
    for (const auto& [cell, expected] : cases) {
        auto row = One("id", cell);
        ASSERT_TRUE(row) << cell;
        EXPECT_EQ(row->id, expected) << cell;
    }
    // The largest 16-bit value written with a point, so the range check must not refuse the limit
    // itself after rounding. The next cell needs more than 32 bits.
    EXPECT_EQ(One("small", "32767.0")->small, 32767);
    EXPECT_EQ(One("big", "9000000000")->big, 9000000000LL);
}

TEST(CsvConvert, UnreadableNumbersFailWithTheirColumn) {
    // The range applies with and without a point: 3000000000.0 is too large for an int, just as
    // 40000 is for 16 bits. Exponents, hex, nan and inf are refused, and so is an empty element in
    // a list of numbers.
    const std::pair<const char*, const char*> cases[] = {
        {"id", "abc"},          {"id", "12abc"},    {"id", "1e3"},       {"id", "99999999999"},
        {"id", "3000000000.0"}, {"small", "40000"}, {"ratio", "nan"},    {"ratio", "inf"},
        {"ratio", "1,5"},       {"ratio", "0x10"},  {"precise", "1..2"}, {"flag", "yes"},
        {"numbers", "1,,2"},    {"amount", "x::2"}, {"id", "--1"}};
    for (const auto& [column, cell] : cases) {
        CsvError error;
        EXPECT_FALSE(One(column, cell, &error)) << column << " " << cell;
        EXPECT_EQ(error.line, 2) << cell;
        EXPECT_EQ(error.column, 1) << cell;
        EXPECT_EQ(error.columnName, column) << cell;
        // The reason quotes the complete cell, so a bad list element such as the gap in "1,,2" is
        // reported with the whole list.
        EXPECT_NE(error.reason.find(cell), std::string::npos) << error.reason;
    }
}

TEST(CsvConvert, NumbersAreReadInTheInvariantCultureWhateverTheLocale) {
    struct CommaPoint : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale takes ownership of the new facet and deletes it, so the bare `new` needs no
    // matching delete.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    auto row = One("ratio", "1.5");
    auto comma = One("ratio", "1,5");
    // Restored before the assertions, because a failing ASSERT_TRUE returns at once and would
    // leave the comma locale active for the tests that follow.
    std::locale::global(previous);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->ratio, 1.5f);
    EXPECT_FALSE(comma);
}

TEST(CsvConvert, EnumCellsTakeOnlyDefinedNamesOrNumbers) {
    EXPECT_EQ(One("kind", "Fever")->kind, CardType::Fever);
    EXPECT_EQ(One("kind", "2")->kind, CardType::Atk);
    EXPECT_EQ(One("kind", "-1")->kind, CardType::None);
    // Enum cells are stricter than numbers: case matters, spaces are not trimmed as they are for "
    // 12 ", a point is refused, names cannot be combined, and a number must belong to a defined
    // value, which 7 does not.
    for (const char* bad : {"fever", "Rare", "7", "Fever,Atk", " Fever", "1.0"}) {
        CsvError error;
        EXPECT_FALSE(One("kind", bad, &error)) << bad;
        EXPECT_NE(error.reason.find("CardType"), std::string::npos);
    }
}

TEST(CsvConvert, OtherKinds) {
    auto row = One("precise", "0.1");
    EXPECT_EQ(row->precise, 0.1);
    EXPECT_TRUE(One("flag", "TRUE")->flag);
    // Text is taken exactly as written, including the spaces at both ends.
    EXPECT_EQ(One("text", " keep , me ")->text, " keep , me ");
    BigFloat amount = One("amount", "1.5::2")->amount;
    EXPECT_EQ(amount.value, 1.5f);
    EXPECT_EQ(amount.unitCount, 2);
    EXPECT_EQ(One("numbers", "1,2,3")->numbers, (std::vector<int>{1, 2, 3}));
    // An empty element is a valid string, so "a,,b" gives three words, while the same gap in a
    // list of numbers fails.
    EXPECT_EQ(One("words", "a,,b")->words, (std::vector<std::string>{"a", "", "b"}));
}

TEST(CsvConvert, EmptyCellsAndMissingColumnsKeepDefaults) {
    // The first record leaves two cells empty and has a value under an unknown column; the second
    // stops after its id. In loose mode none of this is an error, and the fields concerned keep
    // their defaults.
    auto rows = CSVSerializer::Deserialize<KindsRow>("KindsRow", "id,kind,text,unknown\n5,,,zzz\n6\n", -1);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].id, 5);
    EXPECT_EQ((*rows)[0].kind, CardType::Def);
    EXPECT_EQ((*rows)[0].text, "default");
    EXPECT_EQ((*rows)[1].id, 6);
}

TEST(CsvConvert, HeadersMatchExactlyOrByTheirLooseKey) {
    // A header that is no exact match is tried again as a loose key, in lower case and without
    // underscores. "ID" becomes "id" and finds its field. "Card_Type" becomes "cardtype", which
    // does not equal card_type, so that column is passed over.
    auto rows = CSVSerializer::Deserialize<Tavo::CSVData::CardDrawWeightData>("W", "ID,weight\n3,2.5\n", -1);
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[0].id, 3);
    EXPECT_EQ((*rows)[0].weight, 2.5f);
    auto cards = CSVSerializer::Deserialize<Tavo::CSVData::CardData>("C", "id,Card_Type\n1,Fever\n", -1);
    ASSERT_TRUE(cards);
    EXPECT_EQ((*cards)[0].card_type, CardType::Normal);  // "cardtype" names no field
}

TEST(CsvConvert, DuplicateHeaderLogsAndFails) {
    engine::LogCapture log;
    CsvError error;
    EXPECT_FALSE(CSVSerializer::Deserialize<KindsRow>("Tbl", "id,text,id\n1,a,2\n", -1, {}, &error));
    // The Korean message says that the key id already exists. The error points to column 3, the
    // second of the two headers.
    EXPECT_TRUE(log.Contains("Tbl : id 키가 이미 존재합니다."));
    EXPECT_EQ(error.column, 3);
    // The loose key of an earlier column counts as a name already there.
    EXPECT_FALSE(CSVSerializer::Deserialize<KindsRow>("Tbl", "ID,id\n1,2\n", -1));
    // The opposite order is fine: "ID" is not yet taken as an exact name, and a clash of its loose
    // key alone is no error.
    EXPECT_TRUE(CSVSerializer::Deserialize<KindsRow>("Tbl", "id,ID\n1,2\n", -1));
}

TEST(CsvConvert, TextWithoutRecordsFails) {
    CsvError error;
    // Blank lines are not records, so this text lacks even a header and fails. A header without
    // rows is valid and gives an empty list.
    EXPECT_FALSE(CSVSerializer::Deserialize<KindsRow>("Tbl", "\n\n", -1, {}, &error));
    auto headerOnly = CSVSerializer::Deserialize<KindsRow>("Tbl", "id\n", -1);
    ASSERT_TRUE(headerOnly);
    EXPECT_TRUE(headerOnly->empty());
}

TEST(CsvUpdateIndex, KeepsRecordsFromZeroToTheTarget) {
    // Row 5 has a negative index and row 6 has no cell for it. Target 2 keeps the indexes 0 to 2
    // and also row 6, because a missing cell is not filtered. Target -1 turns the filter off, so
    // even row 5 stays.
    const char* text = "id,update_index\n1,0\n2,1\n3,2\n4,3\n5,-1\n6\n";
    auto ids = [](const std::vector<KindsRow>& rows) {
        std::vector<int> out;
        out.reserve(rows.size());
        for (const KindsRow& r : rows) out.push_back(r.id);
        return out;
    };
    EXPECT_EQ(ids(*CSVSerializer::Deserialize<KindsRow>("T", text, 2)), (std::vector<int>{1, 2, 3, 6}));
    EXPECT_EQ(ids(*CSVSerializer::Deserialize<KindsRow>("T", text, 0)), (std::vector<int>{1, 6}));
    EXPECT_EQ(ids(*CSVSerializer::Deserialize<KindsRow>("T", text, -1)),
              (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Without the column nothing is filtered.
    EXPECT_EQ(ids(*CSVSerializer::Deserialize<KindsRow>("T", "id\n1\n2\n", 0)), (std::vector<int>{1, 2}));
}

TEST(CsvUpdateIndex, RemovesFromTheCallersRecordsAndFailsOnBadCells) {
    Records rows = CSVSerializer::ParseCSV("id,update_index\n1,0\n2,5\n", ',');
    ASSERT_TRUE(CSVSerializer::Deserialize<KindsRow>("T", rows, 1));
    // The header counts as a record: of three, the row with index 5 is removed from the caller's
    // own list, leaving the header and row 1.
    EXPECT_EQ(rows.size(), 2u);
    CsvError error;
    EXPECT_FALSE(CSVSerializer::Deserialize<KindsRow>("T", "id,update_index,text\n1,x,a\n", 1, {}, &error));
    EXPECT_EQ(error.line, 2);
    EXPECT_EQ(error.column, 2);
    // An empty index cell inside a full record is an error, unlike the short record in the test
    // above, which ends before the column and is kept.
    EXPECT_FALSE(CSVSerializer::Deserialize<KindsRow>("T", "id,update_index,text\n1,,a\n", 1));
}

// One faulty text and the place where strict mode must report it. Column 0 stands for a fault
// without a position in the text, such as a column that the header lacks.
struct StrictCase {
    const char* name;
    const char* text;
    int line;
    int column;
};

TEST(CsvStrict, FailsWithLineColumnAndReason) {
    const CsvOptions strict{.strict = true};
    const char* header = "id,small,big,ratio,precise,flag,text,kind,amount,numbers,words";
    const StrictCase cases[] = {
        {"missing_column", "id,small\n1,2\n", 1, 0},
        {"unknown_column", "id,small,big,ratio,precise,flag,text,kind,amount,numbers,words,colour\n", 1, 12},
        {"empty_number", "\n1,,3,1,1,true,t,Atk,1,1,a\n", 2, 2},
        {"missing_cell", "\n1,2,3,1,1,true,t,Atk\n", 2, 9},
        {"long_record", "\n1,2,3,1,1,true,t,Atk,1,1,a,extra\n", 2, 12},
        {"unclosed_quote", "\n1,2,3,1,1,true,\"t,Atk,1,1,a\n", 2, 7},
        {"bad_enum_after_blank_lines", "\n\n\n1,2,3,1,1,true,t,Attack,1,1,a\n", 4, 8},
    };
    for (const StrictCase& c : cases) {
        std::string text = c.text[0] == '\n' ? std::string(header) + c.text : std::string(c.text);
        CsvError error;
        EXPECT_FALSE(CSVSerializer::Deserialize<KindsRow>("KindsRow", text, -1, strict, &error)) << c.name;
        EXPECT_EQ(error.line, c.line) << c.name << ": " << error.reason;
        EXPECT_EQ(error.column, c.column) << c.name << ": " << error.reason;
        EXPECT_FALSE(error.reason.empty());
    }
    // The only empty cell is the text column. Strict mode refuses an empty number but accepts an
    // empty string.
    std::string good = std::string(header) + "\n1,2,3,1,1,true,,Atk,1,1,a\n";
    EXPECT_TRUE(CSVSerializer::Deserialize<KindsRow>("KindsRow", good, -1, strict))
        << "empty strings are fine";
    CsvError error;
    error.line = 4, error.column = 2, error.reason = "bad";
    EXPECT_EQ(error.Describe("CatData.csv"), "CatData.csv:4:2: bad");
}

TEST(CsvIdValue, FillsOneRecord) {
    engine::LogCapture log;
    // The last two arguments are the zero-based positions of the id and value columns. Spaces
    // after an id are trimmed, a line without an id is skipped, and an id that names no field is
    // ignored. Fields never mentioned keep their default and are logged as missing.
    auto c = CSVSerializer::DeserializeIdValue<Tavo::CSVData::ConstantDatas>(
        "id,value\nattempt_max_count   ,30\nfirst_card_multiple,2.5\n,ignored\nnot_a_field,1\n", 0, 1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->attempt_max_count, 30);
    EXPECT_EQ(c->first_card_multiple, 2.5f);
    EXPECT_EQ(c->start_draw_count, 0);
    EXPECT_TRUE(log.Contains("Miss start_draw_count"));
    EXPECT_FALSE(log.Contains("Miss attempt_max_count"));
}

TEST(CsvIdValue, Failures) {
    using Tavo::CSVData::ConstantDatas;
    CsvError error;
    EXPECT_FALSE(CSVSerializer::DeserializeIdValue<ConstantDatas>("id,value\na,1\na,2\n", 0, 1, {}, &error));
    EXPECT_EQ(error.line, 3);
    // Neither column 2 nor column 3 exists in a text with two columns.
    EXPECT_FALSE(CSVSerializer::DeserializeIdValue<ConstantDatas>("id,value\nx\n", 2, 3));
    EXPECT_FALSE(CSVSerializer::DeserializeIdValue<ConstantDatas>("id,value\nattempt_max_count,lots\n", 0, 1,
                                                                  {}, &error));
    // The value column was passed as index 1, but errors count columns from 1, so it is reported
    // as 2.
    EXPECT_EQ(error.column, 2);

    const CsvOptions strict{.strict = true};
    std::string all;
    ConstantDatas probe;
    // Builds one "name,1" line per field by visiting the record itself, so the text stays complete
    // when fields are added. This needs every field to accept the value 1.
    ConstantDatas::Fields([&](std::string_view name, auto&) { all += std::string(name) + ",1\n"; }, probe);
    EXPECT_TRUE(CSVSerializer::DeserializeIdValue<ConstantDatas>("id,value\n" + all, 0, 1, strict));
    EXPECT_FALSE(CSVSerializer::DeserializeIdValue<ConstantDatas>("id,value\n" + all + "typo,1\n", 0, 1,
                                                                  strict, &error));
    EXPECT_EQ(error.columnName, "typo");
    engine::LogCapture log;
    EXPECT_FALSE(
        CSVSerializer::DeserializeIdValue<ConstantDatas>("id,value\nattempt_max_count,1\n", 0, 1, strict));
    std::string emptyValue = all;
    // Cuts only the value: "start_draw_count,1" is 18 characters long, and the replacement keeps
    // the id and the comma. If the field were renamed, find would return npos and replace would
    // throw.
    emptyValue.replace(emptyValue.find("start_draw_count,1"), 18, "start_draw_count,");
    EXPECT_FALSE(
        CSVSerializer::DeserializeIdValue<ConstantDatas>("id,value\n" + emptyValue, 0, 1, strict, &error));
    EXPECT_EQ(error.columnName, "start_draw_count");
}

TEST(CsvStats, FloatFieldsByName) {
    Tavo::CSVData::ConstantDatas c;
    c.defense_check_weight = 0.25f;
    auto stats = CSVSerializer::GetStatDataDic(c);
    // Only the float members are collected, so the integer settings do not appear. Adding or
    // removing a float field in ConstantDatas changes this count.
    EXPECT_EQ(stats.size(), 3u);
    EXPECT_EQ(stats.at("defense_check_weight"), 0.25f);
}

}  // namespace

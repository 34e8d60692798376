// Template members of CSVSerializer; included by CSVSerializer.h only.
#include <type_traits>
#include <utility>

#include "engine/log/Log.h"

namespace BasePlatform::CSV {

namespace detail {

template <class T>
std::string_view TableNameOf() {
    if constexpr (requires { T::TableName; })
        return T::TableName;
    else
        return "the record";
}

inline std::string_view TrimEndBlanks(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || (text.back() >= '\t' && text.back() <= '\r')))
        text.remove_suffix(1);
    return text;
}

}  // namespace detail

template <class T>
std::optional<std::vector<T>> CSVSerializer::Deserialize(std::string_view dataName, std::string_view text,
                                                         int index, const CsvOptions& options,
                                                         CsvError* error) {
    CsvSource source = ParseCSVWithLines(text, ',');
    return Deserialize<T>(dataName, source, index, options, error);
}

template <class T>
std::optional<std::vector<T>> CSVSerializer::Deserialize(std::string_view dataName, Records& rows, int index,
                                                         const CsvOptions& options, CsvError* error) {
    return _CreateArray<T>(dataName, rows, nullptr, index, options, error);
}

template <class T>
std::optional<std::vector<T>> CSVSerializer::Deserialize(std::string_view dataName, CsvSource& source,
                                                         int index, const CsvOptions& options,
                                                         CsvError* error) {
    if (options.strict && source.dialectError) {
        if (error) *error = *source.dialectError;
        return std::nullopt;
    }
    return _CreateArray<T>(dataName, source.records, &source.lines, index, options, error);
}

template <class T>
std::optional<std::vector<T>> CSVSerializer::_CreateArray(std::string_view dataName, Records& rows,
                                                          std::vector<int>* lines, int targetIndex,
                                                          const CsvOptions& options, CsvError* error) {
    if (rows.empty()) {
        _Fail(error, 0, 0, "", "the text has no header record");
        return std::nullopt;
    }
    CsvHeader header;
    if (!_BuildHeader(dataName, rows[0], lines ? (*lines)[0] : 1, header, error)) return std::nullopt;
    if (options.strict && !_CheckStrictHeader<T>(dataName, header, lines ? (*lines)[0] : 1, error))
        return std::nullopt;
    if (!_FilterByUpdateIndex(header, targetIndex, rows, lines, error)) return std::nullopt;
    std::vector<T> out(rows.size() - 1);
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        int line = lines ? (*lines)[i + 1] : static_cast<int>(i + 2);
        if (!_Create(rows[i + 1], line, header, out[i], options, error)) return std::nullopt;
    }
    return out;
}

template <class T>
bool CSVSerializer::_Create(const Record& cols, int line, const CsvHeader& header, T& out,
                            const CsvOptions& options, CsvError* error) {
    if (options.strict && cols.size() > header.names.size())
        return _Fail(error, line, static_cast<int>(header.names.size()) + 1, "",
                     "the record has " + std::to_string(cols.size()) + " cells but the header only " +
                         std::to_string(header.names.size()));
    bool ok = true;
    auto visit = [&](std::string_view name, auto& field) {
        using F = std::remove_cvref_t<decltype(field)>;
        if (!ok) return;
        int c = header.Find(name);
        if (c < 0) return;
        size_t col = static_cast<size_t>(c);
        if (col >= cols.size() || cols[col].empty()) {
            if (options.strict && !std::is_same_v<F, std::string>)
                ok = _Fail(error, line, c + 1, std::string(name), "the cell is empty");
            return;
        }
        std::string reason;
        if (!SetValue(field, cols[col], reason)) ok = _Fail(error, line, c + 1, std::string(name), reason);
    };
    T::Fields(visit, out);
    return ok;
}

template <class T>
bool CSVSerializer::_CheckStrictHeader(std::string_view dataName, const CsvHeader& header, int line,
                                       CsvError* error) {
    std::vector<bool> used(header.names.size(), false);
    if (header.updateIndexColumn >= 0) used[static_cast<size_t>(header.updateIndexColumn)] = true;
    bool ok = true;
    T probe{};
    auto visit = [&](std::string_view name, auto&) {
        if (!ok) return;
        int c = header.Find(name);
        if (c < 0)
            ok = _Fail(error, line, 0, std::string(name), "no column for the field " + std::string(name));
        else
            used[static_cast<size_t>(c)] = true;
    };
    T::Fields(visit, probe);
    if (!ok) return false;
    for (size_t c = 0; c < used.size(); ++c)
        if (!used[c])
            return _Fail(error, line, static_cast<int>(c) + 1, header.names[c],
                         "the column " + header.names[c] + " names no field of " + std::string(dataName));
    return true;
}

template <class T>
std::optional<T> CSVSerializer::DeserializeIdValue(std::string_view text, int id_col, int value_col,
                                                   const CsvOptions& options, CsvError* error) {
    return DeserializeIdValue<T>(ParseCSVWithLines(text, ','), id_col, value_col, options, error);
}

template <class T>
std::optional<T> CSVSerializer::DeserializeIdValue(const CsvSource& source, int id_col, int value_col,
                                                   const CsvOptions& options, CsvError* error) {
    if (options.strict && source.dialectError) {
        if (error) *error = *source.dialectError;
        return std::nullopt;
    }
    const Records& rows = source.records;
    auto lineOf = [&](size_t i) {
        return i < source.lines.size() ? source.lines[i] : static_cast<int>(i + 1);
    };
    size_t headerCells = rows.empty() ? 0 : rows[0].size();
    std::unordered_map<std::string, size_t> ids;
    std::vector<std::string> order;
    for (size_t i = 1; i < rows.size(); ++i) {
        const Record& rec = rows[i];
        if (id_col < 0 || rec.size() <= static_cast<size_t>(id_col)) {
            _Fail(error, lineOf(i), id_col + 1, "", "the record has no id cell");
            return std::nullopt;
        }
        if (options.strict && rec.size() > headerCells) {
            _Fail(error, lineOf(i), static_cast<int>(headerCells) + 1, "",
                  "the record has " + std::to_string(rec.size()) + " cells but the header only " +
                      std::to_string(headerCells));
            return std::nullopt;
        }
        const std::string& cell = rec[static_cast<size_t>(id_col)];
        if (cell.empty()) continue;
        std::string id(detail::TrimEndBlanks(cell));
        if (!ids.emplace(id, i).second) {
            _Fail(error, lineOf(i), id_col + 1, id, "the id " + id + " appears twice");
            return std::nullopt;
        }
        order.push_back(id);
    }
    T out{};
    bool ok = true;
    std::unordered_map<std::string, bool> visited;
    auto visit = [&](std::string_view name, auto& field) {
        using F = std::remove_cvref_t<decltype(field)>;
        if (!ok) return;
        auto it = ids.find(std::string(name));
        if (it == ids.end()) {
            engine::Log::Error("Miss " + std::string(name));
            if (options.strict)
                ok = _Fail(error, 0, 0, std::string(name), "no record for the field " + std::string(name));
            return;
        }
        visited[it->first] = true;
        const Record& rec = rows[it->second];
        size_t col = static_cast<size_t>(value_col);
        if (value_col < 0 || col >= rec.size() || rec[col].empty()) {
            if (options.strict && !std::is_same_v<F, std::string>)
                ok = _Fail(error, lineOf(it->second), value_col + 1, std::string(name),
                           "the value cell is empty");
            return;
        }
        std::string reason;
        if (!SetValue(field, rec[col], reason))
            ok = _Fail(error, lineOf(it->second), value_col + 1, std::string(name), reason);
    };
    T::Fields(visit, out);
    if (!ok) return std::nullopt;
    if (options.strict)
        for (const std::string& id : order)
            if (!visited.count(id)) {
                _Fail(error, lineOf(ids[id]), id_col + 1, id,
                      "the id " + id + " names no field of " + std::string(detail::TableNameOf<T>()));
                return std::nullopt;
            }
    return out;
}

template <class T>
std::unordered_map<std::string, float> CSVSerializer::GetStatDataDic(const T& statData) {
    std::unordered_map<std::string, float> out;
    auto visit = [&](std::string_view name, const auto& field) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, float>)
            out[std::string(name)] = field;
    };
    T::Fields(visit, statData);
    return out;
}

}  // namespace BasePlatform::CSV

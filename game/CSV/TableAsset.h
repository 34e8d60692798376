/*
 * Turns a table holder into checksummed bytes and back. Both directions walk the row type's static
 * Fields with a visitor, so that one list sets the schema, the order of the values and the order
 * in which they are read. Writing goes header, row count, rows, checksum; loading checks the
 * checksum, then the header, the rows and that nothing is left over, and fills the caller's holder
 * last. The reader holds on to its first failure, so later steps may still run and ok() is asked
 * before a result is used.
 */
#pragma once
// The table asset: one design table, serialised. Version 1, little-endian:
//   "CCTA", u16 version, u8 kind (0 rows, 1 single record), u8 0,
//   table name, u32 field count, then per field its name and type tag (FieldTraits.h),
//   u32 row count, every row's fields in order, and a trailing FNV-1a checksum.
// The same table always gives the same bytes, and every field reads back exactly
// (floats by their bits). The reader accepts an asset only when its table name and
// its field list are exactly those of the holder it fills, and every enumeration
// value is a defined member. Files are "<TableName>.asset".
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/CSV/FieldTraits.h"
#include "game/CSV/TableAssetCodec.h"

namespace Tavo::CSVData {

// Has to change with the byte layout, because ReadHeader refuses an asset with another number
// before it interprets the rest.
constexpr uint16_t kTableAssetVersion = 1;

namespace detail {

// A holder with a nested Row type is a row table (kind 0); one without it is itself the record
// (kind 1).
template <class H>
constexpr bool IsRowHolder() {
    return requires {
        typename H::Row;
    };
}

// The branches have to match ReadValue type for type: no tag is written beside a value, so a width
// that differs on one side shifts everything after it.
template <class T>
void WriteValue(AssetWriter& w, const T& v) {
    if constexpr (IsVector<T>::value) {
        // The item count goes first: an int32_t array {7, 9} becomes the numbers 2, 7, 9, twelve
        // bytes in all.
        w.U32(static_cast<uint32_t>(v.size()));
        for (const auto& item : v) WriteValue(w, item);
    } else if constexpr (std::is_same_v<T, int16_t>)
        w.I16(v);
    else if constexpr (std::is_same_v<T, int32_t>)
        w.I32(v);
    else if constexpr (std::is_same_v<T, int64_t>)
        w.I64(v);
    else if constexpr (std::is_same_v<T, float>)
        w.F32(v);
    else if constexpr (std::is_same_v<T, double>)
        w.F64(v);
    else if constexpr (std::is_same_v<T, bool>)
        w.U8(v ? 1 : 0);
    else if constexpr (std::is_same_v<T, std::string>)
        w.Str(v);
    else if constexpr (std::is_same_v<T, Tavo::Numeric::BigFloat>) {
        // Both members go out as they stand, without normalising, so ReadValue can restore the
        // same pair by setting the members directly.
        w.F32(v.value);
        w.I32(v.unitCount);
    } else {
        static_assert(BasePlatform::Util::NamedEnum<T>);
        w.I32(static_cast<int32_t>(v));
    }
}

template <class T>
void ReadValue(AssetReader& r, T& v) {
    if constexpr (IsVector<T>::value) {
        // Count refuses a number larger than the bytes left, which bounds the loop when the number
        // is damaged.
        uint32_t count = r.Count();
        // Drops any elements the field's default value holds, which would otherwise stay in front
        // of those read.
        v.clear();
        for (uint32_t i = 0; i < count && r.ok(); ++i) {
            typename T::value_type item{};
            ReadValue(r, item);
            v.push_back(std::move(item));
        }
    } else if constexpr (std::is_same_v<T, int16_t>)
        v = r.I16();
    else if constexpr (std::is_same_v<T, int32_t>)
        v = r.I32();
    else if constexpr (std::is_same_v<T, int64_t>)
        v = r.I64();
    else if constexpr (std::is_same_v<T, float>)
        v = r.F32();
    else if constexpr (std::is_same_v<T, double>)
        v = r.F64();
    else if constexpr (std::is_same_v<T, bool>) {
        uint8_t b = r.U8();
        // Only the two bytes WriteValue produces are accepted, so a boolean has one stored form.
        if (b > 1) r.Fail("a boolean is neither 0 nor 1");
        v = b == 1;
    } else if constexpr (std::is_same_v<T, std::string>)
        v = r.Str();
    else if constexpr (std::is_same_v<T, Tavo::Numeric::BigFloat>) {
        v.value = r.F32();
        v.unitCount = r.I32();
    } else {
        static_assert(BasePlatform::Util::NamedEnum<T>);
        int32_t number = r.I32();
        T e = static_cast<T>(number);
        // A failed read gives 0, which may not be a member, so the check applies only to a number
        // that was really read.
        if (r.ok() && !BasePlatform::Util::IsDefined(e))
            r.Fail(std::to_string(number) + " is no " +
                   std::string(BasePlatform::Util::EnumInfo<T>::typeName));
        v = e;
    }
}

// Vectors of these compare element by element, so renaming, retyping or reordering a field makes
// existing assets unreadable until they are rebuilt.
struct SchemaField {
    std::string name;
    uint8_t tag;
    bool operator==(const SchemaField&) const = default;
};

// Runs Fields over a default-constructed probe and records only names and types; the probe's
// values are not used.
template <class T>
std::vector<SchemaField> SchemaOf() {
    std::vector<SchemaField> out;
    T probe{};
    auto visit = [&](std::string_view name, const auto& field) {
        // The visitor sees a const reference, while the tag functions match exact types, so the
        // qualifiers are stripped first.
        out.push_back({std::string(name), FieldTagByte<std::remove_cvref_t<decltype(field)>>()});
    };
    T::Fields(visit, probe);
    return out;
}

template <class T>
void WriteHeader(AssetWriter& w, uint8_t kind) {
    for (char c : std::string_view("CCTA")) w.U8(static_cast<uint8_t>(c));
    w.U16(kTableAssetVersion);
    w.U8(kind);
    // Filler byte: ReadHeader consumes it without looking at its value.
    w.U8(0);
    w.Str(T::TableName);
    std::vector<SchemaField> schema = SchemaOf<T>();
    w.U32(static_cast<uint32_t>(schema.size()));
    for (const SchemaField& f : schema) {
        w.Str(f.name);
        w.U8(f.tag);
    }
}

template <class T>
void WriteRow(AssetWriter& w, const T& row) {
    auto visit = [&](std::string_view, const auto& field) { WriteValue(w, field); };
    T::Fields(visit, row);
}

// Fields cannot be stopped midway, so after a failure the visitor skips the remaining fields and
// they keep their earlier values.
template <class T>
void ReadRow(AssetReader& r, T& row) {
    auto visit = [&](std::string_view, auto& field) {
        if (r.ok()) ReadValue(r, field);
    };
    T::Fields(visit, row);
}

// Reads and checks everything before the rows; false with a reason in r.
template <class T>
bool ReadHeader(AssetReader& r, uint8_t kind) {
    auto fail = [&](std::string reason) {
        r.Fail(std::move(reason));
        return false;
    };
    bool magic = true;
    // The read stands left of && so that all four bytes are consumed even after a mismatch.
    for (char c : std::string_view("CCTA")) magic = r.U8() == static_cast<uint8_t>(c) && magic;
    // On input shorter than four bytes the reader keeps its own "ends too early" reason, since
    // Fail does not replace an earlier one.
    if (!r.ok() || !magic) return fail("not a table asset");
    uint16_t version = r.U16();
    if (r.ok() && version != kTableAssetVersion)
        return fail("table asset version " + std::to_string(version) + ", this build reads " +
                    std::to_string(kTableAssetVersion));
    uint8_t assetKind = r.U8();
    r.U8();
    std::string name = r.Str();
    if (!r.ok()) return false;
    if (name != T::TableName)
        return fail("the asset holds table " + name + ", not " + std::string(T::TableName));
    if (assetKind != kind) return fail("the asset's kind does not match its table");
    std::vector<SchemaField> schema;
    // Count fits here because each entry takes at least five bytes: a four-byte name length and a
    // tag.
    uint32_t count = r.Count();
    for (uint32_t i = 0; i < count && r.ok(); ++i) {
        std::string field = r.Str();
        uint8_t tag = r.U8();
        schema.push_back({std::move(field), tag});
    }
    if (!r.ok()) return false;
    // Rows carry neither names nor tags, so this match of names, tags and order is what ties each
    // value to its field.
    if (schema != SchemaOf<T>())
        return fail("the asset's columns differ from those of " + std::string(T::TableName) +
                    " in this build; rebuild the table assets");
    return true;
}

inline bool Failed(const AssetReader& r, std::string& error) {
    error = r.error();
    return false;
}

}  // namespace detail

// The asset bytes of a row holder (CatDatas, ...) or of the single record ConstantDatas.
template <class H>
std::vector<uint8_t> WriteTableAsset(const H& holder) {
    AssetWriter w;
    if constexpr (detail::IsRowHolder<H>()) {
        using T = typename H::Row;
        detail::WriteHeader<T>(w, 0);
        w.U32(static_cast<uint32_t>(holder.datas.size()));
        for (const T& row : holder.datas) detail::WriteRow(w, row);
    } else {
        detail::WriteHeader<H>(w, 1);
        // A single record also stores a row count, so both kinds share one layout after the
        // header.
        w.U32(1);
        detail::WriteRow(w, holder);
    }
    // The checksum covers everything written before it, and Take moves the buffer out, so these
    // two steps come last and in this order.
    w.Seal();
    return w.Take();
}

// Fills `out` from asset bytes. On failure returns false with the reason in `error` and leaves
// `out` unchanged.
template <class H>
bool LoadTableAsset(std::span<const uint8_t> bytes, H& out, std::string& error) {
    std::span<const uint8_t> body;
    // Damage is caught before any parsing. The body is a view into bytes, which therefore have to
    // outlive the reader.
    if (!CheckSeal(bytes, body, error)) return false;
    AssetReader r(body);
    if constexpr (detail::IsRowHolder<H>()) {
        using T = typename H::Row;
        if (!detail::ReadHeader<T>(r, 0)) return detail::Failed(r, error);
        // The count cannot exceed the bytes left, so the reserve below is bounded by the asset's
        // size.
        uint32_t count = r.Count();
        std::vector<T> rows;
        rows.reserve(count);
        for (uint32_t i = 0; i < count && r.ok(); ++i) {
            T row{};
            detail::ReadRow(r, row);
            rows.push_back(std::move(row));
        }
        if (r.ok() && r.Remaining() != 0) r.Fail("the asset has bytes after its last row");
        if (!r.ok()) return detail::Failed(r, error);
        // The rows were collected apart from the holder, so each failure return above leaves it
        // untouched.
        out.SetData(std::move(rows));
    } else {
        if (!detail::ReadHeader<H>(r, 1)) return detail::Failed(r, error);
        // The count is read in the left operand, before ok() is asked, so a short read keeps its
        // own reason.
        if (r.U32() != 1 && r.ok()) r.Fail("a single-record asset holds other than one record");
        H record{};
        detail::ReadRow(r, record);
        if (r.ok() && r.Remaining() != 0) r.Fail("the asset has bytes after its record");
        if (!r.ok()) return detail::Failed(r, error);
        out = std::move(record);
    }
    return true;
}

template <class H>
bool LoadTableAsset(const std::vector<uint8_t>& bytes, H& out, std::string& error) {
    return LoadTableAsset(std::span<const uint8_t>(bytes), out, error);
}

template <class H>
bool LoadTableAsset(std::string_view bytes, H& out, std::string& error) {
    // Only the view is reinterpreted; no byte is copied.
    return LoadTableAsset(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), out, error);
}

// LoadTableAsset of a whole file.
template <class H>
bool LoadTableAssetFile(const std::string& path, H& out, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes, error)) return false;
    if (LoadTableAsset(bytes, out, error)) return true;
    // Decoding reasons do not name the file, so the path is added here; those from ReadFileBytes
    // already contain it.
    error = path + ": " + error;
    return false;
}

// "<TableName>.asset", the file name of a holder's asset.
template <class H>
std::string TableAssetFileName() {
    // A row table is named by its row type, so EnemyDatas gives "EnemyData.asset".
    if constexpr (detail::IsRowHolder<H>())
        return std::string(H::Row::TableName) + ".asset";
    else
        return std::string(H::TableName) + ".asset";
}

}  // namespace Tavo::CSVData

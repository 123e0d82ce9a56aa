#pragma once
// Loose records: maps from field name to value, with value semantics
// (every copy is a deep copy).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fm {

struct Value;

// A point in time, milliseconds since the Unix epoch (UTC).
struct Date {
    std::int64_t ms = 0;
    friend bool operator==(const Date&, const Date&) = default;
};

using Record = std::map<std::string, Value, std::less<>>;
using RecordList = std::vector<Record>;
using ValueList = std::vector<Value>;

struct Value {
    using Storage = std::variant<std::monostate, std::string, double, bool, Date, Record, RecordList, ValueList>;
    Storage data;

    Value() = default;
    Value(std::string s) : data(std::move(s)) {}
    Value(std::string_view s) : data(std::string(s)) {}
    Value(const char* s) : data(std::string(s)) {}
    Value(double d) : data(d) {}
    Value(int i) : data(static_cast<double>(i)) {}
    Value(std::int64_t i) : data(static_cast<double>(i)) {}
    Value(bool b) : data(b) {}
    Value(Date d) : data(d) {}
    Value(Record r) : data(std::move(r)) {}
    Value(RecordList l) : data(std::move(l)) {}
    Value(ValueList l) : data(std::move(l)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(data); }
    bool isText() const { return std::holds_alternative<std::string>(data); }
    bool isNumber() const { return std::holds_alternative<double>(data); }
    bool isBool() const { return std::holds_alternative<bool>(data); }
    bool isDate() const { return std::holds_alternative<Date>(data); }
    bool isRecord() const { return std::holds_alternative<Record>(data); }
    bool isRecordList() const { return std::holds_alternative<RecordList>(data); }
    bool isValueList() const { return std::holds_alternative<ValueList>(data); }

    // Typed access: nullptr when the value holds another type.
    const std::string* text() const { return std::get_if<std::string>(&data); }
    const double* number() const { return std::get_if<double>(&data); }
    const bool* boolean() const { return std::get_if<bool>(&data); }
    const Date* date() const { return std::get_if<Date>(&data); }
    const Record* record() const { return std::get_if<Record>(&data); }
    const RecordList* recordList() const { return std::get_if<RecordList>(&data); }
    const ValueList* valueList() const { return std::get_if<ValueList>(&data); }
    Record* record() { return std::get_if<Record>(&data); }
    RecordList* recordList() { return std::get_if<RecordList>(&data); }

    friend bool operator==(const Value&, const Value&) = default;
};

// The text of a field, or "" when the field is missing or holds no text.
inline const std::string& feld(const Record& r, std::string_view name) {
    static const std::string leer;
    auto it = r.find(name);
    if (it == r.end()) return leer;
    const std::string* t = it->second.text();
    return t ? *t : leer;
}

inline bool hatFeld(const Record& r, std::string_view name) { return r.find(name) != r.end(); }

// Flag convention: a flag is set when its field holds exactly "x".
inline bool istGesetzt(const Record& r, std::string_view name) { return feld(r, name) == "x"; }

inline void setzeFeld(Record& r, std::string_view name, Value v) {
    auto it = r.find(name);
    if (it == r.end())
        r.emplace(std::string(name), std::move(v));
    else
        it->second = std::move(v);
}

}  // namespace fm

#pragma once
// Loose records: maps from field name to value, with value semantics
// (every copy is a deep copy).

#include <cassert>
#include <cstdint>
#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <tuple>
#include <utility>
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

// A record: fields kept sorted by name in one contiguous block, so building
// and copying a record costs one allocation instead of one per field. The
// interface is the subset of std::map that the app uses. As with a vector,
// inserting or erasing a field invalidates iterators and references into
// the record.
class Record {
public:
    using key_type = std::string;
    using mapped_type = Value;
    using value_type = std::pair<std::string, Value>;
    using size_type = std::size_t;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    Record() = default;
    Record(std::initializer_list<value_type> felder);  // on equal names the first wins

    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;
    const_iterator cbegin() const;
    const_iterator cend() const;
    size_type size() const;
    bool empty() const;
    void clear();
    void reserve(size_type n);

    iterator find(std::string_view name);
    const_iterator find(std::string_view name) const;
    size_type count(std::string_view name) const;
    bool contains(std::string_view name) const;
    Value& at(std::string_view name);
    const Value& at(std::string_view name) const;
    Value& operator[](std::string_view name);

    // Inserts when the name is new; otherwise leaves the field as it is.
    template <class K, class... A>
    std::pair<iterator, bool> emplace(K&& name, A&&... wert);
    std::pair<iterator, bool> insert(value_type feld);
    template <class... KA, class... WA>
    iterator emplace_hint(const_iterator hint, std::piecewise_construct_t, std::tuple<KA...> name,
                          std::tuple<WA...> wert);
    template <class K, class W>
    iterator emplace_hint(const_iterator hint, K&& name, W&& wert);
    template <class W>
    std::pair<iterator, bool> insert_or_assign(std::string_view name, W&& wert);

    // Appends a field whose name sorts after every name in the record, with
    // no search and no comparison: for fields known to come sorted by name,
    // each name once (a catalogue entry's name order). Debug builds check
    // the order; reserve first to build with one allocation.
    template <class K, class... A>
    Value& anhaengenSortiert(K&& name, A&&... wert);

    size_type erase(std::string_view name);
    iterator erase(const_iterator pos);

    friend bool operator==(const Record& a, const Record& b);

private:
    iterator untereGrenze(std::string_view name);
    std::vector<value_type> felder_;
};

using RecordList = std::vector<Record>;
using ValueList = std::vector<Value>;

struct Value {
    using Storage = std::variant<std::monostate, std::string, double, bool, Date, Record, RecordList, ValueList>;
    Storage data;

    Value() = default;
    Value(std::string s) : data(std::move(s)) {}
    Value(std::string_view s) : data(std::in_place_type<std::string>, s) {}
    Value(const char* s) : data(std::in_place_type<std::string>, s) {}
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

// ---- Record, defined here where Value is complete

inline Record::iterator Record::begin() { return felder_.begin(); }
inline Record::iterator Record::end() { return felder_.end(); }
inline Record::const_iterator Record::begin() const { return felder_.begin(); }
inline Record::const_iterator Record::end() const { return felder_.end(); }
inline Record::const_iterator Record::cbegin() const { return felder_.cbegin(); }
inline Record::const_iterator Record::cend() const { return felder_.cend(); }
inline Record::size_type Record::size() const { return felder_.size(); }
inline bool Record::empty() const { return felder_.empty(); }
inline void Record::clear() { felder_.clear(); }
inline void Record::reserve(size_type n) { felder_.reserve(n); }
inline Record::size_type Record::count(std::string_view name) const { return find(name) != end() ? 1 : 0; }
inline bool Record::contains(std::string_view name) const { return find(name) != end(); }
inline std::pair<Record::iterator, bool> Record::insert(value_type feld) { return emplace(std::move(feld.first), std::move(feld.second)); }
inline Record::iterator Record::erase(const_iterator pos) { return felder_.erase(pos); }
inline bool operator==(const Record& a, const Record& b) { return a.felder_ == b.felder_; }

inline Record::Record(std::initializer_list<value_type> felder) : felder_(felder) {
    std::stable_sort(felder_.begin(), felder_.end(),
                     [](const value_type& a, const value_type& b) { return a.first < b.first; });
    felder_.erase(std::unique(felder_.begin(), felder_.end(),
                              [](const value_type& a, const value_type& b) { return a.first == b.first; }),
                  felder_.end());
}

inline Record::iterator Record::untereGrenze(std::string_view name) {
    return std::lower_bound(felder_.begin(), felder_.end(), name,
                            [](const value_type& f, std::string_view n) { return std::string_view(f.first) < n; });
}

inline Record::iterator Record::find(std::string_view name) {
    auto it = untereGrenze(name);
    return it != felder_.end() && it->first == name ? it : felder_.end();
}

inline Record::const_iterator Record::find(std::string_view name) const {
    return const_cast<Record*>(this)->find(name);
}

inline Value& Record::at(std::string_view name) {
    auto it = find(name);
    if (it == end()) throw std::out_of_range("Record::at");
    return it->second;
}

inline const Value& Record::at(std::string_view name) const { return const_cast<Record*>(this)->at(name); }

inline Value& Record::operator[](std::string_view name) { return emplace(std::string(name)).first->second; }

template <class K, class... A>
std::pair<Record::iterator, bool> Record::emplace(K&& name, A&&... wert) {
    const std::string_view n(name);
    auto it = untereGrenze(n);
    if (it != felder_.end() && it->first == n) return {it, false};
    it = felder_.emplace(it, std::piecewise_construct, std::forward_as_tuple(std::forward<K>(name)),
                         std::forward_as_tuple(std::forward<A>(wert)...));
    return {it, true};
}

template <class K, class W>
Record::iterator Record::emplace_hint(const_iterator hint, K&& name, W&& wert) {
    // Appending in name order (the common case) needs no search.
    const std::string_view n(name);
    if (hint == felder_.cend() && (felder_.empty() || std::string_view(felder_.back().first) < n)) {
        felder_.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<K>(name)),
                             std::forward_as_tuple(std::forward<W>(wert)));
        return felder_.end() - 1;
    }
    return emplace(std::forward<K>(name), std::forward<W>(wert)).first;
}

template <class... KA, class... WA>
Record::iterator Record::emplace_hint(const_iterator hint, std::piecewise_construct_t, std::tuple<KA...> name,
                                      std::tuple<WA...> wert) {
    return emplace_hint(hint, std::make_from_tuple<std::string>(std::move(name)),
                        std::make_from_tuple<Value>(std::move(wert)));
}

template <class K, class... A>
[[gnu::always_inline]] inline Value& Record::anhaengenSortiert(K&& name, A&&... wert) {
    assert(felder_.empty() || std::string_view(felder_.back().first) < std::string_view(name));
    return felder_
        .emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<K>(name)),
                      std::forward_as_tuple(std::forward<A>(wert)...))
        .second;
}

template <class W>
std::pair<Record::iterator, bool> Record::insert_or_assign(std::string_view name, W&& wert) {
    auto [it, neu] = emplace(std::string(name));
    it->second = Value(std::forward<W>(wert));
    return {it, neu};
}

inline Record::size_type Record::erase(std::string_view name) {
    auto it = find(name);
    if (it == end()) return 0;
    felder_.erase(it);
    return 1;
}

// The text of a field, or "" when the field is missing or holds no text.
inline const std::string& feld(const Record& r, std::string_view name) {
    static const std::string leer;
    auto it = r.find(name);
    if (it == r.end()) return leer;
    const std::string* t = it->second.text();
    return t ? *t : leer;
}

// The number of a field, or `ersatz` when the field is missing or holds no number.
inline double zahlFeld(const Record& r, std::string_view name, double ersatz) {
    auto it = r.find(name);
    if (it == r.end()) return ersatz;
    const double* n = it->second.number();
    return n ? *n : ersatz;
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

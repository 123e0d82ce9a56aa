#pragma once
// The text form of a stored value: JSON in which every value carries a type
// tag, so a date, a number and a text stay apart after a reload.
//
//   {"t":"text","v":"..."}        {"t":"number","v":1.5}   {"t":"bool","v":true}
//   {"t":"date","v":<ms>}         {"t":"null"}
//   {"t":"record","v":{"field":<value>,...}}
//   {"t":"records","v":[{"field":<value>,...},...]}
//   {"t":"list","v":[<value>,...]}
//
// Texts that are not valid UTF-8 are kept byte for byte as
// {"t":"bytes","v":"<hex>"}; a record with such a field name is written as
// {"t":"record","p":[[<name value>,<value>],...]}. Numbers that JSON cannot
// hold (NaN, infinities) are written as {"t":"number","v":"nan"|"inf"|"-inf"}.

#include <optional>
#include <string>
#include <string_view>

#include "platform/record/Record.h"

namespace fm::store {

// How deep records and lists may nest in a stored value: a record or a list
// is one level, a record inside a list of records one more. Writing and
// reading recurse once per level; this limit keeps both well inside a small
// (1 MB) thread stack.
inline constexpr int maxTiefe = 100;

// True when `value` nests no deeper than maxTiefe. Does not recurse.
bool passtInTiefe(const Value& value);

// The text of `value`; nullopt when it nests deeper than maxTiefe.
std::optional<std::string> kodiere(const Value& value);

// The value, or nullopt when `text` is not a value written by `kodiere`
// (malformed, or nested deeper than maxTiefe).
std::optional<Value> dekodiere(std::string_view text);

// Equal values, numbers compared bit for bit: -0.0 and 0.0 differ, a NaN
// equals the same NaN.
bool gleich(const Value& a, const Value& b);

}  // namespace fm::store

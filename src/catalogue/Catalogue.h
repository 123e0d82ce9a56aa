#pragma once
// The built-in tables of groups, heads and rows, compiled in as static
// arrays (generated from the data files in de/ and en/). Nothing is parsed
// at run time; records are built from these entries on demand.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/record/Record.h"

namespace fm::catalogue {

struct Feld {
    std::string_view name;
    std::string_view wert;
};

// One record of a table: its fields in table order.
struct Eintrag {
    const Feld* felder;
    std::uint32_t anzahl;

    const Feld* begin() const { return felder; }
    const Feld* end() const { return felder + anzahl; }
    // The field's value, or nullptr when the record lacks the field.
    const std::string_view* finde(std::string_view name) const {
        for (const Feld& f : *this)
            if (f.name == name) return &f.wert;
        return nullptr;
    }
    // The field's value, or "" when the record lacks it.
    std::string_view wert(std::string_view name) const {
        const std::string_view* w = finde(name);
        return w ? *w : std::string_view{};
    }
    // A new record with every field of this entry.
    Record baue() const {
        Record r;
        r.reserve(anzahl);
        for (const Feld& f : *this) r.emplace_hint(r.end(), std::string(f.name), Value(f.wert));
        return r;
    }
};

struct Tabelle {
    const Eintrag* eintraege = nullptr;
    std::size_t anzahl = 0;

    const Eintrag* begin() const { return eintraege; }
    const Eintrag* end() const { return eintraege + anzahl; }
    std::size_t size() const { return anzahl; }
    bool empty() const { return anzahl == 0; }
    const Eintrag& operator[](std::size_t i) const { return eintraege[i]; }
};

// Tables by language id; an empty table for any language but "de" and "en".
Tabelle gruppen(std::string_view sprachID);
Tabelle koepfe(std::string_view sprachID);
Tabelle zeilen(std::string_view sprachID);

}  // namespace fm::catalogue

#pragma once
// The built-in tables of groups, heads and rows, compiled in as static data
// (generated from the data files in de/ and en/). Nothing is parsed at run
// time; records are built from these entries on demand.
//
// The tables hold no pointers: every reference is a byte distance from the
// referring object to its target in the same block of data, so the loader
// has nothing to relocate and the data stays in read-only pages. Each table
// carries an index from the values of `ViewID`, `ViewGruppeID` and
// `SuperGruppe` to the entries holding them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>

#include "platform/record/Record.h"

namespace fm::catalogue {

struct Feld {
    std::string_view name;
    std::string_view wert;
};

// `anzahl` objects found `abstand` bytes after the start of this object.
struct Verweis {
    std::int32_t abstand;
    std::uint32_t anzahl;

    template <class T>
    const T* ziel() const {
        return reinterpret_cast<const T*>(reinterpret_cast<const char*>(this) + abstand);
    }
    std::string_view text() const { return {ziel<char>(), anzahl}; }
};

// One field of an entry: name and value as texts of the block.
struct FeldEintrag {
    Verweis name;
    Verweis wert;
    Feld feld() const { return {name.text(), wert.text()}; }
};

// One record of a table: its fields in table order, and the order of its
// field names (the first of two equal names only) worked out when packed.
struct Eintrag {
    Verweis felder;   // to FeldEintrag
    Verweis ordnung;  // to std::uint16_t field positions, by name

    std::span<const std::uint16_t> namensordnung() const { return {ordnung.ziel<std::uint16_t>(), ordnung.anzahl}; }

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Feld;
        using difference_type = std::ptrdiff_t;
        using reference = Feld;  // fields are handed out by value
        using pointer = void;
        Iterator() = default;
        explicit Iterator(const FeldEintrag* f) : f_(f) {}
        Feld operator*() const { return f_->feld(); }
        Iterator& operator++() {
            ++f_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator alt = *this;
            ++f_;
            return alt;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const FeldEintrag* f_ = nullptr;
    };

    std::uint32_t size() const { return felder.anzahl; }
    Iterator begin() const { return Iterator(felder.ziel<FeldEintrag>()); }
    Iterator end() const { return Iterator(felder.ziel<FeldEintrag>() + felder.anzahl); }
    Feld operator[](std::size_t i) const { return felder.ziel<FeldEintrag>()[i].feld(); }
    // The value of the first field of that name, or nothing when the record lacks it.
    std::optional<std::string_view> finde(std::string_view name) const {
        const FeldEintrag* f = felder.ziel<FeldEintrag>();
        for (std::uint32_t i = 0; i < felder.anzahl; ++i)
            if (f[i].name.text() == name) return f[i].wert.text();
        return std::nullopt;
    }
    // The field's value, or "" when the record lacks it.
    std::string_view wert(std::string_view name) const { return finde(name).value_or(std::string_view{}); }
    // A new record with every field of this entry (the first of two equal names wins).
    Record baue() const {
        Record r;
        r.reserve(ordnung.anzahl);
        for (const std::uint16_t i : namensordnung()) {
            const Feld f = (*this)[i];
            r.anhaengenSortiert(f.name, f.wert);
        }
        return r;
    }
};

// The fields whose values every table is indexed by.
enum class Schluesselfeld : std::uint8_t { ViewID, ViewGruppeID, SuperGruppe };
inline constexpr std::size_t schluesselfelder = 3;
inline constexpr std::string_view schluesselName[schluesselfelder] = {"ViewID", "ViewGruppeID", "SuperGruppe"};

// One value of an indexed field and the positions (ascending) of the entries
// whose first field of that name holds it; besides, when the block was packed
// with a collation, the same positions ordered by the entries' titles (see
// `packe`) as that collation sorted them, equal titles in table order. That
// order is only a proposal: a lookup checks it before using it.
struct Schluessel {
    Verweis wert;       // to the text
    Verweis treffer;    // to std::uint32_t positions
    Verweis nachTitel;  // to std::uint32_t positions; none when packed without collation
};

// Where one table lies in its block: its entries, and per indexed field its
// keys (sorted by their bytes).
struct Teil {
    std::uint32_t ersterEintrag = 0;
    std::uint32_t eintraege = 0;
    std::uint32_t ersterSchluessel[schluesselfelder] = {};
    std::uint32_t schluessel[schluesselfelder] = {};
};

struct Tabelle {
    const Eintrag* eintraege = nullptr;
    std::size_t anzahl = 0;
    const Schluessel* schluessel[schluesselfelder] = {};
    std::uint32_t schluesselAnzahl[schluesselfelder] = {};

    // The table `teil` of a block whose entries and keys start at the given places.
    static Tabelle aus(const Eintrag* alleEintraege, const Schluessel* alleSchluessel, const Teil& teil) {
        Tabelle t;
        t.eintraege = alleEintraege + teil.ersterEintrag;
        t.anzahl = teil.eintraege;
        for (std::size_t f = 0; f < schluesselfelder; ++f) {
            t.schluessel[f] = alleSchluessel + teil.ersterSchluessel[f];
            t.schluesselAnzahl[f] = teil.schluessel[f];
        }
        return t;
    }

    const Eintrag* begin() const { return eintraege; }
    const Eintrag* end() const { return eintraege + anzahl; }
    std::size_t size() const { return anzahl; }
    bool empty() const { return anzahl == 0; }
    const Eintrag& operator[](std::size_t i) const { return eintraege[i]; }

    // The positions, ascending, of the entries whose first field named after
    // `feld` holds exactly `wert`: the entries a scan of the table would match.
    std::span<const std::uint32_t> treffer(Schluesselfeld feld, std::string_view wert) const {
        const Schluessel* s = finde(feld, wert);
        return s ? std::span<const std::uint32_t>(s->treffer.ziel<std::uint32_t>(), s->treffer.anzahl)
                 : std::span<const std::uint32_t>();
    }
    // The same positions in the proposed title order; empty when there is none.
    std::span<const std::uint32_t> trefferNachTitel(Schluesselfeld feld, std::string_view wert) const {
        const Schluessel* s = finde(feld, wert);
        return s ? std::span<const std::uint32_t>(s->nachTitel.ziel<std::uint32_t>(), s->nachTitel.anzahl)
                 : std::span<const std::uint32_t>();
    }

private:
    const Schluessel* finde(Schluesselfeld feld, std::string_view wert) const {
        const auto f = static_cast<std::size_t>(feld);
        const Schluessel* anfang = schluessel[f];
        const Schluessel* ende = anfang + schluesselAnzahl[f];
        const Schluessel* s = std::lower_bound(
            anfang, ende, wert, [](const Schluessel& k, std::string_view w) { return k.wert.text() < w; });
        return s == ende || s->wert.text() != wert ? nullptr : s;
    }
};

// Tables by language id; an empty table for any language but "de" and "en".
Tabelle gruppen(std::string_view sprachID);
Tabelle koepfe(std::string_view sprachID);
Tabelle zeilen(std::string_view sprachID);

}  // namespace fm::catalogue

#pragma once
// Lays tables out as one block of catalogue data (see Catalogue.h): entries,
// fields, index keys, index positions, name orders and one text area in that
// order, each text and each name order stored once. The generator writes such a block as static data; tables
// given at run time (test tables) are packed into a block on the heap.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"

namespace fm::catalogue {

// A table given as plain arrays of fields.
struct RohEintrag {
    const Feld* felder;
    std::uint32_t anzahl;

    const Feld* begin() const { return felder; }
    const Feld* end() const { return felder + anzahl; }
    // A new record with every field (the first of two equal names wins).
    Record baue() const {
        Record r;
        r.reserve(anzahl);
        for (const Feld& f : *this) r.emplace_hint(r.end(), std::string(f.name), Value(f.wert));
        return r;
    }
};

struct RohTabelle {
    const RohEintrag* eintraege = nullptr;
    std::size_t anzahl = 0;

    const RohEintrag* begin() const { return eintraege; }
    const RohEintrag* end() const { return eintraege + anzahl; }
    std::size_t size() const { return anzahl; }
    bool empty() const { return anzahl == 0; }
};

// The parts of a block, each distance already worked out for the layout
// "entries, fields, keys, positions, name orders, text" without gaps.
struct Bild {
    std::vector<Eintrag> eintraege;
    std::vector<FeldEintrag> felder;
    std::vector<Schluessel> schluessel;
    std::vector<std::uint32_t> positionen;
    std::vector<std::uint16_t> ordnungen;
    std::string text;
    std::vector<Teil> teile;  // one per table given

    std::size_t abFeldern() const { return eintraege.size() * sizeof(Eintrag); }
    std::size_t abSchluesseln() const { return abFeldern() + felder.size() * sizeof(FeldEintrag); }
    std::size_t abPositionen() const { return abSchluesseln() + schluessel.size() * sizeof(Schluessel); }
    std::size_t abOrdnungen() const { return abPositionen() + positionen.size() * sizeof(std::uint32_t); }
    std::size_t abText() const { return abOrdnungen() + ordnungen.size() * sizeof(std::uint16_t); }
    std::size_t groesse() const { return abText() + text.size(); }
};

// A text collation: <0, 0 or >0.
using Vergleich = int (*)(std::string_view, std::string_view);

// Packs the tables in the order given. With `vergleich`, each index key also
// gets its positions ordered by the entries' titles: the first
// `ViewGruppeTitel` of an entry, or else its first `ViewTitel` (what a head's,
// and a sub-group entry's, `ViewTitel` is), "" without either. Fails
// (std::length_error) only for data beyond 2 GiB.
Bild packe(std::span<const RohTabelle> tabellen, Vergleich vergleich = nullptr);

// A packed block on the heap.
class Block {
public:
    explicit Block(const Bild& bild);
    Tabelle tabelle(std::size_t i) const;

private:
    std::unique_ptr<std::byte[]> daten_;
    std::vector<Teil> teile_;
    std::size_t abSchluesseln_ = 0;
};

}  // namespace fm::catalogue

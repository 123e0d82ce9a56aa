#pragma once
// Helpers of the catalogue validation: record descriptions for failure
// messages, counting, and a parsed view of every tip (picture, title and
// titled sections) built from the German row table.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Catalogue.h"

namespace fm::test {

using catalogue::Eintrag;
using catalogue::Tabelle;

inline constexpr std::string_view nbsp = "\xC2\xA0";

// The record's fields as `name=value` pairs, with the table and position.
std::string beschreibe(const Eintrag& e, std::string_view tabelle, std::size_t index);
inline std::string zeileText(const Eintrag& e) {
    return std::string(e.wert("ViewID")) + "/" + std::string(e.wert("Zeile"));
}

// The field names of an entry in table order.
std::vector<std::string> feldNamen(const Eintrag& e);

// True when the entry has the field and it holds exactly `wert`.
inline bool hat(const Eintrag& e, std::string_view feld, std::string_view wert) {
    const std::optional<std::string_view> w = e.finde(feld);
    return w && *w == wert;
}
inline bool gesetzt(const Eintrag& e, std::string_view feld) {
    const std::optional<std::string_view> w = e.finde(feld);
    return w && !w->empty();
}

// Ends in a blank or a no-break space.
bool endetLeer(std::string_view s);
// Without trailing blanks and no-break spaces.
std::string ohneEnde(std::string_view s);

// Histogram helper: value -> how many.
using Verteilung = std::map<int, int>;

// The names of the five category groups in table order.
const std::vector<std::string>& kategorien();
// The eight general screens with rows, in table order.
const std::vector<std::string>& allgemeineViews();
// The five reward tips.
const std::set<std::string>& belohnungsTipps();

// The row forms: the set of fields (with values) besides ViewID, Zeile, Inhalt.
std::string form(const Eintrag& e);

// One titled section of a tip.
struct Abschnitt {
    std::string schluessel;  // "Vorsicht", "Kategorie", ... ("?" when unknown)
    const Eintrag* kopf = nullptr;
    std::vector<const Eintrag*> zeilen;
};

// One tip as its rows show it.
struct Tipp {
    std::string id;
    const Eintrag* bild = nullptr;
    const Eintrag* titel = nullptr;
    std::vector<const Eintrag*> alle;  // every row in table order
    std::vector<Abschnitt> abschnitte;
    std::vector<std::string> fehler;   // rows that fit no section

    const Abschnitt* abschnitt(std::string_view schluessel) const {
        for (const Abschnitt& a : abschnitte)
            if (a.schluessel == schluessel) return &a;
        return nullptr;
    }
};

// The section key of a heading text (trailing blanks ignored, the colon-less
// "Wirkungsweise" included), or "?".
std::string abschnittVon(std::string_view heading);
// The section keys in their fixed order.
const std::vector<std::string>& abschnittsFolge();

// Every tip of the German row table (views not among the general screens,
// the closing record aside), in table order.
const std::vector<Tipp>& tipps();

// Head table lookups (German).
// The complaint groups (SuperGruppe "AlleBeschwerden") in table order.
std::vector<std::string> beschwerden();
// The heads of a tip in table order.
std::vector<const Eintrag*> koepfeVon(std::string_view viewID);

}  // namespace fm::test

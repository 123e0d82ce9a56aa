// Small catalogue tables for the content tests. They mirror the shapes of the
// real tables: groups with sub-groups, a dynamic favourites group, screens
// with several heads (the last one in force), reward heads, warning rows, an
// empty row, interleaved views and a closing dummy in each table.

#include "ContentTest.h"

#include <iterator>

namespace fm::test {
namespace {

using Eintrag = catalogue::RohEintrag;
using catalogue::Feld;
using Tabelle = catalogue::RohTabelle;

// Takes the field count from the array itself, so adding a field needs no second change. The
// argument must be the array and not a pointer, since std::size needs its length.
#define FM_EINTRAG(a) Eintrag{a, static_cast<std::uint32_t>(std::size(a))}

// ---- German groups
constexpr Feld gKategorien[] = {{"ViewGruppeID", "Kategorien"}, {"ViewGruppeTitel", "Anwendungsbereiche"},
                                {"Subtitel", ""},               {"SuperGruppe", ""},
                                {"NoAds", "x"},                 {"Suchfeld", ""},
                                {"ZurueckButton", ""},          {"MitSubGruppen", "x"}};
// The dynamic group: the tests fill it through the store with speicherViewZurGruppe, and no head
// in these tables names it as its group.
constexpr Feld gFavoriten[] = {{"ViewGruppeID", "Favoriten"}, {"ViewGruppeTitel", "Favoriten"},
                               {"SuperGruppe", ""},           {"Suchfeld", "x"},
                               {"Dynamisch", "x"}};
// Has no SuperGruppe field at all, whereas the next group has an empty one. The two shapes let a
// missing and an empty parent be told apart.
constexpr Feld gAllgemein[] = {{"ViewGruppeID", "AllgemeineTexte"}, {"ViewGruppeTitel", "Allgemeine Texte"}};
constexpr Feld gAlle[] = {{"ViewGruppeID", "AlleVendrel"}, {"ViewGruppeTitel", "Alle Tipps"},
                          {"SuperGruppe", ""},             {"Suchfeld", "x"}};
// The first of four sub-groups of Kategorien, which are linked to it only by the id in
// SuperGruppe.
constexpr Feld gGesicht[] = {{"ViewGruppeID", "Gesicht"},     {"ViewGruppeTitel", "Gesicht"},
                             {"Subtitel", "Make-up und Pflege"}, {"SuperGruppe", "Kategorien"},
                             {"Suchfeld", "x"},               {"Prompt", "Suchen"},
                             {"ZurueckButton", "x"}};
constexpr Feld gZaehne[] = {{"ViewGruppeID", "Zaehne"},
                            {"ViewGruppeTitel", "Zähne"},
                            {"Subtitel", "Mund und Zähne"},
                            {"SuperGruppe", "Kategorien"}};
// The sub-groups stand as Gesicht, Zähne, Färben, Fettige Haut, which is not alphabetical, so
// sorted output differs from table order. The umlaut matters too: ä starts with byte 0xC3 in
// UTF-8, so a plain byte comparison puts Färben after Fettige Haut.
constexpr Feld gFaerben[] = {{"ViewGruppeID", "Faerben"},
                             {"ViewGruppeTitel", "Färben"},
                             {"Subtitel", ""},
                             {"SuperGruppe", "Kategorien"}};
constexpr Feld gFettig[] = {{"ViewGruppeID", "Fettig"},
                            {"ViewGruppeTitel", "Fettige Haut"},
                            {"Subtitel", "Glanz"},
                            {"SuperGruppe", "Kategorien"}};
// Two entries share the id Doppelt but differ in title, so a result shows which of them a lookup
// chose.
constexpr Feld gDoppelt1[] = {{"ViewGruppeID", "Doppelt"}, {"ViewGruppeTitel", "Erste Fassung"}};
constexpr Feld gDoppelt2[] = {{"ViewGruppeID", "Doppelt"}, {"ViewGruppeTitel", "Zweite Fassung"}};
constexpr Feld gBeschwerden[] = {{"ViewGruppeID", "AlleBeschwerden"}, {"ViewGruppeTitel", "Beschwerden"},
                                 {"SuperGruppe", ""},                 {"MitSubGruppen", "x"}};
// The only child of AlleBeschwerden, which gives a second parent besides Kategorien. A lookup that
// ignored the parent's id would mix the two families.
constexpr Feld gPickel[] = {{"ViewGruppeID", "Pickel"}, {"ViewGruppeTitel", "Pickel"},
                            {"Subtitel", ""},           {"SuperGruppe", "AlleBeschwerden"}};
constexpr Feld gDummy[] = {{"ViewGruppeID", "Dummy ohne Komma"}, {"ViewGruppeTitel", ""}, {"Subtitel", ""},
                           {"ViewGruppeBeschreibung", ""},       {"Suchfeld", ""},        {"Prompt", ""}};
// The order is part of the fixture: it fixes the positions the index returns and which of two
// entries with one id comes first.
constexpr Eintrag gruppenDe[] = {FM_EINTRAG(gKategorien), FM_EINTRAG(gFavoriten), FM_EINTRAG(gAllgemein),
                                 FM_EINTRAG(gAlle),       FM_EINTRAG(gGesicht),   FM_EINTRAG(gZaehne),
                                 FM_EINTRAG(gFaerben),    FM_EINTRAG(gFettig),    FM_EINTRAG(gDoppelt1),
                                 FM_EINTRAG(gDoppelt2),   FM_EINTRAG(gBeschwerden), FM_EINTRAG(gPickel),
                                 FM_EINTRAG(gDummy)};

// ---- German heads
constexpr Feld kStart[] = {{"ViewTitel", "Startseite"}, {"ViewID", "Startseite"}, {"ViewGruppeID", "AllgemeineTexte"}};
// The dynamic screen: its rows are stored under ids such as Merkliste_TippA and do not come from
// the row table below.
constexpr Feld kMerkliste[] = {{"ViewTitel", "Einkaufsliste"}, {"ViewID", "Merkliste"},
                               {"ViewGruppeID", "AllgemeineTexte"}, {"Dynamisch", "x"}};
constexpr Feld kNotizen[] = {{"ViewTitel", "Nur Notizen"}, {"ViewID", "NurNotizen"},
                             {"ViewGruppeID", "AllgemeineTexte"}, {"Notizen", "x"}};
// The first of two heads of TippA. It belongs to AlleVendrel and has an empty subtitle, while the
// later kA2 belongs to Gesicht and has a filled one, so the head in force can be recognised.
constexpr Feld kA1[] = {{"ViewTitel", "Zitronenkur"}, {"ViewID", "TippA"}, {"ViewSubtitel", ""},
                        {"NachBewertung", ""},        {"ViewGruppeID", "AlleVendrel"}, {"Notizen", "x"}};
// Both heads of TippB carry the reward flag, so this view counts as relevant whichever head is
// read.
constexpr Feld kB1[] = {{"ViewTitel", "Färben mit Henna"}, {"ViewID", "TippB"},
                        {"NachBewertung", "x"}, {"ViewGruppeID", "AlleVendrel"}};
constexpr Feld kC1[] = {{"ViewTitel", "Fettige Haut klären"}, {"ViewID", "TippC"},
                        {"NachBewertung", ""}, {"ViewGruppeID", "AlleVendrel"}};
// Flagged here but blank in kD2, so reading the first head instead of the last gives the wrong
// answer. The lower-case title also tests sorting: in plain byte order "a" (0x61) comes after "Z"
// (0x5A).
constexpr Feld kD1[] = {{"ViewTitel", "apfelmaske"}, {"ViewID", "TippD"},
                        {"NachBewertung", "x"}, {"ViewGruppeID", "AlleVendrel"}};
constexpr Feld kA2[] = {{"ViewTitel", "Zitronenkur"}, {"ViewID", "TippA"}, {"ViewSubtitel", "Gesicht"},
                        {"NachBewertung", ""},        {"ViewGruppeID", "Gesicht"}, {"Notizen", "x"}};
constexpr Feld kB2[] = {{"ViewTitel", "Färben mit Henna"}, {"ViewID", "TippB"},
                        {"NachBewertung", "x"}, {"ViewGruppeID", "Zaehne"}};
// The second of three heads of TippC, which lead through AlleVendrel, Pickel and Gesicht. With
// three heads, taking the second one is not the same as taking the last.
constexpr Feld kC2[] = {{"ViewTitel", "Fettige Haut klären"}, {"ViewID", "TippC"},
                        {"NachBewertung", ""}, {"ViewGruppeID", "Pickel"}};
constexpr Feld kD2[] = {{"ViewTitel", "apfelmaske"}, {"ViewID", "TippD"},
                        {"NachBewertung", ""}, {"ViewGruppeID", "Gesicht"}};
constexpr Feld kC3[] = {{"ViewTitel", "Fettige Haut klären"}, {"ViewID", "TippC"},
                        {"NachBewertung", ""}, {"ViewGruppeID", "Gesicht"}};
constexpr Feld kDummy[] = {{"ViewTitel", "Dummy am Ende Ohne Komma"}, {"ViewID", "Dummy"}, {"ViewSubtitel", ""},
                           {"ViewGruppeID", "DUMMY"}, {"Notizen", ""}, {"ZurueckButton", ""},
                           {"Impressum", ""}, {"Favoriten", ""}};
// The heads of the four tips are interleaved as A B C D, A B C D, C, so a view's heads are never
// neighbours. Moving an entry can change which head is last and so in force.
constexpr Eintrag koepfeDe[] = {FM_EINTRAG(kStart), FM_EINTRAG(kMerkliste), FM_EINTRAG(kNotizen),
                                FM_EINTRAG(kA1),    FM_EINTRAG(kB1),        FM_EINTRAG(kC1),
                                FM_EINTRAG(kD1),    FM_EINTRAG(kA2),        FM_EINTRAG(kB2),
                                FM_EINTRAG(kC2),    FM_EINTRAG(kD2),        FM_EINTRAG(kC3),
                                FM_EINTRAG(kDummy)};

// ---- German rows
constexpr Feld z1[] = {{"ViewID", "Startseite"}, {"Zeile", "010"}, {"Inhalt", "Willkommen"}, {"Typ_Label", "x"}};
constexpr Feld z2[] = {{"ViewID", "TippA"}, {"Zeile", "010"}, {"Inhalt", "Zitrone"}, {"Typ_Bild", "x"}};
// This row, z5 and z6 hold "Vorsicht:", "Vorsicht: heiß" and "vorsicht:", so an exact match, a
// match on the beginning and one that ignores case each give a different result.
constexpr Feld z3[] = {{"ViewID", "TippA"}, {"Zeile", "020"}, {"Inhalt", "Vorsicht:"}, {"Typ_Label", "x"}};
// A row of TippC in the middle of those of TippA, so the rows of a view cannot be taken as one
// continuous block.
constexpr Feld z4[] = {{"ViewID", "TippC"}, {"Zeile", "010"}, {"Inhalt", "Text von C"}, {"Typ_Text", "x"}};
constexpr Feld z5[] = {{"ViewID", "TippA"}, {"Zeile", "030"}, {"Inhalt", "Vorsicht: heiß"}, {"Typ_Text", "x"}};
constexpr Feld z6[] = {{"ViewID", "TippA"}, {"Zeile", "040"}, {"Inhalt", "vorsicht:"}, {"Typ_Text", "x"}};
// A row that exists but has empty content, which is not the same as a missing row.
constexpr Feld z7[] = {{"ViewID", "TippA"}, {"Zeile", "050"}, {"Inhalt", ""}, {"Typ_Text", "x"}};
constexpr Feld z8[] = {{"ViewID", "TippA"}, {"Zeile", "060"}, {"Inhalt", "Alter:"}, {"Typ_Label", "x"}};
// Shares the row number 070 with z11 of TippC. A row is therefore identified only by its view and
// number together.
constexpr Feld z9[] = {{"ViewID", "TippA"}, {"Zeile", "070"}, {"Inhalt", "Zitronensaft"}, {"Typ_Text", "x"},
                       {"Typ_CB", "x"},     {"Typ_Funktion", "aufMerkliste"}};
// Starts with the same word as z8 but continues after the colon, and it has no Typ field at all.
constexpr Feld z10[] = {{"ViewID", "TippA"}, {"Zeile", "080"}, {"Inhalt", "Alter: ab 12"}, {"InhaltFarbe", "g"}};
constexpr Feld z11[] = {{"ViewID", "TippC"}, {"Zeile", "070"}, {"Inhalt", "Honig"}, {"Typ_Text", "x"},
                        {"Typ_CB", "x"},     {"Typ_Funktion", "aufMerkliste"}};
// This id differs from the closing head's "Dummy", so that head finds no rows.
constexpr Feld z12[] = {{"ViewID", "DUMMY Ohne Komma am ENDE"}, {"Zeile", "17"}, {"Inhalt", ""}};
constexpr Eintrag zeilenDe[] = {FM_EINTRAG(z1), FM_EINTRAG(z2), FM_EINTRAG(z3),  FM_EINTRAG(z4),
                                FM_EINTRAG(z5), FM_EINTRAG(z6), FM_EINTRAG(z7),  FM_EINTRAG(z8),
                                FM_EINTRAG(z9), FM_EINTRAG(z10), FM_EINTRAG(z11), FM_EINTRAG(z12)};

// ---- English tables
constexpr Feld egFavoriten[] = {{"ViewGruppeID", "Favoriten"}, {"ViewGruppeTitel", "Favourites"}};
constexpr Feld egDummy[] = {{"ViewGruppeID", "Dummy ohne Komma"}, {"ViewGruppeTitel", ""}};
// Much smaller than the German table, and its Favoriten entry has no Dynamisch field, so results
// show which language was read.
constexpr Eintrag gruppenEn[] = {FM_EINTRAG(egFavoriten), FM_EINTRAG(egDummy)};
// Names the group AllgemeineTexte, which has no entry among the English groups, so lookups also
// meet a head whose group is not found.
constexpr Feld ekStart[] = {{"ViewTitel", "Start page"}, {"ViewID", "Startseite"}, {"ViewGruppeID", "AllgemeineTexte"}};
constexpr Feld ekDummy[] = {{"ViewTitel", "Dummy am Ende Ohne Komma"}, {"ViewID", "Dummy"}, {"ViewGruppeID", "DUMMY"}};
constexpr Eintrag koepfeEn[] = {FM_EINTRAG(ekStart), FM_EINTRAG(ekDummy)};
constexpr Feld ez1[] = {{"ViewID", "Startseite"}, {"Zeile", "010"}, {"Inhalt", "Welcome"}, {"Typ_Label", "x"}};
constexpr Eintrag zeilenEn[] = {FM_EINTRAG(ez1)};

// The array references let the compiler deduce both lengths, so the counts always fit the tables.
// The language is compared exactly, and anything but "de" or "en" gets an empty table.
template <std::size_t N, std::size_t M>
Tabelle waehle(std::string_view sprache, const Eintrag (&de)[N], const Eintrag (&en)[M]) {
    if (sprache == "de") return {de, N};
    if (sprache == "en") return {en, M};
    return {};
}

Tabelle gruppen(std::string_view s) { return waehle(s, gruppenDe, gruppenEn); }
Tabelle koepfe(std::string_view s) { return waehle(s, koepfeDe, koepfeEn); }
Tabelle zeilen(std::string_view s) { return waehle(s, zeilenDe, zeilenEn); }
Tabelle leer(std::string_view) { return {}; }

// KatalogFixture installs the address of such an object, so both sources live at namespace scope
// and outlast every test.
const KatalogQuelle fixture{&gruppen, &koepfe, &zeilen};
const KatalogQuelle leere{&leer, &leer, &leer};

}  // namespace

const KatalogQuelle& fixtureKatalog() { return fixture; }
const KatalogQuelle& leererKatalog() { return leere; }

// Returns one text per record in list order. A missing field becomes "<fehlt>", which keeps it
// distinct from a field that is present but empty.
std::vector<std::string> felder(const RecordList& liste, std::string_view name) {
    std::vector<std::string> werte;
    for (const Record& r : liste) werte.push_back(hatFeld(r, name) ? feld(r, name) : "<fehlt>");
    return werte;
}

}  // namespace fm::test

// Catalogue queries over the fixture tables, merged with stored lists.

#include <gmock/gmock.h>

#include "Content/BewertungsHandler.h"
#include "Content/MetadatenHandler.h"
#include "Content/ViewHandler.h"
#include "ContentTest.h"

namespace fm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks how `ViewHandler` answers queries from three catalogue tables, for groups, heads and
// rows, and how stored lists and settings change the answers. A group id is first resolved to its
// group record, which then yields heads; a head in turn yields the rows of its view. The language,
// the rating and the stored lists all live in the store, so the order of calls within a test
// matters. The last tests feed in a table of their own and sort plain lists. This helper builds a
// head with just the fields a query needs.
Record kopf(std::string_view viewID, std::initializer_list<std::pair<const char*, const char*>> weitere = {}) {
    Record r{{"ViewID", Value(viewID)}};
    for (auto [k, v] : weitere) setzeFeld(r, k, Value(v));
    return r;
}

TEST_F(KatalogTest, TablesFollowTheLanguageInForce) {
    // The text `keineSortiereung` stands in place of a sort field and keeps table order; it has to
    // be passed in exactly this spelling.
    EXPECT_EQ(felder(ViewHandler::gibAlleViewGruppen("keineSortiereung", store()), "ViewGruppeID").front(),
              "Kategorien");
    EXPECT_EQ(ViewHandler::gibAlleViewGruppen("keineSortiereung", store()).size(), 13u);
    // The closing entry is returned like the others, with its empty fields present as empty texts
    // rather than left out.
    EXPECT_EQ(ViewHandler::gibAlleInitalenViewKoepfe(store()).back(), (Record{{"ViewTitel", "Dummy am Ende Ohne Komma"},
                                                                              {"ViewID", "Dummy"},
                                                                              {"ViewSubtitel", ""},
                                                                              {"ViewGruppeID", "DUMMY"},
                                                                              {"Notizen", ""},
                                                                              {"ZurueckButton", ""},
                                                                              {"Impressum", ""},
                                                                              {"Favoriten", ""}}));
    EXPECT_EQ(ViewHandler::gibAlle_Initalen_View_Inhalte(store()).size(), 12u);

    // A group list sorted as text by a named field.
    RecordList sortiert = ViewHandler::gibAlleViewGruppen("ViewGruppeTitel", store());
    EXPECT_EQ(feld(sortiert.front(), "ViewGruppeID"), "Dummy ohne Komma");  // its title is ""
    // Collation puts `Zähne` before `Zweite Fassung`. By bytes the umlaut would sort after `w`,
    // and `Zähne` would come last.
    EXPECT_EQ(feld(sortiert.back(), "ViewGruppeTitel"), "Zweite Fassung");

    // The same calls now read other tables without any reload in between: 13 German groups become
    // 2 English ones.
    MetadatenHandler::setzeManuelleSprache(store(), "en");
    EXPECT_EQ(ViewHandler::gibAlleViewGruppen("keineSortiereung", store()).size(), 2u);
    EXPECT_EQ(feld(ViewHandler::gibKopf("Startseite", store()), "ViewTitel"), "Start page");

    // Neither "de" nor "en": every table is empty and every query answers empty.
    MetadatenHandler::setzeManuelleSprache(store(), "fr");
    EXPECT_THAT(ViewHandler::gibAlleViewGruppen("keineSortiereung", store()), IsEmpty());
    EXPECT_THAT(ViewHandler::gibAlleInitalenViewKoepfe(store()), IsEmpty());
    EXPECT_THAT(ViewHandler::gibAlle_Initalen_View_Inhalte(store()), IsEmpty());
    // A failed lookup gives an empty record, so callers need no separate error case.
    EXPECT_EQ(ViewHandler::gibKopf("TippA", store()), Record{});
    EXPECT_EQ(ViewHandler::gibViewGruppenDetails("AlleVendrel", store()), Record{});
    EXPECT_THAT(ViewHandler::gibInhalteVonView(kopf("TippA", {{"Notizen", "x"}}), "Zeile", store()), IsEmpty())
        << "no notes texts for \"fr\", so not even the notes rows";
}

// When several entries share an id, the later one wins, so the order of the table entries matters.
// `Doppelt` occurs with two titles and gives `Zweite Fassung`.
TEST_F(KatalogTest, LookupsByIdKeepTheLastMatch) {
    struct Fall {
        const char* id;
        const char* feldName;
        const char* erwartet;  // nullptr: an empty record
    };
    const Fall koepfe[] = {
        {"TippA", "ViewGruppeID", "Gesicht"},  // listed in two groups; the later head is in force
        {"TippC", "ViewGruppeID", "Gesicht"},  // three heads
        {"Dummy", "ViewGruppeID", "DUMMY"},
        {"Unbekannt", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    // A null expectation means that nothing may be found, and the whole record is compared with an
    // empty one. Otherwise one telling field shows which of several entries was chosen.
    for (const Fall& f : koepfe) {
        Record k = ViewHandler::gibKopf(f.id, store());
        if (!f.erwartet)
            EXPECT_EQ(k, Record{}) << f.id;
        else
            EXPECT_EQ(feld(k, f.feldName), f.erwartet) << f.id;
    }
    const Fall gruppen[] = {
        {"Doppelt", "ViewGruppeTitel", "Zweite Fassung"},
        {"Gesicht", "Prompt", "Suchen"},
        {"gesicht", nullptr, nullptr},  // ids match exactly
        {"", nullptr, nullptr},         // no group has the id ""; the dummy's fields do not count
    };
    for (const Fall& f : gruppen) {
        Record g = ViewHandler::gibViewGruppenDetails(f.id, store());
        if (!f.erwartet)
            EXPECT_EQ(g, Record{}) << f.id;
        else
            EXPECT_EQ(feld(g, f.feldName), f.erwartet) << f.id;
    }
}

// Until the app counts as rated, reward heads are left out of the group's list, and the membership
// test agrees with that list. `AlleVendrel` therefore shows two heads before the rating and four
// after it.
TEST_F(KatalogTest, RewardHeadsAppearOnlyOnceRated) {
    const Record alle = ViewHandler::gibViewGruppenDetails("AlleVendrel", store());
    EXPECT_THAT(felder(ViewHandler::gibViewKoepfeAusGruppe(alle, "ViewTitel", store()), "ViewID"),
                ElementsAre("TippC", "TippA"));
    EXPECT_FALSE(ViewHandler::pruefeIstViewInGruppe(kopf("TippB"), "AlleVendrel", store()));
    EXPECT_TRUE(ViewHandler::pruefeIstViewInGruppe(kopf("TippC"), "AlleVendrel", store()));

    // Any value counts as rated, also false; sorted by collation, not bytes.
    store().setProperty("bewertungsStatus", Value(false));
    // Collation ignores case and umlauts at first, giving `apfelmaske`, `Färben`, `Fettige`. By
    // bytes `Färben` would follow `Fettige`, and the lower-case title would come last.
    EXPECT_THAT(felder(ViewHandler::gibViewKoepfeAusGruppe(alle, "ViewTitel", store()), "ViewTitel"),
                ElementsAre("apfelmaske", "Färben mit Henna", "Fettige Haut klären", "Zitronenkur"));
    EXPECT_TRUE(ViewHandler::pruefeIstViewInGruppe(kopf("TippB"), "AlleVendrel", store()));
    // The rating lifts just the reward filter; a head still has to belong to the group asked for.
    EXPECT_FALSE(ViewHandler::pruefeIstViewInGruppe(kopf("TippB"), "Gesicht", store()));
}

// A group that other groups name in `SuperGruppe` lists those groups instead of heads. Each entry
// is the sub-group's record with `ViewID`, `ViewTitel` and `ViewSubtitel` filled from its id,
// title and subtitle, so it can be shown like a head.
TEST_F(KatalogTest, GroupsWithSubGroupsListOneEntryPerSubGroup) {
    const Record kategorien = ViewHandler::gibViewGruppenDetails("Kategorien", store());
    const RecordList liste = ViewHandler::gibViewKoepfeAusGruppe(kategorien, "ViewTitel", store());
    EXPECT_THAT(felder(liste, "ViewTitel"), ElementsAre("Färben", "Fettige Haut", "Gesicht", "Zähne"));
    EXPECT_THAT(felder(liste, "ViewID"), ElementsAre("Faerben", "Fettig", "Gesicht", "Zaehne"));
    // `Faerben` gives an empty subtitle, and the field is still present: `felder` would show
    // `<fehlt>` for a missing one.
    EXPECT_THAT(felder(liste, "ViewSubtitel"), ElementsAre("", "Glanz", "Make-up und Pflege", "Mund und Zähne"));
    // The sub-group's own record, plus the three fields; nothing of a head.
    EXPECT_EQ(liste[2], (Record{{"ViewGruppeID", "Gesicht"},
                                {"ViewGruppeTitel", "Gesicht"},
                                {"Subtitel", "Make-up und Pflege"},
                                {"SuperGruppe", "Kategorien"},
                                {"Suchfeld", "x"},
                                {"Prompt", "Suchen"},
                                {"ZurueckButton", "x"},
                                {"ViewID", "Gesicht"},
                                {"ViewTitel", "Gesicht"},
                                {"ViewSubtitel", "Make-up und Pflege"}}));
    // For such a group the membership test compares against the sub-group ids, so `Zaehne` counts
    // although it names a group and not a tip.
    EXPECT_TRUE(ViewHandler::pruefeIstViewInGruppe(kopf("Zaehne"), "Kategorien", store()));
    EXPECT_FALSE(ViewHandler::pruefeIstViewInGruppe(kopf("Pickel"), "Kategorien", store()));
    EXPECT_TRUE(ViewHandler::pruefeIstViewInGruppe(kopf("Pickel"), "AlleBeschwerden", store()));

    // Table order without a sort.
    EXPECT_THAT(felder(ViewHandler::gibViewKoepfeAusGruppe(kategorien, "keineSortiereung", store()), "ViewID"),
                ElementsAre("Gesicht", "Zaehne", "Faerben", "Fettig"));
    // An empty group record lists nothing.
    EXPECT_THAT(ViewHandler::gibViewKoepfeAusGruppe(Record{}, "ViewTitel", store()), IsEmpty());
    // An unknown group resolves to an empty record, which lists nothing, so the answer is false
    // rather than an error.
    EXPECT_FALSE(ViewHandler::pruefeIstViewInGruppe(kopf("TippA"), "Unbekannt", store()));
}

// A dynamic group takes its heads from the stored list instead of the catalogue. The reward filter
// does not apply there, so `TippB` is listed although the last check confirms that the app is not
// rated.
TEST_F(KatalogTest, DynamicGroupListsStoredHeadsUnfiltered) {
    const Record favoriten = ViewHandler::gibViewGruppenDetails("Favoriten", store());
    EXPECT_THAT(ViewHandler::gibViewKoepfeAusGruppe(favoriten, "ViewTitel", store()), IsEmpty());
    EXPECT_FALSE(ViewHandler::pruefeIstViewInGruppe(kopf("TippA"), "Favoriten", store()));

    ViewHandler::speicherViewZurGruppe(ViewHandler::gibKopf("TippA", store()), "Favoriten", store());
    Record belohnung = ViewHandler::gibKopf("TippB", store());
    // A field the catalogue does not have, to show that the stored record comes back whole and is
    // not looked up again by id.
    setzeFeld(belohnung, "Zusatz", Value(true));  // stored heads come back with every field
    ViewHandler::speicherViewZurGruppe(belohnung, "Favoriten", store());

    const RecordList liste = ViewHandler::gibViewKoepfeAusGruppe(favoriten, "ViewTitel", store());
    // Saved as `TippA`, `TippB` but returned the other way round, because the sort by `ViewTitel`
    // applies to stored heads too.
    EXPECT_THAT(felder(liste, "ViewID"), ElementsAre("TippB", "TippA"));
    EXPECT_EQ(liste[0], belohnung);
    EXPECT_TRUE(ViewHandler::pruefeIstViewInGruppe(kopf("TippB"), "Favoriten", store()));
    EXPECT_FALSE(BewertungsHandler::istAppBewertet(store()));
}

// The result has the catalogue rows from `010` to `080`, then the two notes rows `900` and `910`,
// with the frames `000` and `990` around them. Sorting by `Zeile` puts each in its place.
TEST_F(KatalogTest, RowsOfATipAreFramedAndCarryTheNotes) {
    const RecordList zeilen = ViewHandler::gibInhalteVonView(ViewHandler::gibKopf("TippA", store()), "Zeile", store());
    EXPECT_THAT(felder(zeilen, "Zeile"),
                ElementsAre("000", "010", "020", "030", "040", "060", "070", "080", "900", "910", "990"));
    // `Zitrone` appears three times: once as the real first row and twice as its frames.
    EXPECT_THAT(felder(zeilen, "Inhalt"),
                ElementsAre("Zitrone", "Zitrone", "Vorsicht:", "Vorsicht: heiß", "vorsicht:", "Alter:",
                            "Zitronensaft", "Alter: ab 12", "Notizen", "Notizen werden automatisch gespeichert.",
                            "Zitrone"));
    // Only the exact texts turn red; a set colour stays otherwise.
    EXPECT_THAT(felder(zeilen, "InhaltFarbe"), ElementsAre("<fehlt>", "<fehlt>", "r", "<fehlt>", "<fehlt>", "r",
                                                           "<fehlt>", "g", "<fehlt>", "<fehlt>", "<fehlt>"));
    // The frames are copies of the first row, differing only in `Zeile`.
    Record bild{{"ViewID", "TippA"}, {"Zeile", "010"}, {"Inhalt", "Zitrone"}, {"Typ_Bild", "x"}};
    // Index 1 is the real first row, since the top frame takes index 0. Comparing whole records
    // also catches fields added by accident.
    EXPECT_EQ(zeilen[1], bild);
    setzeFeld(bild, "Zeile", Value("000"));
    EXPECT_EQ(zeilen.front(), bild);
    setzeFeld(bild, "Zeile", Value("990"));
    EXPECT_EQ(zeilen.back(), bild);
    // The notes rows carry nothing else.
    EXPECT_EQ(zeilen[8], (Record{{"ViewID", "TippA"}, {"Zeile", "900"}, {"Inhalt", "Notizen"}, {"Typ_Label", "1"}}));
    // The notes text row is an input row with its own type field, and its number `910` keeps it
    // below the heading `900`.
    EXPECT_EQ(zeilen[9], (Record{{"ViewID", "TippA"},
                                 {"Zeile", "910"},
                                 {"Inhalt", "Notizen werden automatisch gespeichert."},
                                 {"Typ_Eingabe", "3"}}));
}

TEST_F(KatalogTest, RowListsOfNotesAndShoppingList) {
    // Notes without catalogue rows: the frames copy the notes heading.
    const RecordList notizen = ViewHandler::gibInhalteVonView(ViewHandler::gibKopf("NurNotizen", store()), "Zeile", store());
    // Two notes rows are enough to be framed, which makes four rows in all.
    EXPECT_THAT(felder(notizen, "Zeile"), ElementsAre("000", "900", "910", "990"));
    EXPECT_THAT(felder(notizen, "Inhalt"), ElementsAre("Notizen", "Notizen", "Notizen werden automatisch gespeichert.",
                                                       "Notizen"));
    EXPECT_EQ(feld(notizen.back(), "Typ_Label"), "1");

    // The shopping list: empty, then its stored copies by their own numbers,
    // framed by copies of the first one stored.
    const Record merkliste = ViewHandler::gibKopf("Merkliste", store());
    // An empty list gets no frames, since there is no row to copy.
    EXPECT_THAT(ViewHandler::gibInhalteVonView(merkliste, "Zeile", store()), IsEmpty());
    // Stored against their number order, `070` before `020`, to tell the first stored row from the
    // first sorted one.
    ViewHandler::speicherViewZeilenZumView({Record{{"ViewID", "Merkliste_TippA"}, {"Zeile", "070"}, {"Inhalt", "A"}},
                                            Record{{"ViewID", "Merkliste_TippC"}, {"Zeile", "020"}, {"Inhalt", "C"}}},
                                           "Merkliste", store());
    const RecordList liste = ViewHandler::gibInhalteVonView(merkliste, "Zeile", store());
    EXPECT_THAT(felder(liste, "Zeile"), ElementsAre("000", "020", "070", "990"));
    // The frames show `A`, the row stored first, although `C` with the lower number stands first
    // between them. The row to copy is therefore chosen by stored order, not by sorted order.
    EXPECT_THAT(felder(liste, "Inhalt"), ElementsAre("A", "C", "A", "A"));

    // No rows, no stored rows, no notes; or no `ViewID`: nothing, no frames.
    EXPECT_THAT(ViewHandler::gibInhalteVonView(ViewHandler::gibKopf("TippB", store()), "Zeile", store()), IsEmpty());
    // Both flags are set, so notes and stored rows would be due, yet without a `ViewID` neither is
    // added.
    EXPECT_THAT(ViewHandler::gibInhalteVonView(Record{{"Notizen", "x"}, {"Dynamisch", "x"}}, "Zeile", store()),
                IsEmpty());
    // The dummy row has no text, so the dummy view is empty too.
    EXPECT_THAT(ViewHandler::gibInhalteVonView(kopf("DUMMY Ohne Komma am ENDE"), "Zeile", store()), IsEmpty());
}

// Callers may change what they get: heads, rows and group lists are copies, and a later query
// shows the catalogue values again.
TEST_F(KatalogTest, EveryResultIsNew) {
    Record k = ViewHandler::gibKopf("TippA", store());
    setzeFeld(k, "ViewTitel", Value("geändert"));
    EXPECT_EQ(feld(ViewHandler::gibKopf("TippA", store()), "ViewTitel"), "Zitronenkur");

    // The changed title does not matter here, because the rows are found through the `ViewID`.
    RecordList zeilen = ViewHandler::gibInhalteVonView(k, "Zeile", store());
    setzeFeld(zeilen[1], "cbStatus", Value(true));
    // Index 2 is the `Vorsicht:` row, whose red is set by the query. The next query must give `r`
    // again and not the `b` written here.
    setzeFeld(zeilen[2], "InhaltFarbe", Value("b"));
    const RecordList wieder = ViewHandler::gibInhalteVonView(k, "Zeile", store());
    EXPECT_FALSE(hatFeld(wieder[1], "cbStatus"));
    EXPECT_EQ(feld(wieder[2], "InhaltFarbe"), "r");
    EXPECT_FALSE(hatFeld(wieder[0], "cbStatus")) << "a frame is a copy, not the row itself";

    RecordList gruppen = ViewHandler::gibAlleViewGruppen("keineSortiereung", store());
    gruppen.clear();
    EXPECT_EQ(ViewHandler::gibAlleViewGruppen("keineSortiereung", store()).size(), 13u);
}

// Records are built straight from the table entries: same fields and values
// as `Eintrag::baue` gives, for any field order, repeated names and layouts
// that change from entry to entry.
TEST_F(ContentTest, RecordsAreBuiltLikeTheirEntries) {
    using Eintrag = catalogue::RohEintrag;
    using catalogue::Feld;
    // Static storage is needed twice: the constant table below holds the addresses of these
    // arrays, and the lambdas use that table without capturing it.
    static constexpr Feld a[] = {{"ViewGruppeID", "A"}, {"ViewGruppeTitel", "Titel A"}, {"Dynamisch", "x"}};
    // Same names as the entry before but in another order, with an empty value at the end. A build
    // that reused the previous layout by position would swap id and title.
    static constexpr Feld b[] = {{"ViewGruppeTitel", "Titel B"}, {"ViewGruppeID", "B"}, {"Dynamisch", ""}};
    // Repeats a field name and brings in names the other entries lack, so both the layout and the
    // number of fields change.
    static constexpr Feld c[] = {{"ViewGruppeID", "C"}, {"ViewGruppeID", "zweites C"}, {"Zusatz", "1"}, {"A", "2"}};
    static constexpr Feld d[] = {{"ViewGruppeID", "D"}, {"ViewGruppeTitel", "Titel D"}, {"Dynamisch", "x"}};
    // An array cannot have length zero, so it holds one blank field, which the count 0 in the
    // table leaves out. The result is a record without fields.
    static constexpr Feld leer[] = {{"", ""}};
    // The second number is the count of fields to read. Layouts change, return and are interrupted
    // by an empty entry, so that nothing left over from one entry can pass unnoticed into the
    // next.
    static constexpr Eintrag tabelle[] = {{a, 3}, {b, 3}, {c, 4}, {d, 3}, {a, 3}, {leer, 0}, {c, 4}};
    static const KatalogQuelle quelle{
        [](std::string_view) { return catalogue::RohTabelle{tabelle, std::size(tabelle)}; },
        [](std::string_view) { return catalogue::RohTabelle{tabelle, std::size(tabelle)}; },
        [](std::string_view) { return catalogue::RohTabelle{}; }};
    KatalogFixture k(quelle);
    const RecordList gruppen = ViewHandler::gibAlleViewGruppen("keineSortiereung", store());
    // Fatal on a mismatch, because the loop uses one index for both the result and the table.
    ASSERT_EQ(gruppen.size(), std::size(tabelle));
    // `baue()` builds each entry on its own and serves as the reference for the records made from
    // the whole table.
    for (std::size_t i = 0; i < gruppen.size(); ++i) EXPECT_EQ(gruppen[i], tabelle[i].baue()) << "entry " << i;
    // For a repeated name the first value stands: the entry is found under `C`, and its id is not
    // `zweites C`.
    EXPECT_EQ(feld(ViewHandler::gibViewGruppenDetails("C", store()), "ViewGruppeID"), "C");
    EXPECT_EQ(feld(ViewHandler::gibKopf("A", store()), "ViewID"), "") << "heads match on `ViewID` only";
}

TEST(SortiereListe, NumericAndText) {
    auto liste = [](std::initializer_list<const char*> werte) {
        // A null pointer makes a record without the key, which is how the missing field gets into
        // the sort.
        RecordList l;
        for (const char* w : werte) l.push_back(w ? Record{{"k", Value(w)}} : Record{});
        return l;
    };
    struct Fall {
        RecordList eingabe;
        bool numerisch;
        std::vector<std::string> erwartet;
    };
    std::vector<Fall> faelle;
    // Numeric order puts `9` before `10` and `100`; as text, `9` would come after both.
    faelle.push_back({liste({"990", "100", "10", "9", "000", "900"}), true, {"000", "9", "10", "100", "900", "990"}});
    // Texts are read as numbers with a leading space or an exponent allowed, so ` 5` is 5 and
    // `1e1` is 10, between 5 and 20. What is not a number goes behind the numbers, and so does a
    // record without the key.
    faelle.push_back({liste({"abc", "20", nullptr, "-1", " 5", "1e1"}), true, {"-1", " 5", "1e1", "20", "abc", "<fehlt>"}});
    faelle.push_back({liste({"Fettige Haut", "Zähne", "Färben", "apfel", "Äpfel"}), false,
                      {"apfel", "Äpfel", "Färben", "Fettige Haut", "Zähne"}});
    // Not const, because the sort works on the list inside the case and returns a reference to it.
    for (Fall& f : faelle) {
        RecordList& r = ViewHandler::sortiereListe(f.eingabe, "k", f.numerisch);
        EXPECT_EQ(&r, &f.eingabe) << "sorted in place";
        EXPECT_EQ(felder(r, "k"), f.erwartet);
    }
    // Equal keys keep their order.
    RecordList gleich{Record{{"k", "1"}, {"n", "a"}}, Record{{"k", "01"}, {"n", "b"}}, Record{{"k", "1"}, {"n", "c"}}};
    // `1` and `01` are equal as numbers, so the order a, b, c shows a stable sort. Compared as
    // text, `01` would move to the front and give b, a, c.
    EXPECT_EQ(felder(ViewHandler::sortiereListe(gleich, "k", true), "n"), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace fm::test

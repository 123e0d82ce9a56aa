// The stored favourites and shopping list, and the row function
// "aufMerkliste", against the real store.

#include <gmock/gmock.h>

#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "ContentTest.h"

namespace fm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks how favourites and shopping list rows are stored, kept free of duplicates and removed,
// both by direct `ViewHandler` calls and through the row function `aufMerkliste`. A list lies
// under its group or view id followed by the language code, so `Favoriten` in German is read from
// `Favoritende`. Tests change the lists through the handlers and then read the store directly, in
// places through `oeffneNeu()` to see what was saved. This helper turns a missing list into an
// empty one, so checks that must tell the two apart use `getProperty` instead.
RecordList gespeichert(const persistenzManager& store, std::string_view key) {
    return store.getRecordList(key).value_or(RecordList{});
}

// A head with just an id and a title: the id decides whether two heads are the same, and the title
// shows which of them was kept.
Record kopf(const char* id, const char* titel) { return Record{{"ViewID", id}, {"ViewTitel", titel}}; }

// Heads are compared by `ViewID` alone. The second `TippA` has another title but is still a
// duplicate, so the first title stays and the order remains `TippA`, `TippC`.
TEST_F(KatalogTest, FavouritesKeepOnePerViewInStoredOrderAndAreSaved) {
    ViewHandler::speicherViewZurGruppe(kopf("TippA", "erste Fassung"), "Favoriten", store());
    ViewHandler::speicherViewZurGruppe(kopf("TippC", "C"), "Favoriten", store());
    ViewHandler::speicherViewZurGruppe(kopf("TippA", "zweite Fassung"), "Favoriten", store());  // writes nothing
    EXPECT_THAT(felder(gespeichert(store(), "Favoritende"), "ViewTitel"), ElementsAre("erste Fassung", "C"));

    // An empty title is enough here, because removal also goes by `ViewID`.
    ViewHandler::loescheViewAusGruppe(kopf("TippA", ""), "Favoriten", store());
    ViewHandler::loescheViewAusGruppe(kopf("TippX", ""), "Favoriten", store());  // nothing to remove
    EXPECT_THAT(felder(oeffneNeu().getRecordList("Favoritende").value_or(RecordList{}), "ViewID"),
                ElementsAre("TippC"));

    // A head without `ViewID` cannot be told apart from others: not stored.
    EXPECT_FALSE(ViewHandler::speicherViewZurGruppe(Record{{"ViewTitel", "ohne Id"}}, "Favoriten", store()));
    // The refused head left the list as it was, with `TippC` alone.
    EXPECT_EQ(gespeichert(store(), "Favoritende").size(), 1u);
    // Two heads without an id do not count as a match, even though the records are equal.
    EXPECT_FALSE(ViewHandler::pruefeKopfInListe(RecordList{Record{}}, Record{}));
}

TEST_F(ContentTest, FavouritesAreKeptWhenTheGroupIsNotInTheCatalogue) {
    // Named so that it lives until the end of the test; an unnamed temporary would be destroyed at
    // the end of this statement.
    KatalogFixture leer(leererKatalog());
    ViewHandler::speicherViewZurGruppe(kopf("TippA", "A"), "Favoriten", store());
    ViewHandler::speicherViewZurGruppe(kopf("TippB", "B"), "Favoriten", store());
    ViewHandler::speicherViewZurGruppe(kopf("TippA", "A"), "Favoriten", store());
    EXPECT_THAT(felder(gespeichert(store(), "Favoritende"), "ViewID"), ElementsAre("TippA", "TippB"));
    ViewHandler::loescheViewAusGruppe(kopf("TippA", ""), "Favoriten", store());
    EXPECT_THAT(felder(gespeichert(store(), "Favoritende"), "ViewID"), ElementsAre("TippB"));
}

// Changing the language changes the key that later calls read and write. The favourite and the row
// stored in German stay under their `de` keys while the same calls work on the `en` keys.
TEST_F(KatalogTest, StoredListsLieUnderTheLanguageInForce) {
    ViewHandler::speicherViewZurGruppe(kopf("TippA", "A"), "Favoriten", store());
    ViewHandler::speicherViewZeilenZumView({Record{{"ViewID", "Merkliste_TippA"}, {"Zeile", "070"}}}, "Merkliste",
                                           store());
    MetadatenHandler::setzeManuelleSprache(store(), "en");
    EXPECT_THAT(ViewHandler::gib_View_Inhalte_Aus_Speicher("Merkliste", store()), IsEmpty());
    ViewHandler::speicherViewZurGruppe(kopf("TippC", "C"), "Favoriten", store());
    // Names exactly the row stored in German, so a removal that ignored the language would empty
    // `Merklistede`.
    ViewHandler::loesche_Zeile_Aus_View(Record{{"ViewID", "Merkliste_TippA"}, {"Zeile", "070"}}, "Merkliste", store());

    EXPECT_THAT(felder(gespeichert(store(), "Favoritenen"), "ViewID"), ElementsAre("TippC"));
    EXPECT_THAT(felder(gespeichert(store(), "Favoritende"), "ViewID"), ElementsAre("TippA"));
    EXPECT_EQ(gespeichert(store(), "Merklistede").size(), 1u) << "the German list is not touched";
    // Compared as a raw value because the key now holds a stored empty list, which `gespeichert`
    // could not tell from a missing one.
    EXPECT_EQ(store().getProperty("Merklisteen"), Value(RecordList{}));
}

TEST_F(KatalogTest, FunctionsThatNoScreenCalls) {
    const RecordList zwei{kopf("TippA", "A"), kopf("TippA", "A2")};
    // Unlike `speicherViewZurGruppe`, this appends a whole list without comparing ids, so both
    // `TippA` heads are stored and the next call adds `TippC` as the third.
    ViewHandler::speicherViewGruppeZurGruppe(zwei, "Favoriten", store());
    ViewHandler::speicherViewGruppeZurGruppe({kopf("TippC", "C")}, "Favoriten", store());
    EXPECT_THAT(felder(gespeichert(store(), "Favoritende"), "ViewTitel"), ElementsAre("A", "A2", "C"))
        << "appended without any test";
    // Replaces the stored list instead of appending: three heads become the single `TippB`.
    ViewHandler::speicherViewGruppe({kopf("TippB", "B")}, "Favoriten", store());
    EXPECT_THAT(felder(oeffneNeu().getRecordList("Favoritende").value_or(RecordList{}), "ViewID"),
                ElementsAre("TippB"));

    ViewHandler::speicherViewZeilenZumView({Record{{"Zeile", "010"}}}, "Merkliste", store());
    ViewHandler::loescheAlleViewsAusGruppe("Favoriten", store());
    ViewHandler::loescheAlle_Inhalte_AusView("Merkliste", store());
    persistenzManager& neu = oeffneNeu();
    // Clearing leaves an empty list under the key rather than removing the key.
    EXPECT_EQ(neu.getProperty("Favoritende"), Value(RecordList{}));
    EXPECT_EQ(neu.getProperty("Merklistede"), Value(RecordList{}));
}

// Supplies the row that a tap on an ingredient would pass to the row function, and reads back the
// German shopping list that results.
class AufMerklisteTest : public KatalogTest {
protected:
    // The ingredient row as the tip screen shows it, with a new tick.
    Record zutat(const char* viewID, bool tick) {
        RecordList zeilen = ViewHandler::gibInhalteVonView(ViewHandler::gibKopf(viewID, store()), "Zeile", store());
        for (Record& z : zeilen)
            if (feld(z, "Typ_Funktion") == "aufMerkliste" && feld(z, "Zeile") != "000") {
                setzeFeld(z, "cbStatus", Value(tick));
                return z;
            }
        // Records a failure without leaving the function, since gtest's fatal checks cannot be
        // used where a value must be returned.
        ADD_FAILURE() << "no ingredient row in " << viewID;
        return {};
    }
    RecordList merkliste() { return gespeichert(store(), "Merklistede"); }
};

// The copy gets the id `Merkliste_` plus the source id, keeps the source in `ViewID_Ursprung`, and
// has its function name emptied. Its `cbStatus` is still the true value of the source row; the
// unticked state is the separate text `0`, stored under id and row number, here
// `Merkliste_TippA070`.
TEST_F(AufMerklisteTest, TickAddsACopyThatStartsUnticked) {
    MetadatenHandler::fuhreFunktionAus("aufMerkliste", zutat("TippA", true), store());
    const RecordList liste = oeffneNeu().getRecordList("Merklistede").value_or(RecordList{});
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0], (Record{{"ViewID", "Merkliste_TippA"},
                                {"ViewID_Ursprung", "TippA"},
                                {"Zeile", "070"},
                                {"Inhalt", "Zitronensaft"},
                                {"Typ_Text", "x"},
                                {"Typ_CB", "x"},
                                {"Typ_Funktion", ""},
                                {"cbStatus", true}}));
    EXPECT_EQ(ToolKit::gibGespeichertenText("Merkliste_TippA070", store()), "0");

    // The shopping list shows it, framed.
    EXPECT_THAT(felder(ViewHandler::gibInhalteVonView(ViewHandler::gibKopf("Merkliste", store()), "Zeile", store()),
                       "ViewID"),
                ElementsAre("Merkliste_TippA", "Merkliste_TippA", "Merkliste_TippA"));
}

// Both copies have row number `070`, so removal has to compare the view id as well.
TEST_F(AufMerklisteTest, UntickRemovesOnlyThatCopyAndLeavesItsTick) {
    MetadatenHandler::fuhreFunktionAus("aufMerkliste", zutat("TippA", true), store());
    MetadatenHandler::fuhreFunktionAus("aufMerkliste", zutat("TippC", true), store());  // same `Zeile` 070
    ToolKit::speicherText("Merkliste_TippA070", "1", store());  // ticked in the shopping list

    MetadatenHandler::fuhreFunktionAus("aufMerkliste", zutat("TippA", false), store());
    EXPECT_THAT(felder(oeffneNeu().getRecordList("Merklistede").value_or(RecordList{}), "ViewID"),
                ElementsAre("Merkliste_TippC"));
    // The tick text is stored apart from the list and outlives the removed copy.
    EXPECT_EQ(ToolKit::gibGespeichertenText("Merkliste_TippA070", store()), "1");
}

TEST_F(AufMerklisteTest, RowsWithoutTickOrTwiceTickedChangeNothingMore) {
    Record ohne = zutat("TippA", true);
    ohne.erase("cbStatus");
    MetadatenHandler::fuhreFunktionAus("aufMerkliste", ohne, store());
    setzeFeld(ohne, "cbStatus", Value("true"));  // a text is no tick
    MetadatenHandler::fuhreFunktionAus("aufMerkliste", ohne, store());
    // Null rather than an empty list: a row without a boolean tick does not even write the key.
    EXPECT_TRUE(store().getProperty("Merklistede").isNull());

    MetadatenHandler::fuhreFunktionAus("aufMerkliste", zutat("TippA", true), store());
    ToolKit::speicherText("Merkliste_TippA070", "1", store());
    // The repeated tick must neither add a second copy nor reset the tick text set just before.
    MetadatenHandler::fuhreFunktionAus("aufMerkliste", zutat("TippA", true), store());
    EXPECT_EQ(merkliste().size(), 1u) << "one copy per source row";
    EXPECT_EQ(ToolKit::gibGespeichertenText("Merkliste_TippA070", store()), "1");

    // Deleting a frame in the shopping list removes nothing stored.
    const RecordList gezeigt =
        ViewHandler::gibInhalteVonView(ViewHandler::gibKopf("Merkliste", store()), "Zeile", store());
    // The frames share the copy's `ViewID` but have the numbers `000` and `990`, while the stored
    // row is `070`, so nothing matches.
    ViewHandler::loesche_Zeile_Aus_View(gezeigt.front(), "Merkliste", store());
    ViewHandler::loesche_Zeile_Aus_View(gezeigt.back(), "Merkliste", store());
    EXPECT_EQ(merkliste().size(), 1u);

    // Other names and other values do nothing.
    MetadatenHandler::fuhreFunktionAus("AufMerkliste", zutat("TippC", true), store());
    // The argument must be a record; a date or a plain text is ignored.
    MetadatenHandler::fuhreFunktionAus("aufMerkliste", Value(Date{5}), store());
    MetadatenHandler::fuhreFunktionAus("aufMerkliste", Value("TippC"), store());
    EXPECT_EQ(merkliste().size(), 1u);
}

}  // namespace
}  // namespace fm::test

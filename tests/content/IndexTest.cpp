// The tables' index and packing, and the indexed lookups against a plain scan
// of the fixture tables.

#include <gtest/gtest.h>

#include <iterator>

#include "Content/BewertungsHandler.h"
#include "Content/MetadatenHandler.h"
#include "Content/ViewHandler.h"
#include "ContentTest.h"
#include "ScanReferenz.h"
#include "catalogue/Packen.h"

namespace fm::test {
namespace {

using catalogue::Feld;
using catalogue::RohEintrag;
using catalogue::RohTabelle;
using catalogue::Schluesselfeld;

// Repeated names (the first counts), missing and empty ids, an entry without
// fields, and texts shared between tables.
constexpr Feld a[] = {{"ViewID", "A"}, {"ViewGruppeID", "G"}, {"SuperGruppe", ""}};
// Names ViewID twice. Only the first value counts, so this entry is found under "B" and not under
// "A".
constexpr Feld b[] = {{"ViewGruppeID", "G"}, {"ViewID", "B"}, {"ViewID", "A"}};
constexpr Feld c[] = {{"Titel", "ohne Schlüssel"}};
// An empty ViewID beside filled group ids, with the fields in a different order from the first
// entry.
constexpr Feld d[] = {{"ViewID", ""}, {"SuperGruppe", "G"}, {"ViewGruppeID", "H"}};
// The lower-case "g" must stay separate from the "G" of the other entries.
constexpr Feld e[] = {{"ViewID", "A"}, {"ViewGruppeID", "g"}};
// An array cannot have length zero, so it holds one blank field, and the count of 0 in the table
// below hides it.
constexpr Feld leer[] = {{"", ""}};
// The first array appears again at the end, so one id has matches at both ends of the table.
constexpr RohEintrag eintraege[] = {{a, 3}, {b, 3}, {c, 1}, {leer, 0}, {d, 3}, {e, 2}, {a, 3}};
constexpr RohEintrag zweite[] = {{c, 1}, {e, 2}};

TEST(Packen, TablesKeepTheirEntriesAndTheIndexFindsWhatAScanFinds) {
    // An empty table lies between two filled ones, so the packing must keep its place and the
    // third table stays at index 2.
    const RohTabelle roh[] = {{eintraege, std::size(eintraege)}, {}, {zweite, std::size(zweite)}};
    const catalogue::Block block(catalogue::packe(roh));
    for (std::size_t t = 0; t < std::size(roh); ++t) {
        SCOPED_TRACE(t);
        const catalogue::Tabelle gepackt = block.tabelle(t);
        // ASSERT rather than EXPECT, because the loops below would read past the end if the sizes
        // differed.
        ASSERT_EQ(gepackt.size(), roh[t].size());
        for (std::size_t i = 0; i < roh[t].size(); ++i) {
            const RohEintrag& r = roh[t].eintraege[i];
            ASSERT_EQ(gepackt[i].size(), r.anzahl);
            for (std::uint32_t k = 0; k < r.anzahl; ++k) {
                // Fields are compared by position, so order and repeated names must survive
                // packing too.
                EXPECT_EQ(gepackt[i][k].name, r.felder[k].name);
                EXPECT_EQ(gepackt[i][k].wert, r.felder[k].wert);
            }
            EXPECT_EQ(gepackt[i].baue(), r.baue()) << "entry " << i;
        }
        pruefeIndex(gepackt);
    }
    // "A" is expected at 0, 5 and 6: the first array twice and the entry with group "g". Position
    // 1 is absent because its first ViewID is "B". begin() and end() come from separate calls, so
    // treffer() must give the same underlying range each time.
    const catalogue::Tabelle t = block.tabelle(0);
    EXPECT_EQ(std::vector<std::uint32_t>(t.treffer(Schluesselfeld::ViewID, "A").begin(),
                                         t.treffer(Schluesselfeld::ViewID, "A").end()),
              (std::vector<std::uint32_t>{0, 5, 6}));
    // The trailing blank is not trimmed, so nothing matches.
    EXPECT_TRUE(t.treffer(Schluesselfeld::ViewGruppeID, "g ").empty());
    // Three tables were packed, at 0 to 2. An index past them gives an empty table.
    EXPECT_TRUE(block.tabelle(3).empty());
}

class IndexGegenScan : public KatalogTest {
protected:
    // Fills the dynamic group and screen. The title "Anfang" appears in neither language's tables,
    // so a stored entry can be told from a head in the catalogue.
    void speichereListen() {
        ViewHandler::speicherViewZurGruppe(Record{{"ViewID", "TippA"}, {"ViewTitel", "Zitronenkur"}}, "Favoriten",
                                           store());
        ViewHandler::speicherViewZurGruppe(Record{{"ViewID", "Startseite"}, {"ViewTitel", "Anfang"}}, "Favoriten",
                                           store());
        ViewHandler::speicherViewZeilenZumView(
            {Record{{"ViewID", "Merkliste_TippA"}, {"Zeile", "070"}, {"Inhalt", "Zitronensaft"}}}, "Merkliste", store());
    }
    // Every lookup of every id in the language, before and after rating.
    void pruefe(const char* sprache) {
        // The same source that KatalogTest installs, so the reference scans exactly the tables the
        // handlers read.
        const KatalogQuelle& q = fixtureKatalog();
        MetadatenHandler::setzeManuelleSprache(store(), sprache);
        speichereListen();
        const ScanReferenz ref(q.gruppen(sprache), q.koepfe(sprache), q.zeilen(sprache));
        ref.pruefeAlles(store());
        // Repeats every comparison with the rated marker set. The marker stays for the rest of the
        // test, so the unrated pass has to come first.
        BewertungsHandler::merkeAlsBewertet(store(), "Android");
        ref.pruefeAlles(store());
    }
};

// Each language has its own test and so its own store, which keeps the rated marker of one run out
// of the other.
TEST_F(IndexGegenScan, EveryLookupOfEveryGermanIdMatchesAScan) { pruefe("de"); }
TEST_F(IndexGegenScan, EveryLookupOfEveryEnglishIdMatchesAScan) { pruefe("en"); }


}  // namespace
}  // namespace fm::test

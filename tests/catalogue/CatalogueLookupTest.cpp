// The generated catalogue seen through the content lookups.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include "CatalogueCheck.h"
#include "Content/BewertungsHandler.h"
#include "Content/MetadatenHandler.h"
#include "Content/ViewHandler.h"
#include "platform/store/PersistenzManager.h"

namespace fm::test {
namespace {

// Each test runs against a store of its own in a fresh temporary directory, so a language or
// rating written to the store in one test is not in the store of the next.
class CatalogueLookup : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the name has to sit in a writable
        // string, which afterwards holds the path of the created directory.
        std::string vorlage = (std::filesystem::temp_directory_path() / "fm-catalogue-XXXXXX").string();
        ASSERT_NE(mkdtemp(vorlage.data()), nullptr);
        ordner_ = vorlage;
        store_.emplace(ordner_);
    }
    void TearDown() override {
        // The store is destroyed while its directory still exists. After a failed SetUp the
        // optional is empty and the reset does nothing.
        store_.reset();
        // With an error_code, remove_all reports a failure there instead of throwing, so a cleanup
        // problem does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(ordner_, ec);
    }
    persistenzManager& store() { return *store_; }

    RecordList liste(std::string_view gruppe) {
        return ViewHandler::gibViewKoepfeAusGruppe(ViewHandler::gibViewGruppenDetails(gruppe, store()), "ViewTitel",
                                                   store());
    }
    // Goes through gibKopf first, so the rows are those of the head that the lookup picks for the
    // id.
    RecordList zeilen(std::string_view viewID) {
        return ViewHandler::gibInhalteVonView(ViewHandler::gibKopf(viewID, store()), "Zeile", store());
    }

    std::filesystem::path ordner_;
    // Optional because the store needs the directory, which exists only once SetUp has run.
    std::optional<persistenzManager> store_;
};

TEST_F(CatalogueLookup, TablesFollowTheLanguageInForce) {
    struct Fall {
        const char* sprache;  // manual language, or nullptr for none
        std::size_t gruppen, koepfe, zeilen;
    };
    // The cases share one store and build on each other: the one without a manual language must
    // run first, and the last shows that German returns in full after "fr". A language without
    // tables gives empty lists, not the German ones.
    const Fall faelle[] = {{nullptr, 86, 418, 2105}, {"en", 11, 26, 1}, {"fr", 0, 0, 0}, {"de", 86, 418, 2105}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sprache ? f.sprache : "(none)");
        if (f.sprache) MetadatenHandler::setzeManuelleSprache(store(), f.sprache);
        const RecordList g = ViewHandler::gibAlleViewGruppen(ViewHandler::keineSortiereung, store());
        EXPECT_EQ(g.size(), f.gruppen);
        EXPECT_EQ(ViewHandler::gibAlleInitalenViewKoepfe(store()).size(), f.koepfe);
        const RecordList z = ViewHandler::gibAlle_Initalen_View_Inhalte(store());
        EXPECT_EQ(z.size(), f.zeilen);
        // Only the full German set has these first and last entries. The check also keeps front()
        // and back() away from the empty "fr" list.
        if (f.gruppen == 86) {
            EXPECT_EQ(feld(g.front(), "ViewGruppeID"), "Kategorien");
            EXPECT_EQ(feld(g.back(), "ViewGruppeID"), "Dummy ohne Komma");
            EXPECT_EQ(feld(ViewHandler::gibAlleInitalenViewKoepfe(store()).front(), "ViewID"), "Impressum");
        }
        if (!z.empty()) { EXPECT_EQ(feld(z.back(), "ViewID"), "DUMMY Ohne Komma am ENDE"); }
    }
}

TEST_F(CatalogueLookup, RewardTipsAreListedOnlyAfterRating) {
    struct Fall {
        const char* gruppe;
        std::size_t vorher, nachher;
    };
    // The last five groups add up to AlleVendrel: 28 + 21 + 18 + 19 + 10 = 96 before the rating
    // and 29 + 23 + 19 + 20 + 10 = 101 after it. A tip moved between them changes two lines here,
    // a new one also the total.
    const Fall faelle[] = {{"AlleVendrel", 96, 101},   {"Fliegendes Haar", 0, 1}, {"Gesicht und Make-up", 28, 29},
                           {"Körper und Haut", 21, 23}, {"Haare", 18, 19},         {"Hände und Füße", 19, 20},
                           {"Mund und Zähne", 10, 10}};
    for (const Fall& f : faelle) EXPECT_EQ(liste(f.gruppe).size(), f.vorher) << f.gruppe;
    // The rating stays in the store, so all the counts from before must be taken above this call.
    BewertungsHandler::merkeAlsBewertet(store(), "Android");
    for (const Fall& f : faelle) EXPECT_EQ(liste(f.gruppe).size(), f.nachher) << f.gruppe;
    const RecordList fliegend = liste("Fliegendes Haar");
    ASSERT_EQ(fliegend.size(), 1u);
    EXPECT_EQ(feld(fliegend[0], "ViewID"), "Haarcreme");
}

TEST_F(CatalogueLookup, HeadInForceOfATipIsItsCategoryHead) {
    EXPECT_EQ(feld(ViewHandler::gibKopf("Erdbeer-Zahnreinigung", store()), "ViewGruppeID"), "Mund und Zähne");
    for (const Tipp& tp : tipps()) {
        const ViewKopf k = ViewHandler::gibKopf(tp.id, store());
        // The expected group is the first row of the tip's own Kategorie section, so the row table
        // and the head table are checked against each other.
        EXPECT_EQ(feld(k, "ViewGruppeID"), tp.abschnitt("Kategorie")->zeilen.at(0)->wert("Inhalt")) << tp.id;
    }
    EXPECT_EQ(feld(ViewHandler::gibKopf("Dummy", store()), "ViewTitel"), "Dummy am Ende Ohne Komma");
    // An unknown id gives an empty record, which callers can test for.
    EXPECT_TRUE(ViewHandler::gibKopf("Kein solcher Tipp", store()).empty());
}

TEST_F(CatalogueLookup, ComplaintIdsMatchExactly) {
    EXPECT_TRUE(ViewHandler::gibViewGruppenDetails("Angespannte Gesichtshaut", store()).empty());
    // Both ids end in a UTF-8 no-break space (C2 A0), the second with a plain blank before it.
    // Trimming or normalising ids anywhere on the way would make these groups unreachable.
    for (const char* id : {"Angespannte Gesichtshaut\xC2\xA0", "Schwaches Bindegewebe \xC2\xA0"}) {
        EXPECT_EQ(feld(ViewHandler::gibViewGruppenDetails(id, store()), "ViewGruppeID"), id);
        EXPECT_FALSE(liste(id).empty()) << id;
    }
}

TEST_F(CatalogueLookup, ParentGroupsListTheirSubGroups) {
    const RecordList kat = liste("Kategorien");
    ASSERT_EQ(kat.size(), 5u);
    for (const Record& e : kat) {
        // An entry of a parent group stands for a group itself, so its view id and its group id
        // are the same.
        EXPECT_EQ(feld(e, "ViewID"), feld(e, "ViewGruppeID"));
        EXPECT_FALSE(feld(e, "ViewSubtitel").empty()) << feld(e, "ViewID");
    }
    const RecordList beschw = liste("AlleBeschwerden");
    ASSERT_EQ(beschw.size(), 75u);
    for (const Record& e : beschw) {
        EXPECT_EQ(feld(e, "ViewID"), feld(e, "ViewGruppeID"));
        EXPECT_EQ(feld(e, "ViewSubtitel"), "") << feld(e, "ViewID");
    }
}

TEST_F(CatalogueLookup, EveryTipEndsWithTheNotesRows) {
    for (const Tipp& tp : tipps()) {
        SCOPED_TRACE(tp.id);
        const RecordList z = zeilen(tp.id);
        // The lookup adds four rows to those in the table: 000 in front, and 900, 910 and 990 at
        // the end. A tip with 18 table rows comes back with 22. Stopping here on a wrong size also
        // protects the indexing from the end below.
        ASSERT_EQ(z.size(), tp.alle.size() + 4);
        EXPECT_EQ(feld(z.front(), "Zeile"), "000");
        EXPECT_EQ(feld(z.front(), "Inhalt"), tp.alle.front()->wert("Inhalt"));
        EXPECT_EQ(feld(z[z.size() - 3], "Zeile"), "900");
        EXPECT_EQ(feld(z[z.size() - 2], "Zeile"), "910");
        EXPECT_EQ(feld(z[z.size() - 1], "Zeile"), "990");
        EXPECT_EQ(feld(z[z.size() - 2], "Typ_Eingabe"), "3");
    }
}

TEST_F(CatalogueLookup, WarningHeadingsShowRedAndTheirTextsDoNot) {
    int warnungen = 0;
    for (const Tipp& tp : tipps()) {
        if (!tp.abschnitt("Vorsicht")) continue;
        ++warnungen;
        const RecordList z = zeilen(tp.id);
        // The loop stops one short of the end because each heading is compared with the row after
        // it.
        for (std::size_t i = 0; i + 1 < z.size(); ++i) {
            if (abschnittVon(feld(z[i], "Inhalt")) != "Vorsicht" || feld(z[i], "Typ_Label") != "2") continue;
            EXPECT_EQ(feld(z[i], "InhaltFarbe"), "r") << tp.id << "/" << feld(z[i], "Zeile");
            EXPECT_EQ(feld(z[i + 1], "InhaltFarbe"), "") << tp.id << "/" << feld(z[i + 1], "Zeile");
        }
    }
    EXPECT_EQ(warnungen, 3);
}

TEST_F(CatalogueLookup, TheBlankRowReachesItsTip) {
    int leer = 0;
    // Each comparison adds 0 or 1. The single blank must arrive unchanged, neither trimmed nor
    // dropped.
    for (const Tipp& tp : tipps())
        for (const Record& r : zeilen(tp.id)) leer += feld(r, "Inhalt") == " ";
    EXPECT_EQ(leer, 1);
}

TEST_F(CatalogueLookup, EveryListedTipOpensItsRows) {
    // Rating first puts the reward tips into the lists, so they are opened too.
    BewertungsHandler::merkeAlsBewertet(store(), "Android");
    std::vector<std::string> gruppen{"AlleVendrel"};
    for (const std::string& k : kategorien()) gruppen.push_back(k);
    for (const std::string& b : beschwerden()) gruppen.push_back(b);
    for (const std::string& g : gruppen)
        for (const Record& e : liste(g)) {
            const RecordList z = ViewHandler::gibInhalteVonView(e, "Zeile", store());
            // Four rows are what the lookup adds by itself, so only a fifth proves that the tip
            // has content in the table.
            EXPECT_GT(z.size(), 4u) << g << ": " << feld(e, "ViewID");
        }
}

TEST_F(CatalogueLookup, InternalLinksOpenScreensWithRows) {
    for (const Record& r : ViewHandler::gibAlle_Initalen_View_Inhalte(store())) {
        if (feld(r, "Typ_Int_Link") != "x") continue;
        const std::string& ziel = feld(r, "Zusatz_Inhalt");
        EXPECT_FALSE(ViewHandler::gibKopf(ziel, store()).empty()) << ziel;
        EXPECT_FALSE(zeilen(ziel).empty()) << ziel;
        // A link must not lead to a view that the handler ties to the rating.
        EXPECT_FALSE(MetadatenHandler::pruefeIstViewIDBewertungsrelevant(ziel, store())) << ziel;
    }
}

}  // namespace
}  // namespace fm::test

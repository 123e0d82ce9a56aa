// The generated catalogue's index, and every indexed lookup of every group and
// view against a plain scan of the tables.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "../content/ScanReferenz.h"
#include "Content/BewertungsHandler.h"
#include "Content/MetadatenHandler.h"
#include "Content/ViewHandler.h"
#include "catalogue/Catalogue.h"
#include "platform/store/PersistenzManager.h"

namespace fm::test {
namespace {

TEST(CatalogueIndex, FindsWhatAScanFinds) {
    for (const char* sprache : {"de", "en"}) {
        SCOPED_TRACE(sprache);
        for (const catalogue::Tabelle& t :
             {catalogue::gruppen(sprache), catalogue::koepfe(sprache), catalogue::zeilen(sprache)})
            pruefeIndex(t);
    }
}

// Runs once per language, each time in a fresh folder. A failed ASSERT leaves the whole test, so
// the remaining language is then not tried.
TEST(CatalogueIndex, EveryLookupOfEveryGroupAndViewMatchesAScan) {
    for (const char* sprache : {"de", "en"}) {
        SCOPED_TRACE(sprache);
        // mkdtemp overwrites the six X in place, so the template must be a mutable string.
        // Afterwards it holds the real folder name.
        std::string vorlage = (std::filesystem::temp_directory_path() / "fm-catalogue-XXXXXX").string();
        ASSERT_NE(mkdtemp(vorlage.data()), nullptr);
        {
            // The inner scope closes the store before its folder is removed below.
            persistenzManager store(vorlage);
            MetadatenHandler::setzeManuelleSprache(store, sprache);
            // Favourites and a shopping list, so dynamic groups and views have stored entries.
            for (const char* tipp : {"Gurkenmaske", "Erdbeer-Zahnreinigung", "Reisbad", "Startseite"})
                ViewHandler::speicherViewZurGruppe(ViewHandler::gibKopf(tipp, store), "Favoriten", store);
            ViewHandler::speicherViewZeilenZumView(
                {Record{{"ViewID", "Merkliste_Gurkenmaske"}, {"Zeile", "070"}, {"Inhalt", "Gurke"}}}, "Merkliste",
                store);
            const ScanReferenz ref(catalogue::gruppen(sprache), catalogue::koepfe(sprache), catalogue::zeilen(sprache));
            ref.pruefeAlles(store);
            // The comparison runs a second time with the rated marker set, so a lookup that
            // depends on it is checked in both states.
            BewertungsHandler::merkeAlsBewertet(store, "Android");
            ref.pruefeAlles(store);
        }
        // The error_code overload of remove_all reports failure without throwing, so a clean-up
        // problem does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(vorlage, ec);
    }
}

}  // namespace
}  // namespace fm::test

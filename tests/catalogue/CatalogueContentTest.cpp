// Whether every content slot of the tips holds its text.

#include <gtest/gtest.h>

#include "CatalogueCheck.h"

namespace fm::test {
namespace {

// Fails while any row text still holds a "@@ ... @@" placeholder, naming
// each such row.
TEST(CatalogueContent, PlaceholdersAreFilled) {
    const Tabelle t = catalogue::zeilen("de");
    std::map<std::string, std::string> kategorieVon;  // view -> group of its head in force
    for (const Eintrag& k : catalogue::koepfe("de")) kategorieVon[std::string(k.wert("ViewID"))] = k.wert("ViewGruppeID");
    std::map<std::string, int> offenProKategorie;
    int offen = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const Eintrag& e = t[i];
        const std::string kategorie = kategorieVon[std::string(e.wert("ViewID"))];
        for (const catalogue::Feld f : e) {
            if (f.wert.find("@@") == std::string_view::npos) continue;
            ++offen;
            ++offenProKategorie[kategorie];
            ADD_FAILURE() << "placeholder left: " << zeileText(e) << " \"" << e.wert("Inhalt") << "\"";
        }
    }
    for (const auto& [k, n] : offenProKategorie) std::cerr << "open slots in " << k << ": " << n << "\n";
    EXPECT_EQ(offen, 0);
}

// Texts written into the slots stay single paragraphs without tabs and
// without leading blanks.
TEST(CatalogueContent, TextsHaveNoStrayWhitespace) {
    const Tabelle t = catalogue::zeilen("de");
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        const std::string_view s = t[i].wert("Inhalt");
        if (s == " ") continue;
        EXPECT_EQ(s.find('\t'), std::string_view::npos) << beschreibe(t[i], "zeilen.de", i);
        EXPECT_FALSE(!s.empty() && s.front() == ' ') << beschreibe(t[i], "zeilen.de", i);
        EXPECT_FALSE(s.size() >= 2 && s.substr(s.size() - 2) == "  ") << beschreibe(t[i], "zeilen.de", i);
    }
}

}  // namespace
}  // namespace fm::test

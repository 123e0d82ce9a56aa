// The view-head tables: general heads, tip heads and their groups, counts.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "CatalogueCheck.h"
#include "platform/collation/Collation.h"

namespace fm::test {
namespace {

// The exact field sequence of a tip's head. KeinText is part of it, whereas the general heads must
// not have that field.
const std::vector<std::string> tippFelder{"ViewTitel", "ViewID",        "ViewSubtitel", "NachBewertung",
                                          "ViewGruppeID", "Notizen",    "KeinText",     "ZurueckButton",
                                          "Impressum", "Favoriten",     "NoAds"};

Tabelle de() { return catalogue::koepfe("de"); }

// Includes the closing record's id, since the whole table is read.
std::set<std::string> gruppenIds(std::string_view sprache) {
    std::set<std::string> s;
    for (const Eintrag& e : catalogue::gruppen(sprache)) s.insert(std::string(e.wert("ViewGruppeID")));
    return s;
}

// What sets one general head apart from the next; values shared by all nine are checked directly
// in the test.
struct Allgemein {
    const char* id;
    const char* titel;
    const char* zurueck;
    const char* impressum;
    // False means that the field must be missing, not merely empty.
    bool mitNachBewertung;
    const char* zusatz;  // a further field set to "x", or nullptr
};

TEST(CatalogueHeads, GeneralHeadsComeFirst) {
    const Allgemein erwartet[] = {
        {"Impressum", "Impressum", "x", "", true, nullptr},
        {"Datenschutzerklaerung", "Datenschutzerklärung", "x", "", true, nullptr},
        {"Bildverzeichnis", "Bildverzeichnis", "x", "", true, nullptr},
        {"BewertungsView", "App Bewerten", "x", "", false, nullptr},
        {"Disclaimer", "Hinweis", "", "", true, nullptr},
        {"BewertungsDank", "Vielen Dank", "x", "", false, nullptr},
        {"Merkliste", "Einkaufsliste", "", "", true, "Dynamisch"},
        {"weitereRaveltoApps", "Ravelto Apps", "", "x", true, "HTML_Ravelto_Apps"},
        {"Startseite", "Startseite", "", "x", true, nullptr},
    };
    const Tabelle t = de();
    ASSERT_EQ(t.size(), 418u);
    // The nine general heads occupy positions 0 to 8; the tests of the tip heads start at 9 and
    // rely on this.
    for (std::size_t i = 0; i < 9; ++i) {
        const Allgemein& a = erwartet[i];
        const Eintrag& e = t[i];
        SCOPED_TRACE(beschreibe(e, "koepfe.de", i));
        EXPECT_TRUE(hat(e, "ViewID", a.id));
        EXPECT_TRUE(hat(e, "ViewTitel", a.titel));
        EXPECT_TRUE(hat(e, "ViewGruppeID", "AllgemeineTexte"));
        EXPECT_TRUE(hat(e, "ViewSubtitel", ""));
        EXPECT_TRUE(hat(e, "Notizen", ""));
        EXPECT_TRUE(hat(e, "Favoriten", ""));
        EXPECT_TRUE(hat(e, "NoAds", ""));
        // finde tells a missing field from an empty one, so this fails even if KeinText is present
        // with an empty value.
        EXPECT_FALSE(e.finde("KeinText"));
        EXPECT_TRUE(hat(e, "ZurueckButton", a.zurueck));
        EXPECT_TRUE(hat(e, "Impressum", a.impressum));
        if (a.mitNachBewertung)
            EXPECT_TRUE(hat(e, "NachBewertung", ""));
        else
            EXPECT_FALSE(e.finde("NachBewertung"));
        // Both optional fields are tested on each head: the one named in zusatz must be "x" and
        // the other absent. With nullptr both must be absent.
        for (const char* f : {"Dynamisch", "HTML_Ravelto_Apps"}) {
            if (a.zusatz && std::string_view(a.zusatz) == f)
                EXPECT_TRUE(hat(e, f, "x")) << f;
            else
                EXPECT_FALSE(e.finde(f)) << f;
        }
    }
}

TEST(CatalogueHeads, ClosingDummyHasEightFields) {
    const Tabelle t = de();
    const Eintrag& d = t[t.size() - 1];
    const std::vector<std::pair<std::string, std::string>> erwartet{
        {"ViewTitel", "Dummy am Ende Ohne Komma"}, {"ViewID", "Dummy"}, {"ViewSubtitel", ""},
        {"ViewGruppeID", "DUMMY"}, {"Notizen", ""}, {"ZurueckButton", ""}, {"Impressum", ""}, {"Favoriten", ""}};
    // Collecting names and values as ordered pairs lets a single comparison cover the number of
    // fields, their order and their contents.
    std::vector<std::pair<std::string, std::string>> ist;
    for (const catalogue::Feld f : d) ist.emplace_back(f.name, f.wert);
    EXPECT_EQ(ist, erwartet) << beschreibe(d, "koepfe.de", t.size() - 1);
    // The closing record must stay unconnected: its group is not in the group table, and no row
    // uses its ViewID.
    EXPECT_FALSE(gruppenIds("de").count("DUMMY"));
    for (const Eintrag& z : catalogue::zeilen("de")) EXPECT_NE(z.wert("ViewID"), "Dummy") << zeileText(z);
}

TEST(CatalogueHeads, TipHeadsHaveTheirFieldsAndFlags) {
    const Tabelle t = de();
    // Covers positions 9 to 416, which are the 408 tip heads between the general heads and the
    // closing record.
    for (std::size_t i = 9; i + 1 < t.size(); ++i) {
        const Eintrag& e = t[i];
        SCOPED_TRACE(beschreibe(e, "koepfe.de", i));
        EXPECT_EQ(feldNamen(e), tippFelder);
        // A tip's title doubles as its id, so renaming a tip means changing both.
        EXPECT_EQ(e.wert("ViewTitel"), e.wert("ViewID"));
        EXPECT_TRUE(hat(e, "ViewSubtitel", ""));
        // Ties the flag to the fixed list of reward tips in both directions: it must be "x" on
        // each head of a listed tip and empty on all the others.
        const bool belohnung = belohnungsTipps().count(std::string(e.wert("ViewID"))) > 0;
        EXPECT_TRUE(hat(e, "NachBewertung", belohnung ? "x" : ""));
        EXPECT_TRUE(hat(e, "Notizen", "x"));
        EXPECT_TRUE(hat(e, "KeinText", ""));
        EXPECT_TRUE(hat(e, "ZurueckButton", "x"));
        EXPECT_TRUE(hat(e, "Impressum", ""));
        EXPECT_TRUE(hat(e, "Favoriten", "x"));
        EXPECT_TRUE(hat(e, "NoAds", ""));
    }
}

// A tip's heads stand together: its complaints in alphabetical order, then
// "AlleVendrel", then its category.
TEST(CatalogueHeads, EachTipsHeadsStandTogetherInOrder) {
    const Tabelle t = de();
    const std::set<std::string> kat(kategorien().begin(), kategorien().end());
    const std::vector<std::string> b = beschwerden();
    const std::set<std::string> beschw(b.begin(), b.end());
    std::set<std::string> gesehen;
    // Shared by both loops: the inner one moves it past all heads of the current tip, and the
    // outer one continues with the next. The first inner step always matches, because id was read
    // from the same position, so each round makes progress.
    std::size_t i = 9;
    int tips = 0;
    while (i + 1 < t.size()) {
        const std::string id(t[i].wert("ViewID"));
        SCOPED_TRACE("tip " + id + " from " + beschreibe(t[i], "koepfe.de", i));
        // An id that turns up again after another tip's heads is already in the set, and the
        // insertion fails.
        EXPECT_TRUE(gesehen.insert(id).second) << "heads of this tip stand apart";
        std::vector<std::string> gruppen;
        while (i + 1 < t.size() && t[i].wert("ViewID") == id) gruppen.emplace_back(t[i++].wert("ViewGruppeID"));
        ++tips;
        // At least one complaint, "AlleVendrel" and the category. The assertion also protects the
        // access to the second to last element below.
        ASSERT_GE(gruppen.size(), 3u);
        // Seven heads correspond to five complaints and the two closing groups.
        ASSERT_LE(gruppen.size(), 7u);
        EXPECT_TRUE(kat.count(gruppen.back())) << "last head not in a category: " << gruppen.back();
        EXPECT_EQ(gruppen[gruppen.size() - 2], "AlleVendrel");
        // k + 2 < size stops before the last two entries. With five heads, positions 0 to 2 are
        // checked as complaints and 3 and 4 are left out.
        for (std::size_t k = 0; k + 2 < gruppen.size(); ++k) {
            EXPECT_TRUE(beschw.count(gruppen[k])) << "not a complaint group: " << gruppen[k];
            // The first complaint has no predecessor. The strict comparison also rejects the same
            // complaint listed twice for a tip.
            if (k > 0) { EXPECT_LT(collation::vergleiche(gruppen[k - 1], gruppen[k]), 0) << gruppen[k]; }
        }
    }
    EXPECT_EQ(tips, 101);
}

TEST(CatalogueHeads, EveryHeadNamesAListedGroup) {
    const Tabelle t = de();
    const std::set<std::string> ids = gruppenIds("de");
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        const std::string g(t[i].wert("ViewGruppeID"));
        EXPECT_TRUE(ids.count(g)) << beschreibe(t[i], "koepfe.de", i);
        // Listed groups that must not hold heads: the first two are made up of subgroups, and
        // "Favoriten" is the one marked Dynamisch in the group table.
        EXPECT_TRUE(g != "Kategorien" && g != "AlleBeschwerden" && g != "Favoriten") << beschreibe(t[i], "koepfe.de", i);
    }
}

TEST(CatalogueHeads, GroupMembershipCounts) {
    const Tabelle t = de();
    std::map<std::string, int> proGruppe;
    std::map<std::string, int> beschwerdenProTipp;
    const std::vector<std::string> b = beschwerden();
    const std::set<std::string> beschw(b.begin(), b.end());
    std::set<std::string> views;
    for (const Eintrag& e : t) {
        views.insert(std::string(e.wert("ViewID")));
        ++proGruppe[std::string(e.wert("ViewGruppeID"))];
        if (beschw.count(std::string(e.wert("ViewGruppeID")))) ++beschwerdenProTipp[std::string(e.wert("ViewID"))];
    }
    // Nine general views, 101 tips and the closing record.
    EXPECT_EQ(views.size(), 111u);
    EXPECT_EQ(proGruppe["AlleVendrel"], 101);
    // In the order of kategorien(). The numbers add up to 101, as each tip has exactly one
    // category.
    const int proKategorie[] = {29, 23, 19, 20, 10};
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(proGruppe[kategorien()[k]], proKategorie[k]) << kategorien()[k];

    int summe = 0;
    Verteilung gruppenNachKoepfen;
    for (const std::string& g : b) {
        // operator[] yields 0 for a group that no head names, so an unused complaint group fails
        // here.
        EXPECT_GT(proGruppe[g], 0) << "empty complaint group " << g;
        summe += proGruppe[g];
        ++gruppenNachKoepfen[proGruppe[g]];
    }
    // The 408 tip heads less 101 in "AlleVendrel" and 101 in the categories leave 206 complaint
    // heads.
    EXPECT_EQ(summe, 206);
    // Reads as heads per group -> number of groups: 42 groups hold one head, 15 hold two. The
    // counts add up to the 75 complaint groups, and weighted by their heads they give 206 again.
    EXPECT_EQ(gruppenNachKoepfen, (Verteilung{{1, 42}, {2, 15}, {3, 5}, {4, 1}, {5, 2}, {6, 7}, {8, 1}, {19, 1}, {36, 1}}));
    EXPECT_EQ(proGruppe["Reinigung"], 19);

    Verteilung tippsNachBeschwerden;
    for (const auto& [tipp, n] : beschwerdenProTipp) ++tippsNachBeschwerden[n];
    // The same 206 heads seen from the tips: 39 tips with one complaint, 36 with two, 15 with
    // three, 5 with four and 6 with five, together 101 tips.
    EXPECT_EQ(tippsNachBeschwerden, (Verteilung{{1, 39}, {2, 36}, {3, 15}, {4, 5}, {5, 6}}));
}

struct FlagZaehlung {
    const char* was;
    std::function<bool(const Eintrag&)> passt;
    int anzahl;
};

TEST(CatalogueHeads, FlagCounts) {
    // Counts heads, not tips. The five reward tips have 16 heads between them: 5 in "AlleVendrel",
    // 5 in categories and 6 in complaint groups. ZurueckButton is set on the 408 tip heads and
    // five general ones, giving 413. A new tip therefore shifts several of these numbers at once.
    const FlagZaehlung z[] = {
        {"NachBewertung x", [](const Eintrag& e) { return hat(e, "NachBewertung", "x"); }, 16},
        {"Notizen x", [](const Eintrag& e) { return hat(e, "Notizen", "x"); }, 408},
        {"Favoriten x", [](const Eintrag& e) { return hat(e, "Favoriten", "x"); }, 408},
        {"KeinText \"\"", [](const Eintrag& e) { return hat(e, "KeinText", ""); }, 408},
        {"ZurueckButton x", [](const Eintrag& e) { return hat(e, "ZurueckButton", "x"); }, 413},
        {"Impressum x", [](const Eintrag& e) { return hat(e, "Impressum", "x"); }, 2},
        {"Dynamisch x", [](const Eintrag& e) { return hat(e, "Dynamisch", "x"); }, 1},
        {"HTML_Ravelto_Apps x", [](const Eintrag& e) { return hat(e, "HTML_Ravelto_Apps", "x"); }, 1},
        {"ViewSubtitel set", [](const Eintrag& e) { return gesetzt(e, "ViewSubtitel"); }, 0},
        {"KeinText x", [](const Eintrag& e) { return hat(e, "KeinText", "x"); }, 0},
        {"NoAds x", [](const Eintrag& e) { return hat(e, "NoAds", "x"); }, 0},
    };
    const Tabelle t = de();
    for (const FlagZaehlung& f : z) {
        int n = 0;
        for (const Eintrag& e : t) n += f.passt(e);
        EXPECT_EQ(n, f.anzahl) << f.was;
    }
}

TEST(CatalogueHeads, RewardTipsAndTheirGroups) {
    const Tabelle t = de();
    std::map<std::string, int> belohntIn;
    std::map<std::string, std::set<std::string>> tippsIn;
    // One pass fills both maps: tippsIn gets the views of each group, belohntIn only the heads
    // flagged "x".
    for (std::size_t i = 0; i < t.size(); ++i) {
        const std::string g(t[i].wert("ViewGruppeID"));
        tippsIn[g].insert(std::string(t[i].wert("ViewID")));
        if (hat(t[i], "NachBewertung", "x")) {
            EXPECT_TRUE(belohnungsTipps().count(std::string(t[i].wert("ViewID")))) << beschreibe(t[i], "koepfe.de", i);
            ++belohntIn[g];
        }
    }
    EXPECT_EQ(belohntIn["AlleVendrel"], 5);
    EXPECT_EQ(belohntIn["Gesicht und Make-up"], 1);
    EXPECT_EQ(belohntIn["Körper und Haut"], 2);
    EXPECT_EQ(belohntIn["Haare"], 1);
    EXPECT_EQ(belohntIn["Hände und Füße"], 1);
    EXPECT_EQ(belohntIn["Mund und Zähne"], 0);
    int inBeschwerden = 0;
    for (const std::string& g : beschwerden()) {
        inBeschwerden += belohntIn[g];
        // Complaint groups without a reward tip need no further check.
        if (!belohntIn[g]) continue;
        int andere = 0;
        // Adds 1 for each tip of the group that is not a reward tip.
        for (const std::string& v : tippsIn[g]) andere += !belohnungsTipps().count(v);
        if (g == "Fliegendes Haar")
            EXPECT_EQ(tippsIn[g], (std::set<std::string>{"Haarcreme"}));
        else
            EXPECT_GT(andere, 0) << "complaint group " << g << " holds only reward tips";
    }
    // Two heads of "Fußgel" and one for each of the other four tips, as the counts per tip below
    // confirm.
    EXPECT_EQ(inBeschwerden, 6);
    // Counts the same complaint heads again by tip, this time through koepfeVon and without
    // looking at the flag.
    std::map<std::string, int> beschwerdenVon;
    const std::vector<std::string> b = beschwerden();
    for (const std::string& tip : belohnungsTipps())
        for (const Eintrag* k : koepfeVon(tip))
            beschwerdenVon[tip] += std::count(b.begin(), b.end(), std::string(k->wert("ViewGruppeID"))) > 0;
    EXPECT_EQ(beschwerdenVon["Fußgel"], 2);
    for (const char* tip : {"Haarcreme", "Honig-Ölwickel", "Löffelkühlung", "Reisbad"}) EXPECT_EQ(beschwerdenVon[tip], 1) << tip;
}

TEST(CatalogueHeads, NamedTipsExist) {
    const std::vector<const Eintrag*> erdbeer = koepfeVon("Erdbeer-Zahnreinigung");
    // back() on an empty vector is undefined, so the test must stop here if the tip is gone.
    ASSERT_FALSE(erdbeer.empty());
    // Relies on the category being the last of a tip's heads.
    EXPECT_EQ(erdbeer.back()->wert("ViewGruppeID"), "Mund und Zähne");
    // Three is the smallest number of heads a tip can have.
    for (const char* id : {"Apfelessig", "Gurkenmaske", "Parfum", "Rotwein"}) EXPECT_GE(koepfeVon(id).size(), 3u) << id;
    const std::vector<std::string> b = beschwerden();
    for (const char* g : {"Cellulite", "Herpes", "Pickel"}) EXPECT_TRUE(std::count(b.begin(), b.end(), g)) << g;
}

TEST(CatalogueHeads, EnglishTableIsAStub) {
    const Tabelle t = catalogue::koepfe("en");
    // 25 heads and the closing record, which is read at the fixed index 25 below.
    ASSERT_EQ(t.size(), 26u);
    const std::vector<std::string> felder{"ViewTitel", "ViewID",    "ViewSubtitel", "ViewGruppeID", "Notizen",
                                          "ZurueckButton", "Impressum", "Favoriten", "NoAds"};
    const std::set<std::string> gruppen = gruppenIds("en");
    std::set<std::string> allgemein;
    int nachBewertung = 0;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        const Eintrag& e = t[i];
        SCOPED_TRACE(beschreibe(e, "koepfe.en", i));
        // A copy of the names, so that the optional field can be taken out before the comparison
        // with the common list. The other fields must still match in number and order.
        std::vector<std::string> n = feldNamen(e);
        if (e.finde("NachBewertung")) {
            ++nachBewertung;
            EXPECT_TRUE(hat(e, "NachBewertung", "x"));
            n.erase(std::find(n.begin(), n.end(), "NachBewertung"));
        }
        EXPECT_EQ(n, felder);
        // Passes for any value other than "x"; that the field exists is already settled by the
        // name comparison.
        EXPECT_FALSE(hat(e, "Notizen", "x"));
        EXPECT_FALSE(hat(e, "Favoriten", "x"));
        EXPECT_FALSE(e.finde("HTML_Ravelto_Apps"));
        EXPECT_TRUE(gruppen.count(std::string(e.wert("ViewGruppeID"))));
        // Gathers which of the five expected general views occur. The set ignores repeats, so its
        // size reaches 5 only when each was found.
        for (const char* g : {"Impressum", "BewertungsView", "Bildverzeichnis", "weitereRaveltoApps", "Startseite"})
            if (e.wert("ViewID") == g) allgemein.insert(g);
    }
    EXPECT_EQ(allgemein.size(), 5u);
    EXPECT_EQ(nachBewertung, 1);
    EXPECT_EQ(t[25].wert("ViewID"), "Dummy");
    // Only the field names of the two closing records have to agree; apart from the English
    // ViewID, their values are not compared here.
    EXPECT_EQ(feldNamen(t[25]), feldNamen(de()[de().size() - 1]));
}

}  // namespace
}  // namespace fm::test

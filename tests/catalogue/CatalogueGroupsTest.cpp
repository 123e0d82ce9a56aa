// The view-group tables: size, order, fields and values.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "CatalogueCheck.h"
#include "platform/collation/Collation.h"

namespace fm::test {
namespace {

// Compared as a whole sequence with feldNamen, so a missing, additional or moved field fails the
// test.
const std::vector<std::string> gruppenFelder{"ViewGruppeID", "ViewGruppeTitel", "Subtitel", "SuperGruppe",
                                             "ViewGruppeBeschreibung", "NoAds", "Suchfeld", "Prompt",
                                             "ZurueckButton", "Dynamisch", "MitSubGruppen"};
const std::vector<std::string> dummyFelder{"ViewGruppeID", "ViewGruppeTitel", "Subtitel",
                                           "ViewGruppeBeschreibung", "Suchfeld", "Prompt"};

Tabelle de() { return catalogue::gruppen("de"); }

TEST(CatalogueGroups, GermanTableHasItsRecordsInOrder) {
    const Tabelle t = de();
    ASSERT_EQ(t.size(), 86u);
    // Four root groups, the five categories and "AlleBeschwerden" fill positions 0 to 9. The
    // complaint groups follow at 10 to 84 and the closing record stands at 85, which makes the 86
    // records asserted above.
    std::vector<std::string> erwartet{"Kategorien", "Favoriten", "AllgemeineTexte", "AlleVendrel"};
    for (const std::string& k : kategorien()) erwartet.push_back(k);
    erwartet.push_back("AlleBeschwerden");
    for (std::size_t i = 0; i < erwartet.size(); ++i)
        EXPECT_EQ(t[i].wert("ViewGruppeID"), erwartet[i]) << beschreibe(t[i], "gruppen.de", i);
    for (std::size_t i = 10; i < 85; ++i)
        EXPECT_TRUE(hat(t[i], "SuperGruppe", "AlleBeschwerden")) << "not a complaint group: "
                                                                  << beschreibe(t[i], "gruppen.de", i);
    EXPECT_EQ(t[85].wert("ViewGruppeID"), "Dummy ohne Komma");
}

TEST(CatalogueGroups, FieldsStandInTableOrder) {
    const Tabelle t = de();
    // The bound i + 1 < size leaves out the closing record, which has a shorter field list and is
    // checked on its own below.
    for (std::size_t i = 0; i + 1 < t.size(); ++i)
        EXPECT_EQ(feldNamen(t[i]), gruppenFelder) << beschreibe(t[i], "gruppen.de", i);
    const Eintrag& dummy = t[t.size() - 1];
    EXPECT_EQ(feldNamen(dummy), dummyFelder) << beschreibe(dummy, "gruppen.de", t.size() - 1);
    for (const catalogue::Feld f : dummy)
        if (f.name != "ViewGruppeID") { EXPECT_EQ(f.wert, "") << "dummy field " << f.name; }
}

TEST(CatalogueGroups, IdsAreUnique) {
    for (std::string_view sprache : {"de", "en"}) {
        const Tabelle t = catalogue::gruppen(sprache);
        // A fresh set for each language: the same id may stand in both tables, but not twice in
        // one. insert reports false in .second for an id already seen.
        std::set<std::string> ids;
        for (std::size_t i = 0; i < t.size(); ++i)
            EXPECT_TRUE(ids.insert(std::string(t[i].wert("ViewGruppeID"))).second)
                << "duplicate id " << beschreibe(t[i], std::string("gruppen.") + std::string(sprache), i);
    }
}

// Expected field values of one root group. Each is compared through hat, so the field must be
// present even where the expected value is empty.
struct Wurzel {
    const char* id;
    const char* titel;
    const char* suchfeld;
    const char* prompt;
    const char* zurueck;
    const char* dynamisch;
    const char* subGruppen;
};

TEST(CatalogueGroups, RootGroupsHaveTheirValues) {
    const Wurzel wurzeln[] = {
        {"Kategorien", "Anwendungsbereiche", "", "", "", "", "x"},
        {"Favoriten", "Favoriten", "x", "Favoriten durchsuchen", "", "x", ""},
        {"AllgemeineTexte", "Beschreibungstexte", "", "", "", "", ""},
        {"AlleVendrel", "Alle Tipps", "x", "Tipps durchsuchen", "", "", ""},
        {"AlleBeschwerden", "Beschwerden", "x", "Beschwerden durchsuchen", "", "", "x"},
    };
    const Tabelle t = de();
    for (const Wurzel& w : wurzeln) {
        SCOPED_TRACE(w.id);
        const Eintrag* e = nullptr;
        // A later match would replace an earlier one; IdsAreUnique is what guarantees that there
        // is just one.
        for (const Eintrag& g : t)
            if (g.wert("ViewGruppeID") == w.id) e = &g;
        // An assertion rather than an expectation, because the checks below dereference the
        // pointer.
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(hat(*e, "ViewGruppeTitel", w.titel));
        EXPECT_TRUE(hat(*e, "Subtitel", ""));
        EXPECT_TRUE(hat(*e, "SuperGruppe", ""));
        EXPECT_TRUE(hat(*e, "NoAds", "x"));
        EXPECT_TRUE(hat(*e, "Suchfeld", w.suchfeld));
        EXPECT_TRUE(hat(*e, "Prompt", w.prompt));
        EXPECT_TRUE(hat(*e, "ZurueckButton", w.zurueck));
        EXPECT_TRUE(hat(*e, "Dynamisch", w.dynamisch));
        EXPECT_TRUE(hat(*e, "MitSubGruppen", w.subGruppen));
        // Of the five roots only these two carry a description. The test asks whether it is filled
        // and leaves the wording open.
        const bool mitNotiz = std::string_view(w.id) == "Favoriten" || std::string_view(w.id) == "AllgemeineTexte";
        EXPECT_EQ(gesetzt(*e, "ViewGruppeBeschreibung"), mitNotiz);
    }
}

// Checks what category groups and complaint groups have in common. Subtitel is left to the
// callers, since categories need a given text there and complaint groups an empty one. The trace
// names the record in each failure message.
void pruefeBlattgruppe(const Eintrag& e, std::size_t i) {
    SCOPED_TRACE(beschreibe(e, "gruppen.de", i));
    EXPECT_EQ(e.wert("ViewGruppeTitel"), e.wert("ViewGruppeID"));
    EXPECT_TRUE(hat(e, "ViewGruppeBeschreibung", ""));
    EXPECT_TRUE(hat(e, "NoAds", "x"));
    EXPECT_TRUE(hat(e, "Suchfeld", "x"));
    EXPECT_TRUE(hat(e, "Prompt", "Tipps durchsuchen"));
    EXPECT_TRUE(hat(e, "ZurueckButton", "x"));
    EXPECT_TRUE(hat(e, "Dynamisch", ""));
    EXPECT_TRUE(hat(e, "MitSubGruppen", ""));
}

TEST(CatalogueGroups, CategoryGroupsHaveTheirSubtitles) {
    const std::vector<std::pair<std::string, std::string>> erwartet{
        {"Gesicht und Make-up", "Tipps für ein gepflegtes Äußeres"},
        {"Körper und Haut", "Tipps für einen streichelzarten Body"},
        {"Haare", "Kräftig und glänzend bis in die Spitzen"},
        {"Hände und Füße", "Maniküre- und Pediküre ganz einfach"},
        {"Mund und Zähne", "Zum Küssen schön"},
    };
    const Tabelle t = de();
    std::size_t n = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!hat(t[i], "SuperGruppe", "Kategorien")) continue;
        // Stops before erwartet is read past its end if the table holds a sixth category.
        ASSERT_LT(n, erwartet.size()) << beschreibe(t[i], "gruppen.de", i);
        EXPECT_EQ(t[i].wert("ViewGruppeID"), erwartet[n].first) << beschreibe(t[i], "gruppen.de", i);
        EXPECT_EQ(t[i].wert("Subtitel"), erwartet[n].second) << beschreibe(t[i], "gruppen.de", i);
        pruefeBlattgruppe(t[i], i);
        ++n;
    }
    // Catches the opposite case: with too few categories the loop would end without a failure.
    EXPECT_EQ(n, 5u);
}

TEST(CatalogueGroups, ComplaintGroupsAreAlphabeticalButForTheLastTwo) {
    const Tabelle t = de();
    // Holds table positions, so that idx[k] is the k-th complaint group and messages can still
    // name its place in the table.
    std::vector<std::size_t> idx;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (hat(t[i], "SuperGruppe", "AlleBeschwerden")) idx.push_back(i);
    // Must hold before going on, because the code below reads idx up to position 74.
    ASSERT_EQ(idx.size(), 75u);
    for (std::size_t i : idx) {
        pruefeBlattgruppe(t[i], i);
        EXPECT_TRUE(hat(t[i], "Subtitel", "")) << beschreibe(t[i], "gruppen.de", i);
    }
    // Compares neighbours among the first 73 groups, k = 1 pairing positions 0 and 1 and k = 72
    // pairing 71 and 72. The comparison is strict, so two names that collate as equal fail as
    // well.
    for (std::size_t k = 1; k < 73; ++k)
        EXPECT_LT(collation::vergleiche(t[idx[k - 1]].wert("ViewGruppeID"), t[idx[k]].wert("ViewGruppeID")), 0)
            << "out of order: " << beschreibe(t[idx[k]], "gruppen.de", idx[k]);
    // The last two stand out of their alphabetical place.
    for (std::size_t k : {73u, 74u})
        EXPECT_LT(collation::vergleiche(t[idx[k]].wert("ViewGruppeID"), t[idx[72]].wert("ViewGruppeID")), 0)
            << "in alphabetical place: " << beschreibe(t[idx[k]], "gruppen.de", idx[k]);
}

TEST(CatalogueGroups, TwoComplaintIdsEndInANoBreakSpace) {
    // The ids are compared byte for byte. The second one ends in a plain blank followed by the
    // no-break space, so trimming or normalising either id in the table breaks this test.
    const std::set<std::string> erwartet{"Angespannte Gesichtshaut\xC2\xA0", "Schwaches Bindegewebe \xC2\xA0"};
    std::set<std::string> gefunden;
    const Tabelle t = de();
    for (std::size_t i = 0; i < t.size(); ++i) {
        const std::string_view id = t[i].wert("ViewGruppeID");
        // endetLeer also catches plain trailing blanks, so a new id with one would land in
        // gefunden and fail the comparison at the end.
        if (endetLeer(id)) {
            gefunden.insert(std::string(id));
            EXPECT_EQ(t[i].wert("ViewGruppeTitel"), id) << beschreibe(t[i], "gruppen.de", i);
        }
        // The form without the no-break space must not exist beside the other one: the two would
        // look alike on screen but be different keys.
        EXPECT_NE(id, "Angespannte Gesichtshaut") << beschreibe(t[i], "gruppen.de", i);
    }
    EXPECT_EQ(gefunden, erwartet);
}

// One counting rule: a label for the failure message, the predicate and the number of records that
// must satisfy it.
struct Zaehlung {
    const char* was;
    std::function<bool(const Eintrag&)> passt;
    std::size_t anzahl;
};

TEST(CatalogueGroups, ValueCountsOfTheGermanTable) {
    // The numbers follow from the other tests. There are 5 roots and 80 leaf groups, so NoAds is
    // set 85 times. Suchfeld is set in 3 roots and all leaves, giving 83; the prompt "Tipps
    // durchsuchen" stands in "AlleVendrel" and all leaves, giving 81. Adding a group means
    // changing several of these counts together.
    const Zaehlung zaehlungen[] = {
        {"NoAds x", [](const Eintrag& e) { return hat(e, "NoAds", "x"); }, 85},
        {"Suchfeld x", [](const Eintrag& e) { return hat(e, "Suchfeld", "x"); }, 83},
        {"Prompt Tipps durchsuchen", [](const Eintrag& e) { return hat(e, "Prompt", "Tipps durchsuchen"); }, 81},
        {"ZurueckButton x", [](const Eintrag& e) { return hat(e, "ZurueckButton", "x"); }, 80},
        {"Subtitel set", [](const Eintrag& e) { return gesetzt(e, "Subtitel"); }, 5},
        {"MitSubGruppen x", [](const Eintrag& e) { return hat(e, "MitSubGruppen", "x"); }, 2},
        {"ViewGruppeBeschreibung set", [](const Eintrag& e) { return gesetzt(e, "ViewGruppeBeschreibung"); }, 2},
        {"Dynamisch x", [](const Eintrag& e) { return hat(e, "Dynamisch", "x"); }, 1},
    };
    const Tabelle t = de();
    for (const Zaehlung& z : zaehlungen) {
        std::size_t n = 0;
        // The predicate's bool counts as 0 or 1.
        for (const Eintrag& e : t) n += z.passt(e);
        EXPECT_EQ(n, z.anzahl) << z.was;
    }
}

TEST(CatalogueGroups, NestingHasTwoLevels) {
    const Tabelle t = de();
    std::map<std::string, int> kinder;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const std::optional<std::string_view> s = t[i].finde("SuperGruppe");
        // Skips the roots, whose SuperGruppe is empty, and the closing record, which lacks the
        // field altogether.
        if (!s || s->empty()) continue;
        EXPECT_TRUE(*s == "Kategorien" || *s == "AlleBeschwerden") << beschreibe(t[i], "gruppen.de", i);
        // A group with a parent may not have subgroups itself; together with the check on the two
        // permitted parents this limits the depth to two.
        EXPECT_FALSE(hat(t[i], "MitSubGruppen", "x")) << beschreibe(t[i], "gruppen.de", i);
        ++kinder[std::string(*s)];
    }
    EXPECT_EQ(kinder["Kategorien"], 5);
    EXPECT_EQ(kinder["AlleBeschwerden"], 75);
}

TEST(CatalogueGroups, EnglishTableIsAStubWithTheFavouritesRecord) {
    const Tabelle t = catalogue::gruppen("en");
    // Ten records and the closing one; the fixed index 10 used below relies on this assertion.
    ASSERT_EQ(t.size(), 11u);
    const std::vector<std::string> felder{"ViewGruppeID", "ViewGruppeTitel", "Subtitel", "ViewGruppeBeschreibung",
                                          "NoAds", "Suchfeld", "Prompt", "ZurueckButton"};
    for (std::size_t i = 0; i + 1 < t.size(); ++i)
        EXPECT_EQ(feldNamen(t[i]), felder) << beschreibe(t[i], "gruppen.en", i);
    EXPECT_EQ(feldNamen(t[10]), dummyFelder) << beschreibe(t[10], "gruppen.en", 10);
    EXPECT_EQ(t[10].wert("ViewGruppeID"), "Dummy ohne Komma");

    const Tabelle d = de();
    // Returns the last record with the id, or nullptr, so it serves both to fetch records and to
    // show that one is absent.
    auto finde = [](const Tabelle& tab, std::string_view id) -> const Eintrag* {
        const Eintrag* r = nullptr;
        for (const Eintrag& e : tab)
            if (e.wert("ViewGruppeID") == id) r = &e;
        return r;
    };
    for (std::string_view id : {"AllgemeineTexte", "Favoriten"}) {
        SCOPED_TRACE(std::string(id));
        const Eintrag* en = finde(t, id);
        const Eintrag* dt = finde(d, id);
        ASSERT_NE(en, nullptr);
        ASSERT_NE(dt, nullptr);
        // Both shared groups must agree with the German table in each field of the English list
        // except the description, which only has to be filled.
        for (const std::string& f : felder)
            if (f != "ViewGruppeBeschreibung") { EXPECT_EQ(en->wert(f), dt->wert(f)) << f; }
        EXPECT_TRUE(gesetzt(*en, "ViewGruppeBeschreibung"));
        // The English records lack this field entirely, which differs from holding an empty value
        // as most German ones do.
        EXPECT_FALSE(en->finde("Dynamisch"));
    }
    EXPECT_NE(finde(t, "Favoriten")->wert("ViewGruppeBeschreibung"), finde(d, "Favoriten")->wert("ViewGruppeBeschreibung"));
    for (std::string_view id : {"Kategorien", "AlleBeschwerden", "AlleVendrel"}) EXPECT_EQ(finde(t, id), nullptr) << id;

    // One record of empty values; seven foreign groups: four hold heads, three
    // have a search field and a back button and hold none.
    std::set<std::string> mitKoepfen;
    // Groups that at least one English head refers to; used below to tell filled groups from those
    // without heads.
    for (const Eintrag& k : catalogue::koepfe("en")) mitKoepfen.insert(std::string(k.wert("ViewGruppeID")));
    int leer = 0, belegt = 0, suche = 0;
    for (std::size_t i = 0; i < 10; ++i) {
        const std::string_view id = t[i].wert("ViewGruppeID");
        if (id == "AllgemeineTexte" || id == "Favoriten") continue;
        // Stays true only while each value is empty, the id included, so a record with nothing but
        // an id does not count as empty.
        bool alleLeer = true;
        for (const catalogue::Feld f : t[i]) alleLeer = alleLeer && f.wert.empty();
        if (alleLeer) {
            ++leer;
            continue;
        }
        if (mitKoepfen.count(std::string(id))) {
            ++belegt;
        } else {
            // A foreign group without heads must at least have the search field, a prompt and the
            // back button.
            ++suche;
            EXPECT_TRUE(hat(t[i], "Suchfeld", "x") && gesetzt(t[i], "Prompt") && hat(t[i], "ZurueckButton", "x"))
                << beschreibe(t[i], "gruppen.en", i);
        }
    }
    // With the two shared groups skipped above, 1 + 4 + 3 accounts for the remaining eight of the
    // ten records.
    EXPECT_EQ(leer, 1);
    EXPECT_EQ(belegt, 4);
    EXPECT_EQ(suche, 3);
}

}  // namespace
}  // namespace fm::test

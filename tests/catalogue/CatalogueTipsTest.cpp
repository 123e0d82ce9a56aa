// The rows of the 101 tips: kinds, sections, their order and contents,
// pictures, complaints, categories and the numbering habit.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "CatalogueCheck.h"
#include "Content/MetadatenHandler.h"

namespace fm::test {
namespace {

// Checks the tips' rows against fixed counts and orders, so that a changed table shows up as a
// wrong total or a named row. The tests walk tipps(), where a tip offers its rows flat in alle and
// grouped under headings in abschnitte. Row kinds are compared through the string from form(),
// which the predicates here sort into text, bullet and ingredient. The heads from koepfeVon() give
// the other side for the category and complaint sections. Counters are local, so the tests run in
// any order, but the expected totals hang together: one added row means changing several of them.
bool istText(const Eintrag* e) { return form(*e) == "Typ_Text=x"; }
bool istPunkt(const Eintrag* e) { return form(*e) == "Typ_CB=b,Typ_Text=x"; }
// Both forms carry Typ_CB=x; the one without Typ_Funktion is the exception that
// OneIngredientHasNoFunction counts. Bullets have Typ_CB=b and fail here.
bool istZutat(const Eintrag* e) {
    const std::string f = form(*e);
    return f == "Typ_CB=x,Typ_Funktion=aufMerkliste,Typ_Text=x" || f == "Typ_CB=x,Typ_Text=x";
}
// std::stoi reads base 10, so the leading zero does no harm: "060" gives 60. A Zeile that does not
// begin with a number throws and fails the running test.
int nummer(const Eintrag* e) { return std::stoi(std::string(e->wert("Zeile"))); }

// The complaint groups whose heads list the tip.
std::vector<std::string> beschwerdenVon(const std::string& tip) {
    // Starts from all heads of the tip, category head included, and keeps those whose group is a
    // complaint. std::count serves as a membership test, so the result has one entry per matching
    // head, in head order.
    const std::vector<std::string> b = beschwerden();
    std::vector<std::string> r;
    for (const Eintrag* k : koepfeVon(tip))
        if (std::count(b.begin(), b.end(), std::string(k->wert("ViewGruppeID")))) r.emplace_back(k->wert("ViewGruppeID"));
    return r;
}

TEST(CatalogueTips, HundredAndOneTipsInCategoryOrder) {
    const std::vector<Tipp>& t = tipps();
    ASSERT_EQ(t.size(), 101u);
    std::size_t zeilen = 0;
    std::map<std::string, int> proKategorie;
    // Index of the previous tip's category. It may stay or rise from tip to tip, which is what
    // keeps the tips of one category together.
    int kategorieIndex = 0;
    for (const Tipp& tp : t) {
        SCOPED_TRACE(tp.id);
        zeilen += tp.alle.size();
        EXPECT_GE(tp.alle.size(), 10u);
        EXPECT_LE(tp.alle.size(), 34u);
        for (const std::string& f : tp.fehler) ADD_FAILURE() << f;
        const Abschnitt* k = tp.abschnitt("Kategorie");
        // The asserts down to the category lookup protect the accesses after them: a missing
        // section, an empty one or an unknown category ends the test before it is dereferenced or
        // turned into an index.
        ASSERT_NE(k, nullptr);
        ASSERT_EQ(k->zeilen.size(), 1u);
        const std::string kat(k->zeilen[0]->wert("Inhalt"));
        const auto it = std::find(kategorien().begin(), kategorien().end(), kat);
        ASSERT_NE(it, kategorien().end()) << "no category: " << zeileText(*k->zeilen[0]);
        const int idx = static_cast<int>(it - kategorien().begin());
        EXPECT_GE(idx, kategorieIndex) << "tips not grouped by category";
        // Set even after a failed check, so one misplaced tip does not drag the rest along: with
        // indices 2, 1, 2 only the middle tip is reported.
        kategorieIndex = idx;
        ++proKategorie[kat];
    }
    // The same total as the kinds in RowKindCounts: 98 + 101 + 692 + 2 + 486 + 301 + 264 + 1 + 1 =
    // 1946.
    EXPECT_EQ(zeilen, 1946u);
    EXPECT_EQ(proKategorie, (std::map<std::string, int>{{"Gesicht und Make-up", 29}, {"Körper und Haut", 23},
                                                         {"Haare", 19}, {"Hände und Füße", 20}, {"Mund und Zähne", 10}}));
}

TEST(CatalogueTips, RowKindCounts) {
    std::map<std::string, int> n;
    for (const Tipp& tp : tipps())
        for (const Eintrag* e : tp.alle) ++n[form(*e)];
    // The whole map is compared, so a row with a new combination of fields fails as an extra key
    // even when the known kinds still add up.
    const std::map<std::string, int> erwartet{
        {"Typ_Bild=x", 98},
        {"Typ_Label=1", 101},
        {"Typ_Label=2", 692},
        {"InhaltFarbe=r,Typ_Label=2", 2},
        {"Typ_Text=x", 486},
        {"Typ_CB=b,Typ_Text=x", 301},
        {"Typ_CB=x,Typ_Funktion=aufMerkliste,Typ_Text=x", 264},
        {"Typ_CB=x,Typ_Text=x", 1},
        {"", 1},
    };
    EXPECT_EQ(n, erwartet);
}

TEST(CatalogueTips, CategoryRowMatchesTheCategoryHead) {
    for (const Tipp& tp : tipps()) {
        // The category head is expected last among a tip's heads, hence k.back() below; the assert
        // keeps that call off an empty vector.
        const std::vector<const Eintrag*> k = koepfeVon(tp.id);
        ASSERT_FALSE(k.empty()) << "no head: " << tp.id;
        const Abschnitt* a = tp.abschnitt("Kategorie");
        ASSERT_TRUE(a && a->zeilen.size() == 1) << tp.id;
        EXPECT_EQ(a->zeilen[0]->wert("Inhalt"), k.back()->wert("ViewGruppeID")) << zeileText(*a->zeilen[0]);
        // Counts the heads that are categories. Exactly one is allowed, so a tip filed under two
        // categories fails even if its last head matches.
        int inKategorien = 0;
        for (const Eintrag* h : k)
            inKategorien += std::count(kategorien().begin(), kategorien().end(), std::string(h->wert("ViewGruppeID")));
        EXPECT_EQ(inKategorien, 1) << tp.id;
    }
}

TEST(CatalogueTips, SectionsStandInTheirOrder) {
    const std::vector<std::string>& folge = abschnittsFolge();
    std::map<std::string, int> tippsMit;
    for (const Tipp& tp : tipps()) {
        SCOPED_TRACE(tp.id);
        // -1 lets the first section have index 0. The comparison is strict, so a repeated section
        // fails as well as a swapped one: index 3 after index 3 is not greater.
        int vorige = -1;
        for (const Abschnitt& a : tp.abschnitte) {
            const auto it = std::find(folge.begin(), folge.end(), a.schluessel);
            if (it == folge.end()) {
                ADD_FAILURE() << "unknown heading " << zeileText(*a.kopf) << " \"" << a.kopf->wert("Inhalt") << "\"";
                // An unknown heading leaves vorige alone, so the next known section is still
                // measured against the last known one.
                continue;
            }
            const int idx = static_cast<int>(it - folge.begin());
            EXPECT_GT(idx, vorige) << "section out of order or twice: " << zeileText(*a.kopf);
            vorige = idx;
            ++tippsMit[a.schluessel];
        }
        ASSERT_GE(tp.abschnitte.size(), 2u);
        // A leading Vorsicht moves the fixed pair Kategorie, Hilft from positions 0 and 1 to 1 and
        // 2.
        const std::size_t erst = tp.abschnitte[0].schluessel == "Vorsicht" ? 1 : 0;
        EXPECT_EQ(tp.abschnitte[erst].schluessel, "Kategorie");
        EXPECT_EQ(tp.abschnitte[erst + 1].schluessel, "Hilft");
    }
    // These counts add up to 694, the number of headings in HeadingTexts.
    EXPECT_EQ(tippsMit, (std::map<std::string, int>{{"Vorsicht", 3}, {"Kategorie", 101}, {"Hilft", 101},
                                                    {"Zutaten", 99}, {"Anleitung", 100}, {"Anwendungsdauer", 56},
                                                    {"Wiederholung", 99}, {"Wissenswert", 61}, {"Wirkungsweise", 73},
                                                    {"Hinweis", 1}}));
}

TEST(CatalogueTips, SectionSetsAfterTheInstructions) {
    std::map<std::string, int> saetze;
    int ohneZutaten = 0, hinweisTipps = 0;
    for (const Tipp& tp : tipps()) {
        SCOPED_TRACE(tp.id);
        // The tip with a Hinweis has just Kategorie, Hilft and Hinweis. It leaves the loop here,
        // before the demand for an Anleitung, and so stays out of saetze.
        if (tp.abschnitt("Hinweis")) {
            ++hinweisTipps;
            ASSERT_EQ(tp.abschnitte.size(), 3u);
            EXPECT_EQ(tp.abschnitte.back().schluessel, "Hinweis");
            EXPECT_NE(tp.bild, nullptr) << "the note tip shows its picture";
            continue;
        }
        ASSERT_NE(tp.abschnitt("Anleitung"), nullptr);
        if (!tp.abschnitt("Zutaten")) ++ohneZutaten;
        // Builds a signature from the optional sections present. Three letters are needed for
        // those with W, since Wiederholung, Wissenswert and Wirkungsweise share their first two; a
        // tip with Anwendungsdauer, Wiederholung and Wirkungsweise becomes "AWieWir".
        std::string s;
        for (const char* k : {"Anwendungsdauer", "Wiederholung", "Wissenswert", "Wirkungsweise"})
            if (tp.abschnitt(k)) s += k[0] == 'W' ? std::string(k).substr(0, 3) : std::string(k).substr(0, 1);
        ++saetze[s];
    }
    // One tip took the early exit, so the signatures below cover the other 100.
    EXPECT_EQ(hinweisTipps, 1);
    EXPECT_EQ(ohneZutaten, 1);
    // A = Anwendungsdauer, Wie = Wiederholung, Wis = Wissenswert, Wir = Wirkungsweise
    EXPECT_EQ(saetze, (std::map<std::string, int>{{"AWieWisWir", 28}, {"AWieWir", 19}, {"WieWisWir", 13},
                                                  {"WieWis", 13}, {"WieWir", 13}, {"AWieWis", 6}, {"Wie", 4},
                                                  {"AWie", 3}, {"Wis", 1}}));
}

TEST(CatalogueTips, SectionRowsHaveTheirKinds) {
    std::map<std::string, Verteilung> text, punkte;  // section -> rows -> tips
    // Counts tips by number of rows: {2, 33} means that 33 tips list two ingredients.
    Verteilung zutaten;
    for (const Tipp& tp : tipps()) {
        for (const Abschnitt& a : tp.abschnitte) {
            SCOPED_TRACE(zeileText(*a.kopf));
            const int n = static_cast<int>(a.zeilen.size());
            if (a.schluessel == "Zutaten") {
                for (const Eintrag* e : a.zeilen) EXPECT_TRUE(istZutat(e)) << zeileText(*e);
                ++zutaten[n];
                continue;
            }
            // Hilft may end in a row that is neither text nor bullet, so
            // ComplaintRowsMatchTheComplaintHeads checks it on its own.
            if (a.schluessel == "Hilft") continue;
            // Needed before all_of, which is true for an empty range: a section without rows would
            // otherwise be counted as text.
            ASSERT_GE(n, 1);
            if (std::all_of(a.zeilen.begin(), a.zeilen.end(), istText))
                ++text[a.schluessel][n];
            else if (std::all_of(a.zeilen.begin(), a.zeilen.end(), istPunkt))
                ++punkte[a.schluessel][n];
            else
                ADD_FAILURE() << "mixed or unknown rows in the section";
        }
    }
    // 99 tips with 265 ingredient rows in all, which are the 264 with a function and the one
    // without.
    EXPECT_EQ(zutaten, (Verteilung{{1, 18}, {2, 33}, {3, 26}, {4, 12}, {5, 6}, {6, 3}, {7, 1}}));
    EXPECT_EQ(text["Vorsicht"], (Verteilung{{1, 3}}));
    EXPECT_EQ(text["Kategorie"], (Verteilung{{1, 101}}));
    EXPECT_EQ(text["Hinweis"], (Verteilung{{1, 1}}));
    // A copy, because reading a missing key with [] inserts it with 0.
    Verteilung anleitungText = text["Anleitung"];
    EXPECT_EQ(anleitungText[1], 92);
    EXPECT_EQ(anleitungText[2] + anleitungText[3], 4);
    // After the reads above, keys 1, 2 and 3 exist in any case, so the right side is 3. A tip with
    // four text rows would add a key and make the size 4. The bullet check below works the same
    // way with keys 2 and 3.
    EXPECT_EQ(anleitungText.size(), anleitungText.count(1) + anleitungText.count(2) + anleitungText.count(3));
    Verteilung anleitungPunkte = punkte["Anleitung"];
    EXPECT_EQ(anleitungPunkte[2] + anleitungPunkte[3], 4);
    EXPECT_EQ(anleitungPunkte.size(), anleitungPunkte.count(2) + anleitungPunkte.count(3));
    EXPECT_EQ(text["Anwendungsdauer"], (Verteilung{{1, 55}}));
    EXPECT_EQ(punkte["Anwendungsdauer"], (Verteilung{{4, 1}}));
    EXPECT_EQ(text["Wiederholung"], (Verteilung{{1, 97}}));
    EXPECT_EQ(punkte["Wiederholung"], (Verteilung{{2, 2}}));
    EXPECT_EQ(text["Wissenswert"], (Verteilung{{1, 34}}));
    int wissen = 0;
    // Only the range of the row counts is fixed here, not their spread. The 27 bulleted tips and
    // the 34 with one text row make up the 61 Wissenswert sections.
    for (const auto& [n, tips] : punkte["Wissenswert"]) {
        EXPECT_TRUE(n >= 2 && n <= 5) << n;
        wissen += tips;
    }
    EXPECT_EQ(wissen, 27);
    EXPECT_EQ(text["Wirkungsweise"], (Verteilung{{1, 54}}));
    int wirkung = 0;
    for (const auto& [n, tips] : punkte["Wirkungsweise"]) {
        EXPECT_TRUE(n >= 2 && n <= 3) << n;
        wirkung += tips;
    }
    // Together with the 54 text sections this gives the 73 Wirkungsweise sections.
    EXPECT_EQ(wirkung, 19);
}

TEST(CatalogueTips, ComplaintRowsMatchTheComplaintHeads) {
    Verteilung tippsNachBeschwerden;
    int leerzeilen = 0;
    for (const Tipp& tp : tipps()) {
        const Abschnitt* h = tp.abschnitt("Hilft");
        ASSERT_NE(h, nullptr) << tp.id;
        SCOPED_TRACE(zeileText(*h->kopf));
        // A copy, so that the spacer row can be dropped without touching the tip itself.
        std::vector<const Eintrag*> z = h->zeilen;
        if (!z.empty() && form(*z.back()).empty()) {
            ++leerzeilen;
            EXPECT_EQ(z.back()->wert("Inhalt"), " ");
            // Must happen before the comparison with the heads, or this tip would show two rows
            // for one complaint.
            z.pop_back();
            EXPECT_EQ(z.size(), 1u) << "the empty row follows a single complaint";
            // h points into tp.abschnitte, so the pointer difference is the section's index and i
            // + 1 the section after it.
            const std::size_t i = static_cast<std::size_t>(h - tp.abschnitte.data());
            ASSERT_LT(i + 1, tp.abschnitte.size());
            EXPECT_EQ(tp.abschnitte[i + 1].schluessel, "Zutaten");
        }
        // The number of heads also decides the kind: a lone complaint is plain text, several are
        // bullets.
        const std::size_t n = beschwerdenVon(tp.id).size();
        EXPECT_EQ(z.size(), n) << "complaint rows and complaint heads differ";
        ++tippsNachBeschwerden[static_cast<int>(z.size())];
        for (const Eintrag* e : z) {
            if (n == 1)
                EXPECT_TRUE(istText(e)) << zeileText(*e);
            else
                EXPECT_TRUE(istPunkt(e)) << zeileText(*e);
            EXPECT_EQ(std::string(e->wert("Inhalt")).find("@@"), std::string::npos) << zeileText(*e);
        }
    }
    EXPECT_EQ(leerzeilen, 1);
    // The counts add up to 101, so a tip without any complaint would appear as an extra key 0.
    EXPECT_EQ(tippsNachBeschwerden, (Verteilung{{1, 39}, {2, 36}, {3, 15}, {4, 5}, {5, 6}}));
}

TEST(CatalogueTips, WarningHeadingsAreRed) {
    int genau = 0, mitFarbe = 0;
    for (const Tipp& tp : tipps()) {
        const Abschnitt* v = tp.abschnitt("Vorsicht");
        if (!v) continue;
        SCOPED_TRACE(zeileText(*v->kopf));
        // The two spellings differ by a trailing blank, and the colour goes with it: the exact
        // "Vorsicht:" must have no InhaltFarbe, the one with the blank must have r. Trimming the
        // text or adding the colour breaks the pairing.
        const std::string_view text = v->kopf->wert("Inhalt");
        if (text == "Vorsicht:") {
            ++genau;
            EXPECT_FALSE(v->kopf->finde("InhaltFarbe"));
        } else {
            EXPECT_EQ(text, "Vorsicht: ");
            EXPECT_TRUE(hat(*v->kopf, "InhaltFarbe", "r"));
            ++mitFarbe;
        }
        for (const Eintrag* e : v->zeilen) EXPECT_FALSE(e->finde("InhaltFarbe")) << zeileText(*e);
    }
    EXPECT_EQ(genau, 1);
    EXPECT_EQ(mitFarbe, 2);
    // No other row carries a colour.
    for (const Tipp& tp : tipps())
        for (const Eintrag* e : tp.alle)
            if (e->finde("InhaltFarbe")) { EXPECT_EQ(abschnittVon(e->wert("Inhalt")), "Vorsicht") << zeileText(*e); }
}

TEST(CatalogueTips, HeadingTexts) {
    int koepfe = 0, leerEnde = 0, anleitungLeer = 0, ohneDoppelpunkt = 0;
    for (const Tipp& tp : tipps())
        for (const Abschnitt& a : tp.abschnitte) {
            ++koepfe;
            const std::string_view t = a.kopf->wert("Inhalt");
            if (endetLeer(t)) {
                ++leerEnde;
                // Adds the comparison as 0 or 1, so anleitungLeer is the part of leerEnde that
                // falls on Anleitung: 78 of 112.
                anleitungLeer += a.schluessel == "Anleitung";
            }
            if (ohneEnde(t) == "Wirkungsweise") ++ohneDoppelpunkt;
        }
    EXPECT_EQ(koepfe, 694);
    EXPECT_EQ(leerEnde, 112);
    EXPECT_EQ(anleitungLeer, 78);
    EXPECT_EQ(ohneDoppelpunkt, 1);
}

TEST(CatalogueTips, OneIngredientHasNoFunction) {
    int ohne = 0;
    for (const Tipp& tp : tipps())
        for (const Eintrag* e : tp.alle)
            if (hat(*e, "Typ_CB", "x") && !e->finde("Typ_Funktion")) ++ohne;
    EXPECT_EQ(ohne, 1);
}

TEST(CatalogueTips, PicturesAndTitles) {
    // Picture name to number of tips that show it.
    std::map<std::string, int> nutzung;
    int ohneBild = 0;
    for (const Tipp& tp : tipps()) {
        SCOPED_TRACE(tp.id);
        ASSERT_NE(tp.titel, nullptr);
        EXPECT_EQ(tp.titel->wert("Zeile"), "020");
        EXPECT_FALSE(ohneEnde(tp.titel->wert("Inhalt")).empty());
        // A missing picture does not move the title up: it keeps number 020 and the tip simply
        // starts there.
        if (!tp.bild) {
            ++ohneBild;
            EXPECT_EQ(tp.alle.front(), tp.titel) << "a tip without a picture begins with its title";
            continue;
        }
        EXPECT_EQ(tp.bild->wert("Zeile"), "010");
        EXPECT_EQ(tp.alle.front(), tp.bild);
        ++nutzung[std::string(tp.bild->wert("Inhalt"))];
    }
    EXPECT_EQ(ohneBild, 3);
    // Every photograph of the picture table but the start page's serves a tip.
    std::set<std::string> fotos;
    // rfind with position 0 is a prefix test, so it drops the names that begin with APP_. The
    // other two exceptions are compared whole and must be spelled exactly as in the picture table.
    for (std::string_view n : MetadatenHandler::bildNamen())
        if (n.rfind("APP_", 0) != 0 && n != "Afflilitate_Bild" && n != "Gesichtsmaske") fotos.insert(std::string(n));
    std::set<std::string> genutzt;
    Verteilung verteilung;
    for (const auto& [name, n] : nutzung) {
        genutzt.insert(name);
        ++verteilung[n];
    }
    // Works in both directions: a tip naming an unlisted picture fails, and so does a listed
    // photograph that no tip uses.
    EXPECT_EQ(genutzt, fotos);
    EXPECT_EQ(genutzt.size(), 67u);
    // 48 pictures serve one tip, 11 serve two, and so on: 48 + 22 + 15 + 8 + 5 = 98 uses, the 101
    // tips less the three without a picture.
    EXPECT_EQ(verteilung, (Verteilung{{1, 48}, {2, 11}, {3, 5}, {4, 2}, {5, 1}}));
}

TEST(CatalogueTips, NumberingHabit) {
    std::map<std::string, int> hilft;
    int folgtFrei = 0, folgtDirekt = 0, folgtLuecke = 0, hoechste = 0;
    for (const Tipp& tp : tipps()) {
        SCOPED_TRACE(tp.id);
        ASSERT_FALSE(tp.abschnitte.empty());
        EXPECT_EQ(tp.abschnitte[0].kopf->wert("Zeile"), "030");
        ASSERT_EQ(tp.abschnitte[0].zeilen.size(), 1u);
        EXPECT_EQ(tp.abschnitte[0].zeilen[0]->wert("Zeile"), "040");
        // After a warning at 030 and 040, Kategorie follows at 060 and 070, which puts Hilft at
        // 090. That is the {"090", 3} expected below.
        if (tp.abschnitte[0].schluessel == "Vorsicht") {
            ASSERT_GE(tp.abschnitte.size(), 2u);
            EXPECT_EQ(tp.abschnitte[1].kopf->wert("Zeile"), "060");
            EXPECT_EQ(tp.abschnitte[1].zeilen[0]->wert("Zeile"), "070");
        }
        ++hilft[std::string(tp.abschnitt("Hilft")->kopf->wert("Zeile"))];
        // Starts with the tip's first row, 010 or 020, so the loop measures gaps from the second
        // row on.
        int vorige = nummer(tp.alle.front());
        for (std::size_t i = 1; i < tp.alle.size(); ++i) {
            const Eintrag* e = tp.alle[i];
            const int n = nummer(e);
            const bool kopf = hat(*e, "Typ_Label", "2");
            // The first section heading stands at 030, directly after the title at 020, so it is
            // held to the step of 10 and left out of the three gap counters.
            if (!kopf || n == 30) {
                EXPECT_EQ(n - vorige, 10) << "rows within a section step by 10: " << zeileText(*e);
            } else {
                const int d = n - vorige;
                // A gap of 20 leaves one number unused before the heading, as in 040 to 060; a gap
                // of 10 leaves none. A number that falls or repeats gives a gap of 0 or less and
                // fails.
                if (d == 20) ++folgtFrei;
                else if (d == 10) ++folgtDirekt;
                else if (d >= 30 && d <= 80) ++folgtLuecke;
                else ADD_FAILURE() << "heading after a gap of " << d << ": " << zeileText(*e);
            }
            vorige = n;
        }
        hoechste = std::max(hoechste, vorige);
        EXPECT_LE(vorige, 410);
    }
    EXPECT_EQ(hilft, (std::map<std::string, int>{{"060", 94}, {"050", 4}, {"090", 3}}));
    // The three gap counters add up to 593: 694 headings less the 101 at 030.
    EXPECT_EQ(folgtFrei, 514);
    EXPECT_EQ(folgtDirekt, 48);
    EXPECT_EQ(folgtLuecke, 31);
    // With the bound of 410 above, this says that the limit is also reached.
    EXPECT_EQ(hoechste, 410);
}

}  // namespace
}  // namespace fm::test

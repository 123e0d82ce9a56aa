// The rows of the eight general screens in the German row table: which rows
// each screen holds, their kinds, functions, link targets and fixed captions,
// and the few texts that the app or the user relies on.

#include <gtest/gtest.h>

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/Catalogue.h"

namespace {

using fm::catalogue::Eintrag;
using Felder = std::vector<std::pair<std::string_view, std::string_view>>;

// Compares the general screens of the German row table with a hand-written list of expected rows.
// screens() holds that list in table order, built from shared field lists and small builders;
// zeilenVon() fetches the real rows of a screen, and the tests set the two side by side. Further
// tests look at the texts themselves: line breaks, the imprint's address block, texts that two
// screens share, and the order of the picture credits. The list drives the loops, so a new row or
// screen has to be entered there and in the expected total. This link is used twice, as the
// feedback button's target and in the address comparison.
constexpr std::string_view kMailLink =
    "mailto:kontakt@ravelto-apps.example?subject=Feedback 'Fennimar' &body=Schreiben Sie uns! ";

// The common forms: the fields a row sets besides ViewID, Zeile and Inhalt.
const Felder kText{{"Typ_Text", "x"}};
// The value of Typ_Label tells titles (1) from section headings (2); the imprint's first row has x
// instead and is therefore written out in the list.
const Felder kTitel{{"Typ_Label", "1"}};
const Felder kKopf{{"Typ_Label", "2"}};
const Felder kBild{{"Typ_Bild", "x"}};
const Felder kPunkt{{"Typ_Text", "x"}, {"Typ_CB", "b"}};

// Takes f by value, so the shared constants stay unchanged: mit(kText, {{"Typ_Freilassen", "1"}})
// gives a new list of two fields. The order of appending does not matter, because both sides are
// sorted before they are compared.
Felder mit(Felder f, Felder mehr) {
    f.insert(f.end(), mehr.begin(), mehr.end());
    return f;
}
// The list stores a view of code, not a copy, so the argument has to outlive it. The string
// literals passed below do.
Felder appButton(std::string_view code) {
    return {{"Zusatz_Inhalt", code}, {"Typ_Button", "x"}, {"Typ_App_Link", "x"}};
}

// One expected row; `inhalt` nullptr means free content (only not empty).
struct Soll {
    // An owning string, unlike the views elsewhere, because bildverzeichnis() composes its numbers
    // at run time and a view of them would dangle.
    std::string zeile;
    // A null pointer and not an empty string marks free content, so the two cannot be confused.
    const char* inhalt;
    // All fields besides ViewID, Zeile and Inhalt. The comparison is exact, so a field missing
    // here fails just like a wrong value.
    Felder felder;
};

// One screen with its rows in table order. The position in the surrounding list counts too, as the
// first test expects the screens one after the other.
struct Screen {
    std::string_view view;
    std::vector<Soll> zeilen;
};

// Generates the rows of the picture credits, since they differ only in number: 66 rows from 010 to
// 660, each plain text with free content.
std::vector<Soll> bildverzeichnis() {
    std::vector<Soll> z;
    for (int i = 1; i <= 66; ++i) {
        std::string n = std::to_string(i * 10);
        // Pads to three digits: 10 becomes "010", while 100 gets no zero. The number must stay
        // below 1000, because 3 - n.size() is unsigned and would wrap to a huge count with four
        // digits.
        z.push_back({std::string(3 - n.size(), '0') + n, nullptr, kText});
    }
    return z;
}

// The general screens in table order, every row they hold.
const std::vector<Screen>& screens() {
    // Built once, at the first call, when the field lists above are already initialised; the
    // reference returned stays valid until the program ends. Gaps in the row numbers, such as 030
    // to 050, are part of what is expected.
    static const std::vector<Screen> s = {
        {"Impressum",
         {{"010", "Impressum", {{"Typ_Label", "x"}}},
          {"020", nullptr, kText},
          {"030", "APP_LogoRavelto", kBild},
          {"040", nullptr, kText},
          {"050", "Jetzt bewerten!", kKopf},
          {"060", nullptr, kText},
          {"070", "Jetzt bewerten!", {{"Typ_Button", "x"}, {"Typ_Funktion", "appBewerten"}}},
          {"080", "Mehr Apps von Ravelto", kKopf},
          {"090", nullptr, kText},
          {"100", "Zum App Store!", appButton("RVX")},
          {"110", "Feedback", kKopf},
          {"120", nullptr, kText},
          {"130", "Feedback senden", {{"Zusatz_Inhalt", kMailLink}, {"Typ_Button", "x"}, {"Typ_Ext_Link", "x"}}},
          {"140", "Spracheinstellungen", kKopf},
          {"150", "AppSprachen",
           {{"Typ_Auswahl", "x"}, {"Typ_Funktion", "AppSpracheSpeichern"}, {"InhaltFarbe", "AppSprachen"},
            {"Auswahl_Daten", "AppSprachen"}}},
          {"160", "Bildverzeichnis", kKopf},
          {"170", "Bildverzeichnis", {{"Zusatz_Inhalt", "Bildverzeichnis"}, {"Typ_Button", "x"}, {"Typ_Int_Link", "x"}}},
          {"180", "Datenschutzerklärung", kKopf},
          {"190", nullptr, kText},
          {"200", "hier.", {{"Zusatz_Inhalt", "Datenschutzerklaerung"}, {"Typ_Text", "x"}, {"Typ_Int_Link", "x"}}},
          {"210", nullptr, kText}}},
        {"Datenschutzerklaerung",
         {{"020", "Datenschutzerklärung", kTitel}, {"030", nullptr, kText},
          {"050", nullptr, kKopf}, {"060", nullptr, kText},
          {"080", nullptr, kKopf}, {"090", nullptr, kText},
          {"110", nullptr, kKopf}, {"120", nullptr, kText},
          {"130", nullptr, kKopf}, {"140", nullptr, kText}, {"150", nullptr, kText},
          {"170", nullptr, kKopf}, {"180", nullptr, kText},
          {"200", nullptr, kKopf}, {"210", nullptr, kText}, {"220", nullptr, kText},
          {"240", nullptr, kKopf}, {"250", nullptr, kText},
          {"270", nullptr, kKopf}, {"280", nullptr, kText}}},
        {"Bildverzeichnis", bildverzeichnis()},
        {"BewertungsView",
         {{"010", "APP_Bewertung", kBild},
          {"020", "App Bewerten", kTitel},
          {"040", nullptr, kText},
          {"060", nullptr, mit(kText, {{"Typ_Freilassen", "1"}})},
          {"070", "Jetzt bewerten!",
           {{"Typ_Button", "x"}, {"Typ_Funktion", "appBewerten"}, {"Typ_Freilassen", "2"}}}}},
        {"Disclaimer",
         {{"010", "Hinweis", kTitel},
          {"020", nullptr, kText},
          {"030", nullptr, kText},
          {"050", "Alles klar!", {{"Typ_Button", "x"}, {"Typ_Funktion", "disclaimerAngenommen"}}}}},
        {"BewertungsDank",
         {{"010", "Vielen Dank", kTitel},
          {"020", nullptr, kText},
          {"030", "Fußgel", kPunkt},
          {"040", "Haarcreme", kPunkt},
          {"050", "Honig-Ölwickel", kPunkt},
          {"060", "Löffelkühlung", kPunkt},
          {"070", "Reisbad", kPunkt},
          {"090", "Weiter geht's",
           {{"Typ_Button", "x"}, {"Typ_Funktion", "popToFirstView"}, {"Typ_Freilassen", "1"}}}}},
        {"weitereRaveltoApps",
         {{"040", "APP_QUN", kBild}, {"050", nullptr, kTitel}, {"060", nullptr, kText},
          {"070", nullptr, appButton("QUN")},
          {"080", "APP_QUDE", mit(kBild, {{"Typ_Freilassen", "3"}})},
          {"090", nullptr, mit(kTitel, {{"Typ_Freilassen", "0"}})}, {"100", nullptr, kText},
          {"110", nullptr, appButton("QUDE")},
          {"130", "APP_QUFI", mit(kBild, {{"Typ_Freilassen", "3"}})},
          {"140", nullptr, mit(kTitel, {{"Typ_Freilassen", "0"}})}, {"150", nullptr, kText},
          {"160", nullptr, appButton("QUFI")},
          {"180", "APP_QUR", mit(kBild, {{"Typ_Freilassen", "3"}})},
          {"190", nullptr, mit(kTitel, {{"Typ_Freilassen", "0"}})}, {"200", nullptr, kText},
          {"220", nullptr, appButton("QUR")},
          {"230", "APP_ZOTA", mit(kBild, {{"Typ_Freilassen", "3"}})},
          {"240", nullptr, mit(kTitel, {{"Typ_Freilassen", "0"}})}, {"250", nullptr, kText},
          {"270", nullptr, appButton("ZOTA")}}},
        {"Startseite",
         {{"010", "Gesichtsmaske", kBild},
          {"020", "Vorwort", kTitel},
          {"030", nullptr, kText}, {"040", nullptr, kText}, {"050", nullptr, kText}, {"060", nullptr, kText},
          {"070", "So funktioniert\u2018s", kTitel},
          {"080", nullptr, kText}, {"090", nullptr, kText},
          {"130", nullptr, mit(kText, {{"Typ_Freilassen", "1"}})},
          {"140", nullptr, kText},
          {"150", nullptr, mit(kText, {{"Typ_Freilassen", "3"}})},
          {"160", nullptr,
           {{"Zusatz_Inhalt", "QUDE"}, {"Typ_Text", "x"}, {"Typ_App_Link", "x"}, {"Typ_Einruecken", "1"}}},
          {"170", nullptr,
           {{"Zusatz_Inhalt", "QUFI"}, {"Typ_Text", "x"}, {"Typ_App_Link", "x"}, {"Typ_Einruecken", "1"}}}}},
    };
    return s;
}

// Collects a screen's rows from the whole table, even if they are scattered; whether they stand
// together is for the first test to decide. The pointers lead into the table itself, so this
// relies on zeilen("de") handing out the same lasting rows at each call. An unknown screen gives
// an empty vector.
std::vector<const Eintrag*> zeilenVon(std::string_view view) {
    std::vector<const Eintrag*> out;
    for (const Eintrag& e : fm::catalogue::zeilen("de"))
        if (e.wert("ViewID") == view) out.push_back(&e);
    return out;
}

std::string_view inhalt(std::string_view view, std::string_view zeile) {
    // The first row with that number wins. If there is none, the test is marked as failed but runs
    // on with an empty text, so a comparison of two missing rows cannot pass unnoticed.
    for (const Eintrag* e : zeilenVon(view))
        if (e->wert("Zeile") == zeile) return e->wert("Inhalt");
    ADD_FAILURE() << view << " " << zeile << ": no such row";
    return {};
}

// Rank of a field in the record's field order: ids and text first, then the
// link target, the kind fields, the colour and the store key.
int rang(std::string_view name) {
    if (name == "ViewID") return 0;
    if (name == "Zeile") return 1;
    if (name == "Inhalt") return 2;
    if (name == "Zusatz_Inhalt") return 3;
    // All kind fields share one rank, so their order among themselves is free.
    if (name.starts_with("Typ_")) return 4;
    if (name == "InhaltFarbe") return 5;
    if (name == "Auswahl_Daten") return 6;
    // An unknown field ranks last. It also exceeds 2, so it enters the field comparison and fails
    // there as unexpected.
    return 99;
}

// Splits at line feeds and keeps empty pieces: "a", a blank line and "b" give three entries with
// "" in the middle. A text without a line feed gives one entry, and one that ends in a line feed
// gives a final empty entry.
std::vector<std::string> zeilenTexte(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t nl = text.find('\n', start);
        // Without a further line feed the length is npos, and substr then takes the rest. start
        // may equal the text's length after a final line feed, which substr accepts and answers
        // with an empty piece.
        out.emplace_back(text.substr(start, nl == std::string_view::npos ? nl : nl - start));
        if (nl == std::string_view::npos) return out;
        start = nl + 1;
    }
}

TEST(GeneralScreens, LeadTheTableInOrderWithTheirRowCounts) {
    const auto tabelle = fm::catalogue::zeilen("de");
    // Runs on across the screens and is not reset: Impressum takes positions 0 to 20,
    // Datenschutzerklaerung 21 to 40, and so on. Any foreign row in between shifts all later ones
    // and fails.
    std::size_t i = 0;
    std::size_t gesamt = 0;
    for (const Screen& s : screens()) {
        SCOPED_TRACE(std::string(s.view));
        const auto zeilen = zeilenVon(s.view);
        // Equal counts also mean that zeilen is not empty, as each screen in the list has rows;
        // front() and back() need that.
        ASSERT_EQ(zeilen.size(), s.zeilen.size());
        EXPECT_EQ(zeilen.front()->wert("Zeile"), s.zeilen.front().zeile);
        EXPECT_EQ(zeilen.back()->wert("Zeile"), s.zeilen.back().zeile);
        // The screen's rows stand together, right after the screen before it.
        for (const Eintrag* e : zeilen) {
            // Guards the index into the table in the next check.
            ASSERT_LT(i, tabelle.size());
            // Compares addresses, not contents, so that two rows with equal fields cannot stand in
            // for each other.
            EXPECT_EQ(&tabelle[i], e) << "row " << e->wert("Zeile") << " is not at table position " << i;
            ++i;
        }
        gesamt += zeilen.size();
    }
    // The sum of the eight screens: 21 + 20 + 66 + 5 + 4 + 8 + 20 + 14 = 158.
    EXPECT_EQ(gesamt, 158u);
}

TEST(GeneralScreens, EachRowHasItsNumberKindAndFixedContent) {
    for (const Screen& s : screens()) {
        const auto zeilen = zeilenVon(s.view);
        // Rows and expectations are paired by index below, so a difference in length has to stop
        // the test first.
        ASSERT_EQ(zeilen.size(), s.zeilen.size()) << s.view;
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            const Eintrag& e = *zeilen[i];
            const Soll& soll = s.zeilen[i];
            SCOPED_TRACE(std::string(s.view) + " " + soll.zeile);
            EXPECT_EQ(e.wert("Zeile"), soll.zeile);
            if (soll.inhalt)
                EXPECT_EQ(e.wert("Inhalt"), soll.inhalt);
            else
                EXPECT_FALSE(e.wert("Inhalt").empty());

            // Ranks 0 to 2 are ViewID, Zeile and Inhalt, which have their own checks. What is left
            // is sorted along with the expected fields, so this step looks at names and values and
            // leaves the order to the check at the end.
            Felder ist;
            for (const auto& f : e)
                if (rang(f.name) > 2) ist.emplace_back(f.name, f.wert);
            Felder erwartet = soll.felder;
            std::sort(ist.begin(), ist.end());
            std::sort(erwartet.begin(), erwartet.end());
            EXPECT_EQ(ist, erwartet);

            // The first three fields are read by position next, so a shorter record must stop
            // here.
            ASSERT_GE(e.size(), 3u);
            EXPECT_EQ(e[0].name, "ViewID");
            EXPECT_EQ(e[1].name, "Zeile");
            EXPECT_EQ(e[2].name, "Inhalt");
            // Compares ranks only, and equal ranks count as sorted. A link target after a kind
            // field fails, since rank 3 may not follow rank 4.
            EXPECT_TRUE(std::is_sorted(e.begin(), e.end(),
                                       [](const auto& a, const auto& b) { return rang(a.name) < rang(b.name); }))
                << "fields out of order";
        }
    }
}

TEST(GeneralScreens, OnlyTheImprintAddressBlockHasLineBreaks) {
    for (const Screen& s : screens())
        for (const Eintrag* e : zeilenVon(s.view)) {
            // Comparing with this flag tests both directions: the address block must contain a
            // line feed, and the other rows of these screens must not.
            const bool block = s.view == "Impressum" && e->wert("Zeile") == "040";
            EXPECT_EQ(e->wert("Inhalt").find('\n') != std::string_view::npos, block)
                << s.view << " " << e->wert("Zeile");
        }
}

TEST(GeneralScreens, ImprintAddressBlockHasItsLines) {
    const auto zeilen = zeilenTexte(inhalt("Impressum", "040"));
    // Ends the test before the fixed indices below could run past the end.
    ASSERT_EQ(zeilen.size(), 9u);
    EXPECT_FALSE(zeilen[0].empty()) << "legal name";
    EXPECT_EQ(zeilen[1], "");
    EXPECT_FALSE(zeilen[2].empty()) << "street";
    EXPECT_FALSE(zeilen[3].empty()) << "postal code and city";
    EXPECT_FALSE(zeilen[4].empty()) << "country";
    // The last check cuts this prefix off with substr(8) and "mailto:" off the link with
    // substr(7), then compares what remains. Adding "?subject=" there makes sure that the whole
    // address matches and not just its beginning.
    EXPECT_TRUE(zeilen[5].starts_with("E-Mail: ")) << zeilen[5];
    EXPECT_TRUE(zeilen[6].starts_with("Vertretungsberechtigter: ")) << zeilen[6];
    // This separator is a single blank, while the one at index 1 is truly empty; the two are not
    // interchangeable.
    EXPECT_EQ(zeilen[7], " ");
    EXPECT_FALSE(zeilen[8].empty()) << "liability paragraph";
    // The feedback mail goes to the address the imprint names.
    EXPECT_TRUE(kMailLink.substr(7).starts_with(zeilen[5].substr(8) + "?subject=")) << zeilen[5];
}

TEST(GeneralScreens, SharedTextsMatch) {
    struct Paar {
        std::string_view viewA, zeileA, viewB, zeileB;
    };
    // Each pair is one text kept in two rows. The contents must be identical, so an edit to one
    // side has to be repeated on the other.
    const Paar paare[] = {
        {"Impressum", "060", "BewertungsView", "040"},  // the invitation to rate
        {"Startseite", "140", "BewertungsView", "060"},  // the author's signature
    };
    for (const Paar& p : paare)
        EXPECT_EQ(inhalt(p.viewA, p.zeileA), inhalt(p.viewB, p.zeileB))
            << p.viewA << " " << p.zeileA << " vs " << p.viewB << " " << p.zeileB;
}

TEST(GeneralScreens, PictureCreditsAreAlphabeticalByDisplayName) {
    UErrorCode status = U_ZERO_ERROR;
    // The caller owns the collator that ICU creates, hence the unique_ptr. German collation is
    // needed because a comparison by bytes would put a name with Ö behind those with Z, whereas
    // here it sorts next to O.
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getGermany(), status));
    ASSERT_TRUE(U_SUCCESS(status));

    const auto zeilen = zeilenVon("Bildverzeichnis");
    ASSERT_EQ(zeilen.size(), 66u);
    std::string vorher;
    for (const Eintrag* e : zeilen) {
        const std::string_view text = e->wert("Inhalt");
        SCOPED_TRACE("Bildverzeichnis " + std::string(e->wert("Zeile")));
        // The display name is the part before the first ": ", and only this part takes part in the
        // ordering.
        const std::size_t doppelpunkt = text.find(": ");
        ASSERT_NE(doppelpunkt, std::string_view::npos) << text;
        const std::string name(text.substr(0, doppelpunkt));
        EXPECT_FALSE(name.empty());
        EXPECT_NE(text.find("Noto Color Emoji"), std::string_view::npos) << text;
        EXPECT_NE(text.find("SIL Open Font License 1.1"), std::string_view::npos) << text;
        // The first row has no predecessor, and vorher is still empty then.
        if (!vorher.empty()) {
            // ICU calls do nothing when they are handed a status that already shows an error, so
            // it is cleared before each comparison. UCOL_LESS is strict: two credits with the same
            // name fail as well.
            status = U_ZERO_ERROR;
            EXPECT_EQ(collator->compareUTF8(vorher, name, status), UCOL_LESS) << "\"" << vorher << "\" before \"" << name << "\"";
        }
        vorher = name;
    }
}

}  // namespace

// The row tables as a whole: form, numbering, views, counts of fields and
// row forms, cross-references; and the rows of the general screens.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "CatalogueCheck.h"
#include "Content/MetadatenHandler.h"

namespace fm::test {
namespace {

// The last entry of the table is a closing record and no real row. Loops that check row rules
// therefore run while i + 1 < size, which leaves 2104 of the 2105 entries.
Tabelle de() { return catalogue::zeilen("de"); }

// Sorts the parts before joining them, so expected forms can be written in any order: Typ_Text=x
// and Typ_CB=b become "Typ_CB=b,Typ_Text=x". The result has to match what form() gives for a row,
// and an empty list gives an empty string. The argument is taken by value because it is sorted in
// place.
std::string formAus(std::vector<std::string> teile) {
    std::sort(teile.begin(), teile.end());
    std::string s;
    for (const std::string& t : teile) s += (s.empty() ? "" : ",") + t;
    return s;
}

bool istSchluss(const Eintrag& e) { return e.wert("ViewID") == "DUMMY Ohne Komma am ENDE"; }

// The full set of field names a row may carry. A row with a new kind of field fails until its name
// is added here.
const std::set<std::string, std::less<>>& bekannteFelder() {
    static const std::set<std::string, std::less<>> f{
        "ViewID",       "Zeile",        "Inhalt",       "Zusatz_Inhalt", "InhaltFarbe",    "Auswahl_Daten",
        "Typ_Label",    "Typ_Text",     "Typ_CB",       "Typ_Bild",      "Typ_Button",     "Typ_Ext_Link",
        "Typ_Int_Link", "Typ_App_Link", "Typ_Funktion", "Typ_Eingabe",   "Typ_Auswahl",    "Typ_Datum",
        "Typ_Einruecken", "Typ_Freilassen"};
    return f;
}

TEST(CatalogueRows, TablesHaveTheirSizeAndClosingRecord) {
    const Tabelle t = de();
    ASSERT_EQ(t.size(), 2105u);
    // Compared as a list of pairs, so names, values and their order all count. The number 17 would
    // break the rules for real rows, one more reason why the loops leave this record out.
    const std::vector<std::pair<std::string, std::string>> schluss{
        {"ViewID", "DUMMY Ohne Komma am ENDE"}, {"Zeile", "17"}, {"Inhalt", ""}, {"Zusatz_Inhalt", ""},
        {"Typ_Text", ""}, {"Typ_Label", ""}, {"Typ_CB", ""}, {"Typ_Bild", ""}, {"Typ_Ext_Link", ""},
        {"Typ_Int_Link", ""}, {"Typ_App_Link", ""}, {"Typ_Einruecken", ""}, {"Typ_Button", ""}, {"Typ_Eingabe", ""}};
    for (std::string_view sprache : {"de", "en"}) {
        const Tabelle tab = catalogue::zeilen(sprache);
        ASSERT_FALSE(tab.empty()) << sprache;
        std::vector<std::pair<std::string, std::string>> ist;
        for (const catalogue::Feld f : tab[tab.size() - 1]) ist.emplace_back(f.name, f.wert);
        EXPECT_EQ(ist, schluss) << sprache;
    }
    // The English table consists of the closing record alone.
    EXPECT_EQ(catalogue::zeilen("en").size(), 1u);
    // The closing id may not turn up earlier, or a real row would pass for the end of the table.
    for (std::size_t i = 0; i + 1 < t.size(); ++i) EXPECT_FALSE(istSchluss(t[i])) << beschreibe(t[i], "zeilen.de", i);
}

TEST(CatalogueRows, EveryRowNamesViewNumberAndTextFirst) {
    const Tabelle t = de();
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        const std::vector<std::string> n = feldNamen(t[i]);
        SCOPED_TRACE(beschreibe(t[i], "zeilen.de", i));
        // The fixed positions read below exist only with at least three fields, so a shorter row
        // ends the test here.
        ASSERT_GE(n.size(), 3u);
        EXPECT_EQ(n[0], "ViewID");
        EXPECT_EQ(n[1], "Zeile");
        EXPECT_EQ(n[2], "Inhalt");
        const auto zusatz = std::find(n.begin(), n.end(), "Zusatz_Inhalt");
        // Zusatz_Inhalt may be missing, but where it is present it comes fourth, straight after
        // Inhalt.
        if (zusatz != n.end()) { EXPECT_EQ(zusatz - n.begin(), 3); }
        EXPECT_FALSE(t[i].wert("Inhalt").empty());
        for (const std::string& f : n) EXPECT_TRUE(bekannteFelder().count(f)) << "unknown field " << f;
        // A set drops repeats, so a smaller size than the list means that a name occurs twice.
        EXPECT_EQ(std::set<std::string>(n.begin(), n.end()).size(), n.size()) << "a field twice";
    }
}

TEST(CatalogueRows, NumbersAreUniqueAscendingMultiplesOfTen) {
    const Tabelle t = de();
    std::string view;
    int vorige = -1;
    // Views whose run of rows has ended. With rows in the order A, A, B, A, the step to B puts A
    // in here, and the fourth row then fails because A has come back.
    std::set<std::string> fertig;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        const Eintrag& e = t[i];
        SCOPED_TRACE(beschreibe(e, "zeilen.de", i));
        const std::string z(e.wert("Zeile"));
        // Three digits are required before stoi, which would throw on text without a number. The
        // fixed width also makes the text order of the numbers equal to their numeric order.
        ASSERT_EQ(z.size(), 3u);
        ASSERT_TRUE(std::all_of(z.begin(), z.end(), [](char c) { return c >= '0' && c <= '9'; }));
        const int n = std::stoi(z);
        EXPECT_EQ(n % 10, 0);
        EXPECT_GE(n, 10);
        // The highest number belongs to Bildverzeichnis, whose 66 rows are numbered in tens up to
        // 660. A longer view needs this limit raised.
        EXPECT_LE(n, 660);
        // These four numbers are used by the rows that the lookup adds to a tip, so a table row
        // with one of them would collide.
        EXPECT_TRUE(z != "000" && z != "900" && z != "910" && z != "990");
        if (e.wert("ViewID") != view) {
            // At the first row the previous view is still the empty string, which the second
            // condition allows for.
            EXPECT_TRUE(fertig.insert(view).second || view.empty()) << "view rows stand apart: " << view;
            view = std::string(e.wert("ViewID"));
            EXPECT_FALSE(fertig.count(view)) << "view rows stand apart: " << view;
            // Numbering starts again with each view, and -1 lets any first number pass.
            vorige = -1;
        }
        EXPECT_GT(n, vorige) << "not ascending in its view";
        vorige = n;
    }
}

TEST(CatalogueRows, ViewsStandInTableOrder) {
    struct View {
        std::string id;
        std::size_t zeilen;
        std::string erste, letzte;
    };
    // The eight general screens in the order they take at the start of the table, with row count,
    // first number and last number. Numbers may have gaps: Startseite has 14 rows but ends at 170.
    const std::vector<View> allgemein{{"Impressum", 21, "010", "210"},       {"Datenschutzerklaerung", 20, "020", "280"},
                                      {"Bildverzeichnis", 66, "010", "660"}, {"BewertungsView", 5, "010", "070"},
                                      {"Disclaimer", 4, "010", "050"},       {"BewertungsDank", 8, "010", "090"},
                                      {"weitereRaveltoApps", 20, "040", "270"}, {"Startseite", 14, "010", "170"}};
    const Tabelle t = de();
    std::vector<View> ist;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        // A new entry opens whenever the view id differs from that of the row before. A view split
        // into two runs would thus be listed twice and raise the total of 109.
        if (ist.empty() || ist.back().id != t[i].wert("ViewID")) ist.push_back({std::string(t[i].wert("ViewID")), 0, std::string(t[i].wert("Zeile")), ""});
        ++ist.back().zeilen;
        // Overwritten with every row, so the number of the last row of the run remains.
        ist.back().letzte = t[i].wert("Zeile");
    }
    // The 109 views are the 8 general screens and 101 tips. It must hold before the loop below
    // reads the first eight entries.
    ASSERT_EQ(ist.size(), 109u);
    for (std::size_t k = 0; k < allgemein.size(); ++k) {
        EXPECT_EQ(ist[k].id, allgemein[k].id);
        EXPECT_EQ(ist[k].zeilen, allgemein[k].zeilen) << ist[k].id;
        EXPECT_EQ(ist[k].erste, allgemein[k].erste) << ist[k].id;
        EXPECT_EQ(ist[k].letzte, allgemein[k].letzte) << ist[k].id;
    }
    std::size_t tippZeilen = 0;
    // Index 8 is the first view after the general screens. Their 158 rows and the 1946 counted
    // here make up the 2104 real rows.
    for (std::size_t k = 8; k < ist.size(); ++k) tippZeilen += ist[k].zeilen;
    EXPECT_EQ(tippZeilen, 1946u);
}

TEST(CatalogueRows, ViewsAndHeadsNameEachOther) {
    std::set<std::string> mitKopf, mitZeilen;
    for (const Eintrag& k : catalogue::koepfe("de")) mitKopf.insert(std::string(k.wert("ViewID")));
    const Tabelle t = de();
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        mitZeilen.insert(std::string(t[i].wert("ViewID")));
        EXPECT_TRUE(mitKopf.count(std::string(t[i].wert("ViewID")))) << "no head: " << beschreibe(t[i], "zeilen.de", i);
    }
    // The closing record must have no head, or it could be opened like a normal view.
    EXPECT_FALSE(mitKopf.count("DUMMY Ohne Komma am ENDE"));
    // Each head needs rows except Merkliste and Dummy. Any other head without rows would open an
    // empty screen.
    for (const std::string& v : mitKopf)
        if (v != "Merkliste" && v != "Dummy") { EXPECT_TRUE(mitZeilen.count(v)) << "head without rows: " << v; }
    EXPECT_FALSE(mitZeilen.count("Merkliste"));
}

TEST(CatalogueRows, LinksNameViewsWithHeadAndRows) {
    std::set<std::string> mitKopf, mitZeilen;
    for (const Eintrag& k : catalogue::koepfe("de")) mitKopf.insert(std::string(k.wert("ViewID")));
    const Tabelle t = de();
    // The closing id gets into this set as well. That cannot hide a bad link, because a target
    // also needs a head and the closing id has none.
    for (const Eintrag& e : t) mitZeilen.insert(std::string(e.wert("ViewID")));
    int links = 0;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (!hat(t[i], "Typ_Int_Link", "x")) continue;
        ++links;
        const std::string ziel(t[i].wert("Zusatz_Inhalt"));
        EXPECT_TRUE(mitKopf.count(ziel) && mitZeilen.count(ziel)) << beschreibe(t[i], "zeilen.de", i);
    }
    // The count keeps the loop from passing on a table without links. The two are the Impressum
    // rows 170 and 200, which lead to Bildverzeichnis and Datenschutzerklaerung.
    EXPECT_EQ(links, 2);
}

TEST(CatalogueRows, PictureRowsNameEntriesOfThePictureTable) {
    const Tabelle t = de();
    std::set<std::string> namen;
    int bilder = 0;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (!t[i].finde("Typ_Bild")) continue;
        ++bilder;
        // In a picture row, Inhalt holds the name of the picture and not text to display.
        namen.insert(std::string(t[i].wert("Inhalt")));
        EXPECT_TRUE(MetadatenHandler::gibBild(t[i].wert("Inhalt")).has_value()) << beschreibe(t[i], "zeilen.de", i);
    }
    EXPECT_EQ(bilder, 106);
    // The 106 picture rows share 75 names, so several pictures appear more than once. The picture
    // table has one name more than the rows use.
    EXPECT_EQ(namen.size(), 75u);
    EXPECT_EQ(MetadatenHandler::bildNamen().size(), 76u);
}

TEST(CatalogueRows, FieldValueCounts) {
    const Tabelle t = de();
    std::map<std::string, int> n;  // "field=value" -> rows
    int zusatz = 0;
    std::map<std::string, int> zusatzWerte;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        for (const catalogue::Feld f : t[i]) {
            // These three differ from row to row and identify it or carry its text, so counting
            // their values would say nothing about its kind.
            if (f.name == "ViewID" || f.name == "Zeile" || f.name == "Inhalt") continue;
            if (f.name == "Zusatz_Inhalt") {
                ++zusatz;
                const std::string w(f.wert);
                // Mail links are counted under one key, which leaves the address out of the
                // expected values.
                ++zusatzWerte[w.rfind("mailto:", 0) == 0 ? "mailto" : w];
                continue;
            }
            ++n[std::string(f.name) + "=" + std::string(f.wert)];
        }
    }
    // The whole map is compared, so a misspelt field or a new value fails just like a wrong count.
    // InhaltFarbe is not always a colour: the language selection row carries AppSprachen in it.
    const std::map<std::string, int> erwartet{
        {"Typ_Text=x", 1163}, {"Typ_Label=2", 708}, {"Typ_Label=1", 112}, {"Typ_Label=x", 1},
        {"Typ_CB=b", 306}, {"Typ_CB=x", 265}, {"Typ_Funktion=aufMerkliste", 264}, {"Typ_Funktion=appBewerten", 2},
        {"Typ_Funktion=AppSpracheSpeichern", 1}, {"Typ_Funktion=disclaimerAngenommen", 1},
        {"Typ_Funktion=popToFirstView", 1}, {"Typ_Bild=x", 106}, {"Typ_Button=x", 12}, {"Typ_App_Link=x", 8},
        {"Typ_Int_Link=x", 2}, {"Typ_Ext_Link=x", 1}, {"Typ_Auswahl=x", 1}, {"Auswahl_Daten=AppSprachen", 1},
        {"Typ_Einruecken=1", 2}, {"Typ_Freilassen=3", 5}, {"Typ_Freilassen=0", 4}, {"Typ_Freilassen=1", 3},
        {"Typ_Freilassen=2", 1}, {"InhaltFarbe=r", 2}, {"InhaltFarbe=AppSprachen", 1}};
    EXPECT_EQ(n, erwartet);
    // The 11 targets match the link fields above: 8 app links, 2 internal links and 1 external
    // link.
    EXPECT_EQ(zusatz, 11);
    const std::map<std::string, int> ziele{{"QUN", 1}, {"QUDE", 2}, {"QUFI", 2}, {"QUR", 1}, {"ZOTA", 1}, {"RVX", 1},
                                           {"Bildverzeichnis", 1}, {"Datenschutzerklaerung", 1}, {"mailto", 1}};
    EXPECT_EQ(zusatzWerte, ziele);
}

TEST(CatalogueRows, RowFormCounts) {
    // Lists each combination of kind fields with the number of rows that have it; together they
    // give 2104. The totals per field follow from it, for example 706 + 2 = 708 rows with
    // Typ_Label=2. Zusatz_Inhalt appears by name only, because its value differs between rows of
    // the same form.
    const std::vector<std::pair<std::vector<std::string>, int>> formen{
        {{"Typ_Label=2"}, 706},
        {{"Typ_Label=2", "InhaltFarbe=r"}, 2},
        {{"Typ_Text=x"}, 586},
        {{"Typ_Text=x", "Typ_CB=b"}, 306},
        {{"Typ_Text=x", "Typ_CB=x", "Typ_Funktion=aufMerkliste"}, 264},
        {{"Typ_Text=x", "Typ_CB=x"}, 1},
        {{"Typ_Label=1"}, 108},
        {{"Typ_Label=1", "Typ_Freilassen=0"}, 4},
        {{"Typ_Label=x"}, 1},
        {{"Typ_Bild=x"}, 102},
        {{"Typ_Bild=x", "Typ_Freilassen=3"}, 4},
        {{"Typ_Text=x", "Typ_Freilassen=1"}, 2},
        {{"Typ_Text=x", "Typ_Freilassen=3"}, 1},
        {{"Typ_Text=x", "Typ_App_Link=x", "Typ_Einruecken=1", "Zusatz_Inhalt"}, 2},
        {{"Typ_Text=x", "Typ_Int_Link=x", "Zusatz_Inhalt"}, 1},
        {{"Typ_Button=x", "Typ_App_Link=x", "Zusatz_Inhalt"}, 6},
        {{"Typ_Button=x", "Typ_Int_Link=x", "Zusatz_Inhalt"}, 1},
        {{"Typ_Button=x", "Typ_Ext_Link=x", "Zusatz_Inhalt"}, 1},
        {{"Typ_Button=x", "Typ_Funktion=appBewerten"}, 1},
        {{"Typ_Button=x", "Typ_Funktion=appBewerten", "Typ_Freilassen=2"}, 1},
        {{"Typ_Button=x", "Typ_Funktion=disclaimerAngenommen"}, 1},
        {{"Typ_Button=x", "Typ_Funktion=popToFirstView", "Typ_Freilassen=1"}, 1},
        {{"Typ_Auswahl=x", "Auswahl_Daten=AppSprachen", "Typ_Funktion=AppSpracheSpeichern", "InhaltFarbe=AppSprachen"}, 1},
        {{}, 1},
    };
    std::map<std::string, int> erwartet;
    for (const auto& [teile, n] : formen) erwartet[formAus(teile)] = n;
    std::map<std::string, int> ist;
    const Tabelle t = de();
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        const std::string f = form(t[i]);
        // Reports the offending row by itself, since the map comparison below shows only forms and
        // counts.
        if (!erwartet.count(f)) ADD_FAILURE() << "row of no known form: " << beschreibe(t[i], "zeilen.de", i);
        ++ist[f];
    }
    EXPECT_EQ(ist, erwartet);
    // The row without kind fields holds a single blank.
    for (std::size_t i = 0; i + 1 < t.size(); ++i)
        if (form(t[i]).empty()) { EXPECT_EQ(t[i].wert("Inhalt"), " ") << beschreibe(t[i], "zeilen.de", i); }
}

TEST(CatalogueRows, TrailingBlanksAndLineBreaks) {
    const Tabelle t = de();
    int endetLeerAlle = 0, endetLeerKoepfe = 0, umbrueche = 0;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        const std::string_view inhalt = t[i].wert("Inhalt");
        if (endetLeer(inhalt)) {
            ++endetLeerAlle;
            endetLeerKoepfe += hat(t[i], "Typ_Label", "2");
        }
        if (inhalt.find('\n') != std::string_view::npos) {
            ++umbrueche;
            // A line break is accepted in a single row, Impressum/040.
            EXPECT_EQ(zeileText(t[i]), "Impressum/040") << beschreibe(t[i], "zeilen.de", i);
        }
        EXPECT_NE(inhalt, "Alter:") << beschreibe(t[i], "zeilen.de", i);
    }
    // Tips: 112 headings and 107 other texts; the general screens: one heading.
    int tippsAlle = 0, tippsKoepfe = 0;
    for (const Tipp& tp : tipps())
        for (const Eintrag* e : tp.alle)
            if (endetLeer(e->wert("Inhalt"))) {
                // Tips are counted separately so that a changed total can be traced: the
                // difference to the count over the whole table is the share of the general
                // screens, which the failure messages print.
                ++tippsAlle;
                tippsKoepfe += hat(*e, "Typ_Label", "2");
            }
    // The parts add up: 112 headings and 107 other texts in tips plus one heading on a general
    // screen make 220. A tool that strips trailing blanks from the content would show up here.
    EXPECT_EQ(endetLeerAlle, 220) << "tips " << tippsAlle << ", general screens " << endetLeerAlle - tippsAlle;
    EXPECT_EQ(endetLeerKoepfe, 113) << "tips " << tippsKoepfe << ", general screens " << endetLeerKoepfe - tippsKoepfe;
    EXPECT_EQ(tippsKoepfe, 112);
    EXPECT_EQ(tippsAlle - tippsKoepfe, 107);
    EXPECT_EQ(umbrueche, 1);
}

// ---------------------------------------------------------------- general screens

struct Fest {
    const char* view;
    const char* zeile;
    // The parts may stand in any order, because formAus sorts them before the comparison.
    std::vector<std::string> form;
    const char* inhalt;  // nullptr: content of the screen's own
    const char* zusatz;  // nullptr: no Zusatz_Inhalt check
};

// Short names for the four most frequent forms in the list below. A local variable named titel in
// the last test hides the one here.
const std::vector<std::string> text{"Typ_Text=x"}, titel{"Typ_Label=1"}, kopf{"Typ_Label=2"}, bild{"Typ_Bild=x"};

// The complete rows of seven general screens. Leaving out a row is an error too, since the test
// also compares the number of rows per screen. Where the text is nullptr, only the presence and
// form of the row are checked. Bildverzeichnis is not listed, because its rows are uniform and
// have a test of their own.
const std::vector<Fest>& festeZeilen() {
    static const std::vector<Fest> f{
        {"Startseite", "010", bild, "Gesichtsmaske", nullptr},
        {"Startseite", "020", titel, "Vorwort", nullptr},
        {"Startseite", "030", text, nullptr, nullptr},
        {"Startseite", "040", text, nullptr, nullptr},
        {"Startseite", "050", text, nullptr, nullptr},
        {"Startseite", "060", text, nullptr, nullptr},
        {"Startseite", "070", titel, "So funktioniert\xE2\x80\x98s", nullptr},
        {"Startseite", "080", text, nullptr, nullptr},
        {"Startseite", "090", text, nullptr, nullptr},
        {"Startseite", "130", {"Typ_Text=x", "Typ_Freilassen=1"}, nullptr, nullptr},
        {"Startseite", "140", text, nullptr, nullptr},
        {"Startseite", "150", {"Typ_Text=x", "Typ_Freilassen=3"}, nullptr, nullptr},
        {"Startseite", "160", {"Typ_Text=x", "Typ_App_Link=x", "Typ_Einruecken=1", "Zusatz_Inhalt"}, nullptr, "QUDE"},
        {"Startseite", "170", {"Typ_Text=x", "Typ_App_Link=x", "Typ_Einruecken=1", "Zusatz_Inhalt"}, nullptr, "QUFI"},

        {"weitereRaveltoApps", "040", bild, "APP_QUN", nullptr},
        {"weitereRaveltoApps", "050", titel, nullptr, nullptr},
        {"weitereRaveltoApps", "060", text, nullptr, nullptr},
        {"weitereRaveltoApps", "070", {"Typ_Button=x", "Typ_App_Link=x", "Zusatz_Inhalt"}, nullptr, "QUN"},
        {"weitereRaveltoApps", "080", {"Typ_Bild=x", "Typ_Freilassen=3"}, "APP_QUDE", nullptr},
        {"weitereRaveltoApps", "090", {"Typ_Label=1", "Typ_Freilassen=0"}, nullptr, nullptr},
        {"weitereRaveltoApps", "100", text, nullptr, nullptr},
        {"weitereRaveltoApps", "110", {"Typ_Button=x", "Typ_App_Link=x", "Zusatz_Inhalt"}, nullptr, "QUDE"},
        {"weitereRaveltoApps", "130", {"Typ_Bild=x", "Typ_Freilassen=3"}, "APP_QUFI", nullptr},
        {"weitereRaveltoApps", "140", {"Typ_Label=1", "Typ_Freilassen=0"}, nullptr, nullptr},
        {"weitereRaveltoApps", "150", text, nullptr, nullptr},
        {"weitereRaveltoApps", "160", {"Typ_Button=x", "Typ_App_Link=x", "Zusatz_Inhalt"}, nullptr, "QUFI"},
        {"weitereRaveltoApps", "180", {"Typ_Bild=x", "Typ_Freilassen=3"}, "APP_QUR", nullptr},
        {"weitereRaveltoApps", "190", {"Typ_Label=1", "Typ_Freilassen=0"}, nullptr, nullptr},
        {"weitereRaveltoApps", "200", text, nullptr, nullptr},
        {"weitereRaveltoApps", "220", {"Typ_Button=x", "Typ_App_Link=x", "Zusatz_Inhalt"}, nullptr, "QUR"},
        {"weitereRaveltoApps", "230", {"Typ_Bild=x", "Typ_Freilassen=3"}, "APP_ZOTA", nullptr},
        {"weitereRaveltoApps", "240", {"Typ_Label=1", "Typ_Freilassen=0"}, nullptr, nullptr},
        {"weitereRaveltoApps", "250", text, nullptr, nullptr},
        {"weitereRaveltoApps", "270", {"Typ_Button=x", "Typ_App_Link=x", "Zusatz_Inhalt"}, nullptr, "ZOTA"},

        {"Impressum", "010", {"Typ_Label=x"}, "Impressum", nullptr},
        {"Impressum", "020", text, nullptr, nullptr},
        {"Impressum", "030", bild, "APP_LogoRavelto", nullptr},
        {"Impressum", "040", text, nullptr, nullptr},
        {"Impressum", "050", kopf, "Jetzt bewerten!", nullptr},
        {"Impressum", "060", text, nullptr, nullptr},
        {"Impressum", "070", {"Typ_Button=x", "Typ_Funktion=appBewerten"}, "Jetzt bewerten!", nullptr},
        {"Impressum", "080", kopf, "Mehr Apps von Ravelto", nullptr},
        {"Impressum", "090", text, nullptr, nullptr},
        {"Impressum", "100", {"Typ_Button=x", "Typ_App_Link=x", "Zusatz_Inhalt"}, "Zum App Store!", "RVX"},
        {"Impressum", "110", kopf, "Feedback", nullptr},
        {"Impressum", "120", text, nullptr, nullptr},
        {"Impressum", "130", {"Typ_Button=x", "Typ_Ext_Link=x", "Zusatz_Inhalt"}, "Feedback senden", nullptr},
        {"Impressum", "140", kopf, "Spracheinstellungen", nullptr},
        {"Impressum", "150", {"Typ_Auswahl=x", "Auswahl_Daten=AppSprachen", "Typ_Funktion=AppSpracheSpeichern", "InhaltFarbe=AppSprachen"}, "AppSprachen", nullptr},
        {"Impressum", "160", kopf, "Bildverzeichnis", nullptr},
        {"Impressum", "170", {"Typ_Button=x", "Typ_Int_Link=x", "Zusatz_Inhalt"}, "Bildverzeichnis", "Bildverzeichnis"},
        {"Impressum", "180", kopf, "Datenschutzerklärung", nullptr},
        {"Impressum", "190", text, nullptr, nullptr},
        {"Impressum", "200", {"Typ_Text=x", "Typ_Int_Link=x", "Zusatz_Inhalt"}, "hier.", "Datenschutzerklaerung"},
        {"Impressum", "210", text, nullptr, nullptr},

        {"Datenschutzerklaerung", "020", titel, "Datenschutzerklärung", nullptr},
        {"Datenschutzerklaerung", "030", text, nullptr, nullptr},
        {"Datenschutzerklaerung", "050", kopf, nullptr, nullptr}, {"Datenschutzerklaerung", "060", text, nullptr, nullptr},
        {"Datenschutzerklaerung", "080", kopf, nullptr, nullptr}, {"Datenschutzerklaerung", "090", text, nullptr, nullptr},
        {"Datenschutzerklaerung", "110", kopf, nullptr, nullptr}, {"Datenschutzerklaerung", "120", text, nullptr, nullptr},
        {"Datenschutzerklaerung", "130", kopf, nullptr, nullptr}, {"Datenschutzerklaerung", "140", text, nullptr, nullptr},
        {"Datenschutzerklaerung", "150", text, nullptr, nullptr},
        {"Datenschutzerklaerung", "170", kopf, nullptr, nullptr}, {"Datenschutzerklaerung", "180", text, nullptr, nullptr},
        {"Datenschutzerklaerung", "200", kopf, nullptr, nullptr}, {"Datenschutzerklaerung", "210", text, nullptr, nullptr},
        {"Datenschutzerklaerung", "220", text, nullptr, nullptr},
        {"Datenschutzerklaerung", "240", kopf, nullptr, nullptr}, {"Datenschutzerklaerung", "250", text, nullptr, nullptr},
        {"Datenschutzerklaerung", "270", kopf, nullptr, nullptr}, {"Datenschutzerklaerung", "280", text, nullptr, nullptr},

        {"Disclaimer", "010", titel, "Hinweis", nullptr},
        {"Disclaimer", "020", text, nullptr, nullptr},
        {"Disclaimer", "030", text, nullptr, nullptr},
        {"Disclaimer", "050", {"Typ_Button=x", "Typ_Funktion=disclaimerAngenommen"}, "Alles klar!", nullptr},

        {"BewertungsView", "010", bild, "APP_Bewertung", nullptr},
        {"BewertungsView", "020", titel, "App Bewerten", nullptr},
        {"BewertungsView", "040", text, nullptr, nullptr},
        {"BewertungsView", "060", {"Typ_Text=x", "Typ_Freilassen=1"}, nullptr, nullptr},
        {"BewertungsView", "070", {"Typ_Button=x", "Typ_Funktion=appBewerten", "Typ_Freilassen=2"}, "Jetzt bewerten!", nullptr},

        {"BewertungsDank", "010", titel, "Vielen Dank", nullptr},
        {"BewertungsDank", "020", text, nullptr, nullptr},
        {"BewertungsDank", "030", {"Typ_Text=x", "Typ_CB=b"}, "Fußgel", nullptr},
        {"BewertungsDank", "040", {"Typ_Text=x", "Typ_CB=b"}, "Haarcreme", nullptr},
        {"BewertungsDank", "050", {"Typ_Text=x", "Typ_CB=b"}, "Honig-Ölwickel", nullptr},
        {"BewertungsDank", "060", {"Typ_Text=x", "Typ_CB=b"}, "Löffelkühlung", nullptr},
        {"BewertungsDank", "070", {"Typ_Text=x", "Typ_CB=b"}, "Reisbad", nullptr},
        {"BewertungsDank", "090", {"Typ_Button=x", "Typ_Funktion=popToFirstView", "Typ_Freilassen=1"}, "Weiter geht's", nullptr},
    };
    return f;
}

TEST(CatalogueGeneralScreens, FixedRowsHaveTheirKindAndText) {
    std::map<std::string, const Eintrag*> zeilen;
    const Tabelle t = de();
    // The map holds pointers into t, so the table has to stay in scope while they are used.
    for (const Eintrag& e : t) zeilen[zeileText(e)] = &e;
    std::map<std::string, int> proView;
    for (const Fest& f : festeZeilen()) {
        const std::string key = std::string(f.view) + "/" + f.zeile;
        // Counted before the search, so a missing row also shows in the comparison of totals at
        // the end.
        ++proView[f.view];
        auto it = zeilen.find(key);
        if (it == zeilen.end()) {
            ADD_FAILURE() << "missing row " << key;
            continue;
        }
        const Eintrag& e = *it->second;
        // Subtracting the start of the table from the address of the entry gives back its index
        // for the message.
        SCOPED_TRACE(beschreibe(e, "zeilen.de", &e - t.begin()));
        EXPECT_EQ(form(e), formAus(f.form));
        if (f.inhalt) { EXPECT_EQ(e.wert("Inhalt"), f.inhalt); }
        if (f.zusatz) { EXPECT_EQ(e.wert("Zusatz_Inhalt"), f.zusatz); }
    }
    // No rows beyond the listed ones.
    std::map<std::string, int> ist;
    for (const Eintrag& e : t)
        if (proView.count(std::string(e.wert("ViewID")))) ++ist[std::string(e.wert("ViewID"))];
    // Catches rows that the list does not know: an added Startseite row would give 15 against 14.
    // Views outside the list are not counted.
    EXPECT_EQ(ist, proView);
}

TEST(CatalogueGeneralScreens, PictureCreditsAreSixtySixTextRows) {
    const Tabelle t = de();
    int n = 0;
    std::string vorige;
    // The closing record can stay in this loop, because the filter on the view id skips it.
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].wert("ViewID") != "Bildverzeichnis") continue;
        ++n;
        EXPECT_EQ(form(t[i]), "Typ_Text=x") << beschreibe(t[i], "zeilen.de", i);
        // Room for three digits and the terminating zero. The first row must be "010" and the 66th
        // "660", so gaps are not allowed here, unlike on the other screens.
        char z[4];
        std::snprintf(z, sizeof z, "%03d", n * 10);
        EXPECT_EQ(t[i].wert("Zeile"), z) << beschreibe(t[i], "zeilen.de", i);
    }
    EXPECT_EQ(n, 66);
}

TEST(CatalogueGeneralScreens, FeedbackMailLinkIsUnencoded) {
    const Tabelle t = de();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (zeileText(t[i]) != "Impressum/130") continue;
        const std::string link(t[i].wert("Zusatz_Inhalt"));
        EXPECT_EQ(link.rfind("mailto:", 0), 0u) << link;
        // Subject and body must stand in the link with plain blanks and quotes. Percent-encoding
        // them in the table would make this search fail.
        const auto fragen = link.find("?subject=Feedback 'Fennimar' &body=Schreiben Sie uns! ");
        ASSERT_NE(fragen, std::string::npos) << link;
        // Start plus length equals the size of the link only if nothing follows the body text.
        EXPECT_EQ(fragen + std::string("?subject=Feedback 'Fennimar' &body=Schreiben Sie uns! ").size(), link.size());
        // "mailto:" is 7 characters long, so a question mark at position 7 would mean that nothing
        // stands between the two.
        EXPECT_GT(fragen, 7u) << "no address";
        return;
    }
    // Reached only if no row matched, because the loop returns after checking the row. Without it,
    // a missing row would let the test pass.
    ADD_FAILURE() << "no row Impressum/130";
}

TEST(CatalogueGeneralScreens, ThanksScreenNamesTheRewardTipsInOrder) {
    std::vector<std::string> titel;
    for (const std::string& tip : belohnungsTipps()) {
        const std::vector<const Eintrag*> k = koepfeVon(tip);
        ASSERT_FALSE(k.empty()) << tip;
        // A tip can have several heads, and the title is taken from the last of them.
        titel.emplace_back(k.back()->wert("ViewTitel"));
    }
    std::vector<std::string> zeilen;
    for (const Eintrag& e : de())
        if (e.wert("ViewID") == "BewertungsDank" && hat(e, "Typ_CB", "b")) zeilen.emplace_back(e.wert("Inhalt"));
    // Comparing the lists checks the order as well as the names. The rows with Typ_CB=b are 030 to
    // 070, so a reward tip added or renamed in the heads needs the same change on this screen.
    EXPECT_EQ(zeilen, titel);
}

}  // namespace
}  // namespace fm::test

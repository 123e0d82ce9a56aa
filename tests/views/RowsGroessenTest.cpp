// Sizes, scales and paddings of the row kinds on a phone and a tablet.
#include "StandardViewTestHilfen.h"
#include "platform/ui/Label.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/TextInputs.h"

namespace fm::test {
namespace {

// Measures rows as they come out on a real screen: a test pushes a view, replaces its content with
// hand-made records, calls ruhe() and then reads heights, scales, paddings, icons and colours from
// the row renderers. The table of devices holds the expected numbers, and the size test runs once
// for each entry. The tests after it use sessions of their own for ticks, labels, framing copies
// and a view name without content. ViewID and Zeile together form the widget names and store keys,
// so row 010 of "Probe" is looked up as Probe010.
struct Geraet {
    const char* name;
    double input, area, notizen, inputBreite, datum, auswahl, auswahl11, bullet, checkbox;
    double link1plus, link1, frei3, frei3cb;
};

const Geraet geraete[] = {
    {"phone", 70, 140, 210, 100, 150, 150, 220, 1, 1, 99, 79, 105, 115},
    {"ipad", 100, 200, 300, 50, 225, 225, 295, 1.2, 1.5, 135, 115, 150, 160},
};

// The given fields are applied after the three defaults, so a caller can name a default itself, as
// the picture row does with its own Inhalt.
Record zeileMit(const char* nummer, std::initializer_list<std::pair<const char*, const char*>> felder) {
    Record z{{"ViewID", Value("Probe")}, {"Zeile", Value(nummer)}, {"Inhalt", Value("Text")}};
    for (auto& [k, v] : felder) setzeFeld(z, k, Value(v));
    return z;
}

class RowsGroessen : public ::testing::TestWithParam<Geraet> {};

TEST_P(RowsGroessen, SizeTable) {
    const Geraet g = GetParam();
    BuildEinstellungen e = BuildEinstellungen::build();
    // These ten languages and the one already in the build make the 11 entries expected in row
    // 050. The longer list needs the taller container: on the phone 220 instead of 150.
    for (int i = 0; i < 10; ++i) e.appSprachen.push_back({"x" + std::to_string(i), "Sprache " + std::to_string(i)});
    AppSitzung s(g.name, false, e);
    StandardView* v = s.push("Impressum");
    ASSERT_NE(v, nullptr);
    v->viewListeInhalt->setSource({
        zeileMit("010", {{"Typ_Eingabe", "x"}}),
        zeileMit("020", {{"Typ_Eingabe", "2"}}),
        zeileMit("030", {{"Typ_Eingabe", "3"}}),
        zeileMit("040", {{"Typ_Datum", "d"}, {"Auswahl_Daten", "probeDatum"}}),
        zeileMit("050", {{"Typ_Auswahl", "x"}, {"Auswahl_Daten", "AppSprachen"}}),
        zeileMit("060", {{"Typ_CB", "b"}, {"Typ_Text", "x"}}),
        zeileMit("070", {{"Typ_CB", "x"}, {"Typ_Text", "x"}}),
        zeileMit("080", {{"Typ_Text", "x"}, {"Typ_Int_Link", "x"}, {"Typ_Einruecken", "1+"}}),
        zeileMit("090", {{"Typ_Text", "x"}, {"Typ_Int_Link", "x"}, {"Typ_Einruecken", "1"}}),
        zeileMit("100", {{"Typ_Text", "x"}, {"Typ_Freilassen", "3"}}),
        zeileMit("110", {{"Typ_CB", "x"}, {"Typ_Text", "x"}, {"Typ_Freilassen", "3"}}),
        zeileMit("120", {{"Typ_Label", "2"}, {"Typ_Freilassen", "0"}}),
        zeileMit("130", {}),
    });
    ruhe();
    auto r = [&](const char* n) { return zeile(v, n); };
    auto* input = kind<ui::TextInput>(r("010"), "Probe010");
    // The next lines dereference the input, so a missing one has to end the test here.
    ASSERT_NE(input, nullptr);
    EXPECT_DOUBLE_EQ(input->actualHeight(), g.input);
    EXPECT_DOUBLE_EQ(input->percentWidth(), g.inputBreite);
    EXPECT_DOUBLE_EQ(kind<ui::TextArea>(r("020"), "Probe020")->actualHeight(), g.area);
    EXPECT_DOUBLE_EQ(kind<ui::TextArea>(r("030"), "Probe030")->actualHeight(), g.notizen);
    EXPECT_DOUBLE_EQ(r("040")->dateInput->actualHeight(), g.datum);
    // The test never writes probeDatum, so a value under it can only come from setting up the date
    // row.
    EXPECT_TRUE(s.store().getDate("probeDatum").has_value()) << "today is set";
    EXPECT_DOUBLE_EQ(r("050")->spinnerListContainer->actualHeight(), g.auswahl11);
    EXPECT_EQ(r("050")->spinnerlist->count(), 11);
    // Typ_CB decides which widget carries the scale: "b" gives a bullet in bt, "x" a box in cb. On
    // the tablet they grow differently, to 1.2 and 1.5.
    EXPECT_DOUBLE_EQ(r("060")->bt->scaleX(), g.bullet);
    EXPECT_DOUBLE_EQ(r("070")->cb->scaleX(), g.checkbox);
    // The "1+" indent lies 20 further in than "1" on both devices: 99 against 79, and 135 against
    // 115.
    EXPECT_DOUBLE_EQ(r("080")->hGruppe->paddingLeft(), g.link1plus);
    EXPECT_DOUBLE_EQ(r("090")->hGruppe->paddingLeft(), g.link1);
    // The same Typ_Freilassen of 3 gives 10 more on a row with a box: 105 becomes 115 on the
    // phone, 150 becomes 160 on the tablet.
    EXPECT_DOUBLE_EQ(r("100")->hGruppe->paddingTop(), g.frei3);
    EXPECT_DOUBLE_EQ(r("110")->hGruppe->paddingTop(), g.frei3cb);
    EXPECT_DOUBLE_EQ(r("120")->hGruppe->paddingTop(), 0);
    EXPECT_DOUBLE_EQ(r("120")->inhalt->styleNumber("paddingTop", -1), 0);
    // Row 130 does have an Inhalt, but without a Typ_ field nothing is built from it.
    EXPECT_EQ(r("130")->hGruppe->numElements(), 0) << "no kind, an empty row";

    // One entry: the choice container keeps the plain height.
    AppSitzung eins(g.name);
    StandardView* imp = eins.push("Impressum");
    auto* wahl = zeileWo(imp, [](const Record& z) { return feld(z, "Typ_Auswahl") == "x"; });
    ASSERT_NE(wahl, nullptr);
    EXPECT_DOUBLE_EQ(wahl->spinnerListContainer->explicitHeight(), g.auswahl);
}

// The generator puts the device name into the test name, so it must be unique and consist of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Geraete, RowsGroessen, ::testing::ValuesIn(geraete),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RowsZustand, TicksAndLabelsByTheirKeys) {
    AppSitzung s;
    StandardView* v = s.push("Impressum");
    persistenzManager store = s.store();
    // Stored before the rows are set, so that row 030 finds its tick when it is built.
    store.setProperty("gemerkt", Value("1"));
    v->viewListeInhalt->setSource({
        zeileMit("010", {{"Typ_CB", "x"}, {"Typ_Text", "x"}}),
        zeileMit("020", {{"Typ_CB", "1"}, {"Typ_Text", "x"}}),
        zeileMit("030", {{"Typ_CB", "x"}, {"Typ_Text", "x"}, {"Auswahl_Daten", "gemerkt"}}),
        zeileMit("040", {{"Typ_Text", "x"}, {"Auswahl_Daten", "nichtGespeichert"}}),
        zeileMit("050", {{"Typ_Text", "x"}, {"InhaltFarbe", "r"}}),
        zeileMit("060", {{"Typ_Text", "x"}, {"InhaltFarbe", "AppSprachen"}}),
        zeileMit("070", {{"Typ_Bild", "x"}, {"Inhalt", "KeinBildDieses Namens"}}),
    });
    ruhe();
    EXPECT_EQ(iconName(zeile(v, "010")->cb), "Icon_CB_0");
    EXPECT_TRUE(store.getProperty("Probe010").isNull()) << "\"x\" writes nothing";
    EXPECT_EQ(iconName(zeile(v, "020")->cb), "Icon_CB_1");
    EXPECT_EQ(text(s.store(), "Probe020"), "1");
    EXPECT_EQ(iconName(zeile(v, "030")->cb), "Icon_CB_1") << "the tick under its Auswahl_Daten";
    // The tap turns the stored "1" into "0" under gemerkt; the row's own key, Probe030, stays
    // unwritten.
    tippe(zeile(v, "030")->hGruppe);
    EXPECT_EQ(text(s.store(), "gemerkt"), "0");
    EXPECT_TRUE(store.getProperty("Probe030").isNull());
    // The record's Inhalt is "Text", yet the label is empty: Auswahl_Daten names a key that holds
    // nothing, and the label does not fall back to Inhalt.
    EXPECT_EQ(zeile(v, "040")->inhalt->text(), "");
    EXPECT_EQ(zeile(v, "050")->inhalt->styleColor("color"), QColor("#ec0000"));
    EXPECT_NE(zeile(v, "060")->inhalt->styleColor("color"), QColor("#ec0000"));
    EXPECT_FALSE(zeile(v, "070")->bild->hasContent()) << "an unknown picture shows empty";
    EXPECT_DOUBLE_EQ(zeile(v, "070")->bild->actualHeight(), 0);
}

TEST(RowsZustand, FramingCopiesTakeNoRoomAndNoTaps) {
    AppSitzung s;
    StandardView* t = s.push("Gurkenmaske");
    StandardViewRenderer* kopie = zeile(t, "000");
    StandardViewRenderer* erste = zeile(t, "010");
    ASSERT_NE(kopie, nullptr);
    ASSERT_NE(erste, nullptr);
    EXPECT_NE(kopie->bild, nullptr) << "built like its row";
    EXPECT_DOUBLE_EQ(kopie->actualHeight(), 0);
    EXPECT_GT(erste->actualHeight(), 0);
    EXPECT_FALSE(kopie->isEnabled());
    // The picture keeps its proportions at the width it is given: a source of 800 by 600 shown 400
    // wide would be 300 high.
    EXPECT_DOUBLE_EQ(erste->bild->actualHeight(),
                     erste->bild->sourceHeight() / erste->bild->sourceWidth() * erste->bild->actualWidth());
}

TEST(RowsZustand, AHeadlessViewIsAnEmptyScreen) {
    AppSitzung s;
    StandardView* v = s.push("GibtEsNicht", "x");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->viewListeInhalt->length(), 0);
    EXPECT_NE(v->iconZurueck, nullptr);
    EXPECT_NE(v->iconImpressum, nullptr) << "a missing flag keeps its button";
    // The edit button works the other way round from the two above: without a head it is not made.
    EXPECT_EQ(v->iconBearbeiten, nullptr);
}

}  // namespace
}  // namespace fm::test

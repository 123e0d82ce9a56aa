/*
 * Sets style rules on the one shared StyleManager and reads the results back from real controls. A
 * table of cases runs against a fixed parent and child to pin down which rule wins; later tests
 * watch notifications, layout and reparenting, and the last ones load whole style sheets. The
 * rules outlive the controls of a test, so the UiTest fixture, which clears them before and after,
 * is what keeps these tests independent. Only the plain value conversions run without that
 * fixture, since they set no rules.
 */
#include "TestSupport.h"

#include <functional>

using namespace fm::ui;
using fm::ui::test::UiTest;

namespace {

StyleManager& sm() { return StyleManager::instance(); }

// A control that counts the style notifications it gets.
class Probe : public Component {
public:
    using Component::Component;
    QStringList styleTypeNames() const override { return QStringList{"Probe"} + Component::styleTypeNames(); }
    void styleChanged(const QString& prop) override {
        Component::styleChanged(prop);
        seen << prop;
    }
    // Names are kept in order of arrival with repeats, so comparing with a one-element list also
    // proves that the notice came exactly once.
    QStringList seen;
};

struct Tree {
    VGroup outer;            // style class "Outer"
    Label* label;            // inside outer, class "Inner"
    Tree() {
        outer.setStyleName("Outer");
        label = new Label("x");
        label->setStyleName("Inner");
        outer.addElement(label);
    }
};

struct ResolutionCase {
    const char* name;
    // Runs after the tree is built, so a case's rules have to reach controls that already exist.
    std::function<void(Tree&)> setup;
    const char* prop;
    QVariant expected;  // invalid: not set
};

class StyleResolution : public UiTest, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(StyleResolution, ResolvesInDocumentedOrder) {
    const ResolutionCase& c = GetParam();
    Tree t;
    c.setup(t);
    QVariant v = t.label->getStyle(c.prop);
    // An unset style needs its own branch: toNumber() refuses an invalid QVariant, so the numeric
    // path below could not tell "not set" from a conversion error.
    if (!c.expected.isValid()) {
        EXPECT_FALSE(v.isValid()) << c.name << ": got " << v.toString().toStdString();
        return;
    }
    double got = 0;
    ASSERT_TRUE(style::toNumber(v, got)) << c.name;
    EXPECT_DOUBLE_EQ(got, c.expected.toDouble()) << c.name;
}

const ResolutionCase kResolution[] = {
    {"type selector", [](Tree&) { sm().setStyle("Label", "fontSize", 30); }, "fontSize", 30},
    {"class beats type",
     [](Tree&) {
         // The class rule is set first on purpose. If the latest rule simply won, the result would
         // be 30, so 40 can come only from the class outranking the type.
         sm().setStyle(".Inner", "fontSize", 40);
         sm().setStyle("Label", "fontSize", 30);
     },
     "fontSize", 40},
    {"own value beats class",
     [](Tree& t) {
         sm().setStyle(".Inner", "fontSize", 40);
         t.label->setStyle("fontSize", 50);
     },
     "fontSize", 50},
    {"id beats class",
     [](Tree& t) {
         t.label->setObjectName("titel");
         sm().setStyle(".Inner", "fontSize", 40);
         sm().setStyle("#titel", "fontSize", 44);
     },
     "fontSize", 44},
    {"type.class beats class", [](Tree&) {
         // Again the stronger rule comes first, so that 41 cannot be explained by the order of the
         // calls.
         sm().setStyle("Label.Inner", "fontSize", 41);
         sm().setStyle(".Inner", "fontSize", 40);
     },
     "fontSize", 41},
    {"equal specificity: last set wins",
     [](Tree&) {
         // The second value for .Inner replaces the first, 40 becoming 42. The calls between must
         // not disturb this: Label is weaker, the color is another property, and Label.Outer2 does
         // not match a label of class Inner.
         sm().setStyle(".Inner", "fontSize", 40);
         sm().setStyle("Label", "fontSize", 1);
         sm().setStyle(".Inner", "color", "#ff0000");
         sm().setStyle("Label.Outer2", "fontSize", 2);
         sm().setStyle(".Inner", "fontSize", 42);
     },
     "fontSize", 42},
    {"own type beats base type",
     [](Tree&) {
         sm().setStyle("UIComponent", "fontSize", 20);
         sm().setStyle("Label", "fontSize", 21);
     },
     "fontSize", 21},
    {"inheriting style comes from the style parent", [](Tree&) { sm().setStyle(".Outer", "fontSize", 33); }, "fontSize", 33},
    {"type rule of the child beats the inherited value",
     [](Tree&) {
         // A class normally outranks a type, yet 31 wins over 33. Specificity is weighed among
         // rules that match the label itself; the parent's value counts only when none of them
         // sets the property.
         sm().setStyle(".Outer", "fontSize", 33);
         sm().setStyle("Label", "fontSize", 31);
     },
     "fontSize", 31},
    {"non-inheriting style does not come from the parent", [](Tree&) { sm().setStyle(".Outer", "paddingTop", 12); },
     "paddingTop", QVariant()},
    {"non-inheriting style by class", [](Tree&) { sm().setStyle(".Inner", "paddingTop", 12); }, "paddingTop", 12},
    {"global rule is below inheritance",
     [](Tree&) {
         // With both set, the inherited 33 wins over 11. Together with the next two cases this
         // gives the order at the bottom: inherited value, global rule, then the layer default of
         // 24.
         sm().setStyle("global", "fontSize", 11);
         sm().setStyle(".Outer", "fontSize", 33);
     },
     "fontSize", 33},
    {"global rule is above the layer default", [](Tree&) { sm().setStyle("global", "fontSize", 11); }, "fontSize", 11},
    {"layer default", [](Tree&) {}, "fontSize", 24},
    {"descendant selector", [](Tree&) { sm().setStyle("VGroup Label", "fontSize", 27); }, "fontSize", 27},
    {"descendant selector needs the ancestor", [](Tree&) { sm().setStyle("ActionBar Label", "fontSize", 27); }, "fontSize", 24},
    {"backgroundAlpha is not set unless given", [](Tree&) {}, "backgroundAlpha", QVariant()},
    {"a set 0 differs from not set", [](Tree&) { sm().setStyle("Label", "backgroundAlpha", 0); }, "backgroundAlpha", 0},
};

// caseName() turns "type.class beats class" into "type_class_beats_class", because test names may
// not hold blanks or dots. Two case names must therefore still differ after that replacement.
INSTANTIATE_TEST_SUITE_P(Table, StyleResolution, ::testing::ValuesIn(kResolution),
                         [](const auto& i) { return fm::ui::test::caseName(i.param.name); });

class StyleRuntime : public UiTest {};

TEST_F(StyleRuntime, ChangesReachExistingControlsAtOnce) {
    VGroup outer;
    outer.setStyleName("Liste");
    auto* a = new Probe;
    a->setStyleName("Liste_Titel");
    auto* b = new Probe;  // no class: only reached through inheritance
    outer.addElement(a);
    outer.addElement(b);
    // Adding the controls may itself send notices, so everything is settled and the lists are
    // emptied before the changes under test.
    settle();
    a->seen.clear();
    b->seen.clear();

    sm().setStyle(".Liste_Titel", "paddingTop", 45);  // not inheriting: a only
    EXPECT_EQ(a->seen, QStringList{"paddingTop"});
    EXPECT_TRUE(b->seen.isEmpty());
    EXPECT_DOUBLE_EQ(a->styleNumber("paddingTop"), 45);

    sm().setStyle(".Liste", "fontSize", 80);  // inheriting: both children
    // a->seen still holds "paddingTop" from the step above, so this asks for containment and not
    // equality.
    EXPECT_TRUE(a->seen.contains("fontSize"));
    EXPECT_TRUE(b->seen.contains("fontSize"));
    EXPECT_DOUBLE_EQ(b->styleNumber("fontSize"), 80);

    // No settle() in between: the new value has to be readable as soon as setStyle() returns, with
    // no trace of the earlier 80.
    sm().setStyle(".Liste", "fontSize", 45);
    EXPECT_DOUBLE_EQ(a->styleNumber("fontSize"), 45);
}

TEST_F(StyleRuntime, ALabelGrowsWhenItsFontSizeIsRaised) {
    VGroup g;
    g.resize(400, 400);
    auto* l = new Label("Titel");
    l->setStyleName("Liste_Titel");
    g.addElement(l);
    settle();
    const double before = l->actualHeight();
    // The size goes from the default 24 to 80, a factor of about 3.3, so asking for more than
    // double leaves room for parts of the height that do not scale. The height changes only with a
    // layout pass, hence the second settle().
    sm().setStyle(".Liste_Titel", "fontSize", 80);
    settle();
    EXPECT_GT(l->actualHeight(), before * 2);
}

TEST_F(StyleRuntime, OwnValueOnAParentReachesTheChildren) {
    VGroup g;
    auto* p = new Probe;
    g.addElement(p);
    settle();
    p->seen.clear();
    g.setStyle("color", QColor("#00b050"));
    EXPECT_EQ(p->seen, QStringList{"color"});
    EXPECT_EQ(p->styleColor("color"), QColor("#00b050"));
}

TEST_F(StyleRuntime, AddingToAnotherParentTakesItsInheritedStyles) {
    VGroup a, b;
    a.setStyle("fontSize", 10);
    b.setStyle("fontSize", 20);
    auto* l = new Label("x");
    a.addElement(l);
    EXPECT_DOUBLE_EQ(l->styleNumber("fontSize"), 10);
    // The label is still in a when b takes it. A value remembered from the first parent would show
    // up here as 10.
    b.addElement(l);
    EXPECT_DOUBLE_EQ(l->styleNumber("fontSize"), 20);
}

TEST_F(StyleRuntime, BadSelectorsAreRefused) {
    for (const char* bad : {"", ".", "#", "Label..x", "La$bel", "a#b#c", "s|Label"}) EXPECT_FALSE(sm().setStyle(bad, "fontSize", 1)) << bad;
}

TEST(StyleValues, ColoursAndNumbersReadFromEveryForm) {
    QColor c;
    ASSERT_TRUE(style::toColor(QVariant("#ec0000"), c));
    EXPECT_EQ(c, QColor(0xec, 0, 0));
    ASSERT_TRUE(style::toColor(QVariant("0xFFAB00"), c));
    EXPECT_EQ(c, QColor(0xff, 0xab, 0));
    // As an integer the colour has lost its leading zero, so the conversion must read fixed byte
    // positions: 0x0678E4 gives red 0x06, not 0x67.
    ASSERT_TRUE(style::toColor(QVariant(0x0678E4), c));
    EXPECT_EQ(c, QColor(0x06, 0x78, 0xE4));
    EXPECT_FALSE(style::toColor(QVariant("nocolour"), c));
    double d = 0;
    EXPECT_TRUE(style::toNumber(QVariant("35"), d));
    EXPECT_DOUBLE_EQ(d, 35);
    // The whole text has to be a number; a leading 35 is not enough.
    EXPECT_FALSE(style::toNumber(QVariant("35px?"), d));
    EXPECT_FALSE(style::toNumber(QVariant(), d));
}

// ---------------------------------------------------------------- style sheet

class StyleSheetTest : public UiTest {};

// These files must be installed on the machine that runs the tests. Without them the sheet below
// fails to load, and the ASSERT ends the test there.
const char* kRobotoRegular = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";
const char* kRobotoBold = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf";

TEST_F(StyleSheetTest, InstallsRulesAndEmbeddedFonts) {
    // Mixes the accepted spellings on purpose: font-family beside fontFamily, # beside 0x colours,
    // a selector list and a descendant selector.
    const QString sheet = QString(R"(
        /* the two embedded fonts */
        @font-face { src: url("%1"); fontFamily: RobotoRegular; }
        @font-face { src: url("%2"); fontFamily: RobotoBold; fontWeight: bold; }
        Label { font-family: RobotoRegular; color: #333333 }
        .Liste_Titel, .Inhalt_Label { fontFamily: RobotoBold; fontSize: 45; paddingTop: 25 }
        Button { skinClass: ButtonSkinDefault; chromeColor: 0x2E7D32; }
        ActionBar #titleDisplay { fontSize: 40 }
    )").arg(kRobotoRegular, kRobotoBold);
    QString err;
    ASSERT_TRUE(StyleSheet::load(sheet, &err)) << err.toStdString();

    VGroup g;
    auto* plain = new Label("a");
    auto* title = new Label("b");
    title->setStyleName("Liste_Titel");
    g.addElement(plain);
    g.addElement(title);
    EXPECT_EQ(plain->styleColor("color"), QColor(0x33, 0x33, 0x33));
    EXPECT_DOUBLE_EQ(title->styleNumber("paddingTop"), 25);
    EXPECT_EQ(sm().style("Button", "skinClass").toString(), "ButtonSkinDefault");
    // QVariant cannot turn the text "0x2E7D32" into a QColor by itself, so this passes only if
    // loading has already stored a colour.
    EXPECT_EQ(sm().style("Button", "chromeColor").value<QColor>(), QColor(0x2E, 0x7D, 0x32));
    EXPECT_DOUBLE_EQ(sm().style("ActionBar #titleDisplay", "fontSize").toDouble(), 40);

    const QFont regular = plain->styleFont(), bold = title->styleFont();
    // RobotoRegular and RobotoBold are names local to the sheet. Both must resolve to the real
    // family Roboto, which leaves the weight to tell the two faces apart.
    EXPECT_EQ(regular.families().value(0), "Roboto");
    EXPECT_EQ(bold.families().value(0), "Roboto");
    EXPECT_EQ(bold.weight(), QFont::Bold);
    EXPECT_EQ(regular.weight(), QFont::Normal);
    EXPECT_EQ(bold.pixelSize(), 45);
}

TEST_F(StyleSheetTest, ASheetWithAnErrorIsRefusedAsAWhole) {
    // Seven of the eight sheets also hold a well-formed .A rule before, inside or after the faulty
    // part. It must not take effect, so loading may install nothing until the whole sheet has been
    // accepted.
    const char* bad[] = {
        ".A { fontSize: 10 } .B { fontSize 12 }",
        ".A { fontSize: 10 ",
        ".A { fontSize: 10 } /* open",
        "La$bel { fontSize: 10 }",
        ".A { fontSize: 10 } @font-face { src: url(\"/nonexistent/font.ttf\"); fontFamily: X; }",
        "@media screen { .A { fontSize: 10 } }",
        "@namespace x \"urn:x\"; .A { fontSize: 10 }",
        "x|Label { fontSize: 10 } .A { fontSize: 10 }",
    };
    for (const char* s : bad) {
        QString err;
        const StyleSheet::Result r = StyleSheet::load(s, &err);
        EXPECT_FALSE(r) << s;
        EXPECT_FALSE(r.error.isEmpty()) << s;
        EXPECT_EQ(r.error, err) << s;
        // Rules are not cleared between the sheets of this loop, so a leaked .A would make the
        // later sheets fail as well; the first one reported is the culprit.
        EXPECT_FALSE(sm().style(".A", "fontSize").isValid()) << s;
    }
}

}  // namespace

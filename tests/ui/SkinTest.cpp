/*
 * Checks how controls find, build, measure and replace their skins, and how layout passes, action
 * bars, tab bars and an app-made container skin behave on top of that. The style skinClass names a
 * class, the registry creates it, and the skin then builds its parts, gives its host a size and
 * follows the host's state. Small probe classes count or record these steps; scoped objects
 * register them by name, and tests change styles, states or content, mostly call settle(), and
 * compare what the probes saw. RecordingSkin keeps its log and creation count in static members
 * shared between tests, so the fixture resets them first.
 */
#include "TestSupport.h"

#include <QRegularExpression>
#include <memory>

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace fm::ui;
using fm::ui::test::UiTest;

namespace {

// A skin that records the steps of the contract it is taken through.
class RecordingSkin : public Skin {
public:
    // Static, so the order of steps and the number of skins made can be read without holding a
    // particular skin. The lists below belong to one instance, since a replaced skin must not mix
    // its states with the next one's.
    static inline QStringList log;
    static inline int created = 0;
    RecordingSkin() { ++created; }
    QStringList states;
    QStringList styleChanges;
    int layouts = 0, paints = 0;

protected:
    void createChildren() override {
        log << "createChildren";
        auto* part = new Label(this);
        // The object name is what findPart() looks the part up by.
        part->setObjectName("labelDisplay");
    }
    void measure() override {
        log << "measure";
        // A fixed size that has nothing to do with the label text, so a button measuring 120 by 40
        // must have taken it from this skin.
        setMeasuredSize(120, 40);
    }
    void commitCurrentState(const QString& s) override {
        // The base class runs first, so its own handling stays in place and this override only
        // adds the record.
        Skin::commitCurrentState(s);
        states << s;
    }
    void styleChanged(const QString& p) override {
        Skin::styleChanged(p);
        styleChanges << p;
    }
    void layoutContents(double, double) override { ++layouts; }
    void drawBackground(QPainter& p, double w, double h) override {
        ++paints;
        p.fillRect(QRectF(0, 0, w, h), Qt::red);
    }
};

class OtherSkin : public Skin {
protected:
    // Differs from the 120 by 40 of RecordingSkin, which makes a change of skin visible in the
    // measured size.
    void measure() override { setMeasuredSize(10, 10); }
};

class SkinContract : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Static members outlive the fixture, so entries from the previous test would otherwise
        // stand in front of this one's.
        RecordingSkin::log.clear();
        RecordingSkin::created = 0;
    }
    // As fixture members both registrations exist before SetUp runs and end with the test, because
    // googletest builds a new fixture for each one.
    ScopedSkin recording{"RecordingSkin", [] { return new RecordingSkin; }};
    ScopedSkin other{"OtherSkin", [] { return new OtherSkin; }};
};

TEST_F(SkinContract, SkinClassStyleCreatesOneSkinThroughTheRegistry) {
    StyleManager::instance().setStyle(".Rec", "skinClass", "RecordingSkin");
    Button b("Los");
    // The style name is set before the first settle(), so the count of one below also shows that
    // no skin was made and thrown away on the way.
    b.setStyleName("Rec");
    settle();
    auto* s = dynamic_cast<RecordingSkin*>(b.skin());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(RecordingSkin::created, 1);
    EXPECT_EQ(s->hostComponent(), &b);
    EXPECT_EQ(s->skinClassName(), "RecordingSkin");
    // value(0) gives an empty string for an empty log, so a skin that never ran its steps fails
    // the check instead of reading out of range.
    EXPECT_EQ(RecordingSkin::log.value(0), "createChildren");
    EXPECT_NE(s->findPart("labelDisplay"), nullptr);
    EXPECT_EQ(s->states, QStringList{"up"});
    EXPECT_DOUBLE_EQ(b.measuredWidth(), 120);
    EXPECT_DOUBLE_EQ(b.measuredHeight(), 40);
    // The skin answers style lookups through its host.
    b.setStyle("chromeColor", QColor(Qt::blue));
    EXPECT_EQ(s->styleColor("chromeColor"), QColor(Qt::blue));
    // No settle() since the style was set: the skin hears of the change while setStyle runs, not
    // in the next pass.
    EXPECT_TRUE(s->styleChanges.contains("chromeColor"));
}

TEST_F(SkinContract, ChangingSkinClassAtRunTimeReplacesTheSkin) {
    Button b("Los");
    settle();
    EXPECT_NE(dynamic_cast<ButtonSkinDefault*>(b.skin()), nullptr);
    // Changes the rule for the type and not the button, so a button that already has a skin must
    // notice a change in the global styles.
    StyleManager::instance().setStyle("Button", "skinClass", "RecordingSkin");
    settle();
    EXPECT_NE(dynamic_cast<RecordingSkin*>(b.skin()), nullptr);
    StyleManager::instance().setStyle("Button", "skinClass", "OtherSkin");
    settle();
    EXPECT_NE(dynamic_cast<OtherSkin*>(b.skin()), nullptr);
    // The width of 10 shows that the new skin was also measured and did not just take the place of
    // the old one.
    EXPECT_DOUBLE_EQ(b.measuredWidth(), 10);
    // An unknown class falls back to the control's default skin.
    StyleManager::instance().setStyle("Button", "skinClass", "NoSuchSkin");
    settle();
    EXPECT_NE(dynamic_cast<ButtonSkinDefault*>(b.skin()), nullptr);
}

TEST_F(SkinContract, ButtonStatesReachTheSkin) {
    StyleManager::instance().setStyle("Button", "skinClass", "RecordingSkin");
    Button b("Los");
    b.resize(200, 80);
    settle();
    auto* s = dynamic_cast<RecordingSkin*>(b.skin());
    ASSERT_NE(s, nullptr);
    int clicks = 0;
    QObject::connect(&b, &Component::clicked, [&] { ++clicks; });
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 10));
    // Each step gets its own settle(), so that the skin takes on the state before the next event
    // changes it again; the list at the end counts on "down" having arrived.
    settle();
    EXPECT_EQ(s->currentState(), "down");
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(10, 10));
    settle();
    EXPECT_EQ(s->currentState(), "up");
    EXPECT_EQ(clicks, 1);
    b.setEnabled(false);
    settle();
    EXPECT_EQ(s->currentState(), "disabled");
    // The full list also rules out states committed twice or in between, which the single checks
    // above would miss.
    EXPECT_EQ(s->states, (QStringList{"up", "down", "up", "disabled"}));
}

TEST_F(SkinContract, ToggleButtonStatesCarrySelected) {
    ToggleButton t;
    settle();
    EXPECT_EQ(t.skinState(), "up");
    t.tap();
    EXPECT_TRUE(t.isSelected());
    // Read without settle(): the control works out its state name on request. Selection is a
    // suffix to the basic state, so disabling turns "upAndSelected" into "disabledAndSelected".
    EXPECT_EQ(t.skinState(), "upAndSelected");
    t.setEnabled(false);
    EXPECT_EQ(t.skinState(), "disabledAndSelected");
}

// ---------------------------------------------------------------- invalidation

class Counting : public Component {
public:
    int props = 0, measures = 0, layouts = 0, paintsSeenAfterLayout = 0, paints = 0;

protected:
    void commitProperties() override { ++props; }
    void measure() override {
        ++measures;
        setMeasuredSize(50, 50);
    }
    void updateDisplayList(double, double) override { ++layouts; }
    void paintEvent(QPaintEvent*) override {
        ++paints;
        // Counts just the paints that come after a layout since the counters were last reset, so a
        // paint that ran ahead of its layout leaves it unchanged.
        if (layouts > 0) ++paintsSeenAfterLayout;
    }
};

TEST_F(SkinContract, InvalidationsAreCoalescedIntoOnePass) {
    Counting c;
    c.resize(100, 100);
    settle();
    // The first settle() has already run each step, so the counters start again from zero for the
    // requests below.
    c.props = c.measures = c.layouts = 0;
    const quint64 passes = LayoutManager::instance().passCount();
    // Fifteen requests, five of each kind, must end in one call of each step and one pass.
    for (int i = 0; i < 5; ++i) {
        c.invalidateProperties();
        c.invalidateSize();
        c.invalidateDisplayList();
    }
    EXPECT_EQ(c.props + c.measures + c.layouts, 0) << "nothing runs synchronously";
    // One turn of the event loop runs the pass that the requests have queued.
    QCoreApplication::processEvents();
    EXPECT_EQ(c.props, 1);
    EXPECT_EQ(c.measures, 1);
    EXPECT_EQ(c.layouts, 1);
    EXPECT_EQ(LayoutManager::instance().passCount(), passes + 1);
}

TEST_F(SkinContract, AControlThatKeepsAskingForPassesDoesNotHangThePass) {
    class Restless : public Component {
    public:
        int measures = 0;

    protected:
        void measure() override {
            ++measures;
            invalidateSize();  // asks again from within its own measure
        }
    };
    Restless r;
    // Returning at all is the main point here, as each measure asks for another one.
    r.validateNow();
    // More than one call shows that the request made inside measure() is honoured in the same run;
    // the upper bound of 20000 only says that the repetition ends and is no expected count.
    EXPECT_GT(r.measures, 1);
    EXPECT_LE(r.measures, 100 * 200);
}

TEST_F(SkinContract, PendingPassesRunBeforeAPaint) {
    Counting c;
    c.resize(100, 100);
    // The widget must be visible, because Qt's repaint() does nothing for a hidden one.
    c.show();
    settle();
    c.layouts = 0;
    c.paintsSeenAfterLayout = 0;
    c.invalidateDisplayList();
    c.repaint();  // a synchronous paint, no event-loop turn in between
    // The one pending layout has to run inside repaint(), and the paint counted next must come
    // after it.
    EXPECT_EQ(c.layouts, 1);
    EXPECT_GE(c.paintsSeenAfterLayout, 1);
    c.hide();
}

TEST_F(SkinContract, CreationCompleteComesAfterTheFirstPassChildrenFirst) {
    QStringList order;
    VGroup outer;
    auto* inner = new Label("x");
    outer.addElement(inner);
    QObject::connect(&outer, &Component::creationCompleted, [&] { order << "outer"; });
    QObject::connect(inner, &Component::creationCompleted, [&] { order << "inner"; });
    // Connected last but expected first, so the order in the list comes from when the signals are
    // sent and not from the order of the connections.
    QObject::connect(&outer, &Component::initialized, [&] { order << "outer-init"; });
    settle();
    EXPECT_EQ(order, (QStringList{"outer-init", "inner", "outer"}));
    EXPECT_TRUE(outer.isCreationComplete());
}

// ---------------------------------------------------------------- action bar

struct BarCase {
    bool nav, titleContent, action;
    const char* state;
};

class ActionBarStates : public UiTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ActionBarStates, StateNameTellsWhatShows) {
    const BarCase& c = GetParam();
    ActionBar bar;
    bar.setTitle("Titel");
    // The content setters take a list, so each one here is given a list with a single component.
    if (c.nav) bar.setNavigationContent({new HGroup});
    if (c.titleContent) bar.setTitleContent({new Label("eigener Titel")});
    if (c.action) bar.setActionContent({new HGroup});
    settle();
    EXPECT_EQ(bar.skinState(), c.state);
    ASSERT_NE(bar.skin(), nullptr);
    // The name is compared on the bar and again on its skin, since the skin has its own copy of
    // the state that must have followed.
    EXPECT_EQ(bar.skin()->currentState(), c.state);
}

// The name is built from parts: "titleContent" if title content is set, otherwise "title", then
// "With" and the filled sides, joined by "And". Navigation and action without title content give
// "titleWithNavigationAndAction". The state also serves as the name of the case, so it must be
// unique in the table and made of letters that googletest accepts.
INSTANTIATE_TEST_SUITE_P(Table, ActionBarStates,
                         ::testing::Values(BarCase{false, false, false, "title"},
                                           BarCase{true, false, false, "titleWithNavigation"},
                                           BarCase{false, false, true, "titleWithAction"},
                                           BarCase{true, false, true, "titleWithNavigationAndAction"},
                                           BarCase{false, true, false, "titleContent"},
                                           BarCase{true, true, true, "titleContentWithNavigationAndAction"}),
                         [](const auto& i) { return std::string(i.param.state); });

TEST_F(SkinContract, ActionBarPutsItsContentIntoTheSkinGroups) {
    ActionBar bar;
    bar.resize(640, 100);
    auto* nav = new HGroup;
    nav->setObjectName("navigationGruppe");
    auto* back = new Button("<");
    back->setObjectName("iconZurueck");
    nav->addElement(back);
    bar.setNavigationContent({nav});
    bar.setTitle("Alle Tipps");
    settle();
    auto* group = bar.skinPart<Group>("navigationGroup");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->containsElement(nav));
    // The button is found by its object name from the bar downwards, which works only if the
    // content hangs in the bar's object tree after moving into the skin's group.
    EXPECT_EQ(bar.findChild<Button*>("iconZurueck"), back);
    auto* title = bar.skinPart<DisplayTextComponent>("titleDisplay");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Alle Tipps");
    // The title rule on "ActionBar #titleDisplay" reaches the title text.
    StyleManager::instance().setStyle("ActionBar #titleDisplay", "fontSize", 40);
    EXPECT_DOUBLE_EQ(title->styleNumber("fontSize"), 40);
    auto* field = title->findChild<TextField*>();
    ASSERT_NE(field, nullptr);
    // The rule names the title component, but the text is drawn by a field inside it, so the size
    // has to be handed down one level further.
    EXPECT_DOUBLE_EQ(field->styleNumber("fontSize"), 40);
    // Replacing the skin keeps the content.
    ScopedSkin skin1("ActionBarSkinDefault2", [] { return new ActionBarSkinDefault; });
    bar.setStyle("skinClass", "ActionBarSkinDefault2");
    settle();
    // The part is asked for again because group belonged to the skin that has been replaced; that
    // pointer must not be used any more.
    EXPECT_TRUE(bar.skinPart<Group>("navigationGroup")->containsElement(nav));
    // The same pointer as before: the content moved over to the new skin and was not built again.
    EXPECT_EQ(bar.findChild<Button*>("iconZurueck"), back);
}

// ---------------------------------------------------------------- tab bar

class TabSkinA : public TabSkinBase {
public:
    // The prefix in the artwork names lets the test tell which skin and which state is showing.
    // normalArtwork has to be filled first, as the other two copy their drawing from it.
    TabSkinA() {
        normalArtwork = {"A_normal", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="#ccc"/></svg>)"};
        pressedArtwork = {"A_pressed", normalArtwork.svg};
        selectedArtwork = {"A_selected", normalArtwork.svg};
    }
};
class TabSkinB : public TabSkinBase {
public:
    TabSkinB() {
        normalArtwork = {"B_normal", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="#999"/></svg>)"};
        pressedArtwork = {"B_pressed", normalArtwork.svg};
        selectedArtwork = {"B_selected", normalArtwork.svg};
    }
};
class BarSkin : public ButtonBarSkin {
protected:
    void createChildren() override {
        // Only the first button gets TabSkinA, so finding that class at index 0 and nowhere else
        // shows that the factories are told apart.
        firstButton = factoryFor("TabSkinA");
        middleButton = factoryFor("TabSkinB");
        lastButton = factoryFor("TabSkinB");
        makeDataGroup();
    }
};

TEST_F(SkinContract, TabBarUsesFirstMiddleLastFactoriesAndSharesTheWidth) {
    ScopedSkin skin2("TabSkinA", [] { return new TabSkinA; });
    ScopedSkin skin3("TabSkinB", [] { return new TabSkinB; });
    ScopedSkin skin4("BarSkin", [] { return new BarSkin; });
    StyleManager::instance().setStyle("TabBar", "skinClass", "BarSkin");
    TabBar bar;
    std::vector<TabItem> tabs;
    for (int i = 0; i < 7; ++i) tabs.push_back({QString("Tab %1").arg(i), {}, QString("tab%1").arg(i)});
    bar.setTabs(tabs);
    // 643 does not divide by seven, so the spare pixels must be spread: six buttons of 92 and one
    // of 91 make 643. Widths may therefore differ by one pixel, but not more.
    bar.resize(643, 80);
    settle();
    ASSERT_EQ(bar.count(), 7);
    int minW = 1 << 30, maxW = 0;
    for (int i = 0; i < 7; ++i) {
        ButtonBarButton* b = bar.buttonAt(i);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->objectName(), QString("tab%1").arg(i));
        const bool first = dynamic_cast<TabSkinA*>(b->skin()) != nullptr;
        EXPECT_EQ(first, i == 0) << i;
        EXPECT_NE(dynamic_cast<TabSkinBase*>(b->skin()), nullptr);
        minW = std::min(minW, b->width());
        maxW = std::max(maxW, b->width());
    }
    EXPECT_LE(maxW - minW, 1);
    // The selected tab shows the selected artwork, a pressed one the pressed artwork.
    auto artwork = [&](int i) {
        auto* s = dynamic_cast<TabSkinBase*>(bar.buttonAt(i)->skin());
        return s && s->currentArtwork() ? s->currentArtwork()->artworkClass() : QString();
    };
    // Nothing has been selected yet, so the first tab is the selected one by default.
    EXPECT_EQ(artwork(0), "A_selected");
    EXPECT_EQ(artwork(3), "B_normal");
    QSignalSpy changed(&bar, &TabBar::changed);
    QTest::mousePress(bar.buttonAt(3), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    EXPECT_EQ(artwork(3), "B_pressed");
    QTest::mouseRelease(bar.buttonAt(3), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    EXPECT_EQ(bar.selectedIndex(), 3);
    ASSERT_EQ(changed.count(), 1);
    // The signal carries the new index as its first argument.
    EXPECT_EQ(changed.at(0).at(0).toInt(), 3);
    EXPECT_EQ(artwork(3), "B_selected");
    // Selecting tab 3 must also return the tab selected before to its normal artwork.
    EXPECT_EQ(artwork(0), "A_normal");
    bar.setSelectedIndex(5);
    EXPECT_EQ(changed.count(), 1) << "a selection in code is no user change";
    // With seven tabs the valid indexes end at 6; 9 is ignored and the selection stays at 5, it is
    // not moved to the last tab.
    bar.setSelectedIndex(9);
    EXPECT_EQ(bar.selectedIndex(), 5);
}

}  // namespace

namespace {

// A container skin made the way an app skin would make it on the plain skin base: artwork
// under and over the content, a band across the middle, the content clipped by a mask.
class BandSkin : public Skin {
public:
    // The inset b and the height of the band together fix the least height, 70 + 4 * 4 = 86, which
    // measure() and layoutContents() must work out alike.
    static constexpr double b = 4, corner = 10, band = 70;
    Artwork *background = nullptr, *shadow = nullptr, *selection = nullptr;
    HGroup* content = nullptr;
    Shape* mask = nullptr;
    BandSkin() { setMinWidth(30); }

protected:
    void createChildren() override {
        const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><rect width="100" height="100" fill="#eee"/></svg>)";
        // The order of creation is the stacking order, as later sibling widgets lie on top in Qt:
        // the background under the content, shadow and band over it.
        background = new Artwork(svg, "Background", this);
        content = new HGroup(this);
        content->setObjectName("contentGroup");
        content->setGap(0);
        content->setVerticalAlign(VAlign::Middle);
        shadow = new Artwork(svg, "Shadow", this);
        selection = new Artwork(svg, "Band", this);
        // Shadow and band lie over the content and would otherwise catch the taps meant for the
        // list.
        for (Artwork* a : {background, shadow, selection}) a->setTransparentForTaps(true);
        mask = new Shape(this);
    }
    void measure() override {
        setMeasuredSize(content->preferredWidth() + 2 * b, content->preferredHeight() + 2 * b);
        setMeasuredMinWidth(content->preferredWidth() + 2 * b);
        setMeasuredMinHeight(band + 4 * b);
        // Sets the minimum itself besides the measured one, so the 86 holds as a fixed lower
        // limit.
        setMinHeight(band + 4 * b);
    }
    void layoutContents(double w, double h) override {
        // The host may be lower than the minimum: at 60 the parts are still laid out for 86 and
        // keep their proportions.
        h = std::max(h, band + 4 * b);
        // Each step inwards takes b off both sides. At a width of 300 the content and background
        // get 292, the shadow and mask 284, and only the band runs the full 300.
        content->setLayoutGeometry(b, b, w - 2 * b, h - 2 * b);
        background->setLayoutGeometry(b, 0, w - 2 * b, h);
        shadow->setLayoutGeometry(2 * b, b, w - 4 * b, h - 2 * b);
        // Rounded down so that the band starts on a whole unit: a height of 151 gives 40.5 and so
        // 40, the same as 150; the least height of 86 gives 8.
        selection->setLayoutGeometry(0, std::floor((h - band) / 2), w, band);
        // Without clearing, the shape of each earlier layout would stay in the mask, and after
        // shrinking the content would show beyond the new edge.
        mask->clear();
        mask->fillRoundRect(QRectF(2 * b, b, w - 4 * b, h - 2 * b), corner, corner);
        content->setMaskShape(mask);
    }
};

class AppLikeSkins : public UiTest {};

// Registrations of one test are gone in the next: a scoped class goes with its scope and
// gives back the class it shadowed.
TEST_F(AppLikeSkins, ScopedRegistrationsDoNotOutliveTheirScope) {
    {
        ScopedSkin band("LeakSkin", [] { return new BandSkin; });
        ScopedArtwork art("LeakArtwork", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1 1'/>");
        EXPECT_TRUE(SkinRegistry::has("LeakSkin"));
        EXPECT_TRUE(ArtworkRegistry::has("LeakArtwork"));
        // Takes over a name that is already registered. Declared last, it is destroyed first, and
        // the class it covered must answer to the name again.
        ScopedSkin shadow("ButtonSkinDefault", [] { return new BandSkin; });
        // create() hands over ownership, so the temporary unique_ptr deletes the trial skin at the
        // end of the statement.
        EXPECT_NE(dynamic_cast<BandSkin*>(std::unique_ptr<Skin>(SkinRegistry::create("ButtonSkinDefault")).get()), nullptr);
    }
    EXPECT_FALSE(SkinRegistry::has("LeakSkin"));
    EXPECT_FALSE(ArtworkRegistry::has("LeakArtwork"));
    std::unique_ptr<Skin> back(SkinRegistry::create("ButtonSkinDefault"));
    EXPECT_NE(dynamic_cast<ButtonSkinDefault*>(back.get()), nullptr) << "the shadowed class is back";
}

TEST_F(AppLikeSkins, AnUnknownSkinClassIsReportedByName) {
    StyleManager::instance().setStyle(".Unbekannt", "skinClass", "GibtEsNicht");
    Button b;
    b.setStyleName("Unbekannt");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*GibtEsNicht.*"));
    settle();
    // The button reports the class it really uses, its default, and not the unknown name from the
    // style.
    EXPECT_EQ(b.skinClassName(), b.defaultSkinClass());
}

TEST_F(AppLikeSkins, ContainerSkinOnThePlainSkinBase) {
    ScopedSkin skin5("BandSkin", [] { return new BandSkin; });
    StyleManager::instance().setStyle(".Inhalt_SpinnerListContainer", "skinClass", "BandSkin");
    // An even height, an odd one that needs rounding, and one below the minimum of 86.
    for (int height : {150, 151, 60}) {
        SpinnerListContainer box;
        box.setStyleName("Inhalt_SpinnerListContainer");
        auto* list = new SpinnerList;
        list->setItems({"Deutsch"});
        list->setPercentWidth(100);
        box.addList(list);
        box.resize(300, height);
        box.show();
        settle();
        auto* s = dynamic_cast<BandSkin*>(box.skin());
        ASSERT_NE(s, nullptr);
        // The same lower limit as in the skin, written out as a number so that a change to its
        // constants is noticed here.
        const double h = std::max(double(height), 86.0);
        EXPECT_DOUBLE_EQ(s->selection->layoutY(), std::floor((h - 70) / 2)) << height;
        EXPECT_DOUBLE_EQ(s->selection->actualWidth(), 300);
        EXPECT_DOUBLE_EQ(s->content->actualWidth(), 292);
        EXPECT_DOUBLE_EQ(s->shadow->actualWidth(), 284);
        EXPECT_DOUBLE_EQ(box.minHeight(), 86);
        EXPECT_TRUE(s->content->containsElement(list));
        // A tap on the band reaches the list beneath it.
        const QPoint onBand(150, int(s->selection->layoutY() + 35));
        // childAt() gives the topmost visible child that takes mouse events, so it returns the
        // list only if shadow and band let the point through.
        EXPECT_EQ(box.childAt(onBand), list) << height;
        box.hide();
    }
}

}  // namespace

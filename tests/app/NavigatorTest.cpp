// Screen events, pushes, pops, tab changes and the action bar and tab bar
// of the navigators and the tabbed frame.
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/system/DeviceInfo.h"
#include "platform/ui/ActionBar.h"
#include "platform/ui/Group.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/frame/TabbedViewNavigatorApplication.h"
#include "platform/ui/frame/View.h"
#include "platform/ui/frame/ViewNavigator.h"
#include "platform/ui/frame/ViewRegistry.h"

namespace fm::test {
namespace {

// The registry builds the screens and passes them nothing but a context, so they reach the running
// test's log through this pointer. It is null outside a test.
std::vector<std::string>* eventLog = nullptr;

// Logs its events as "<name>:<event>". Its data may ask it to push screens
// from its set-up ("push1", "push2"), to hide the tab bar ("tabBar" "aus")
// and gives its title ("title").
class ProbeView : public ui::View {
public:
    // The constructor gets only the context, not the data. Whatever depends on the data is
    // therefore read in the `initialize` handler or later.
    explicit ProbeView(const ui::ScreenContext& c) : View(c) {
        connect(this, &View::initialize, this, [this] {
            log("init");
            if (auto t = feld(data(), "title"); !t.empty()) setTitle(QString::fromStdString(t));
            if (feld(data(), "tabBar") == "aus") setTabBarVisible(false);
            auto* nav = new QLabel(QStringLiteral("zurück"));
            // Carries the screen's name, so that a test can tell whose content the action bar
            // holds.
            nav->setObjectName(QString::fromStdString(feld(data(), "name") + "_nav"));
            setNavigationContent(nav);
            // These pushes come while the navigator is still setting this screen up, the case
            // several tests below are about. An empty or missing field pushes nothing.
            for (const char* key : {"push1", "push2"})
                if (auto target = feld(data(), key); !target.empty())
                    navigator()->pushView(QStringLiteral("Probe"), Record{{"name", target}});
        });
        connect(this, &View::creationComplete, this, [this] { log("complete"); });
        connect(this, &View::viewActivate, this, [this] { log("activate"); });
        connect(this, &View::viewDeactivate, this, [this] { log("deactivate"); });
    }
    void log(const char* what) {
        // Takes the name from the data at the time of the event; without a log the event is
        // dropped.
        if (eventLog) eventLog->push_back(feld(data(), "name") + ":" + what);
    }
};

// Provides a registry with the probe screen, a context and an event log for navigators that a test
// uses without a frame. An event list such as "A:init", "A:activate" is compared as a whole, so an
// event too many fails just like a missing one.
class NavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        eventLog = &events;
        registry.add<ProbeView>(QStringLiteral("Probe"));
    }
    void TearDown() override {
        // Runs the deferred deletions while the log still exists. After that the pointer is
        // cleared, because the log is a member and goes with the fixture.
        flushDeletes();
        eventLog = nullptr;
    }
    static Record named(const char* name) { return Record{{"name", name}}; }
    // The names on the navigator's stack, bottom first.
    static std::vector<std::string> names(const ui::ViewNavigator& nav) {
        // Reads the stack's entries and not the screens, because covered screens do not exist as
        // objects.
        std::vector<std::string> out;
        for (const auto& e : nav.stack()) out.push_back(feld(e.data, "name"));
        return out;
    }
    std::vector<std::string> takeEvents() {
        // Hands out the events since the last call and empties the log, so each expectation covers
        // just the steps between two calls.
        auto out = events;
        events.clear();
        return out;
    }
    // A navigator of the test's own screen types.
    void use(ui::ViewNavigator& nav) {
        // The navigator gets the addresses of the fixture's own registry and context. Both are
        // members and so outlive a navigator that is a local of the test body.
        nav.setViewRegistry(&registry);
        nav.setScreenContext(&context);
    }
    std::vector<std::string> events;
    ui::ViewRegistry registry;
    ui::ScreenContext context;
};

using Events = std::vector<std::string>;

// Reads what it was given from its context when it is set up.
class ContextView : public ui::View {
public:
    // Looks at the context only when the screen is set up, which is the point at which real
    // screens use their services as well.
    explicit ContextView(const ui::ScreenContext& c) : View(c) {
        connect(this, &View::initialize, this, [this] {
            seenDevice = context().device;
            // A missing text is noted as an empty string, and without a store `seenText` keeps its
            // old value.
            if (context().store) seenText = context().store->getText("gruss").value_or("");
        });
    }
    // Static, because the test does not build the screen itself and holds no pointer to it. The
    // values are those of the last screen set up.
    inline static const DeviceInfo* seenDevice = nullptr;
    inline static std::string seenText;
};

TEST_F(NavigatorTest, ScreensGetTheirServicesThroughTheContext) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    persistenzManager store(dir.path().toStdString());
    store.setProperty("gruss", "hallo");
    ProfileDeviceInfo device(DeviceProfile{"phone", "de", 720, 1280, 320, "Android", OperatingSystem::Android});
    // The greeting is set but not saved, so the screen has to get it through this handle and not
    // from the file.
    context.store.emplace(store);
    context.device = &device;
    registry.add<ContextView>(QStringLiteral("Context"));

    QWidget host;
    auto* frame = new ui::TabbedViewNavigatorApplication(&host);
    // A navigator in a frame takes its screen types from the frame's own registry, so the screen
    // has to be registered here even though the fixture's registry knows it.
    frame->viewRegistry().add<ContextView>(QStringLiteral("Context"));
    frame->setScreenContext(&context);
    auto* nav = new ui::ViewNavigator(frame);
    nav->setFirstView(QStringLiteral("Context"));
    frame->addNavigator(nav);
    frame->start();
    EXPECT_EQ(ContextView::seenDevice, &device);
    EXPECT_EQ(ContextView::seenText, "hallo");
}

TEST_F(NavigatorTest, EachFrameKnowsOnlyItsOwnScreenTypes) {
    QWidget host;
    // Both frames are locals declared after the host, so they are destroyed first and are no
    // longer its children when it goes.
    ui::TabbedViewNavigatorApplication a(&host), b(&host);
    a.viewRegistry().add<ProbeView>(QStringLiteral("NurInA"));
    auto* navA = new ui::ViewNavigator(&a);
    auto* navB = new ui::ViewNavigator(&b);
    a.addNavigator(navA);
    b.addNavigator(navB);
    EXPECT_TRUE(navA->knowsType(QStringLiteral("NurInA")));
    EXPECT_FALSE(navB->knowsType(QStringLiteral("NurInA")));
    // An unknown type is reported by the return value, without an exception, so a caller can tell
    // that no screen was opened.
    EXPECT_FALSE(navB->pushView(QStringLiteral("NurInA")));
    ui::ViewNavigator alone;
    EXPECT_FALSE(alone.pushView(QStringLiteral("Probe"))) << "a navigator without a registry knows no type";
}

TEST_F(NavigatorTest, FirstScreenIsInitialisedBeforeItsFirstActivation) {
    ui::ViewNavigator nav;
    use(nav);
    nav.setFirstView("Probe");
    nav.setFirstViewData(named("A"));
    EXPECT_EQ(nav.activeView(), nullptr) << "nothing is built before the tab shows";
    // Without a frame nothing selects the navigator; this call stands for its tab being shown and
    // builds the first screen.
    nav.activate();
    EXPECT_EQ(takeEvents(), (Events{"A:init", "A:complete", "A:activate"}));
    ASSERT_NE(nav.activeView(), nullptr);
    EXPECT_TRUE(nav.activeView()->isActive());
    EXPECT_EQ(nav.length(), 1);
}

// Puts a row into its content that builds its label late (when the row has been
// created), and notes what was laid out when it became complete and active.
class LayoutView : public ui::View {
public:
    // Notes the state of its controls at the two moments the test is about, because after
    // `activate()` returns it can no longer be seen in which order things happened.
    explicit LayoutView(const ui::ScreenContext& c) : View(c) {
        connect(this, &View::initialize, this, [this] {
            auto* row = new ui::HGroup;
            // The label is added only once the row has been created, so the first layout pass
            // cannot know it. A further pass is needed before the screen may become active.
            connect(row, &ui::Component::creationCompleted, row, [this, row] {
                label = new ui::Label(QStringLiteral("spät"));
                row->addElement(label);
            });
            contentGroup()->addElement(row);
        });
        connect(this, &View::creationComplete, this, [this] { contentDoneAtComplete = contentGroup()->isCreationComplete(); });
        connect(this, &View::viewActivate, this, [this] {
            contentDoneAtActivate = contentGroup()->isCreationComplete();
            // A measured height above 0 shows that the label went through a layout and was not
            // merely added.
            labelDoneAtActivate = label && label->isCreationComplete() && label->measuredHeight() > 0;
        });
    }
    // Turns null when the label is deleted with its row, so the check in the handler never follows
    // a dangling pointer.
    QPointer<ui::Label> label;
    bool contentDoneAtComplete = false, contentDoneAtActivate = false, labelDoneAtActivate = false;
};

TEST_F(NavigatorTest, ActivationComesAfterTheFirstLayoutOfTheScreensControls) {
    registry.add<LayoutView>(QStringLiteral("Layout"));
    ui::ViewNavigator nav;
    use(nav);
    // Gives the navigator a size of its own, as there is no host window here to lay it out in.
    nav.resize(400, 600);
    nav.setFirstView("Layout");
    nav.activate();
    auto* view = dynamic_cast<LayoutView*>(nav.activeView());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->contentDoneAtComplete) << "creationComplete after the first pass";
    EXPECT_TRUE(view->contentDoneAtActivate);
    EXPECT_TRUE(view->labelDoneAtActivate) << "a late-built control is laid out before activation";
}

TEST_F(NavigatorTest, PushDeactivatesAndDestroysTheCoveredScreenPopRebuildsIt) {
    ui::ViewNavigator nav;
    use(nav);
    nav.setFirstView("Probe");
    nav.setFirstViewData(named("A"));
    nav.activate();
    // Becomes null when the screen is deleted, which makes its destruction visible without
    // touching the old object.
    QPointer<ui::View> first = nav.activeView();
    takeEvents();

    ASSERT_TRUE(nav.pushView("Probe", named("B")));
    // The old screen is deactivated before the new one is even set up, so the two are never active
    // together.
    EXPECT_EQ(takeEvents(), (Events{"A:deactivate", "B:init", "B:complete", "B:activate"}));
    // The covered screen is deleted later and not within the push; the check for null holds only
    // after these deletions have run.
    flushDeletes();
    EXPECT_TRUE(first.isNull()) << "a covered screen is destroyed";
    EXPECT_EQ(names(nav), (std::vector<std::string>{"A", "B"}));

    nav.popView();
    // A runs through `init` and `complete` again, as it is a new object built from its stack
    // entry. What a screen needs after a pop must therefore lie in its data or in the store.
    EXPECT_EQ(takeEvents(), (Events{"B:deactivate", "A:init", "A:complete", "A:activate"}));
    EXPECT_EQ(names(nav), (std::vector<std::string>{"A"}));
}

TEST_F(NavigatorTest, PopToFirstViewAndPopAtTheFirstScreen) {
    ui::ViewNavigator nav;
    use(nav);
    nav.setFirstView("Probe");
    nav.setFirstViewData(named("A"));
    nav.activate();
    nav.pushView("Probe", named("B"));
    nav.pushView("Probe", named("C"));
    takeEvents();

    nav.popToFirstView();
    // B is missing from the events: the screens in between are removed from the stack without
    // being built on the way.
    EXPECT_EQ(takeEvents(), (Events{"C:deactivate", "A:init", "A:complete", "A:activate"}));
    EXPECT_EQ(nav.length(), 1);

    QPointer<ui::View> first = nav.activeView();
    // At the first screen both calls do nothing. The same object stays active, with no
    // deactivation and no rebuild.
    nav.popView();
    nav.popToFirstView();
    EXPECT_TRUE(takeEvents().empty()) << "the first screen stays and is not disturbed";
    EXPECT_EQ(nav.activeView(), first.data());
}

TEST_F(NavigatorTest, PushOfAnUnknownTypeIsRefused) {
    ui::ViewNavigator nav;
    use(nav);
    nav.setFirstView("Probe");
    nav.setFirstViewData(named("A"));
    nav.activate();
    takeEvents();
    EXPECT_FALSE(nav.pushView("GibtEsNicht", named("X")));
    // The refusal comes before the active screen is deactivated, so a failed push leaves the
    // navigator as it was.
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_EQ(nav.length(), 1);
}

TEST_F(NavigatorTest, UnregisteredFirstScreenLeavesTheTabEmpty) {
    ui::ViewNavigator nav;
    use(nav);
    nav.setFirstView("GibtEsNicht");
    nav.activate();
    EXPECT_EQ(nav.activeView(), nullptr);
    // A first screen that cannot be built does not block the navigator; a later push still shows
    // its screen.
    EXPECT_TRUE(nav.pushView("Probe", named("B")));
    ASSERT_NE(nav.activeView(), nullptr);
    EXPECT_EQ(takeEvents(), (Events{"B:init", "B:complete", "B:activate"}));
}

// Pushes another screen from its set-up when its data says so, and notes
// whether it was shown and laid out when it completed.
class CoveringView : public ui::View {
public:
    // The first instance covers itself: its set-up pushes a second screen of the same type. That
    // one has empty data and pushes nothing, which ends the chain.
    explicit CoveringView(const ui::ScreenContext& c) : View(c) {
        // Gives the content something to lay out, so that a width above 0 can serve as the sign of
        // a finished layout.
        contentGroup()->addElement(new ui::Label(QStringLiteral("Inhalt")));
        connect(this, &View::initialize, this, [this] {
            if (feld(data(), "push") == "x") navigator()->pushView(QStringLiteral("Covering"), Record{});
        });
        connect(this, &View::creationComplete, this, [this] {
            // Builds entries such as "x:hidden:unlaid". The part before the first colon is the
            // `push` field, so it is empty for the second screen.
            log.push_back(feld(data(), "push") + (isVisible() ? ":shown" : ":hidden") +
                          (contentGroup()->actualWidth() > 0 ? ":laidout" : ":unlaid"));
        });
    }
    // Static, so that it outlives the screens; a test has to clear it before use.
    inline static std::vector<std::string> log;
};

TEST_F(NavigatorTest, AScreenCoveredByItsOwnSetUpIsNeverShownOrLaidOut) {
    QWidget host;
    host.resize(360, 640);
    auto* frame = new ui::TabbedViewNavigatorApplication(&host);
    frame->viewRegistry().add<CoveringView>(QStringLiteral("Covering"));
    auto* nav = new ui::ViewNavigator(frame);
    nav->setFirstView(QStringLiteral("Covering"));
    nav->setFirstViewData(Record{{"push", "x"}});
    frame->addNavigator(nav);
    // Cleared before the host is shown, because showing it can already start the frame and build
    // the first screen.
    CoveringView::log.clear();
    host.show();
    frame->start();
    // The covered screen still completes its set-up but stays hidden and without a layout, so the
    // user sees no flash of it. Only the screen on top is shown and laid out.
    EXPECT_EQ(CoveringView::log, (std::vector<std::string>{"x:hidden:unlaid", ":shown:laidout"}));
    EXPECT_EQ(nav->length(), 2);
}

TEST_F(NavigatorTest, TwoPushesFromOneSetUpBothHappenInOrder) {
    ui::ViewNavigator nav;
    use(nav);
    nav.setFirstView("Probe");
    // The set-up of A asks for two screens in a row. Neither may be lost, and D has to end up
    // below R.
    nav.setFirstViewData(Record{{"name", "A"}, {"push1", "D"}, {"push2", "R"}});
    nav.activate();
    // A finishes its set-up; it is covered before it was ever shown, so it is
    // neither activated nor deactivated. D is covered by R at once.
    EXPECT_EQ(takeEvents(), (Events{"A:init", "A:complete", "R:init", "R:complete", "R:activate"}));
    // D is on the stack although it has logged no event: it is built only when the pop below
    // uncovers it.
    EXPECT_EQ(names(nav), (std::vector<std::string>{"A", "D", "R"}));

    nav.popView();
    EXPECT_EQ(takeEvents(), (Events{"R:deactivate", "D:init", "D:complete", "D:activate"}));
    nav.popView();
    // A is built again and runs its set-up again: it pushes again.
    EXPECT_EQ(takeEvents(), (Events{"D:deactivate", "A:init", "A:complete", "R:init", "R:complete", "R:activate"}));
    EXPECT_EQ(names(nav), (std::vector<std::string>{"A", "D", "R"}));
}

TEST_F(NavigatorTest, PushFromTheSetUpOfAPushedScreenIsQueuedBehind) {
    ui::ViewNavigator nav;
    use(nav);
    nav.setFirstView("Probe");
    nav.setFirstViewData(named("A"));
    nav.activate();
    takeEvents();
    nav.pushView("Probe", Record{{"name", "B"}, {"push1", "C"}});
    // A is deactivated because it had been shown. B is not, as C covered it before it ever became
    // active.
    EXPECT_EQ(takeEvents(), (Events{"A:deactivate", "B:init", "B:complete", "C:init", "C:complete", "C:activate"}));
    EXPECT_EQ(names(nav), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(NavigatorTest, DataLeftByACoveredScreenIsWhatItIsRebuiltFrom) {
    ui::ViewNavigator nav;
    use(nav);
    nav.setFirstView("Probe");
    nav.setFirstViewData(named("A"));
    nav.activate();
    // Changes the record of the live screen itself. The screen is destroyed by the push, so only
    // what is carried back into its stack entry is there for the rebuilt one.
    setzeFeld(nav.activeView()->data(), "gemerkt", "ja");
    nav.pushView("Probe", named("B"));
    nav.popView();
    EXPECT_EQ(feld(nav.activeView()->data(), "gemerkt"), "ja");
}

TEST_F(NavigatorTest, ScreenOutlivesThePopMadeByItsOwnHandler) {
    ui::ViewNavigator nav;
    use(nav);
    nav.setFirstView("Probe");
    nav.setFirstViewData(named("A"));
    nav.activate();
    nav.pushView("Probe", named("B"));
    // A plain pointer on purpose: the screen has to stay usable after the pop, and the lines below
    // go on using it.
    ui::View* b = nav.activeView();
    takeEvents();
    // As a back button's handler would: pop, then go on using the screen.
    b->navigator()->popView();
    // Works because the popped screen is only deleted later. Deleting it inside `popView()` would
    // leave a handler running in a destroyed object.
    b->setTitle("nach dem Pop");
    EXPECT_EQ(b->title(), "nach dem Pop");
    EXPECT_FALSE(b->isActive());
    EXPECT_EQ(takeEvents(), (Events{"B:deactivate", "A:init", "A:complete", "A:activate"}));
    // The screen still exists but is no longer the navigator's active one.
    EXPECT_NE(nav.activeView(), b);
}

TEST_F(NavigatorTest, ActionBarShowsTheActiveScreensTitleAndContent) {
    ui::ViewNavigator nav;
    use(nav);
    nav.setFirstView("Probe");
    nav.setFirstViewData(Record{{"name", "A"}, {"title", "Erster"}});
    nav.activate();
    ui::ActionBar* bar = nav.actionBar();
    EXPECT_EQ(bar->title(), "Erster");
    // Exactly one element: the bar must replace the content when the screen changes and not add to
    // it.
    ASSERT_EQ(bar->navigationContent().size(), 1);
    EXPECT_EQ(bar->navigationContent().front()->objectName(), "A_nav");
    // The label belongs to the bar's widget tree while its screen is active.
    EXPECT_TRUE(bar->isAncestorOf(bar->navigationContent().front()));

    nav.pushView("Probe", Record{{"name", "B"}, {"title", "Zweiter"}});
    EXPECT_EQ(bar->title(), "Zweiter");
    ASSERT_EQ(bar->navigationContent().size(), 1);
    EXPECT_EQ(bar->navigationContent().front()->objectName(), "B_nav");
    // Holds without waiting for deferred deletions, so the old content leaves the bar with the
    // change of screen.
    EXPECT_EQ(bar->findChild<QWidget*>("A_nav"), nullptr);

    nav.activeView()->setTitle("Geändert");
    // The bar follows a title set while the screen is active, not just the one it had when it was
    // shown.
    EXPECT_EQ(bar->title(), "Geändert");
}

// ---- the tabbed frame

class FrameTest : public NavigatorTest {
protected:
    // The base set-up comes first, as it puts the event log in place. The probe type is registered
    // again because the frame has a registry of its own. The frame and its navigators belong to
    // `host` and are deleted with it.
    void SetUp() override {
        NavigatorTest::SetUp();
        host.resize(360, 640);
        frame = new ui::TabbedViewNavigatorApplication(&host);
        frame->viewRegistry().add<ProbeView>(QStringLiteral("Probe"));
        frame->setScreenContext(&context);
        for (const char* n : {"T0", "T1"}) {
            auto* nav = new ui::ViewNavigator(frame);
            nav->setObjectName(n);
            nav->setLabel(n);
            nav->setFirstView("Probe");
            nav->setFirstViewData(named(n));
            frame->addNavigator(nav);
        }
    }
    // Shortcut by tab index, in the order in which the navigators were added.
    ui::ViewNavigator* nav(int i) { return frame->navigators()[i]; }
    QWidget host;
    ui::TabbedViewNavigatorApplication* frame = nullptr;
};

TEST_F(FrameTest, StartSequenceAndTabChanges) {
    std::vector<std::string> frameEvents;
    // Writes the frame's events into the same log as those of the screens, so that one list shows
    // how they interleave.
    QObject::connect(frame, &ui::TabbedViewNavigatorApplication::initialize, [&] { events.push_back("frame:init"); });
    QObject::connect(frame, &ui::TabbedViewNavigatorApplication::creationComplete,
                     [&] { events.push_back("frame:complete"); });
    host.show();
    // Showing the host starts the frame, with no call to `start()`. The first tab's screen is
    // already active when the frame reports itself complete.
    EXPECT_EQ(takeEvents(), (Events{"frame:init", "T0:init", "T0:complete", "T0:activate", "frame:complete"}));
    EXPECT_EQ(nav(1)->activeView(), nullptr) << "a tab's screen is built when the tab is first shown";

    QPointer<ui::View> t0 = nav(0)->activeView();
    frame->setSelectedIndex(1);
    EXPECT_EQ(takeEvents(), (Events{"T0:deactivate", "T1:init", "T1:complete", "T1:activate"}));
    frame->setSelectedIndex(0);
    // T0 is only activated and not set up again: changing tabs keeps the screen alive, while a
    // push destroys the one it covers.
    EXPECT_EQ(takeEvents(), (Events{"T1:deactivate", "T0:activate"}));
    flushDeletes();
    EXPECT_EQ(nav(0)->activeView(), t0.data()) << "the tab's screen stayed alive";

    // Selecting the tab already shown, or an index outside the two tabs, must disturb nothing.
    frame->setSelectedIndex(0);
    frame->setSelectedIndex(7);
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(FrameTest, TabBarListsTheNavigatorsAndTapsSwitch) {
    host.show();
    ui::TabBar* bar = frame->tabBar();
    ASSERT_EQ(bar->count(), 2);
    EXPECT_EQ(bar->tabs()[1].label, "T1");
    auto* button = frame->findChild<QWidget*>("tab_T1");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(bar->buttonAt(1), nullptr);
    // Goes through the button as a user's tap does, not through `setSelectedIndex`; bar and frame
    // have to agree afterwards.
    bar->buttonAt(1)->tap();
    EXPECT_EQ(frame->selectedIndex(), 1);
    EXPECT_EQ(bar->selectedIndex(), 1);
    ASSERT_NE(nav(1)->activeView(), nullptr);
}

TEST_F(FrameTest, TabBarFollowsTheActiveScreen) {
    host.show();
    EXPECT_TRUE(frame->tabBar()->isVisible());
    nav(0)->pushView("Probe", Record{{"name", "H"}, {"tabBar", "aus"}});
    // The screen hides the bar from its set-up, so the bar is already gone when the push returns.
    EXPECT_FALSE(frame->isTabBarVisible());
    EXPECT_FALSE(frame->tabBar()->isVisible());
    nav(0)->popView();
    // The uncovered screen did not ask for the bar to be hidden, so the wish of the popped one
    // ends with it.
    EXPECT_TRUE(frame->tabBar()->isVisible());

    // A screen that hides it later, while shown.
    nav(0)->activeView()->setTabBarVisible(false);
    EXPECT_FALSE(frame->tabBar()->isVisible());
    // Another tab's screen decides while that tab shows.
    frame->setSelectedIndex(1);
    EXPECT_TRUE(frame->tabBar()->isVisible());
}

TEST_F(FrameTest, PlaceInTheHost) {
    host.show();
    EXPECT_EQ(frame->geometry(), QRect(0, 0, 360, 640));
    frame->setFrameY(13);
    // 13 + 627 = 640, so the frame ends exactly at the lower edge of the host.
    frame->setFrameHeight(640 - 13);
    EXPECT_EQ(frame->geometry(), QRect(0, 13, 360, 627));
    host.resize(400, 700);
    // The host grows by 60, and the height goes from 627 to 687 while the top stays at 13; the
    // width follows the host fully.
    EXPECT_EQ(frame->geometry(), QRect(0, 13, 400, 687)) << "the distance to the bottom edge is kept";
}

// The search goes up the chain of parents and ends at the first screen. No frame, navigator or
// registry is needed for it.
TEST(ScreenContextOf, AWidgetFindsTheContextOfTheNearestScreenItLiesIn) {
    ui::ScreenContext outer, inner;
    ui::View screen(outer);
    auto* row = new QWidget(&screen);
    auto* part = new QLabel(row);
    // A screen within a screen, with a context of its own, to show that the nearer one wins.
    auto* nested = new ui::View(inner, row);
    auto* deep = new QLabel(nested);
    QWidget loose;
    EXPECT_EQ(ui::View::contextOf(part), &outer);
    // A screen counts as lying in itself, so it yields its own context.
    EXPECT_EQ(ui::View::contextOf(&screen), &outer);
    EXPECT_EQ(ui::View::contextOf(deep), &inner);
    // A widget outside any screen, like a null pointer, gives null, which a caller has to expect.
    EXPECT_EQ(ui::View::contextOf(&loose), nullptr);
    EXPECT_EQ(ui::View::contextOf(nullptr), nullptr);
    // Taken out of the screen, the part has no context any more.
    part->setParent(&loose);
    // The context is looked up afresh through the current parents and not remembered from the
    // earlier call.
    EXPECT_EQ(ui::View::contextOf(part), nullptr);
}

}  // namespace
}  // namespace fm::test

// Each tab's stack kept in the store and restored by the next app instance.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/ui/frame/TabbedViewNavigatorApplication.h"
#include "platform/ui/frame/View.h"
#include "platform/ui/frame/ViewNavigator.h"
#include "platform/ui/frame/ViewRegistry.h"

namespace fm::test {
namespace {

// Checks that the stacks of a two-tab frame come back after the frame is torn down and rebuilt on
// the same store folder. An AppRun plays one app process: it opens the store, builds the frame and
// shows the host, then a test pushes views, saves and lets the run go out of scope. The
// corrupt-state tests skip the first run and put hand-built records under navigatorStateKey
// instead. The fixture's temporary folder is what links the writer to the run that reads, so the
// writer's scope must close first.
class Merker : public ui::View {
public:
    using View::View;
};

// A frame with two tabs on the store in `folder`, as one run of an app.
struct AppRun {
    explicit AppRun(const std::filesystem::path& folder) : store(folder) {
        host.resize(360, 640);
        frame = new ui::TabbedViewNavigatorApplication(&host);
        frame->viewRegistry().add<Merker>("Merker");
        frame->setStateStore(store);
        frame->setPersistNavigatorState(true);
        for (const char* n : {"Tab1", "Tab2"}) {
            auto* nav = new ui::ViewNavigator(frame);
            // Saved tabs carry this name, so both runs must use the same names for a stack to find
            // its tab.
            nav->setObjectName(n);
            nav->setFirstView("Merker");
            // Puts the tab's name in the start data, so a stack that was not restored reads as
            // `Tab1-start` and cannot pass for a restored one.
            nav->setFirstViewData(Record{{"name", std::string(n) + "-start"}});
            frame->addNavigator(nav);
        }
        // Comes last, once the store, the persistence flag and both tabs are in place.
        // NothingIsWrittenBeforeTheStart leaves this step out, and there saving returns false.
        host.show();
    }
    ~AppRun() { flushDeletes(); }
    ui::ViewNavigator* nav(int i) const { return frame->navigators()[i]; }
    std::vector<std::string> names(int i) const {
        std::vector<std::string> out;
        for (const auto& e : nav(i)->stack()) out.push_back(feld(e.data, "name"));
        return out;
    }

    // Declared before `host` on purpose: members are destroyed in reverse order, so the host and
    // the frame built on it go before the store the frame was given.
    persistenzManager store;
    QWidget host;
    ui::TabbedViewNavigatorApplication* frame;
};

using Names = std::vector<std::string>;

class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
    }
    std::filesystem::path folder() const { return dir.path().toStdString(); }
    QTemporaryDir dir;
};

TEST_F(PersistenceTest, StacksSurviveARestart) {
    {
        AppRun first(folder());
        // Text, a fractional number and a boolean, so the checks below show that value types
        // survive the store and not just text.
        first.nav(0)->pushView("Merker", Record{{"name", "tipp"}, {"Zahl", 3.5}, {"Flag", true}});
        first.frame->setSelectedIndex(1);
        first.nav(1)->pushView("Merker", Record{{"name", "liste"}});
        first.nav(1)->pushView("Merker", Record{{"name", "tief"}, {"Umlaut", "Färben „x“"}});
        // Set through the store, not saved: the state save saves it too.
        first.store.setProperty("ungespeichert", "wert");
        ASSERT_TRUE(first.frame->saveNavigatorState());
    }
    flushDeletes();
    AppRun second(folder());
    // names() reads the stack entries and not the views, so it already sees the first tab's
    // restored stack although no view is built there yet.
    EXPECT_EQ(second.names(0), (Names{"Tab1-start", "tipp"}));
    EXPECT_EQ(second.names(1), (Names{"Tab2-start", "liste", "tief"}));
    EXPECT_EQ(second.frame->selectedIndex(), 1);
    ASSERT_NE(second.nav(1)->activeView(), nullptr);
    const Record& data = second.nav(1)->activeView()->data();
    EXPECT_EQ(feld(data, "Umlaut"), "Färben „x“");
    EXPECT_EQ(second.nav(0)->activeView(), nullptr) << "the other tab is built when shown";
    second.frame->setSelectedIndex(0);
    ASSERT_NE(second.nav(0)->activeView(), nullptr);
    // Can be read only after the switch to tab 0, because a tab's active view is null until the
    // tab is shown.
    const Record& tipp = second.nav(0)->activeView()->data();
    // ASSERT and not EXPECT: the next line dereferences the result, so a wrong type has to end the
    // test here.
    ASSERT_TRUE(tipp.at("Zahl").number());
    EXPECT_EQ(*tipp.at("Zahl").number(), 3.5);
    ASSERT_TRUE(tipp.at("Flag").boolean());
    EXPECT_TRUE(*tipp.at("Flag").boolean());
    EXPECT_EQ(second.store.getText("ungespeichert"), "wert");
}

TEST_F(PersistenceTest, NothingIsKeptWithoutPersistence) {
    {
        AppRun first(folder());
        // Switched off in the first run only. The second run has persistence on again, so its bare
        // start stack shows that nothing was stored.
        first.frame->setPersistNavigatorState(false);
        first.nav(0)->pushView("Merker", Record{{"name", "tipp"}});
        EXPECT_FALSE(first.frame->saveNavigatorState());
    }
    AppRun second(folder());
    EXPECT_EQ(second.names(0), (Names{"Tab1-start"}));
}

TEST_F(PersistenceTest, NothingIsWrittenBeforeTheStart) {
    {
        AppRun first(folder());
        first.nav(0)->pushView("Merker", Record{{"name", "tipp"}});
        ASSERT_TRUE(first.frame->saveNavigatorState());
    }
    persistenzManager store(folder());
    QWidget host;
    // Built by hand because AppRun would show its host. The frame is declared after `host`, so it
    // is destroyed first and the host does not try to delete a stack object.
    ui::TabbedViewNavigatorApplication frame(&host);
    frame.viewRegistry().add<Merker>("Merker");
    frame.setStateStore(store);
    frame.setPersistNavigatorState(true);
    auto* nav = new ui::ViewNavigator(&frame);
    nav->setObjectName("Tab1");
    nav->setFirstView("Merker");
    frame.addNavigator(nav);
    // The host is never shown, so the frame has not started and must refuse to save over the state
    // of the earlier run.
    EXPECT_FALSE(frame.saveNavigatorState());
    const auto kept = store.getRecord(ui::TabbedViewNavigatorApplication::navigatorStateKey);
    ASSERT_TRUE(kept.has_value());
    const RecordList& tabs = *kept->at("navigators").recordList();
    ASSERT_FALSE(tabs.empty());
    // Two entries: the start view and the pushed `tipp`.
    EXPECT_EQ(tabs[0].at("stack").recordList()->size(), 2u) << "the kept state is untouched";
}

// A null argument leaves its key out altogether, which is how the `type missing` and `data
// missing` cases are built.
Record entry(Value type, Value data) {
    Record e;
    if (!type.isNull()) e.emplace("type", std::move(type));
    if (!data.isNull()) e.emplace("data", std::move(data));
    return e;
}

// The defaults describe an acceptable state, version 1 with tab 0 selected, so a case passes only
// what it wants to break.
Record state(Value navigators, Value version = 1, Value selected = 0) {
    Record s;
    s.emplace("version", std::move(version));
    s.emplace("selectedIndex", std::move(selected));
    s.emplace("navigators", std::move(navigators));
    return s;
}

// `stack` is a Value and not a RecordList, so a case can also pass the wrong type, such as a
// single record.
Record tab(const char* name, Value stack) { return Record{{"name", name}, {"stack", std::move(stack)}}; }

// Restores as a, b when everything around it is right, as OneBrokenTabDoesNotCostTheOthers shows.
// A case that uses it therefore fails because of the part around the stack.
RecordList goodStack() { return {entry("Merker", Record{{"name", "a"}}), entry("Merker", Record{{"name", "b"}})}; }

struct CorruptCase {
    const char* what;
    Value stored;
};

// The parameter is an index into corruptCases(), not the case itself.
class CorruptStateTest : public PersistenceTest, public ::testing::WithParamInterface<int> {};

// Every case must end in the same untouched start state. `unknown screen type` puts a good entry
// before the bad one: the whole stack is dropped, not cut down to its good part. The frame has
// tabs 0 and 1, so a selected index of 7 is out of range.
std::vector<CorruptCase> corruptCases() {
    return {
        {"text instead of a record", Value("kaputt")},
        {"a list of records", Value(RecordList{Record{{"x", 1}}})},
        {"empty record", Value(Record{})},
        {"other version", Value(state(RecordList{tab("Tab1", goodStack())}, 99))},
        {"version as text", Value(state(RecordList{tab("Tab1", goodStack())}, "1"))},
        {"navigators as text", Value(state("Tab1"))},
        {"unknown navigator", Value(state(RecordList{tab("Fremd", goodStack())}))},
        {"stack as record", Value(state(RecordList{tab("Tab1", Record{{"type", "Merker"}})}))},
        {"empty stack", Value(state(RecordList{tab("Tab1", RecordList{})}))},
        {"unknown screen type", Value(state(RecordList{tab("Tab1", RecordList{entry("Merker", Record{}),
                                                                              entry("Geloescht", Record{})})}))},
        {"type as number", Value(state(RecordList{tab("Tab1", RecordList{entry(5, Record{})})}))},
        {"data as text", Value(state(RecordList{tab("Tab1", RecordList{entry("Merker", "x")})}))},
        {"data missing", Value(state(RecordList{tab("Tab1", RecordList{entry("Merker", Value())})}))},
        {"type missing", Value(state(RecordList{tab("Tab1", RecordList{entry(Value(), Record{})})}))},
        {"selected tab out of range", Value(state(RecordList{}, 1, 7))},
        {"selected tab negative", Value(state(RecordList{}, 1, -1))},
        {"selected tab fractional", Value(state(RecordList{}, 1, 0.5))},
    };
}

TEST_P(CorruptStateTest, IsIgnored) {
    // Copied, because the vector is a temporary that dies at the end of this statement and a
    // reference into it would dangle.
    const CorruptCase c = corruptCases()[GetParam()];
    SCOPED_TRACE(c.what);
    {
        persistenzManager store(folder());
        store.setProperty(ui::TabbedViewNavigatorApplication::navigatorStateKey, c.stored);
        ASSERT_TRUE(store.save());
    }
    AppRun run(folder());
    EXPECT_EQ(run.names(0), (Names{"Tab1-start"}));
    EXPECT_EQ(run.names(1), (Names{"Tab2-start"}));
    EXPECT_EQ(run.frame->selectedIndex(), 0);
    ASSERT_NE(run.nav(0)->activeView(), nullptr);
}

// The range follows the table, so a new case is run without a change here; 17 cases give the
// indexes 0 to 16.
INSTANTIATE_TEST_SUITE_P(AllCases, CorruptStateTest, ::testing::Range(0, int(corruptCases().size())));

TEST_F(PersistenceTest, OneBrokenTabDoesNotCostTheOthers) {
    {
        persistenzManager store(folder());
        // AppRun registers only `Merker`, so the first tab's entry cannot be built while the
        // second tab's stack is good.
        store.setProperty(ui::TabbedViewNavigatorApplication::navigatorStateKey,
                          state(RecordList{tab("Tab1", RecordList{entry("Unbekannt", Record{})}),
                                           tab("Tab2", goodStack())}));
        ASSERT_TRUE(store.save());
    }
    AppRun run(folder());
    EXPECT_EQ(run.names(0), (Names{"Tab1-start"}));
    EXPECT_EQ(run.names(1), (Names{"a", "b"}));
}

}  // namespace
}  // namespace fm::test

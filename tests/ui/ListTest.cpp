/*
 * Checks how records travel from a RecordCollection, which filters and sorts them at refresh(),
 * through a List to its item renderers, and how List and Scroller keep their scroll positions. The
 * Lists fixture holds one collection and one list; makeList() joins them with renderers 50 high,
 * so most expected positions are multiples of 50. RowRenderer counts constructions and hand-overs,
 * which shows whether renderers are reused or stay with a record. Rows that fill themselves late
 * need settleFully(), which repeats event handling and layout, where settle() is enough for the
 * others.
 */
#include "TestSupport.h"

#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <set>

using namespace fm::ui;
using fm::ui::test::UiTest;

namespace {

// A renderer of fixed height that counts what it is handed.
class RowRenderer : public ItemRenderer {
public:
    static inline int made = 0;
    explicit RowRenderer(double height = 50) {
        ++made;
        setExplicitHeight(height);
        setPercentWidth(100);
        title = new Label(this);
    }
    int handedOver = 0;
    // Holds addresses, not contents: a renderer that stays with one record has exactly one entry
    // here, however often the record is handed over.
    std::set<const fm::Record*> records;
    Label* title;

protected:
    void dataChangedHandler() override {
        ++handedOver;
        records.insert(data());
        title->setText(QString::fromStdString(fm::feld(*data(), "ViewTitel")));
    }
};

// Makes n records titled "Eintrag 000", "Eintrag 001" and so on. Nummer holds the same index as a
// number; the filters and the sort below rely on it being present in the records they get.
fm::RecordList rows(int n) {
    fm::RecordList out;
    for (int i = 0; i < n; ++i) {
        fm::Record r;
        fm::setzeFeld(r, "ViewTitel", QString("Eintrag %1").arg(i, 3, 10, QChar('0')).toStdString());
        fm::setzeFeld(r, "Nummer", i);
        out.push_back(r);
    }
    return out;
}

class Lists : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RowRenderer::made = 0;
    }
    // The default view of 200 shows four rows of 50, or five when the first one is cut, which is
    // where the expected indexes come from.
    void makeList(int n, bool virtualLayout, double listHeight = 200) {
        data.setSource(rows(n));
        list.setUseVirtualLayout(virtualLayout);
        list.setItemRendererFactory([] { return new RowRenderer; });
        list.setDataProvider(&data);
        list.resize(300, int(listHeight));
        settle();
    }
    // Declared before the list, so it is destroyed after it and the list's pointer to the
    // collection stays valid throughout.
    RecordCollection data;
    List list;
};

TEST_F(Lists, VirtualLayoutRecyclesRenderersWhileScrolling) {
    makeList(100, true);
    EXPECT_LE(list.rendererCount(), 6);
    EXPECT_DOUBLE_EQ(list.contentHeight(), 5000);
    std::set<ItemRenderer*> seen;
    // A step of 137 is no multiple of 50, so the stops cut rows at changing places; the last stop
    // is 35 * 137 = 4795, just short of the end at 4800.
    for (double pos = 0; pos <= 4800; pos += 137) {
        list.setVerticalScrollPosition(pos);
        settle();
        for (int i = list.firstIndexInView(); i <= list.lastIndexInView(); ++i) {
            ItemRenderer* r = list.elementAt(i);
            ASSERT_NE(r, nullptr) << i;
            EXPECT_EQ(r->itemIndex(), i);
            EXPECT_EQ(r->data(), &data.at(i)) << "the renderer shows the record the collection holds";
            seen.insert(r);
        }
    }
    EXPECT_LE(int(seen.size()), 7);
    EXPECT_LE(RowRenderer::made, 7);
    EXPECT_EQ(list.elementAt(0), nullptr) << "entries out of view have no renderer";
}

struct ViewCase {
    double pos;
    int first;
    double fraction;
};

class VirtualView : public Lists, public ::testing::WithParamInterface<ViewCase> {};

// The first entry is the position divided by 50, and the fraction is the part of it below the top
// edge. At 290 entry 5 covers 250..300, so 10 of its 50 pixels show, 0.2. At 300 it is wholly out
// and entry 6 comes first.
TEST_P(VirtualView, FirstIndexInViewAndItsVisibleFraction) {
    makeList(100, true);
    list.setVerticalScrollPosition(GetParam().pos);
    settle();
    EXPECT_EQ(list.firstIndexInView(), GetParam().first);
    EXPECT_DOUBLE_EQ(list.fractionOfElementInView(GetParam().first), GetParam().fraction);
    EXPECT_DOUBLE_EQ(list.elementHeight(GetParam().first), 50);
}

INSTANTIATE_TEST_SUITE_P(Table, VirtualView,
                         ::testing::Values(ViewCase{0, 0, 1.0}, ViewCase{25, 0, 0.5}, ViewCase{275, 5, 0.5},
                                           ViewCase{290, 5, 0.2}, ViewCase{300, 6, 1.0}, ViewCase{4800, 96, 1.0}),
                         [](const auto& i) { return "at" + std::to_string(int(i.param.pos)); });

TEST_F(Lists, FractionsOfTheEntriesAroundTheView) {
    makeList(100, true);
    list.setVerticalScrollPosition(275);
    settle();
    EXPECT_DOUBLE_EQ(list.fractionOfElementInView(4), 0.0);
    EXPECT_DOUBLE_EQ(list.fractionOfElementInView(6), 1.0);
    EXPECT_DOUBLE_EQ(list.fractionOfElementInView(9), 0.5);  // 450..500 against a bottom edge of 475
    EXPECT_EQ(list.lastIndexInView(), 9);
    EXPECT_DOUBLE_EQ(list.fractionOfElementInView(-1), 0.0);
    EXPECT_DOUBLE_EQ(list.fractionOfElementInView(100), 0.0);
}

TEST_F(Lists, NonVirtualKeepsOneRendererPerRecord) {
    makeList(20, false);
    EXPECT_EQ(list.rendererCount(), 20);
    std::map<const fm::Record*, ItemRenderer*> owner;
    // Remembers by address which renderer belongs to which record, so the pairs can be compared
    // after rows were hidden and shown again.
    for (int i = 0; i < 20; ++i) owner[&data.at(i)] = list.elementAt(i);

    list.setVerticalScrollPosition(500);
    settle();
    data.setFilterFunction([](const fm::Record& r) { return *fm::Value(r.at("Nummer")).number() >= 10; });
    data.refresh();
    settle();
    data.setFilterFunction({});
    data.refresh();
    settle();
    // Changing a record in place tells nobody; itemUpdated() makes the list hand it to its
    // renderer again.
    data.at(3)["LoeschIconStatus"] = true;
    data.itemUpdated(3);
    data.setItemAt(4, data.ptrAt(4));  // the same record put back at its place
    settle();

    EXPECT_EQ(RowRenderer::made, 20);
    for (int i = 0; i < 20; ++i) {
        auto* r = static_cast<RowRenderer*>(list.elementAt(i));
        ASSERT_EQ(r, owner[&data.at(i)]) << i;
        EXPECT_EQ(r->records.size(), 1u) << "never handed another record";
    }
    // One hand-over at the start and one for the update, or for the record put back at its place.
    // Entry 5 stays at 1, so scrolling and filtering hand nothing over again.
    EXPECT_EQ(static_cast<RowRenderer*>(list.elementAt(3))->handedOver, 2);
    EXPECT_EQ(static_cast<RowRenderer*>(list.elementAt(4))->handedOver, 2);
    EXPECT_EQ(static_cast<RowRenderer*>(list.elementAt(5))->handedOver, 1);

    // Another record in the place of entry 2 gets a renderer of its own.
    QPointer<ItemRenderer> before = list.elementAt(2);
    // The old renderer is deleted and not given the new record, so a plain pointer to it would
    // dangle; the QPointer turns null by itself.
    data.setItemAt(2, rows(1)[0]);
    settle();
    EXPECT_TRUE(before.isNull()) << "the renderer of the replaced record is gone";
    ASSERT_NE(list.elementAt(2), nullptr);
    EXPECT_EQ(list.elementAt(2)->data(), &data.at(2));
    EXPECT_EQ(list.rendererCount(), 20);
}

TEST_F(Lists, NonVirtualHidesFilteredRowsAndLaysOutTheRest) {
    makeList(10, false, 1000);
    data.setFilterFunction([](const fm::Record& r) { return int(*r.at("Nummer").number()) % 2 == 0; });
    data.refresh();
    settle();
    ASSERT_EQ(data.length(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(list.elementY(i), i * 50.0);
        EXPECT_EQ(list.elementAt(i)->geometry().top(), i * 50);
    }
    EXPECT_DOUBLE_EQ(list.contentHeight(), 250);
}

struct FilterCase {
    const char* search;
    std::vector<const char*> expected;
};

class Filtering : public UiTest, public ::testing::WithParamInterface<FilterCase> {};

// No sort is set here: the source is already in order, and the filter must let entries through
// without rearranging them.
TEST_P(Filtering, FilterAndRefreshKeepTheSortedOrder) {
    fm::RecordList src;
    for (const char* t : {"Akne", "Färben", "Fettige Haut", "Haarausfall", "Hautpflege", "Zähne"}) {
        fm::Record r;
        fm::setzeFeld(r, "ViewTitel", t);
        src.push_back(r);
    }
    RecordCollection c(src);
    // Both sides are lowered as QString, so "ÄH" finds "Zähne"; lowering single bytes would miss
    // the umlaut. The search text is not trimmed, which is why "e " finds only "Fettige Haut".
    const QString s = QString::fromUtf8(GetParam().search).toLower();
    c.setFilterFunction([s](const fm::Record& r) {
        return QString::fromStdString(fm::feld(r, "ViewTitel")).toLower().contains(s);
    });
    c.refresh();
    std::vector<std::string> got;
    for (int i = 0; i < c.length(); ++i) got.push_back(fm::feld(c.at(i), "ViewTitel"));
    std::vector<std::string> want(GetParam().expected.begin(), GetParam().expected.end());
    EXPECT_EQ(got, want);
    EXPECT_EQ(c.sourceLength(), 6) << "filtered entries are hidden, not removed";
}

INSTANTIATE_TEST_SUITE_P(Table, Filtering,
                         ::testing::Values(FilterCase{"", {"Akne", "Färben", "Fettige Haut", "Haarausfall", "Hautpflege", "Zähne"}},
                                           FilterCase{"haut", {"Fettige Haut", "Hautpflege"}},
                                           FilterCase{"ÄH", {"Zähne"}},
                                           FilterCase{"e ", {"Fettige Haut"}},
                                           FilterCase{"xyz", {}}),
                         [](const auto& i) { return "case" + std::to_string(i.index); });

TEST_F(Lists, CollectionSortIsStableAndAppliedAtRefresh) {
    RecordCollection c(rows(5));
    // The comparison sees only even and odd, so 0, 2 and 4 are equal to it. That they keep their
    // order, ahead of 1 and 3, shows that the sort is stable.
    c.setSort([](const fm::Record& a, const fm::Record& b) {
        return int(*a.at("Nummer").number()) % 2 < int(*b.at("Nummer").number()) % 2;
    });
    EXPECT_EQ(fm::feld(c.at(1), "ViewTitel"), "Eintrag 001") << "not before refresh";
    c.refresh();
    std::vector<std::string> got;
    for (int i = 0; i < c.length(); ++i) got.push_back(fm::feld(c.at(i), "ViewTitel"));
    EXPECT_EQ(got, (std::vector<std::string>{"Eintrag 000", "Eintrag 002", "Eintrag 004", "Eintrag 001", "Eintrag 003"}));
    // Out of range, at() answers with an empty record and ptrAt() with null, so only ptrAt() can
    // tell a missing entry from an empty one.
    EXPECT_TRUE(c.at(99).empty());
    EXPECT_EQ(c.ptrAt(-1), nullptr);
}

struct ScrollCase {
    double set, read;
};

class ListScroll : public Lists, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ListScroll, PositionIsReadAndWrittenWithinRange) {
    makeList(20, false);  // 1000 high in a view of 200: 0..800
    list.setVerticalScrollPosition(GetParam().set);
    settle();
    EXPECT_DOUBLE_EQ(list.verticalScrollPosition(), GetParam().read);
    if (GetParam().read > 0) {
        const int first = list.firstIndexInView();
        // A row's widget sits at its place in the content less the scroll position: at 120, entry
        // 2 starts at 100, so its top is -20.
        EXPECT_EQ(list.elementAt(first)->geometry().top(), int(list.elementY(first) - GetParam().read));
    }
}

// Values outside 0..800 are moved to the nearer end. NaN is a case of its own, since ordering
// comparisons with it are false and a plain clamp may let it through; it has to read back as 0.
INSTANTIATE_TEST_SUITE_P(Table, ListScroll,
                         ::testing::Values(ScrollCase{120, 120}, ScrollCase{0, 0}, ScrollCase{800, 800}, ScrollCase{5000, 800},
                                           ScrollCase{-30, 0}, ScrollCase{std::nan(""), 0}),
                         [](const auto& i) { return "case" + std::to_string(i.index); });

TEST_F(Lists, EnsureIndexIsVisibleScrollsAsLittleAsNeeded) {
    makeList(100, true);
    list.ensureIndexIsVisible(10);  // 500..550 below a view of 0..200: bottom edge
    EXPECT_DOUBLE_EQ(list.verticalScrollPosition(), 350);
    EXPECT_DOUBLE_EQ(list.fractionOfElementInView(10), 1.0);
    list.ensureIndexIsVisible(8);  // already in view
    EXPECT_DOUBLE_EQ(list.verticalScrollPosition(), 350);
    list.ensureIndexIsVisible(2);  // above: top edge
    EXPECT_DOUBLE_EQ(list.verticalScrollPosition(), 100);
    EXPECT_EQ(list.firstIndexInView(), 2);
    list.ensureIndexIsVisible(99);
    EXPECT_DOUBLE_EQ(list.verticalScrollPosition(), 4800);
    // Restoring a stored place: bring the entry in, then add the offset.
    list.ensureIndexIsVisible(40);
    // Entry 40 starts at 2000, so the position becomes 2020 and 30 of its 50 pixels remain in
    // view, 0.6.
    list.setVerticalScrollPosition(list.elementY(40) + 20);
    settle();
    EXPECT_EQ(list.firstIndexInView(), 40);
    EXPECT_DOUBLE_EQ(list.fractionOfElementInView(40), 0.6);
}

TEST_F(Lists, SelectionSignalComesOnlyFromUserTaps) {
    makeList(10, false);
    list.show();
    settle();
    QSignalSpy spy(&list, &List::selectionChanged);
    list.setSelectedIndex(2);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(list.selectedIndex(), 2);
    auto* r = static_cast<RowRenderer*>(list.elementAt(1));
    QTest::mouseClick(r->title, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
    EXPECT_EQ(list.selectedIndex(), 1);
    EXPECT_TRUE(r->isSelected());
    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(spy.count(), 2) << "tapping the selected entry again selects it again";
    list.hide();
}

TEST_F(Lists, RenderersOfDifferentHeightsAreMeasured) {
    data.setSource(rows(30));
    list.setUseVirtualLayout(true);
    list.setItemRendererFactory([] {
        // Heights alternate between 40 and 80 in the order of creation, not by index, and the
        // static counter runs on if the test is repeated. Recycling can therefore put either
        // height at an entry, so the checks below compare only with what the list itself measured.
        static int k = 0;
        return new RowRenderer(++k % 2 ? 40 : 80);
    });
    list.setDataProvider(&data);
    list.resize(300, 400);
    settle();
    list.ensureIndexIsVisible(12);
    settle();
    EXPECT_GT(list.fractionOfElementInView(12), 0.99);
    const double top = list.elementY(12);
    EXPECT_LE(list.verticalScrollPosition(), top);
    EXPECT_GE(list.verticalScrollPosition() + 400, top + list.elementHeight(12) - 0.01);
}

TEST_F(Lists, ScrollerPositionIsReadAndWritten) {
    Scroller sc;
    sc.resize(200, 300);
    auto* content = new VGroup;
    for (int i = 0; i < 10; ++i) {
        auto* l = new Label(QString::number(i));
        l->setExplicitHeight(100);
        content->addElement(l);
    }
    content->setGap(0);
    sc.setViewport(content);
    sc.setVerticalScrollPosition(250);  // before the first layout: kept
    settle();
    EXPECT_DOUBLE_EQ(sc.contentHeight(), 1000);
    EXPECT_DOUBLE_EQ(sc.verticalScrollPosition(), 250);
    EXPECT_EQ(content->geometry().top(), -250);
    sc.setVerticalScrollPosition(2000);
    EXPECT_DOUBLE_EQ(sc.verticalScrollPosition(), 700);
    sc.setVerticalScrollPosition(-5);
    EXPECT_DOUBLE_EQ(sc.verticalScrollPosition(), 0);
    EXPECT_DOUBLE_EQ(sc.maxVerticalScrollPosition(), 700);
}

TEST_F(Lists, DragScrollsTheList) {
    makeList(100, false);
    list.show();
    settle();
    QSignalSpy taps(&list, &List::selectionChanged);
    // The drag scroller runs on the event loop: let it turn between the moves.
    QTest::mousePress(list.windowHandle(), Qt::LeftButton, {}, QPoint(150, 180));
    // Moves 160 pixels up in steps of 10. Recognising the drag can use up some of the way and the
    // release can add some, so the test asks for more than 100 and not for exactly 160.
    for (int y = 170; y >= 20; y -= 10) {
        QTest::mouseMove(list.windowHandle(), QPoint(150, y), 20);
        QTest::qWait(20);
    }
    QTest::mouseRelease(list.windowHandle(), Qt::LeftButton, {}, QPoint(150, 20), 20);
    QTest::qWait(50);
    EXPECT_GT(list.verticalScrollPosition(), 100);
    EXPECT_EQ(taps.count(), 0) << "a drag is no tap";
    EXPECT_EQ(list.firstIndexInView(), int(list.verticalScrollPosition()) / 50);
    list.hide();
}

TEST_F(Lists, AListInsideAScrollerLeavesTheDragToTheScroller) {
    data.setSource(rows(50));
    Scroller sc;
    sc.resize(300, 200);
    auto* inner = new List;
    inner->setItemRendererFactory([] { return new RowRenderer; });
    inner->setDataProvider(&data);
    inner->setPercentWidth(100);
    sc.setViewport(inner);
    sc.show();
    settle();
    // Without a height of its own the inner list grows to all its rows, 50 * 50 = 2500. It then
    // has no range to scroll, and the drag must move the outer scroller.
    EXPECT_DOUBLE_EQ(sc.contentHeight(), 2500);
    EXPECT_DOUBLE_EQ(inner->maxVerticalScrollPosition(), 0);
    QTest::mousePress(sc.windowHandle(), Qt::LeftButton, {}, QPoint(150, 180));
    for (int y = 170; y >= 20; y -= 10) {
        QTest::mouseMove(sc.windowHandle(), QPoint(150, y), 20);
        QTest::qWait(20);
    }
    QTest::mouseRelease(sc.windowHandle(), Qt::LeftButton, {}, QPoint(150, 20), 20);
    QTest::qWait(50);
    EXPECT_GT(sc.verticalScrollPosition(), 100);
    EXPECT_DOUBLE_EQ(inner->verticalScrollPosition(), 0);
    sc.hide();
}

// A row that adds its label only when its row container has completed creation, as the
// screens' row renderers do.
class LateRow : public HGroup {
public:
    // The row is still empty when it is first measured. It reaches its height of 100 only after
    // creationCompleted has run and another layout pass has followed, so content made of such rows
    // starts out too low.
    LateRow() {
        setPercentWidth(100);
        connect(this, &Component::creationCompleted, this, [this] {
            auto* l = new Label(QStringLiteral("Zeile"));
            l->setExplicitHeight(100);
            addElement(l);
        });
    }
};

class LateRenderer : public ItemRenderer {
public:
    LateRenderer() {
        setPercentWidth(100);
        row = new LateRow;
        row->setParent(this);
    }
    void measure() override { setMeasuredSize(row->preferredWidth(), row->preferredHeight()); }
    void updateDisplayList(double w, double h) override { row->setLayoutGeometry(0, 0, w, h); }
    double preferredHeightForWidth(double w) const override { return row->preferredHeightForWidth(w); }
    LateRow* row;
};

// Each round first lets queued events run, which may add the late labels, and then lays out what
// they changed. One pass would stop before those labels count. Ten rounds is a fixed bound, not a
// wait until nothing is pending.
void settleFully() {
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        LayoutManager::instance().validateNow();
    }
}

TEST_F(Lists, ARequestedPositionHoldsUntilLateBuiltRowsAreLaidOut) {
    Scroller sc;
    sc.resize(300, 500);
    auto* content = new VGroup;
    content->setGap(0);
    content->setPercentWidth(100);
    for (int i = 0; i < 40; ++i) content->addElement(new LateRow);
    sc.setViewport(content);
    // No content has been measured yet, so 1500 lies outside the range at this moment. The
    // scroller must hold the request until the content is high enough instead of cutting it down
    // for good.
    sc.setVerticalScrollPosition(1500);  // before the first pass
    settleFully();
    EXPECT_DOUBLE_EQ(sc.contentHeight(), 4000);
    EXPECT_DOUBLE_EQ(sc.verticalScrollPosition(), 1500);
    EXPECT_EQ(content->geometry().top(), -1500);
    // Once settled, a new request is clamped to the content at once.
    sc.setVerticalScrollPosition(9000);
    // 40 * 100 = 4000 less the view of 500 gives 3500, read without another pass.
    EXPECT_DOUBLE_EQ(sc.verticalScrollPosition(), 3500);
}

TEST_F(Lists, AListKeepsARequestedPositionOverLateBuiltRenderers) {
    data.setSource(rows(40));
    list.setItemRendererFactory([] { return new LateRenderer; });
    list.setDataProvider(&data);
    list.resize(300, 500);
    list.setVerticalScrollPosition(1500);
    settleFully();
    EXPECT_DOUBLE_EQ(list.contentHeight(), 4000);
    EXPECT_DOUBLE_EQ(list.verticalScrollPosition(), 1500);
    EXPECT_EQ(list.firstIndexInView(), 15);
}

TEST_F(Lists, TheUsersScrollingReplacesAHeldPosition) {
    Scroller sc;
    sc.resize(300, 500);
    auto* content = new VGroup;
    content->setGap(0);
    for (int i = 0; i < 40; ++i) content->addElement(new LateRow);
    sc.setViewport(content);
    sc.show();
    sc.setVerticalScrollPosition(1500);
    // A positive angle delta of 120 is one wheel notch upwards, towards smaller positions.
    QWheelEvent wheel(QPointF(150, 250), sc.mapToGlobal(QPointF(150, 250)), {}, QPoint(0, 120), Qt::NoButton,
                      {}, Qt::NoScrollPhase, false);
    settle();  // first pass only: the rows are not built yet
    // Sent while the request is still held. If the 1500 were applied again once the rows have
    // grown, it would undo the user's scrolling.
    QCoreApplication::sendEvent(&sc, &wheel);
    settleFully();
    EXPECT_LT(sc.verticalScrollPosition(), 1500) << "the wheel, not the old request, decides";
    sc.hide();
}

}  // namespace

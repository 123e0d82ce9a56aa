/*
 * Runs the UI controls through layout passes, key strokes and mouse events and compares geometry,
 * text, styles and signals with worked-out values. Controls are set up first, then settle()
 * completes the pending layout before sizes are read; the few checks placed ahead of it look at
 * the unplaced state. Signal tests attach a QSignalSpy after the setup, so only what follows is
 * counted. Spinner drags share one helper that paces the moves and waits until the scroller is at
 * rest.
 */
#include "TestSupport.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScroller>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace fm::ui;
using fm::ui::test::UiTest;

namespace {

class Controls : public UiTest {};

TEST_F(Controls, RowLayoutSharesTheRestByPercent) {
    HGroup g;
    g.resize(500, 100);
    g.setPaddings(15, 10, 15, 0);
    g.setGap(10);
    auto* icon = new Label("x");
    icon->setExplicitSize(50, 40);
    auto* text = new Label("Text");
    text->setPercentWidth(100);
    auto* half = new Label("y");
    half->setPercentWidth(50);
    // By percent alone this label would get 400 * 50 / 150, about 133. The maximum cuts that to
    // 60, and the layout must hand the surplus to the other percent element instead of leaving a
    // hole.
    half->setMaxWidth(60);
    g.addElement(icon);
    g.addElement(text);
    g.addElement(half);
    settle();
    EXPECT_EQ(icon->geometry(), QRect(15, 10, 50, 40));
    // 470 inner - 20 gaps - 50 fixed = 400: half is held at 60, text takes the other 340.
    EXPECT_DOUBLE_EQ(half->actualWidth(), 60);
    EXPECT_DOUBLE_EQ(text->actualWidth(), 340);
    EXPECT_DOUBLE_EQ(text->layoutX(), 75);
    EXPECT_DOUBLE_EQ(half->layoutX(), 425);
}

// A control added to a shown group has no size of its own before the group places it
// (nothing measures it at the widget's default size).
TEST_F(Controls, ElementsAddedToAShownGroupTakeNoSizeBeforeTheyArePlaced) {
    HGroup g;
    g.resize(300, 100);
    g.show();
    settle();
    auto* text = new Label(QStringLiteral("Ein Text, der bei dieser Breite auf mehrere Zeilen umbricht"));
    text->setPercentWidth(100);
    auto* icon = new Image;
    g.addElement(text);
    g.addElement(icon);
    for (Component* c : {static_cast<Component*>(text), static_cast<Component*>(icon)}) {
        EXPECT_TRUE(c->isVisible());
        EXPECT_EQ(c->size(), QSize(0, 0));
        EXPECT_DOUBLE_EQ(c->actualWidth(), 0);
        EXPECT_DOUBLE_EQ(c->actualHeight(), 0);
    }
    settle();
    EXPECT_GT(text->actualWidth(), 0);
    EXPECT_DOUBLE_EQ(text->actualHeight(), text->preferredHeightForWidth(text->actualWidth()));
}

// A control made with its parent (a row's container) shows with it at no size until placed.
TEST_F(Controls, ChildrenMadeWithTheirParentTakeNoSizeBeforeTheyArePlaced) {
    HGroup host;
    // The constructor makes the row a child widget of host, but not yet one of its laid out
    // elements; that happens only with addElement(row) below.
    auto* row = new HGroup(&host);
    row->setPercentWidth(100);
    row->addElement(new Label(QStringLiteral("Eine Zeile")));
    host.addElement(new Label(QStringLiteral("x")));
    host.resize(300, 100);
    host.show();
    EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(row->size(), QSize(0, 0));
    EXPECT_DOUBLE_EQ(row->actualWidth(), 0);
    host.addElement(row);
    settle();
    EXPECT_GT(row->actualWidth(), 0);
}

TEST_F(Controls, ColumnLayoutAlignsAndRemovesElements) {
    VGroup g;
    g.resize(300, 400);
    g.setGap(5);
    g.setHorizontalAlign(HAlign::Center);
    auto* a = new Label("a");
    a->setExplicitSize(100, 50);
    auto* b = new Label("b");
    b->setExplicitSize(200, 30);
    b->setObjectName("suchText");
    auto* c = new Label("c");
    c->setExplicitSize(100, 20);
    g.addElement(a);
    g.addElement(b);
    g.addElement(c);
    settle();
    // Centred in 300, a width of 200 starts at (300 - 200) / 2 = 50; the top is the first height
    // plus the gap, 50 + 5 = 55. Three heights and two gaps make 50 + 30 + 20 + 10 = 110.
    EXPECT_EQ(b->geometry(), QRect(50, 55, 200, 30));
    EXPECT_DOUBLE_EQ(g.measuredHeight(), 110);
    ASSERT_TRUE(g.removeElement(b));
    // Removal also takes the label out of the group's object tree, while the object itself lives
    // on: the pointer stays usable and can be added again below.
    EXPECT_EQ(g.findChild<Label*>("suchText"), nullptr);
    EXPECT_FALSE(g.removeElement(b));
    settle();
    EXPECT_DOUBLE_EQ(c->layoutY(), 55);
    EXPECT_DOUBLE_EQ(g.measuredHeight(), 75);
    g.addElementAt(b, 0);  // a removed element can come back
    settle();
    EXPECT_DOUBLE_EQ(b->layoutY(), 0);
    EXPECT_EQ(g.elementIndex(c), 2);
}

TEST_F(Controls, ExplicitHeightZeroCollapsesAndPercentRestoresIt) {
    VGroup g;
    g.resize(300, 200);
    g.setGap(0);
    auto* title = new Label("Titel");
    auto* sub = new Label("");
    g.addElement(title);
    g.addElement(sub);
    sub->setExplicitHeight(0);
    settle();
    EXPECT_DOUBLE_EQ(g.measuredHeight(), title->actualHeight());
    sub->setText("Untertitel");
    sub->setPercentHeight(100);
    settle();
    EXPECT_GT(sub->actualHeight(), 0);
}

TEST_F(Controls, ImageReportsItsSourceSizeAndScales) {
    QImage src(40, 20, QImage::Format_ARGB32);
    src.fill(Qt::red);
    VGroup g;
    g.resize(400, 400);
    auto* img = new Image;
    img->setSource(src);
    img->setScale(1.5);
    auto* wide = new Image;
    wide->setSource(src);
    wide->setPercentWidth(100);
    // The width comes from the group, 400, and the height follows the 2:1 picture: 400 * 20 / 40 =
    // 200.
    wide->setKeepAspectToWidth(true);
    g.addElement(img);
    g.addElement(wide);
    settle();
    EXPECT_DOUBLE_EQ(img->sourceWidth(), 40);
    EXPECT_DOUBLE_EQ(img->sourceHeight(), 20);
    EXPECT_DOUBLE_EQ(img->actualWidth(), 60);
    EXPECT_DOUBLE_EQ(img->actualHeight(), 30);
    EXPECT_DOUBLE_EQ(wide->actualWidth(), 400);
    EXPECT_DOUBLE_EQ(wide->actualHeight(), 200);
    Image missing;
    missing.setSource(QString("/no/such/picture.png"));
    EXPECT_FALSE(missing.hasContent());
    EXPECT_DOUBLE_EQ(missing.sourceWidth(), 0);
}

TEST_F(Controls, LineWeightIsItsHeight) {
    VGroup g;
    g.resize(300, 100);
    auto* l = new Line;
    l->setPercentWidth(100);
    l->setWeight(3);
    g.addElement(l);
    settle();
    EXPECT_DOUBLE_EQ(l->actualHeight(), 3);
    l->setWeight(-2);
    settle();
    EXPECT_DOUBLE_EQ(l->actualHeight(), 0);
}

TEST_F(Controls, TextInputsSignalEveryKeystrokeOfTheUserOnly) {
    TextInput in;
    in.setObjectName("Tipp010");
    in.setPrompt("Suchen");
    TextArea area;
    area.setPrompt("Notizen werden automatisch gespeichert.");
    settle();
    QSignalSpy a(&in, &TextBase::changed), b(&area, &TextBase::changed);
    in.setText("vorher");
    area.setText("vorher");
    EXPECT_EQ(a.count() + b.count(), 0);
    in.setText("");
    area.setText("");
    // Two characters give two signals, although the umlaut takes two bytes in UTF-8. The signal
    // carries the whole text so far, not just the last character.
    QTest::keyClicks(&in, "Öl");
    QTest::keyClicks(&area, "ab");
    ASSERT_EQ(a.count(), 2);
    EXPECT_EQ(a.last().at(0).toString(), "Öl");
    EXPECT_EQ(in.text(), "Öl");
    EXPECT_EQ(b.count(), 2);
    EXPECT_EQ(area.text(), "ab");
    EXPECT_EQ(in.prompt(), "Suchen");
    EXPECT_EQ(area.prompt(), "Notizen werden automatisch gespeichert.");
}

TEST_F(Controls, TextAreaGivesTheTextExactly) {
    TextArea area;
    settle();
    QSignalSpy b(&area, &TextBase::changed);
    // QPlainTextEdit's own plain text turns no-break spaces into ordinary ones, so text() cannot
    // simply pass that on. The sample also has right-to-left letters and two line breaks at the
    // end, which a trimming getter would lose.
    const QString text = QString::fromUtf8("a\u00a0b\nzwei \u200f\u05e9\u05dc\u05d5\u05dd\n\n");
    area.plainTextEdit()->insertPlainText(text);
    EXPECT_EQ(area.text(), text) << "no-break spaces and line breaks kept";
    ASSERT_GE(b.count(), 1);
    EXPECT_EQ(b.last().at(0).toString(), text);
    area.setText(text);
    EXPECT_EQ(area.text(), text);
}

TEST_F(Controls, TextInputTakesItsFontFromItsStyleClass) {
    StyleManager::instance().setStyle(".Inhalt_Text_Input", "fontSize", 35);
    TextInput in;
    in.setStyleName("Inhalt_Text_Input");
    TextArea area;
    area.setStyleName("Inhalt_Text_Input");
    settle();
    EXPECT_EQ(in.lineEdit()->font().pixelSize(), 35);
    EXPECT_EQ(area.plainTextEdit()->document()->defaultFont().pixelSize(), 35);
    StyleManager::instance().setStyle(".Inhalt_Text_Input", "fontSize", 50);
    settle();
    EXPECT_EQ(in.lineEdit()->font().pixelSize(), 50);
    EXPECT_EQ(area.plainTextEdit()->document()->defaultFont().pixelSize(), 50);
}

TEST_F(Controls, SpinnerListChangesOnUserActionsOnly) {
    SpinnerListContainer box;
    box.setStyleName("Inhalt_SpinnerListContainer");
    auto* list = new SpinnerList;
    list->setItems({"Deutsch", "English", "Français"});
    box.addList(list);
    box.resize(300, 150);
    settle();
    ASSERT_NE(box.contentGroup(), nullptr);
    EXPECT_TRUE(box.contentGroup()->containsElement(list));
    QSignalSpy spy(list, &SpinnerList::changed);
    list->setSelectedIndex(1);
    EXPECT_EQ(spy.count(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(list->selectedIndex(), 2);
    QTest::keyClick(list, Qt::Key_Down);  // at the end: no change
    EXPECT_EQ(spy.count(), 1);
    // A tap one row above the middle selects the entry there.
    const int mid = list->height() / 2;
    // The selected entry 2 sits in the middle row, so a point one row height further up lies on
    // entry 1.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(20, mid - int(list->rowHeight())));
    EXPECT_EQ(list->selectedIndex(), 1);
    EXPECT_EQ(spy.count(), 2);
    // The lists take the container's font size.
    StyleManager::instance().setStyle(".Inhalt_SpinnerListContainer", "fontSize", 35);
    EXPECT_DOUBLE_EQ(list->styleNumber("fontSize"), 35);
    list->setItems({});
    EXPECT_EQ(list->selectedIndex(), -1);
}

// Drags a spinner list by dy pixels in steps; pauses before letting go unless flung.
void dragSpinner(SpinnerList* list, int dy, bool fling) {
    // The events go to the native window, so normal delivery decides which widget gets them. The
    // list must already be in a shown window, since there is no window handle before the window is
    // created.
    QWindow* win = list->window()->windowHandle();
    const QPoint start = list->mapTo(list->window(), QPoint(list->width() / 2, list->height() / 2));
    QTest::mousePress(win, Qt::LeftButton, {}, start);
    const int steps = 12;
    // The offsets are computed from the start and not summed, so integer division leaves no drift:
    // for dy = -130 they run -10, -21, -32 and end exactly on -130.
    for (int i = 1; i <= steps; ++i) {
        QTest::mouseMove(win, start + QPoint(0, dy * i / steps), 15);
        QTest::qWait(15);
    }
    // QScroller takes its speed from the latest moves. Holding still lets that speed die away, so
    // the release does not start a fling.
    if (!fling) QTest::qWait(400);
    QTest::mouseRelease(win, Qt::LeftButton, {}, start + QPoint(0, dy), 15);
    // After the release the list may still be gliding or snapping to a row; an index read before
    // that ends could be a passing value.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QScroller::scroller(list)->state() == QScroller::Inactive; }, 5000)) << "the motion settles";
    QTest::qWait(50);
}

TEST_F(Controls, SpinnerListDragAndFlingEndOnARowAndReportItOnce) {
    SpinnerListContainer box;
    auto* list = new SpinnerList;
    QStringList items;
    for (int i = 0; i < 40; ++i) items << QString::number(i);
    list->setItems(items);
    // With rows of 40, pixel distances turn into rows: 130 is 3.25 rows and comes to rest on 3, so
    // the first drag ends at 10 + 3 = 13.
    list->setRowHeight(40);
    list->setSelectedIndex(10);
    list->setExplicitHeight(200);
    box.addList(list);
    box.resize(200, 420);
    box.show();
    settle();
    QSignalSpy spy(list, &SpinnerList::changed);
    // Upwards by three rows and a little, held before letting go: three rows on.
    dragSpinner(list, -130, false);
    ASSERT_EQ(QScroller::scroller(list)->state(), QScroller::Inactive);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), list->selectedIndex());
    EXPECT_EQ(list->selectedIndex(), 13);
    // A fling runs on and still ends on a row, reported once.
    spy.clear();
    const int before = list->selectedIndex();
    // Dragging down goes towards lower entries. The 150 pixels alone are 3.75 rows, from 13 to
    // about 9; an index below 13 - 4 = 9 therefore proves that the motion ran on after the
    // release.
    dragSpinner(list, 150, true);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), list->selectedIndex());
    EXPECT_LT(list->selectedIndex(), before - 4) << "a fling runs past the dragged rows";
    EXPECT_GE(list->selectedIndex(), 0);
    settle();
    EXPECT_EQ(spy.count(), 1);
    // A wrapping list runs on past its first row.
    list->setWrapSelection(true);
    list->setSelectedIndex(1);
    spy.clear();
    // From entry 1, three rows back is -2, which wraps to 40 - 2 = 38.
    dragSpinner(list, 130, false);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(list->selectedIndex(), 38);
    box.hide();
}

TEST_F(Controls, DateSpinnerNamesTheMonthsInGermanWhateverTheMachine) {
    const QLocale machine;
    // The default is changed before the spinner is built and put back right after, ahead of the
    // assertions: a failing ASSERT leaves the test at once and would pass the English default on
    // to later tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DateSpinner d;
    QLocale::setDefault(machine);
    ASSERT_EQ(d.monthList()->count(), 12);
    EXPECT_EQ(d.monthList()->items().value(2), QStringLiteral("März"));
    EXPECT_EQ(d.monthList()->items().value(11), QStringLiteral("Dezember"));
}

TEST_F(Controls, DateSpinnerKeepsValidDatesAndSignalsUserChanges) {
    DateSpinner d;
    // 2024 is a leap year, so February offers 29 days and the 31st has to be cut to the 29th; the
    // day list shrinks with it.
    d.setSelectedDate(QDate(2024, 1, 31));
    settle();
    QSignalSpy spy(&d, &DateSpinner::changed);
    QTest::keyClick(d.monthList(), Qt::Key_Down);  // February: the 31st becomes the 29th
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(d.selectedDate(), QDate(2024, 2, 29));
    EXPECT_EQ(d.dayList()->count(), 29);
    // An invalid date is ignored and the old one stays, while a valid date before the range is
    // moved to minDate(). Neither signals, since both come from code.
    d.setSelectedDate(QDate());
    EXPECT_EQ(d.selectedDate(), QDate(2024, 2, 29));
    d.setSelectedDate(QDate(1800, 5, 5));
    EXPECT_EQ(d.selectedDate(), d.minDate());
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(Controls, ButtonLabelIsCutToFitWithItsShadowFollowing) {
    class ShadowSkin : public ButtonSkinBase {
    public:
        TextField* shadow = nullptr;

    protected:
        void createChildren() override {
            ButtonSkinBase::createChildren();
            shadow = new TextField(this);
            shadow->setColorStyleName("textShadowColor");
            shadow->stackUnder(labelDisplay());
        }
        void layoutContents(double w, double h) override {
            // The base layout comes first: it places and shortens the label, and the shadow then
            // takes over the result one pixel lower. In the other order the shadow would show the
            // text and place of the previous layout.
            ButtonSkinBase::layoutContents(w, h);
            shadow->setLayoutGeometry(labelDisplay()->layoutX(), labelDisplay()->layoutY() + 1, labelDisplay()->actualWidth(),
                                      labelDisplay()->actualHeight());
            shadow->setText(labelDisplay()->text());
        }
    };
    ScopedSkin shadowSkin("ShadowSkin", [] { return new ShadowSkin; });
    Button b("Eine viel zu lange Beschriftung");
    b.setStyle("skinClass", "ShadowSkin");
    b.setExplicitSize(150, 86);
    settle();
    auto* s = dynamic_cast<ShadowSkin*>(b.skin());
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->labelDisplay()->isTruncated());
    EXPECT_EQ(s->shadow->text(), s->labelDisplay()->text());
    EXPECT_DOUBLE_EQ(s->shadow->layoutY(), s->labelDisplay()->layoutY() + 1);
    EXPECT_DOUBLE_EQ(s->labelDisplay()->layoutX(), 20);
    // Wide enough for the whole text. If the shortened text had replaced the button's own label,
    // it would stay short after widening.
    b.setExplicitWidth(1000);
    settle();
    EXPECT_FALSE(s->labelDisplay()->isTruncated()) << "each layout starts from the whole label";
    EXPECT_EQ(s->shadow->text(), "Eine viel zu lange Beschriftung");
}

// A checkbox row: the box listens, and the row listens for taps elsewhere on it. Each tap
// toggles once, wherever it lands.
TEST_F(Controls, OneTapGivesOneActionAtTheInnermostListeningControl) {
    HGroup row;
    row.setObjectName("row");
    row.setTapEnabled(true);
    auto* box = new Image;
    box->setObjectName("checkBox");
    box->setExplicitSize(40, 40);
    auto* text = new Label(QStringLiteral("Honig"));
    text->setObjectName("textLabelID");
    row.addElement(box);
    row.addElement(text);
    row.resize(300, 60);
    row.show();
    settle();
    bool ticked = false;
    int rowTaps = 0, boxTaps = 0;
    // Both handlers flip the same flag, so a tap that reached box and row would flip it twice and
    // look like no tap at all; the separate counters tell who took it.
    QObject::connect(box, &Component::clicked, [&] { ticked = !ticked; ++boxTaps; });
    QObject::connect(&row, &Component::clicked, [&] { ticked = !ticked; ++rowTaps; });

    QTest::mouseClick(row.windowHandle(), Qt::LeftButton, {}, box->geometry().center());
    EXPECT_TRUE(ticked) << "a tap on the box";
    EXPECT_EQ(boxTaps, 1);
    EXPECT_EQ(rowTaps, 0) << "the row does not see a tap its box took";
    QTest::mouseClick(row.windowHandle(), Qt::LeftButton, {}, text->geometry().center());
    EXPECT_FALSE(ticked) << "a tap on the row elsewhere";
    EXPECT_EQ(rowTaps, 1);
    // The label has no listener of its own, so its tap climbs to the row.
    text->tap();
    EXPECT_EQ(rowTaps, 2) << "a simulated tap takes the same way";
    box->setEnabled(false);
    box->tap();
    EXPECT_EQ(boxTaps, 1) << "a disabled box takes no tap";
    EXPECT_EQ(rowTaps, 3) << "it leaves the tap to the row";
    row.hide();
}

}  // namespace

/*
 * Implements a wheel-style picker and a date control built from three of them. A SpinnerList
 * paints its rows around a fixed middle, and drags, taps, wheel and keys all end in userSelect,
 * which alone emits its changed signal. The container keeps its lists across skin changes by
 * moving them between the skin's contentGroup and a hidden holder. DateSpinner reads the three
 * selected indexes after a user change, forms a valid date within its range and refills the lists.
 * That refill goes through setters that emit nothing, so it does not start another round.
 */
#include "platform/ui/Spinner.h"

#include "platform/ui/Density.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Group.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QScroller>
#include <QWheelEvent>
#include <cmath>

namespace fm::ui {

// ---------------------------------------------------------------- SpinnerList

namespace {
// Rows on each side of the selection that a fling of a wrapping list can run through.
constexpr int kWrapTurns = 1000;
}  // namespace

SpinnerList::SpinnerList(QWidget* parent) : Component(parent) {
    // An enclosing DragScroll looks for this property and leaves drags that begin on the list to
    // the list itself.
    setProperty("fmOwnsDrag", true);
    setFocusPolicy(Qt::ClickFocus);
    QScroller::grabGesture(this, QScroller::LeftMouseButtonGesture);
    QScroller* sc = QScroller::scroller(this);
    QScrollerProperties p = sc->scrollerProperties();
    p.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    p.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    // Taps reach the list at once (a tap on a neighbour row selects it).
    p.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0.0);
    sc->setScrollerProperties(p);
}

bool SpinnerList::event(QEvent* e) {
    if (e->type() == QEvent::ScrollPrepare) {
        scrollPrepare(static_cast<QScrollPrepareEvent*>(e));
        return true;
    }
    if (e->type() == QEvent::Scroll) {
        auto* se = static_cast<QScrollEvent*>(e);
        scrollTo(se->contentPos().y(), se->scrollState() == QScrollEvent::ScrollFinished);
        return true;
    }
    return Component::event(e);
}

// Describes the scrollable range to QScroller in pixels, which start at 0, while m_scrollOrigin
// remembers the row that 0 stands for. With 12 items, row 3 selected and wrapping, the origin is 3
// - 12000 = -11997 and the start lies 12000 rows into the range, leaving equal room both ways.
// Without wrapping the origin is 0 and the start is 3 rows in.
void SpinnerList::scrollPrepare(QScrollPrepareEvent* e) {
    const double rh = rowHeight() * Density::scale();
    if (count() < 2 || rh <= 0) {
        e->ignore();
        return;
    }
    m_scrollOrigin = m_wrap ? m_selected - kWrapTurns * count() : 0;
    const int last = m_wrap ? m_selected + kWrapTurns * count() : count() - 1;
    e->setViewportSize(QSizeF(size()));
    e->setContentPosRange(QRectF(0, 0, 0, (last - m_scrollOrigin) * rh));
    e->setContentPos(QPointF(0, (m_selected - m_scrollOrigin) * rh));
    // Snapping to multiples of the row height makes a fling come to rest with a row exactly in the
    // middle.
    QScroller::scroller(this)->setSnapPositionsY(0, rh);
    e->accept();
}

void SpinnerList::scrollTo(double pos, bool finished) {
    const double rh = rowHeight() * Density::scale();
    if (!finished) {
        // A press on the list also prepares a scroll: it is no tap once the content moves.
        if (m_scrolling || std::abs(pos - (m_selected - m_scrollOrigin) * rh) > 0.5) {
            m_scrolling = true;
            m_pressedInside = false;
        }
        m_scrollPos = pos;
        update();
        return;
    }
    const bool moved = m_scrolling;
    // Cleared before userSelect(), whose stopScrolling() then returns at once instead of stopping
    // the scroller from within its own final event.
    m_scrolling = false;
    // With an origin of -11997, stopping 12002 rows in gives row 5. The result may lie outside the
    // items; userSelect() wraps or clamps it.
    if (moved && rh > 0) userSelect(m_scrollOrigin + int(std::lround(pos / rh)));
    update();
}

void SpinnerList::stopScrolling() {
    if (!m_scrolling) return;
    // Cleared before stop(), so a finishing event sent by the scroller finds no motion and selects
    // nothing.
    m_scrolling = false;   // the motion no longer selects
    QScroller::scroller(this)->stop();
    update();
}

// Keeps the selected index where it still fits: index 30 becomes 27 when the list shrinks to 28
// rows. A list that had no selection starts at 0, and an empty one has -1. No signal is sent.
void SpinnerList::setItems(const QStringList& labels) {
    stopScrolling();
    m_items = labels;
    if (m_items.isEmpty())
        m_selected = -1;
    else
        m_selected = std::clamp(m_selected < 0 ? 0 : m_selected, 0, int(m_items.size()) - 1);
    invalidateSize();
    update();
}

void SpinnerList::setSelectedIndex(int i) {
    stopScrolling();
    if (m_items.isEmpty())
        m_selected = -1;
    else
        m_selected = std::clamp(i, 0, int(m_items.size()) - 1);
    update();
}

QString SpinnerList::selectedItem() const { return m_selected >= 0 ? m_items.value(m_selected) : QString(); }

void SpinnerList::setVisibleRows(int n) {
    // Setting the lowest bit makes the count odd, so one row sits in the middle: 4 becomes 5, 5
    // stays 5, and 0 becomes 1. Negative values end at 1.
    m_rows = std::max(1, n | 1);
    invalidateSize();
}

double SpinnerList::rowHeight() const {
    if (isSet(m_rowHeight)) return m_rowHeight;
    // Font metrics are in pixels and the result is in units: a font height of 30 at scale 2 gives
    // 15 * 1.6 = 24.
    return std::ceil(QFontMetricsF(styleFont()).height() / Density::scale() * 1.6);
}

void SpinnerList::setRowHeight(double h) {
    m_rowHeight = (isSet(h) && h > 0) ? h : NaN;
    invalidateSize();
    update();
}

void SpinnerList::measure() {
    QFontMetricsF fm(styleFont());
    double w = 0;
    for (const QString& s : m_items) w = std::max(w, fm.horizontalAdvance(s));
    setMeasuredSize(w / Density::scale() + 40, rowHeight() * m_rows);
    setMeasuredMinHeight(rowHeight());
}

int SpinnerList::wrapIndex(int i) const {
    const int n = count();
    if (n == 0) return -1;
    // The remainder of a negative number is negative in C++, hence the second step: with 12 items,
    // -1 gives -1 + 12 = 11, and 13 gives 1.
    if (m_wrap) return ((i % n) + n) % n;
    return std::clamp(i, 0, n - 1);
}

void SpinnerList::userSelect(int i) {
    stopScrolling();
    i = wrapIndex(i);
    // Choosing the current row again sends no signal but still repaints, since a drag may have
    // left the rows drawn off centre.
    if (i < 0 || i == m_selected) {
        update();
        return;
    }
    m_selected = i;
    update();
    emit changed(i);
}

void SpinnerList::paintEvent(QPaintEvent*) {
    if (m_items.isEmpty()) return;
    const double s = Density::scale();
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(styleFont());
    const QColor c = styleColor(QStringLiteral("color"), Qt::black);
    const double rh = rowHeight() * s;
    const double mid = height() / 2.0;
    // Half the rows that fit, plus two spare ones for those partly visible during motion: height
    // 240 with rows of 48 gives 3 + 2 = 5 on each side.
    const int range = int(std::ceil(height() / rh / 2)) + 2;
    // The row in the middle, between two rows while the content moves.
    const double current = m_scrolling ? m_scrollOrigin + m_scrollPos / rh : m_selected;
    const int base = int(std::lround(current));
    for (int k = -range; k <= range; ++k) {
        // Row is a position that may run past either end; idx is the item drawn there. A wrapping
        // list shorter than the view therefore shows items more than once.
        const int row = base + k;
        int idx = row;
        if (m_wrap)
            idx = wrapIndex(idx);
        else if (idx < 0 || idx >= count())
            continue;
        const double y = mid + (row - current) * rh - rh / 2;
        const double dist = std::abs((y + rh / 2 - mid) / rh);
        QColor cc = c;
        // Rows fade with their distance from the middle: 0.7 one row away, 0.4 two rows away, and
        // never below 0.25.
        cc.setAlphaF(float(std::clamp(1.0 - dist * 0.3, 0.25, 1.0)));
        p.setPen(cc);
        p.drawText(QRectF(0, y, width(), rh), Qt::AlignCenter, m_items[idx]);
    }
}

void SpinnerList::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    m_pressedInside = true;
    e->accept();
}

// A tap on a neighbour row selects it; a drag is left to the scroller.
void SpinnerList::mouseReleaseEvent(QMouseEvent* e) {
    // The flag is also cleared by scrollTo() once the content moves, so the release that ends a
    // drag does not select a row as a tap.
    if (!m_pressedInside) {
        e->ignore();
        return;
    }
    m_pressedInside = false;
    e->accept();
    if (m_scrolling || !rect().contains(e->position().toPoint())) return;
    const double y = e->position().y() / Density::scale();
    // Counts rows from the middle: in a height of 240 with rows of 48, a tap at 30 gives -90 / 48
    // = -1.875, rounded to -2, so the row two above is selected. A tap on the middle row gives 0
    // and does nothing.
    const int k = int(std::lround((y - actualHeight() / 2) / rowHeight()));
    if (k != 0) userSelect(m_selected + k);
}

void SpinnerList::wheelEvent(QWheelEvent* e) {
    const int d = e->angleDelta().y();
    if (d == 0) {
        e->ignore();
        return;
    }
    // One event moves one row, however large its delta; scrolling up goes to the previous item.
    userSelect(m_selected + (d > 0 ? -1 : 1));
    e->accept();
}

void SpinnerList::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Up) userSelect(m_selected - 1);
    else if (e->key() == Qt::Key_Down) userSelect(m_selected + 1);
    else Component::keyPressEvent(e);
}

// ---------------------------------------------------------------- container

SpinnerListContainer::SpinnerListContainer(QWidget* parent) : SkinnableComponent(parent), m_holder(new QWidget(this)) {
    // The holder is never a visible place: it just parents the lists while no skin offers a
    // contentGroup.
    m_holder->hide();
}

Group* SpinnerListContainer::contentGroup() const { return skinPart<Group>(QStringLiteral("contentGroup")); }

void SpinnerListContainer::addList(SpinnerList* list) {
    if (!list) return;
    // A list can be added once; a repeated call changes nothing.
    for (auto& l : m_lists)
        if (l == list) return;
    m_lists << list;
    if (!isSet(list->percentHeight()) && !isSet(list->explicitHeight())) list->setPercentHeight(100);
    if (Group* g = contentGroup())
        g->addElement(list);
    else
        list->setParent(m_holder);
    invalidateSize();
}

void SpinnerListContainer::removeList(SpinnerList* list) {
    for (int i = 0; i < m_lists.size(); ++i)
        if (m_lists[i] == list) {
            m_lists.removeAt(i);
            if (Group* g = contentGroup()) g->removeElement(list);
            // The list leaves without a parent, so from here on the caller must keep or delete it.
            list->setParent(nullptr);
            invalidateSize();
            return;
        }
}

QList<SpinnerList*> SpinnerListContainer::lists() const {
    QList<SpinnerList*> out;
    for (auto& l : m_lists)
        if (l) out << l.data();
    return out;
}

void SpinnerListContainer::partAdded(const QString& id, QWidget* part) {
    if (id != QLatin1String("contentGroup")) return;
    auto* g = qobject_cast<Group*>(part);
    if (!g) return;
    // Runs for a newly attached skin too, and moves the lists over from the holder in the order
    // they were added.
    for (auto& l : m_lists)
        if (l) g->addElement(l);
}

void SpinnerListContainer::partRemoved(const QString& id, QWidget* part) {
    if (id != QLatin1String("contentGroup")) return;
    auto* g = qobject_cast<Group*>(part);
    for (auto& l : m_lists) {
        if (!l) continue;
        if (g) g->removeElement(l);
        // The skin is deleted right after its parts are handed back and would take its child
        // widgets along, so the lists must move to the holder first.
        l->setParent(m_holder);
    }
}

// ---------------------------------------------------------------- default container skin

class SpinnerListContainerSkinDefault::BandOverlay : public QWidget {
public:
    // The band covers the middle row, so mouse events have to pass through it to reach the lists.
    explicit BandOverlay(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents, true); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QColor c(0, 0, 0, 28);
        p.fillRect(rect(), c);
        p.setPen(QColor(0, 0, 0, 60));
        p.drawLine(0, 0, width(), 0);
        p.drawLine(0, height() - 1, width(), height() - 1);
    }
};

SpinnerListContainerSkinDefault::SpinnerListContainerSkinDefault(QWidget* parent) : Skin(parent) {}

void SpinnerListContainerSkinDefault::createChildren() {
    if (!m_content) {
        auto* g = new HGroup(this);
        g->setObjectName(QStringLiteral("contentGroup"));
        g->setGap(0);
        g->setPaddings(0, 0, 0, 0);
        g->setVerticalAlign(VAlign::Middle);
        showUnlessHidden(g);
        m_content = g;
    }
    if (!m_band) {
        m_band = new BandOverlay(this);
        showUnlessHidden(m_band);
    }
}

void SpinnerListContainerSkinDefault::measure() {
    // The extra 4 units are the 2-unit margin that layoutContents() leaves on each side.
    setMeasuredSize(m_content->preferredWidth() + 4, m_content->preferredHeight() + 4);
    setMeasuredMinWidth(30);
    setMeasuredMinHeight(60);
}

void SpinnerListContainerSkinDefault::layoutContents(double w, double h) {
    m_content->setLayoutGeometry(2, 2, std::max(0.0, w - 4), std::max(0.0, h - 4));
    double rh = 48;
    if (auto* host = qobject_cast<SpinnerListContainer*>(hostComponent()); host && !host->lists().isEmpty())
        rh = host->lists().first()->rowHeight();
    const double s = Density::scale();
    const double y = std::floor((h - rh) / 2);
    // The band is a plain widget and takes pixels: h 240 and rh 48 give y 96, which at scale 1.5
    // is placed at 144 with a height of 72.
    m_band->setGeometry(0, int(std::lround(y * s)), int(std::lround(w * s)), int(std::lround(rh * s)));
    // The band is translucent and has to lie above the lists to tint the selected row.
    m_band->raise();
}

void SpinnerListContainerSkinDefault::drawBackground(QPainter& p, double w, double h) {
    QColor bg = styleColor(QStringLiteral("contentBackgroundColor"), Qt::white);
    gfx::fillRoundRect(p, QRectF(0, 0, w, h), 10, 10, QColor(0x99, 0x99, 0x99));
    // The inner shape is one unit smaller on every side, so the grey one below remains visible as
    // a border.
    gfx::fillRoundRect(p, QRectF(1, 1, w - 2, h - 2), 8, 8, bg);
}

void SpinnerListContainerSkinDefault::paintEvent(QPaintEvent* e) { Skin::paintEvent(e); }

// ---------------------------------------------------------------- DateSpinner

DateSpinner::DateSpinner(QWidget* parent)
    : Component(parent), m_date(QDate::currentDate()), m_min(1900, 1, 1), m_max(2100, 12, 31),
      m_locale(QLocale::German, QLocale::Germany),
      m_container(new SpinnerListContainer(this)), m_day(new SpinnerList), m_month(new SpinnerList), m_year(new SpinnerList) {
    m_container->setObjectName(QStringLiteral("dateSpinnerContainer"));
    m_day->setObjectName(QStringLiteral("daySpinner"));
    m_month->setObjectName(QStringLiteral("monthSpinner"));
    m_year->setObjectName(QStringLiteral("yearSpinner"));
    m_day->setPercentWidth(25);
    m_month->setPercentWidth(45);
    m_year->setPercentWidth(30);
    // The lists were created without a parent; adding them gives them one and fixes the column
    // order of day, month, year.
    m_container->addList(m_day);
    m_container->addList(m_month);
    m_container->addList(m_year);
    if (m_date < m_min) m_date = m_min;
    if (m_date > m_max) m_date = m_max;
    fillLists();
    for (SpinnerList* l : {m_day, m_month, m_year}) connect(l, &SpinnerList::changed, this, [this] { onUserChange(); });
}

// Rebuilds all three lists from m_date, because the number of days depends on month and year.
// Labels go in before the index, as setSelectedIndex() clamps to the present rows. Year rows count
// from the minimum: with 1900 as the minimum, 2024 is row 124. A fling still running in one of the
// lists is stopped by this.
void DateSpinner::fillLists() {
    QStringList days, months, years;
    for (int d = 1; d <= m_date.daysInMonth(); ++d) days << QString::number(d);
    for (int m = 1; m <= 12; ++m) months << m_locale.monthName(m, QLocale::LongFormat);
    for (int y = m_min.year(); y <= m_max.year(); ++y) years << QString::number(y);
    m_day->setItems(days);
    m_month->setItems(months);
    m_year->setItems(years);
    m_day->setSelectedIndex(m_date.day() - 1);
    m_month->setSelectedIndex(m_date.month() - 1);
    m_year->setSelectedIndex(m_date.year() - m_min.year());
}

void DateSpinner::setSelectedDate(const QDate& d) {
    if (!d.isValid()) return;
    // Clamping needs m_min not to be after m_max; setRange() keeps that true by refusing reversed
    // or invalid ranges.
    m_date = std::clamp(d, m_min, m_max);
    fillLists();
}

void DateSpinner::setRange(const QDate& min, const QDate& max) {
    if (!min.isValid() || !max.isValid() || max < min) return;
    m_min = min;
    m_max = max;
    m_date = std::clamp(m_date, m_min, m_max);
    fillLists();
}

void DateSpinner::setLocale(const QLocale& l) {
    m_locale = l;
    fillLists();
}

void DateSpinner::onUserChange() {
    const int y = m_min.year() + std::max(0, m_year->selectedIndex());
    const int m = std::max(0, m_month->selectedIndex()) + 1;
    // The day list still has the rows of the previous month here. Going from 31 January to
    // February 2023 reads day 31, which is cut to 28 so that the date is valid before it is
    // clamped to the range.
    const int maxDay = QDate(y, m, 1).daysInMonth();
    const int d = std::min(std::max(0, m_day->selectedIndex()) + 1, maxDay);
    QDate nd = std::clamp(QDate(y, m, d), m_min, m_max);
    const bool changedDate = nd != m_date;
    m_date = nd;
    // Refills even when the date stays the same, because the rows may not: if the minimum is 15
    // March and the user picks the 10th, the date remains the 15th and the day list must jump
    // back, with no signal.
    fillLists();
    if (changedDate) emit changed(m_date);
}

void DateSpinner::measure() {
    setMeasuredSize(m_container->preferredWidth(), m_container->preferredHeight());
    // The minimum height comes from the container, and so in turn from its skin.
    setMeasuredMinHeight(m_container->minHeight());
}

void DateSpinner::updateDisplayList(double w, double h) { m_container->setLayoutGeometry(0, 0, w, h); }

}  // namespace fm::ui

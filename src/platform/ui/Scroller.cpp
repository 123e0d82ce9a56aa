/*
 * Scrolls one content control inside a clip widget by moving it to a negative offset. Drags arrive
 * as QScroller events on the clip, which an event filter turns into calls of the position
 * callbacks; the wheel and the setter go straight to the scroll model. Each of these paths ends
 * the same way: the model decides whether the position changed, the content is placed, and then
 * the signal is sent. QScroller works in pixels and the model in units, so the filter converts
 * with the density scale.
 */
#include "platform/ui/Scroller.h"

#include "platform/ui/Density.h"

#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QScroller>
#include <QWheelEvent>

namespace fm::ui {

// ---------------------------------------------------------------- DragScroll

DragScroll::DragScroll(QWidget* target, std::function<double()> pos, std::function<void(double)> setPos,
                       std::function<double()> maxPos)
    : m_target(target), m_pos(std::move(pos)), m_setPos(std::move(setPos)), m_max(std::move(maxPos)) {
    QScroller::grabGesture(target, QScroller::LeftMouseButtonGesture);
    QScroller* sc = QScroller::scroller(target);
    QScrollerProperties p = sc->scrollerProperties();
    p.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    p.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    sc->setScrollerProperties(p);
    target->installEventFilter(this);
}

DragScroll::~DragScroll() {
    if (m_target) {
        m_target->removeEventFilter(this);
        QScroller::ungrabGesture(m_target);
    }
}

bool DragScroll::isScrolling() const { return QScroller::scroller(m_target)->state() != QScroller::Inactive; }

bool DragScroll::eventFilter(QObject* o, QEvent* e) {
    if (o != m_target) return false;
    const double s = Density::scale();
    if (e->type() == QEvent::ScrollPrepare) {
        auto* se = static_cast<QScrollPrepareEvent*>(e);
        // Walks up from the innermost child under the press. A child marked fmOwnsDrag, such as a
        // SpinnerList, scrolls itself, so the prepare event is refused here and the two do not
        // move together.
        for (QWidget* w = m_target->childAt(se->startPos().toPoint()); w && w != m_target; w = w->parentWidget()) {
            if (w->property("fmOwnsDrag").toBool()) {
                se->ignore();
                return true;
            }
        }
        // Nothing to scroll here: leave the drag to an enclosing scroller.
        if (m_max() <= 0) {
            se->ignore();
            return true;
        }
        se->setViewportSize(QSizeF(m_target->size()));
        // With a scale of 1.5 and a maximum of 200 units the range is 300 pixels; a later scroll
        // event at 150 pixels is divided back to 100 units.
        se->setContentPosRange(QRectF(0, 0, 0, std::max(0.0, m_max() * s)));
        se->setContentPos(QPointF(0, m_pos() * s));
        se->accept();
        return true;
    }
    if (e->type() == QEvent::Scroll) {
        auto* se = static_cast<QScrollEvent*>(e);
        m_setPos(se->contentPos().y() / s);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- Scroller

Scroller::Scroller(QWidget* parent) : Component(parent), m_clip(new QWidget(this)), m_scroll(this) {
    m_clip->setObjectName(QStringLiteral("scrollerClip"));
    connect(this, &Component::updateCompleted, this, [this] { m_scroll.passCompleted(); });
    m_drag = new DragScroll(
        m_clip, [this] { return m_scroll.position(); }, [this](double v) { userScroll(v); },
        [this] { return maxVerticalScrollPosition(); });
}

// The drag helper has no QObject parent, so it is deleted here. This runs before the base class
// destroys the child widgets, and the helper's destructor still needs the clip.
Scroller::~Scroller() { delete m_drag; }

void Scroller::setViewport(Component* content) {
    if (content == m_content) return;
    // The scroller owns its viewport: replacing it destroys the old one, so pointers to it held
    // elsewhere end here.
    if (m_content) delete m_content.data();
    m_content = content;
    if (content) {
        content->setParent(m_clip);
        showUnlessHidden(content);
    }
    invalidateSize();
    invalidateDisplayList();
}

void Scroller::setVerticalScrollPosition(double v) {
    if (!m_scroll.request(v)) return;
    placeContent();
    emit verticalScrollPositionChanged(m_scroll.position());
}

void Scroller::userScroll(double v) {
    if (!m_scroll.scrollTo(v)) return;
    placeContent();
    emit verticalScrollPositionChanged(m_scroll.position());
}

void Scroller::placeContent() {
    if (m_content) m_content->setLayoutPosition(0, -m_scroll.position());
}

void Scroller::measure() {
    if (!m_content) {
        setMeasuredSize(0, 0);
        return;
    }
    setMeasuredSize(m_content->preferredWidth(), m_content->preferredHeight());
    setMeasuredMinWidth(0);
    setMeasuredMinHeight(0);
}

void Scroller::updateDisplayList(double w, double h) {
    const double s = Density::scale();
    m_clip->setGeometry(0, 0, int(std::lround(w * s)), int(std::lround(h * s)));
    double ch = 0;
    if (m_content) {
        ch = m_content->preferredHeightForWidth(w);
        // Content with a percent height fills at least the view. In a view of 200, a preferred 80
        // becomes 200 and cannot scroll, while 300 stays 300 and scrolls by up to 100.
        if (isSet(m_content->percentHeight())) ch = std::max(ch, h);
        m_content->setLayoutSize(w, ch);
    }
    // The model needs the new heights before the content is placed, because shrinking content can
    // pull the position back.
    const bool moved = m_scroll.layout(ch, h);
    placeContent();
    if (moved) emit verticalScrollPositionChanged(m_scroll.position());
}

void Scroller::wheelEvent(QWheelEvent* e) {
    if (m_scroll.wheel(e)) {
        placeContent();
        emit verticalScrollPositionChanged(m_scroll.position());
    }
}

}  // namespace fm::ui

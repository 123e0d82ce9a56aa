#include "Scroller.h"

#include "Density.h"
#include "LayoutManager.h"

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

Scroller::Scroller(QWidget* parent) : Component(parent), m_clip(new QWidget(this)) {
    m_clip->setObjectName(QStringLiteral("scrollerClip"));
    // Once a whole pass is done, the clamped position is the one asked for.
    connect(this, &Component::updateCompleted, this, [this] { m_requested = m_pos; });
    m_drag = new DragScroll(
        m_clip, [this] { return m_pos; }, [this](double v) { setVerticalScrollPosition(v); },
        [this] { return maxVerticalScrollPosition(); });
}

Scroller::~Scroller() { delete m_drag; }

void Scroller::setViewport(Component* content) {
    if (content == m_content) return;
    if (m_content) delete m_content.data();
    m_content = content;
    if (content) {
        content->setParent(m_clip);
        showUnlessHidden(content);
    }
    invalidateSize();
    invalidateDisplayList();
}

double Scroller::maxVerticalScrollPosition() const {
    return std::max(0.0, m_contentH - actualHeight());
}

void Scroller::setVerticalScrollPosition(double v) {
    if (!isSet(v)) return;
    v = std::max(0.0, v);
    m_requested = v;
    if (LayoutManager::instance().isPending())
        invalidateDisplayList();
    else
        v = std::min(v, maxVerticalScrollPosition());
    if (v == m_pos) return;
    m_pos = v;
    placeContent();
    emit verticalScrollPositionChanged(m_pos);
}

void Scroller::placeContent() {
    if (m_content) m_content->setLayoutPosition(0, -m_pos);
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
    if (!m_content) {
        m_contentH = 0;
        return;
    }
    double ch = m_content->preferredHeightForWidth(w);
    if (isSet(m_content->percentHeight())) ch = std::max(ch, h);
    m_contentH = ch;
    m_content->setLayoutSize(w, ch);
    const double p = std::min(m_requested, maxVerticalScrollPosition());
    if (p != m_pos) {
        m_pos = p;
        emit verticalScrollPositionChanged(m_pos);
    }
    placeContent();
}

void Scroller::wheelEvent(QWheelEvent* e) {
    const int d = e->angleDelta().y();
    if (d == 0) {
        e->ignore();
        return;
    }
    const double before = m_pos;
    setVerticalScrollPosition(m_pos - d / 120.0 * 60.0);
    if (m_pos == before) e->ignore();
    else e->accept();
}

}  // namespace fm::ui

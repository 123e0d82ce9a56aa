/*
 * Keeps a scroll position between 0 and the content height minus the view height. Layout supplies
 * both heights, and a requested position is stored beside the shown one, so content that grows
 * over several passes can still reach it. The owner moves its content and notifies listeners when
 * a call returns true.
 */
#include "platform/ui/ScrollModel.h"

#include "platform/ui/LayoutManager.h"

#include <QWheelEvent>
#include <algorithm>

namespace fm::ui {

double ScrollModel::maxPosition() const { return std::max(0.0, m_contentH - m_viewH); }

double ScrollModel::clamped(double v) const { return std::clamp(v, 0.0, maxPosition()); }

bool ScrollModel::request(double v) {
    if (!isSet(v)) return false;
    v = std::max(0.0, v);
    const double before = m_pos;
    if (m_laidOut && !LayoutManager::instance().isPendingWithin(m_owner)) {
        m_requested = NaN;
        m_pos = clamped(v);
    } else {
        m_requested = v;
        m_pos = m_laidOut ? clamped(v) : v;
        m_owner->invalidateDisplayList();
    }
    return m_pos != before;
}

bool ScrollModel::scrollTo(double v) {
    if (!isSet(v)) return false;
    m_requested = NaN;
    const double before = m_pos;
    m_pos = clamped(v);
    return m_pos != before;
}

bool ScrollModel::layout(double contentHeight, double viewHeight) {
    m_contentH = std::max(0.0, contentHeight);
    m_viewH = std::max(0.0, viewHeight);
    m_laidOut = true;
    const double before = m_pos;
    // With 500 requested, content 300 and view 200 show 100; the request stays, so a later layout
    // with content 900 shows 500.
    m_pos = clamped(hasRequest() ? m_requested : m_pos);
    return m_pos != before;
}

void ScrollModel::passCompleted() {
    if (hasRequest() && m_laidOut && !LayoutManager::instance().isPendingWithin(m_owner)) m_requested = NaN;
}

bool ScrollModel::wheel(QWheelEvent* e) {
    const int d = e->angleDelta().y();
    // A delta of -120 moves 60 units down, -30 moves 15.
    const bool moved = d != 0 && scrollTo(m_pos - d / 120.0 * 60.0);
    if (moved) e->accept();
    else e->ignore();
    return moved;
}

void ScrollModel::reset() {
    m_pos = 0;
    m_requested = NaN;
}

}  // namespace fm::ui

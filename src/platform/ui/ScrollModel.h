#pragma once
// The vertical scroll position of a control that scrolls its content (List, Scroller).
//
// A position asked for by code (request) is held until the owner's content is laid out:
// each layout shows it clamped to the content laid out so far, and it holds while the
// owner or a control inside it still waits for a pass (rows that build their controls
// late), so it is clamped only to the settled content. The user's own scrolling, or a
// new request, replaces it. Scrolling by the user and by scrollTo is clamped at once.

#include "platform/ui/Component.h"

class QWheelEvent;

namespace fm::ui {

class ScrollModel {
public:
    explicit ScrollModel(Component* owner) : m_owner(owner) {}

    double position() const { return m_pos; }
    double maxPosition() const;
    double contentHeight() const { return m_contentH; }
    double viewHeight() const { return m_viewH; }
    bool isLaidOut() const { return m_laidOut; }
    bool hasRequest() const { return isSet(m_requested); }

    // Each returns whether the position changed. NaN is ignored.
    bool request(double v);
    bool scrollTo(double v);
    // The owner laid its content out at these heights.
    bool layout(double contentHeight, double viewHeight);
    // The owner's pass is complete: a held request ends once the content has settled.
    void passCompleted();
    // Mouse wheel: one notch scrolls 60 units. False when nothing moved (the event is
    // left to an enclosing control then).
    bool wheel(QWheelEvent* e);
    // Forgets the position (new content).
    void reset();

private:
    double clamped(double v) const;
    Component* m_owner;
    double m_pos = 0, m_requested = NaN, m_contentH = 0, m_viewH = 0;
    bool m_laidOut = false;
};

}  // namespace fm::ui

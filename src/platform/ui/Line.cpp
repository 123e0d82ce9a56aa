/*
 * Draws a line as a filled rectangle: its thickness is the weight, its length whatever the layout
 * gives.
 */
#include "platform/ui/Line.h"

#include <QPainter>

namespace fm::ui {

Line::Line(QWidget* parent) : Component(parent) {}

void Line::setWeight(double w) {
    if (!isSet(w) || w < 0) w = 0;
    m_weight = w;
    invalidateSize();
    invalidateDisplayList();
    update();
}

void Line::setStrokeColor(const QColor& c) {
    m_color = c;
    update();
}

// Turning the line moves the weight to the other axis, so the measured size must be renewed too.
void Line::setVertical(bool v) {
    m_vertical = v;
    invalidateSize();
    update();
}

// The length measures as 0; it has to come from the layout.
void Line::measure() {
    if (m_vertical)
        setMeasuredSize(m_weight, 0);
    else
        setMeasuredSize(0, m_weight);
}

void Line::paintEvent(QPaintEvent*) {
    if (m_weight <= 0) return;
    QPainter p(this);
    beginUnitPainter(p);
    p.setOpacity(alpha());
    QColor c = m_color;
    if (m_vertical)
        p.fillRect(QRectF(0, 0, m_weight, actualHeight()), c);
    else
        p.fillRect(QRectF(0, 0, actualWidth(), m_weight), c);
}

}  // namespace fm::ui

#pragma once
// A straight line with a stroke weight (units) and colour: horizontal across the laid-out
// width (measured height = weight) or vertical (measured width = weight).

#include "platform/ui/Component.h"

namespace fm::ui {

class Line : public Component {
    Q_OBJECT
public:
    explicit Line(QWidget* parent = nullptr);
    QStringList styleTypeNames() const override { return QStringList{"Line"} + Component::styleTypeNames(); }
    double weight() const { return m_weight; }
    void setWeight(double w);          // negative or NaN become 0
    QColor strokeColor() const { return m_color; }
    void setStrokeColor(const QColor& c);
    bool isVertical() const { return m_vertical; }
    void setVertical(bool v);

protected:
    void measure() override;
    void paintEvent(QPaintEvent*) override;

private:
    double m_weight = 1;
    QColor m_color = Qt::black;
    bool m_vertical = false;
};

}  // namespace fm::ui

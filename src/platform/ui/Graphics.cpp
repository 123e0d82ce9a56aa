/*
 * Turns colour numbers into Qt colours, gradient brushes and rounded paths, and fills rectangles
 * with them. The number-based brighten and the gradient builder both make their colours through
 * rgb, so opacity is clamped in one place. The fill helpers use the painter's current transform
 * and draw nothing for an empty rectangle. Nothing is kept between calls.
 */
#include "platform/ui/Graphics.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace fm::ui::gfx {

QColor rgb(unsigned int v, double alpha) {
    QColor c = QColor::fromRgb(QRgb(v | 0xFF000000u));
    c.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

unsigned int toRgb(const QColor& c) { return c.rgb() & 0xFFFFFFu; }

// Channel 100 becomes 178 at brite 50 (100 + 155 * 0.5, rounded) and 50 at brite -50. NaN leaves
// the colour as it is.
QColor brighten(const QColor& c, double brite) {
    if (std::isnan(brite) || brite == 0) return c;
    brite = std::clamp(brite, -100.0, 100.0);
    auto ch = [brite](int v) {
        double d = brite > 0 ? v + (255 - v) * brite / 100.0 : v * (100.0 + brite) / 100.0;
        return std::clamp(int(std::lround(d)), 0, 255);
    };
    QColor out(ch(c.red()), ch(c.green()), ch(c.blue()));
    out.setAlpha(c.alpha());
    return out;
}

unsigned int brighten(unsigned int v, double brite) { return toRgb(brighten(rgb(v), brite)); }

QBrush linearGradient(const GradientBox& box, const std::vector<unsigned int>& colors,
                      const std::vector<double>& alphas, const std::vector<double>& ratios) {
    const size_t n = std::min({colors.size(), alphas.size(), ratios.size()});
    if (n == 0) return QBrush(Qt::NoBrush);
    if (!(box.width > 0) || !(box.height > 0)) return QBrush(rgb(colors[0], alphas[0]));
    // Gradient space: from -819.2 to 819.2 along x (a 1638.4 square), mapped onto the box.
    QLinearGradient g(-819.2, 0, 819.2, 0);
    double last = 0;
    for (size_t i = 0; i < n; ++i) {
        double r = std::clamp(std::isnan(ratios[i]) ? 0.0 : ratios[i], 0.0, 255.0);
        // Stops may not run backwards: ratios 0, 200, 100 are placed at 0, 200, 200.
        r = std::max(r, last);
        last = r;
        g.setColorAt(r / 255.0, rgb(colors[i], alphas[i]));
    }
    g.setSpread(QGradient::PadSpread);
    const double c = std::cos(box.rotation), s = std::sin(box.rotation);
    QTransform rot(c, s, -s, c, 0, 0);
    QTransform scale = QTransform::fromScale(box.width / 1638.4, box.height / 1638.4);
    QTransform move = QTransform::fromTranslate(box.tx + box.width / 2, box.ty + box.height / 2);
    QBrush b(g);
    // The left factor acts first: turn around the origin, scale, then move to the box centre. At
    // pi/2 the start (-819.2, 0) turns to (0, -819.2), which lands on the box's top edge.
    b.setTransform(rot * scale * move);
    return b;
}

void fillRect(QPainter& p, const QRectF& r, const QBrush& b) {
    if (r.width() <= 0 || r.height() <= 0) return;
    p.fillRect(r, b);
}

QPainterPath roundRectPath(const QRectF& r, double ew, double eh) {
    QPainterPath path;
    // A radius stops at half the side: ew 40 on a width of 30 gives 15. The rectangle's sides must
    // not be negative, as std::clamp needs its low bound at or below its high one.
    double rx = std::clamp(std::isnan(ew) ? 0.0 : ew / 2, 0.0, r.width() / 2);
    double ry = std::clamp(std::isnan(eh) ? 0.0 : eh / 2, 0.0, r.height() / 2);
    if (rx <= 0 || ry <= 0)
        path.addRect(r);
    else
        path.addRoundedRect(r, rx, ry);
    return path;
}

void fillRoundRect(QPainter& p, const QRectF& r, double ew, double eh, const QBrush& b) {
    if (r.width() <= 0 || r.height() <= 0) return;
    p.fillPath(roundRectPath(r, ew, eh), b);
}

}  // namespace fm::ui::gfx

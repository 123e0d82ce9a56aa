#pragma once
// Paint helpers for skins, all in units (paint through Component::beginUnitPainter).

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <vector>

class QPainter;

namespace fm::ui::gfx {

// 0xRRGGBB with an opacity 0..1.
QColor rgb(unsigned int rgb, double alpha = 1.0);
unsigned int toRgb(const QColor& c);

// Brightening of a colour: brite in -100..100; > 0 moves every channel towards 255 by
// brite % of the distance, < 0 darkens every channel by |brite| %. The alpha is kept.
QColor brighten(const QColor& c, double brite);
unsigned int brighten(unsigned int rgb, double brite);

// A gradient box: the gradient runs along the box's x axis (start at its left edge, end at
// its right edge), then the box is turned by `rotation` (radians) around its centre and
// scaled to width x height at (tx, ty). A quarter turn (pi/2) runs from top to bottom.
struct GradientBox {
    double width = 0, height = 0, rotation = 0, tx = 0, ty = 0;
};

// One stop per entry: colour 0xRRGGBB, opacity 0..1, ratio on 0 (box start) .. 255 (end).
// Lists of unequal length use the shortest; ratios are clamped to 0..255.
QBrush linearGradient(const GradientBox& box, const std::vector<unsigned int>& colors,
                      const std::vector<double>& alphas, const std::vector<double>& ratios);

void fillRect(QPainter& p, const QRectF& r, const QBrush& b);
// Corner ellipse ew x eh (radii ew/2, eh/2); 0 gives square corners.
void fillRoundRect(QPainter& p, const QRectF& r, double ew, double eh, const QBrush& b);
QPainterPath roundRectPath(const QRectF& r, double ew, double eh);

}  // namespace fm::ui::gfx

#pragma once
// Offscreen rendering of a widget (after running all pending passes).

#include <QImage>
#include <QString>

class QWidget;

namespace fm::ui {

// Renders w at its current size, or first resized to `pxSize` when that is valid (a widget
// without a size gets its sizeHint). Pixels of the device.
QImage renderToImage(QWidget* w, QSize pxSize = QSize());
bool renderToPng(QWidget* w, const QString& path, QSize pxSize = QSize());

}  // namespace fm::ui

/*
 * Draws a widget into an image without putting it on screen: pending layout is flushed, the size
 * settled, a hidden window shown off-screen while it is drawn, and the result can be saved as PNG.
 */
#include "platform/ui/Render.h"

#include "platform/ui/LayoutManager.h"

#include <QPainter>
#include <QWidget>

namespace fm::ui {

QImage renderToImage(QWidget* w, QSize pxSize) {
    if (!w) return {};
    LayoutManager::instance().validateNow();
    if (pxSize.isValid())
        w->resize(pxSize);
    else if (w->isWindow() && !w->testAttribute(Qt::WA_Resized))
        w->resize(w->sizeHint().expandedTo(QSize(1, 1)));
    const bool wasVisible = w->isVisible();
    const bool dontShow = w->testAttribute(Qt::WA_DontShowOnScreen);
    if (!wasVisible && w->isWindow()) {
        w->setAttribute(Qt::WA_DontShowOnScreen, true);
        w->show();
    }
    w->ensurePolished();
    // The resize, show and polish above can queue new layout work, so it must be settled before
    // the size is read and the children are drawn.
    LayoutManager::instance().validateNow();
    QImage img(w->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    w->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    if (!wasVisible && w->isWindow()) {
        w->hide();
        w->setAttribute(Qt::WA_DontShowOnScreen, dontShow);
    }
    return img;
}

bool renderToPng(QWidget* w, const QString& path, QSize pxSize) {
    QImage img = renderToImage(w, pxSize);
    return !img.isNull() && img.save(path, "PNG");
}

}  // namespace fm::ui

#include "skins/TextAreaSkinIOS7.h"

#include <QEvent>
#include <QPainter>

namespace fm {

namespace {
// Width of the focus frame, in units.
constexpr double kFocusFrame = 2;
}  // namespace

TextAreaSkinIOS7::TextAreaSkinIOS7(QWidget* parent) : ui::TextAreaSkinBase(parent) {
    cornerEllipseSize = 0;
    borderSize = 0;
}

bool TextAreaSkinIOS7::isFocused() const {
    const ui::TextBase* host = textHost();
    return host && host->textDisplay() && host->textDisplay()->hasFocus();
}

void TextAreaSkinIOS7::createChildren() {
    ui::TextAreaSkinBase::createChildren();
    if (ui::TextBase* host = textHost(); host && host->textDisplay()) host->textDisplay()->installEventFilter(this);
}

bool TextAreaSkinIOS7::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) update();
    return ui::TextAreaSkinBase::eventFilter(watched, event);
}

void TextAreaSkinIOS7::drawBackground(QPainter& p, double w, double h) {
    cornerEllipseSize = 0;
    borderSize = 0;
    ui::TextAreaSkinBase::drawBackground(p, w, h);
    // One more square rectangle over the whole area, without a fill: the
    // frame of a focused input.
    if (!isFocused()) return;
    QPen pen(styleColor(QStringLiteral("focusColor"), QColor(0x2F, 0x5D, 0x45)), kFocusFrame);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(kFocusFrame / 2, kFocusFrame / 2, w - kFocusFrame, h - kFocusFrame));
}

}  // namespace fm

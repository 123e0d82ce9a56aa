/*
 * Draws a button as a rounded face with artwork for the current state over it, and keeps a shadow
 * label in step with the base's label. The constructor sets the layout values and artwork classes
 * for the density. A state change only picks the class and marks the border as outdated; the next
 * layoutContents swaps the widget. The shadow takes its text from the label's value commits and,
 * when the label is cut, from the layout too.
 */
#include "skins/ButtonSkin.h"

#include <QPainter>

#include "platform/ui/Density.h"
#include "platform/ui/Graphics.h"
#include "skins/Hintergruende.h"

namespace fm {

ButtonSkin::ButtonSkin(QWidget* parent) : ui::ButtonSkinBase(parent) {
    const ui::ArtworkClass up = ui::ArtworkRegistry::get(hintergrund::buttonUp);
    const ui::ArtworkClass down = ui::ArtworkRegistry::get(hintergrund::buttonDown);
    // The layer has no stock button artwork; the 480 and 240 rows keep their
    // layout values and draw the face alone.
    switch (static_cast<int>(ui::Density::applicationDpi)) {
    case 480:
        layoutGap = 14, layoutCornerEllipseSize = 30;
        layoutPaddingLeft = layoutPaddingRight = layoutPaddingTop = layoutPaddingBottom = 30;
        layoutBorderSize = 2, measuredDefaultWidth = 96, measuredDefaultHeight = 130;
        break;
    case 240:
        layoutGap = 7, layoutCornerEllipseSize = 15;
        layoutPaddingLeft = layoutPaddingRight = layoutPaddingTop = layoutPaddingBottom = 15;
        layoutBorderSize = 1, measuredDefaultWidth = 48, measuredDefaultHeight = 65;
        break;
    default:  // 320 and every other density
        // The constructor assigns artwork classes in this row alone. In the others they stay null,
        // and layoutContents makes no border widget from a null class.
        upBorderSkin = up, downBorderSkin = down;
        layoutGap = 10, layoutCornerEllipseSize = 10;
        layoutPaddingLeft = layoutPaddingRight = 20;
        layoutPaddingTop = layoutPaddingBottom = 0;
        layoutBorderSize = 0, measuredDefaultWidth = 64, measuredDefaultHeight = 86;
        break;
    }
}

ui::ArtworkClass ButtonSkin::borderClassForCurrentState() const {
    return currentState() == QLatin1String("down") ? downBorderSkin : upBorderSkin;
}

void ButtonSkin::createChildren() {
    ui::ButtonSkinBase::createChildren();
    if (!labelDisplayShadow_ && labelDisplay()) {
        labelDisplayShadow_ = new ui::TextField(this);
        labelDisplayShadow_->setObjectName(QStringLiteral("labelDisplayShadow"));
        labelDisplayShadow_->setStyleParent(this);
        labelDisplayShadow_->setColorStyleName(QStringLiteral("textShadowColor"));
        labelDisplayShadow_->setUseTightBounds(false);
        // Text committed before the shadow existed could not reach it through the commit handler,
        // so it is copied once here.
        labelDisplayShadow_->setText(labelDisplay()->text());
        labelDisplayShadow_->stackUnder(labelDisplay());
        ui::showUnlessHidden(labelDisplayShadow_);
    }
    setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    setStyle(QStringLiteral("fontWeight"), QStringLiteral("normal"));
    // Read by nobody: the label takes its family from fontFamily.
    setStyle(QStringLiteral("fontfamily"),
             QStringLiteral(R"("HelveticaNeue-UltraLight", "HelveticaNeue-Light", "HelveticaNeue", "Helvetica Neue", "Helvetica", "Arial", sans-serif)"));
}

void ButtonSkin::commitCurrentState(const QString& state) {
    ui::ButtonSkinBase::commitCurrentState(state);
    borderClass = borderClassForCurrentState();
    // Compared with the artwork now shown, so moving between two states that share upBorderSkin,
    // such as "up" and "disabled", keeps the widget.
    if (!border_ || border_->artworkClass() != borderClass.name) changeBorder_ = true;
    invalidateDisplayList();
}

void ButtonSkin::layoutContents(double w, double h) {
    // Runs first because the shadow below copies the position and size the label has after this
    // step.
    ui::ButtonSkinBase::layoutContents(w, h);
    if (changeBorder_) {
        changeBorder_ = false;
        delete border_;
        // Cleared because a null class makes no replacement, and layoutBorder would otherwise use
        // the deleted widget.
        border_ = nullptr;
        if (!borderClass.isNull()) {
            border_ = borderClass.make(this);
            border_->setObjectName(QStringLiteral("border"));
            border_->setTransparentForTaps(true);
            // A new child widget starts on top of its siblings, so without this the artwork would
            // cover the label.
            border_->lower();
            ui::showUnlessHidden(border_);
        }
    }
    layoutBorder(w, h);
    if (labelDisplayShadow_ && labelDisplay()) {
        ui::TextField* label = labelDisplay();
        labelDisplayShadow_->setAlpha(styleNumber(QStringLiteral("textShadowAlpha")));
        labelDisplayShadow_->commitStyles();
        labelDisplayShadow_->setLayoutGeometry(label->layoutX(), label->layoutY() + 1, label->actualWidth(),
                                               label->actualHeight());
        // A cut label shows less than its full text, and the shadow has to match what is shown.
        if (label->isTruncated()) labelDisplayShadow_->setText(label->text());
    }
}

void ButtonSkin::layoutBorder(double w, double h) {
    if (border_) border_->setLayoutGeometry(0, 0, w, h);
}

void ButtonSkin::drawBackground(QPainter& p, double w, double h) {
    const double b = layoutBorderSize;
    QColor face = styleColor(fillColorStyleName);
    // The face is opaque whatever alpha the style colour carries.
    face.setAlphaF(1.0f);
    // Inset by the border on each side: at 480, b = 2 turns a width of 200 into 196 from x = 2,
    // while at 320 b is 0 and the face fills the skin.
    ui::gfx::fillRoundRect(p, QRectF(b, b, w - 2 * b, h - 2 * b), layoutCornerEllipseSize, layoutCornerEllipseSize, face);
}

void ButtonSkin::labelDisplay_valueCommitHandler() {
    ui::ButtonSkinBase::labelDisplay_valueCommitHandler();
    // A commit may come before createChildren has made the shadow, hence the check.
    if (labelDisplayShadow_ && labelDisplay()) labelDisplayShadow_->setText(labelDisplay()->text());
}

}  // namespace fm

#pragma once
// The app's push-button skin: a rounded face in the chrome colour, one piece
// of artwork for the pressed state and one for every other state stretched
// over it, and the label with a shadow copy 1 unit lower.

#include <cstdint>

#include "platform/ui/ButtonSkins.h"

namespace fm {

class ButtonSkin : public ui::ButtonSkinBase {
    Q_OBJECT
public:
    explicit ButtonSkin(QWidget* parent = nullptr);

    std::uint32_t layoutCornerEllipseSize = 0;
    ui::ArtworkClass borderClass;
    QString fillColorStyleName = QStringLiteral("chromeColor");
    ui::ArtworkClass upBorderSkin, downBorderSkin;

    // The artwork shown now (none before the first layout).
    ui::Artwork* border() const { return border_; }
    ui::TextField* labelDisplayShadow() const { return labelDisplayShadow_; }
    // downBorderSkin for "down", upBorderSkin for every other state.
    ui::ArtworkClass borderClassForCurrentState() const;

protected:
    void createChildren() override;
    void commitCurrentState(const QString& state) override;
    void layoutContents(double w, double h) override;
    void drawBackground(QPainter& p, double w, double h) override;
    void labelDisplay_valueCommitHandler() override;
    void layoutBorder(double w, double h);

private:
    ui::Artwork* border_ = nullptr;
    bool changeBorder_ = false;
    ui::TextField* labelDisplayShadow_ = nullptr;
};

}  // namespace fm

#pragma once
// The app's action bar skins: a gradient in the chrome colour under a piece of
// artwork, the navigation group left, the action group right and the title
// centred on the whole bar where it fits. ActionBarIOS7_Tablet differs only in
// its content height.

#include <QString>
#include <cstdint>

#include "platform/ui/Artwork.h"
#include "platform/ui/Group.h"
#include "platform/ui/Skin.h"
#include "platform/ui/TextField.h"

namespace fm {

// One line of title text with a shadow copy 1 unit lower that always shows
// the same (possibly cut) text.
class TitleDisplayComponent : public ui::DisplayTextComponent {
    Q_OBJECT
public:
    explicit TitleDisplayComponent(QWidget* parent = nullptr);

    QString text() const override { return title_; }
    void setText(const QString& t) override;
    bool isTruncated() const override;
    double baselinePosition() const override;

    ui::TextField* titleDisplay() const { return titleDisplay_; }
    ui::TextField* titleDisplayShadow() const { return titleDisplayShadow_; }

protected:
    void createChildren() override;
    void commitProperties() override;
    void measure() override;
    void updateDisplayList(double w, double h) override;

private:
    ui::TextField* titleDisplay_ = nullptr;
    ui::TextField* titleDisplayShadow_ = nullptr;
    QString title_;
    bool titleChanged_ = false;
};

class ActionBarIOS7 : public ui::Skin {
    Q_OBJECT
public:
    // Ratios of the two gradient stops on the scale 0..255.
    static constexpr double ACTIONBAR_CHROME_COLOR_RATIOS[2] = {0, 80};

    explicit ActionBarIOS7(QWidget* parent = nullptr);

    ui::ArtworkClass borderClass;
    std::uint32_t borderSize = 0;
    std::uint32_t layoutShadowHeight = 0;
    std::uint32_t layoutContentGroupHeight = 0;
    std::uint32_t layoutTitleGroupHorizontalPadding = 0;

    ui::Artwork* border() const { return border_; }
    ui::HGroup* navigationGroup() const { return navigationGroup_; }
    ui::HGroup* titleGroup() const { return titleGroup_; }
    ui::HGroup* actionGroup() const { return actionGroup_; }
    TitleDisplayComponent* titleDisplay() const { return titleDisplay_; }

    bool navigationVisible() const { return navigationVisible_; }
    bool titleContentVisible() const { return titleContentVisible_; }
    bool actionVisible() const { return actionVisible_; }

    void styleChanged(const QString& prop) override;

protected:
    // The content height of the 320 row.
    ActionBarIOS7(double contentHeight320, QWidget* parent);

    void createChildren() override;
    void measure() override;
    void commitCurrentState(const QString& state) override;
    void layoutContents(double w, double h) override;
    void drawBackground(QPainter& p, double w, double h) override;

private:
    void pickDensityRow(double contentHeight320);
    void applyTitleAlign();
    double titlePaddingLeft() const;
    double titlePaddingRight() const;

    bool navigationVisible_ = false, titleContentVisible_ = false, actionVisible_ = false;
    ui::Artwork* border_ = nullptr;
    ui::HGroup *navigationGroup_ = nullptr, *titleGroup_ = nullptr, *actionGroup_ = nullptr;
    TitleDisplayComponent* titleDisplay_ = nullptr;
};

class ActionBarIOS7_Tablet : public ActionBarIOS7 {
    Q_OBJECT
public:
    explicit ActionBarIOS7_Tablet(QWidget* parent = nullptr);
};

}  // namespace fm

#pragma once
// Base skins for buttons, tabs and button bars, and the layer's plain default skins.

#include "platform/ui/Artwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Group.h"
#include "platform/ui/Skin.h"
#include "platform/ui/TextField.h"

#include <functional>

namespace fm::ui {

// Holds the label (part "labelDisplay") and an optional icon (part "iconDisplay"), lays
// them out inside the paddings (icon left of the label, or above it with iconPlacement
// "top") and measures the button. Subclasses set the layout values in their constructor.
class ButtonSkinBase : public Skin {
    Q_OBJECT
public:
    explicit ButtonSkinBase(QWidget* parent = nullptr);
    Button* button() const;

    TextField* labelDisplay() const { return m_labelDisplay; }
    Image* iconDisplay() const { return m_iconDisplay; }

    // Layout values (units).
    double layoutGap = 10;
    double layoutPaddingLeft = 20, layoutPaddingRight = 20, layoutPaddingTop = 0, layoutPaddingBottom = 0;
    double layoutBorderSize = 0;
    double measuredDefaultWidth = 64, measuredDefaultHeight = 86;
    // "left" (icon before the label) or "top" (icon above it).
    QString iconPlacement = QStringLiteral("left");

    // Takes the host's label and icon (the host calls these).
    virtual void setLabelText(const QString& t);
    virtual void setIcon(const ImageSource& icon);

protected:
    void createChildren() override;
    void measure() override;
    void layoutContents(double w, double h) override;
    void commitCurrentState(const QString& state) override;
    // Runs when the label's text was set; overrides call the base first.
    virtual void labelDisplay_valueCommitHandler();

private:
    TextField* m_labelDisplay = nullptr;
    Image* m_iconDisplay = nullptr;
    bool m_inLayout = false;
};

// A tab of a tab bar: one artwork class per look (normal, pressed, selected), shown under
// the icon (above) and the label (below). Selected states show the selected artwork, also
// while pressed; "down" shows the pressed artwork; every other state the normal one.
class TabSkinBase : public ButtonSkinBase {
    Q_OBJECT
public:
    explicit TabSkinBase(QWidget* parent = nullptr);
    ArtworkClass normalArtwork, pressedArtwork, selectedArtwork;
    Artwork* currentArtwork() const { return m_artwork; }
    ArtworkClass artworkClassFor(const QString& state) const;

protected:
    void commitCurrentState(const QString& state) override;
    void layoutContents(double w, double h) override;

private:
    Artwork* m_artwork = nullptr;
};

using ButtonBarButtonFactory = std::function<ButtonBarButton*()>;

// Base for button-bar skins: three factories (first, middle, last button) and the container
// of the buttons (part "dataGroup"). createChildren makes whatever is missing: factories of
// plain ButtonBarButtons and a Group with a ButtonBarHorizontalLayout. A subclass may make
// all of them itself instead of calling the base.
class ButtonBarSkin : public Skin {
    Q_OBJECT
public:
    explicit ButtonBarSkin(QWidget* parent = nullptr);
    ButtonBarButtonFactory firstButton, middleButton, lastButton;
    Group* dataGroup = nullptr;
    // The factory for the button at `index` of `count`: index 0 first, count-1 last (when
    // count > 1), else middle; a missing factory falls back to a plain ButtonBarButton.
    ButtonBarButton* makeButton(int index, int count) const;
    // A factory making a ButtonBarButton whose skinClass is `skinClass`.
    static ButtonBarButtonFactory factoryFor(const QString& skinClass);
    // A Group with the even tab-bar row layout, id "dataGroup", added as the skin's child.
    Group* makeDataGroup();

protected:
    void createChildren() override;
    void measure() override;
    void layoutContents(double w, double h) override;
};

// Plain default skins so that every control draws before the app's own skins exist.
class ButtonSkinDefault : public ButtonSkinBase {
    Q_OBJECT
public:
    explicit ButtonSkinDefault(QWidget* parent = nullptr);
protected:
    void drawBackground(QPainter& p, double w, double h) override;
};

class TabSkinDefault : public ButtonSkinBase {
    Q_OBJECT
public:
    explicit TabSkinDefault(QWidget* parent = nullptr);
protected:
    void drawBackground(QPainter& p, double w, double h) override;
};

class TabBarSkinDefault : public ButtonBarSkin {
    Q_OBJECT
public:
    using ButtonBarSkin::ButtonBarSkin;
protected:
    void drawBackground(QPainter& p, double w, double h) override;
};

}  // namespace fm::ui

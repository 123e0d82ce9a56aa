#pragma once
// The app's tab bar skin: the first tab wears ErsterReiterSkin, every other
// tab LetzterReiterSkin; the tabs share the bar's width evenly over one strip
// of the chrome colour.

#include "platform/ui/ButtonSkins.h"

namespace fm {

class ReiterleisteSkin : public ui::ButtonBarSkin {
    Q_OBJECT
public:
    using ui::ButtonBarSkin::ButtonBarSkin;

protected:
    void createChildren() override;
    void drawBackground(QPainter& p, double w, double h) override;
};

// The first tab: its own normal, pressed and selected artwork.
class ErsterReiterSkin : public ui::TabSkinBase {
    Q_OBJECT
public:
    explicit ErsterReiterSkin(QWidget* parent = nullptr);
};

// Every tab after the first.
class LetzterReiterSkin : public ui::TabSkinBase {
    Q_OBJECT
public:
    explicit LetzterReiterSkin(QWidget* parent = nullptr);
};

}  // namespace fm

#include "skins/ReiterleisteSkin.h"

#include <QPainter>
#include <algorithm>

#include "platform/ui/Graphics.h"
#include "skins/Hintergruende.h"

namespace fm {

void ReiterleisteSkin::createChildren() {
    // The base's own step is not run: none of its default parts is made.
    if (!firstButton) firstButton = factoryFor(QStringLiteral("ErsterReiterSkin"));
    if (!lastButton) lastButton = factoryFor(QStringLiteral("LetzterReiterSkin"));
    if (!middleButton) middleButton = factoryFor(QStringLiteral("LetzterReiterSkin"));
    if (!dataGroup) makeDataGroup();
}

void ReiterleisteSkin::drawBackground(QPainter& p, double w, double h) {
    ui::ButtonBarSkin::drawBackground(p, w, h);
    // Not set at all: opaque; a set 0 is transparent.
    const QVariant alpha = getStyle(QStringLiteral("backgroundAlpha"));
    const double a = alpha.isValid() ? std::clamp(styleNumber(QStringLiteral("backgroundAlpha")), 0.0, 1.0) : 1.0;
    ui::gfx::fillRect(p, QRectF(0, 0, w, h), ui::gfx::rgb(ui::gfx::toRgb(styleColor(QStringLiteral("chromeColor"))), a));
}

namespace {
// The labels keep 2 from the tab's edges, so that "Beschwerden" fits a phone's
// seventh of 720 at the tab bar's font size 16.
void setzeAbstaende(ui::TabSkinBase& s) { s.layoutPaddingLeft = s.layoutPaddingRight = 2; }
}  // namespace

ErsterReiterSkin::ErsterReiterSkin(QWidget* parent) : ui::TabSkinBase(parent) {
    setzeAbstaende(*this);
    normalArtwork = ui::ArtworkRegistry::get(hintergrund::ersterReiterNormal);
    pressedArtwork = ui::ArtworkRegistry::get(hintergrund::ersterReiterGedrueckt);
    selectedArtwork = ui::ArtworkRegistry::get(hintergrund::ersterReiterGewaehlt);
}

LetzterReiterSkin::LetzterReiterSkin(QWidget* parent) : ui::TabSkinBase(parent) {
    setzeAbstaende(*this);
    normalArtwork = ui::ArtworkRegistry::get(hintergrund::reiterNormal);
    pressedArtwork = ui::ArtworkRegistry::get(hintergrund::reiterGedrueckt);
    selectedArtwork = ui::ArtworkRegistry::get(hintergrund::reiterGewaehlt);
}

}  // namespace fm

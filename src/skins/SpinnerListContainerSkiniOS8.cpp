/*
 * Builds the frame around spinner lists from stacked layers and sizes it around a centred
 * selection band. The constructor picks the measures by density, createChildren makes the layers,
 * and measure and layoutContents place them with those measures. At density 320 the band height
 * also depends on the host's screen, so these three steps each try to read it until a screen with
 * a store is found.
 */
#include "skins/SpinnerListContainerSkiniOS8.h"

#include <algorithm>
#include <cmath>

#include "Content/DesignHandler.h"
#include "platform/ui/Density.h"
#include "platform/ui/frame/View.h"
#include "skins/Hintergruende.h"

namespace fm {

namespace {
constexpr double kBandHeight320 = 70;
}  // namespace

// The density is cut to a whole number and must match a case exactly; other values take the
// default. Artwork classes are set for 320 alone, so elsewhere the three artwork pointers stay
// null.
SpinnerListContainerSkiniOS8::SpinnerListContainerSkiniOS8(QWidget* parent) : ui::Skin(parent) {
    // The layer has no stock container artwork; the other rows draw none.
    switch (static_cast<int>(ui::Density::applicationDpi)) {
    case 640:
        cornerRadius = 20, borderThickness = 0, selectionIndicatorHeight = 182;
        break;
    case 480:
        cornerRadius = 16, borderThickness = 0, selectionIndicatorHeight = 144;
        break;
    case 320:
        backgroundClass = ui::ArtworkRegistry::get(hintergrund::spinnerBackground);
        selectionIndicatorClass = ui::ArtworkRegistry::get(hintergrund::spinnerSelectionIndicator);
        shadowClass = ui::ArtworkRegistry::get(hintergrund::spinnerShadow);
        cornerRadius = 10, borderThickness = 4, selectionIndicatorHeight = kBandHeight320;
        scaleFromDesign_ = true;
        break;
    case 240:
        cornerRadius = 8, borderThickness = 0, selectionIndicatorHeight = 72;
        break;
    case 120:
        cornerRadius = 4, borderThickness = 0, selectionIndicatorHeight = 37;
        break;
    default:
        cornerRadius = 5, borderThickness = 1, selectionIndicatorHeight = 48;
        break;
    }
    setMinWidth(30);
}

void SpinnerListContainerSkiniOS8::readDesignValues() {
    if (!scaleFromDesign_ || designRead_) return;
    const double before = selectionIndicatorHeight;
    // The skin is made before its host joins a screen; it reads the design
    // values once the host lies in one (until then the phone's band).
    const ui::ScreenContext* context = ui::View::contextOf(hostComponent());
    if (!context || !context->store) return;
    // Set before the lookup, so a missing or unusable scale is not sought again and the band stays
    // at 70. A scale of 1.5 gives 70 * 1.5 = 105.
    designRead_ = true;
    const persistenzManager store(*context->store);
    DesignHandler designHandler;
    const DesignVariablen& design = designHandler.gibDesign(store);
    const auto it = design.find("NavigationButtonScale");
    const double* scale = it != design.end() ? it->second.number() : nullptr;
    if (scale && std::isfinite(*scale) && *scale > 0) selectionIndicatorHeight = kBandHeight320 * *scale;
    // The reading can happen after a first measurement, so a changed height has to ask for a new
    // size and a new layout.
    if (selectionIndicatorHeight != before) {
        invalidateSize();
        invalidateDisplayList();
    }
}

void SpinnerListContainerSkiniOS8::createChildren() {
    auto makeArtwork = [this](ui::Artwork*& slot, const ui::ArtworkClass& cls, const QString& id) {
        // A filled slot is left alone, which makes a repeated call harmless, and a null class
        // leaves the slot null for layoutContents to test.
        if (slot || cls.isNull()) return;
        slot = cls.make(this);
        slot->setObjectName(id);
        slot->setTransparentForTaps(true);
        slot->raise();
        ui::showUnlessHidden(slot);
    };
    // Bottom to top: background, content, shadow, band, mask.
    makeArtwork(background_, backgroundClass, QStringLiteral("background"));
    if (!contentGroup_) {
        contentGroup_ = new ui::HGroup(this);
        contentGroup_->setObjectName(QStringLiteral("contentGroup"));
        contentGroup_->setGap(0);
        contentGroup_->setVerticalAlign(ui::VAlign::Middle);
        contentGroup_->raise();
        ui::showUnlessHidden(contentGroup_);
    }
    makeArtwork(shadow_, shadowClass, QStringLiteral("shadow"));
    makeArtwork(selectionIndicator_, selectionIndicatorClass, QStringLiteral("selectionIndicator"));
    if (!contentGroupMask_) {
        contentGroupMask_ = new ui::Shape(this);
        contentGroupMask_->setObjectName(QStringLiteral("contentGroupMask"));
        contentGroupMask_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        contentGroupMask_->raise();
    }
    readDesignValues();
}

void SpinnerListContainerSkiniOS8::measure() {
    readDesignValues();
    const double b = borderThickness;
    const double w = contentGroup_->preferredWidth(), h = contentGroup_->preferredHeight();
    setMeasuredWidth(w + 2 * b);
    setMeasuredMinWidth(w + 2 * b);
    setMeasuredHeight(h + 2 * b);
    // With a border of 4 and a band of 70 the least height is 70 + 16 = 86.
    const double minH = selectionIndicatorHeight + 4 * b;
    setMeasuredMinHeight(minH);
    setMinHeight(minH);
}

void SpinnerListContainerSkiniOS8::layoutContents(double w, double h) {
    readDesignValues();
    const double b = borderThickness, s = selectionIndicatorHeight;
    // Repeats the minimum from measure, so a host that gives less height cannot make the band
    // taller than its frame.
    h = std::max(h, s + 4 * b);
    contentGroup_->setLayoutGeometry(b, b, w - 2 * b, h - 2 * b);
    if (background_) background_->setLayoutGeometry(b, 0, w - 2 * b, h);
    if (shadow_) shadow_->setLayoutGeometry(2 * b, b, w - 4 * b, h - 2 * b);
    // Rounded down to a whole unit: height 201 and band 70 give 65.5, so the band starts at 65.
    if (selectionIndicator_) selectionIndicator_->setLayoutGeometry(0, std::floor((h - s) / 2), w, s);
    contentGroupMask_->clear();
    // The mask has the same rectangle as the shadow, one border further in at the sides than the
    // content. It is cleared first because it is drawn anew at each layout.
    contentGroupMask_->fillRoundRect(QRectF(2 * b, b, w - 4 * b, h - 2 * b), cornerRadius, cornerRadius);
    contentGroup_->setMaskShape(contentGroupMask_);
}

}  // namespace fm

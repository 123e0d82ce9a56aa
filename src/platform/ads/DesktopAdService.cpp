/*
 * Stands in for an ad network with plain widgets laid over a host window. Until `initialise` has
 * run, requests to show a banner or load an interstitial are ignored. A banner is shown at once
 * and reported from the event loop; an interstitial is loaded by a timer, shown, then dismissed,
 * and must be loaded again for the next showing. Banner events carry device pixels, while the
 * banner's height on screen is converted to host pixels.
 */
#include "platform/ads/DesktopAdService.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "platform/ui/StyleSheet.h"

namespace fm {

// A scale or dpi that is not positive falls back to 1 or to 160, where one dp is one pixel; both
// are divided by later.
DesktopAdService::DesktopAdService(QWidget* host, double devicePxPerHostPx, AdScreenSize screen, double dpi)
    : host_(host), scale_(devicePxPerHostPx > 0 ? devicePxPerHostPx : 1), screen_(screen), dpi_(dpi > 0 ? dpi : 160) {
    loadTimer_ = new QTimer(this);
    loadTimer_->setSingleShot(true);
    connect(loadTimer_, &QTimer::timeout, this, [this] { ready_ = true; });
}

DesktopAdService::~DesktopAdService() {
    delete banner_.data();
    delete interstitial_.data();
}

void DesktopAdService::initialise() { initialised_ = true; }

double DesktopAdService::smartBannerHeightPx() const {
    const double dpPerPx = 160.0 / dpi_;
    const double heightDp = screen_.height * dpPerPx;
    // 1280 pixels at 320 dpi are 640 dp, so the banner is 50 dp or 100 pixels high; exactly 720 dp
    // still gets 50.
    return (heightDp > 720 ? 90.0 : 50.0) / dpPerPx;
}

void DesktopAdService::showBanner(const std::string& unitId, BannerSize, AdPosition, double offsetY) {
    if (!initialised_ || !host_) return;
    if (!banner_) {
        auto* label = new QLabel(host_);
        label->setObjectName(QStringLiteral("testAdBanner"));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral(
            "background:#FFE082; color:#5D4037; border:1px dashed #5D4037; font-weight:bold;"));
        // The app's own bold face: the banner needs no system font of its own.
        ui::FontRegistry::Face face{{}, true};
        if (ui::FontRegistry::resolve(QStringLiteral("RobotoBold"), face)) {
            QFont f = label->font();
            f.setFamilies({face.family});
            f.setBold(true);
            label->setFont(f);
        }
        banner_ = label;
    }
    static_cast<QLabel*>(banner_.data())->setText(QStringLiteral("TEST AD  ·  ") + QString::fromStdString(unitId));
    const double heightPx = smartBannerHeightPx();
    // 100 device pixels at a scale of 2 become 50 host pixels.
    const int h = static_cast<int>(std::lround(heightPx / scale_));
    banner_->setGeometry(0, static_cast<int>(std::lround(offsetY)), host_->width(), h);
    banner_->raise();
    banner_->show();
    // A real network answers later; so does the stand-in.
    QTimer::singleShot(0, this, [this, heightPx] {
        dispatch({AdEventType::BannerReceived, screen_.width, heightPx});
    });
}

void DesktopAdService::cacheInterstitial(const std::string&) {
    if (!initialised_) return;
    // A call while loading restarts the timer and so postpones readiness.
    if (!ready_) loadTimer_->start(loadTimeMs_);
}

void DesktopAdService::showInterstitial() {
    if (!ready_ || !host_) return;
    ready_ = false;
    if (!interstitial_) {
        auto* w = new QWidget(host_);
        w->setObjectName(QStringLiteral("testAdInterstitial"));
        w->setAttribute(Qt::WA_StyledBackground);
        w->setStyleSheet(QStringLiteral("#testAdInterstitial { background:#37474F; } QLabel { color:#FFFFFF; }"));
        auto* layout = new QVBoxLayout(w);
        auto* text = new QLabel(QStringLiteral("TEST AD\nInterstitial"), w);
        text->setAlignment(Qt::AlignCenter);
        QFont f = text->font();
        f.setPointSizeF(f.pointSizeF() * 2);
        f.setBold(true);
        text->setFont(f);
        auto* close = new QPushButton(QStringLiteral("Schließen"), w);
        close->setObjectName(QStringLiteral("testAdClose"));
        connect(close, &QPushButton::clicked, this, &DesktopAdService::dismissInterstitial);
        layout->addStretch(1);
        layout->addWidget(text);
        layout->addWidget(close, 0, Qt::AlignHCenter);
        layout->addStretch(1);
        interstitial_ = w;
    }
    // Taken anew for each showing, since the host may have changed size.
    interstitial_->setGeometry(host_->rect());
    interstitial_->raise();
    interstitial_->show();
}

void DesktopAdService::dismissInterstitial() {
    if (!interstitial_ || !interstitial_->isVisible()) return;
    // Hidden before the event goes out, so a handler that shows another interstitial does not have
    // it hidden again.
    interstitial_->hide();
    dispatch({AdEventType::InterstitialDismissed, 0, 0});
}

}  // namespace fm

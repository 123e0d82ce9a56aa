#pragma once
// The desktop's stand-in for the ad network: a banner and an interstitial
// that say "TEST AD", shown in the host window. The service's units are the
// emulated device's pixels.

#include <QPointer>
#include <QWidget>

#include "platform/ads/AdService.h"

class QTimer;

namespace fm {

class DesktopAdService : public QObject, public AdService {
    Q_OBJECT
public:
    // `host` is the window; `devicePxPerHostPx` how many device pixels one
    // window pixel stands for; `screen` the device's resolution; `dpi` its
    // density (for the smart banner's height).
    DesktopAdService(QWidget* host, double devicePxPerHostPx, AdScreenSize screen, double dpi);
    ~DesktopAdService() override;

    void initialise() override;
    void showBanner(const std::string& unitId, BannerSize size, AdPosition position, double offsetY) override;
    void cacheInterstitial(const std::string& unitId) override;
    bool isInterstitialReady() const override { return ready_; }
    void showInterstitial() override;
    AdScreenSize screenSize() const override { return screen_; }

    // Closes a shown interstitial as the user would.
    void dismissInterstitial();
    QWidget* banner() const { return banner_; }
    QWidget* interstitial() const { return interstitial_; }

    // Milliseconds an interstitial takes to "load" (800 unless set).
    void setLoadTimeMs(int ms) { loadTimeMs_ = ms < 0 ? 0 : ms; }

private:
    // The smart banner's height in device pixels: 50 dp, or 90 dp on
    // screens taller than 720 dp.
    double smartBannerHeightPx() const;

    QPointer<QWidget> host_;
    double scale_;
    AdScreenSize screen_;
    double dpi_;
    int loadTimeMs_ = 800;
    bool initialised_ = false;
    bool ready_ = false;
    QTimer* loadTimer_ = nullptr;
    QPointer<QWidget> banner_;
    QPointer<QWidget> interstitial_;
};

}  // namespace fm

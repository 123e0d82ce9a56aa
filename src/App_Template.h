#pragma once
// The application: a tabbed frame of seven navigators. At start-up it sets
// the system language, classes the device as "tablet" or "telefon", stores
// that class, styles the app for it and gives each tab its first screen.
// When its creation is complete it leaves a strip at the top free and,
// outside the full edition, runs the banner and the timed interstitials.

#include <QString>
#include <filesystem>
#include <memory>
#include <string>

#include "Content/DesignHandler.h"
#include "Content/Einstellungen.h"
#include "platform/ads/AdService.h"
#include "platform/store/PersistenzManager.h"
#include "platform/system/DeviceInfo.h"
#include "platform/system/Timer.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/frame/TabbedViewNavigatorApplication.h"
#include "views/AppKontext.h"

namespace fm::ui {
class ViewNavigator;
}

namespace fm {

// What the platform hands the app.
struct AppDienste {
    DeviceInfo& geraet;
    UrlOpener& urlOeffner;
    TimerService& timer;
    AdService& werbung;
    // Host pixels per device pixel: the desktop window shows the device's
    // screen at this scale (1 on a real device).
    double fensterMassstab = 1.0;
};

class App_Template : public ui::TabbedViewNavigatorApplication {
    Q_OBJECT
public:
    static constexpr int timerWarteintervall = 60000;
    static constexpr int timerWarteintervallFolgeaufrufe = 120000;
    static constexpr int timerWiederholintervall = 10000;
    static const std::string iosBannerID;
    static const std::string iosInterstitialID;
    static const std::string androidBannerID;
    static const std::string androidInterstitialID;

    // The app, with its store in `speicherOrdner`, inside `host` (the window).
    App_Template(const std::filesystem::path& speicherOrdner, AppDienste dienste, QWidget* host = nullptr,
                 const BuildEinstellungen& einstellungen = BuildEinstellungen::build());
    ~App_Template() override;

    // The screen diagonal in inches.
    static double bildschirmDiagonale(double pixelX, double pixelY, double dpi);
    // "tablet" when the diagonal is greater than 9 inches, else "telefon".
    static std::string geraeteKlasseFuer(double diagonaleZoll);

    // The seven tabs' navigators, in declaration order.
    ui::ViewNavigator* View1 = nullptr;
    ui::ViewNavigator* View2 = nullptr;
    ui::ViewNavigator* View22 = nullptr;
    ui::ViewNavigator* View3 = nullptr;
    ui::ViewNavigator* View4 = nullptr;
    ui::ViewNavigator* View5 = nullptr;
    ui::ViewNavigator* View6 = nullptr;

    DesignHandler designHandler;
    fm::persistenzManager persistenzManager;
    std::unique_ptr<TimerHandle> timerInterestrial;
    bool hoeheAngepasst = false;

    // The class decided at the last start.
    const std::string& geraeteKlasse() const { return geraeteKlasse_; }

    void initializeHandler();
    void creationCompleteHandler();
    void timerErreichtInterstitial();
    void onInterstitialDismiss(const AdEvent& event);
    void onReceiveAd(const AdEvent& event);

    // The app's style sheet (fonts and the values outside the start-up table).
    static QString styleSheetText();

private:
    void starteInterstitialTimer(std::int64_t ms);
    void cacheNaechstesInterstitial();

    AppDienste dienste_;
    BuildEinstellungen einstellungen_;
    AppKontext kontext_;
    std::string geraeteKlasse_;
};

}  // namespace fm

#include "App_Template.h"

#include <QVariant>
#include <cmath>

#include "Content/MetadatenHandler.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Density.h"
#include "platform/ui/Style.h"
#include "platform/ui/StyleSheet.h"
#include "platform/ui/frame/ViewNavigator.h"
#include "skins/Skins.h"
#include "views/Screens.h"

namespace fm {
namespace {

// One start-up style setting: the same target and setting for both classes.
struct StilEintrag {
    const char* selektor;
    const char* eigenschaft;
    QVariant tablet;
    QVariant telefon;
};

// Applied in this order.
const std::vector<StilEintrag>& stilTabelle() {
    static const std::vector<StilEintrag> tabelle = {
        {"ActionBar", "skinClass", QStringLiteral("ActionBarIOS7_Tablet"), QStringLiteral("ActionBarIOS7")},
        {"ActionBar #titleDisplay", "fontSize", 60, 40},
        {"TabBar", "fontSize", 30, 16},
        {".Liste_Titel", "fontSize", 80, 45},
        {".Liste_Subtitel", "fontSize", 50, 34},
        {".Inhalt_SpinnerListContainer", "fontSize", 50, 35},
        {".Inhalt_Label", "fontSize", 110, 65},
        {".Inhalt_Label", "paddingTop", 80, 45},
        {".Inhalt_Label_2", "fontSize", 80, 55},
        {".Inhalt_Label_2", "paddingTop", 40, 25},
        {".Inhalt_Label_Text", "fontSize", 50, 35},
        {".Inhalt_Label_TextLink", "fontSize", 50, 35},
        {".Inhalt_Text_Input", "fontSize", 50, 35},
        {".Inhalt_Text_Input", "skinClass", QStringLiteral("TextAreaSkinIOS7"), QStringLiteral("TextAreaSkinIOS7")},
        {".Inhalt_Button", "fontSize", 60, 40},
    };
    return tabelle;
}

struct Tab {
    ui::ViewNavigator* App_Template::*feld;
    const char* name;
    const char* ersterScreen;
    const char* label;
    const char* icon;
};

const Tab tabs[] = {
    {&App_Template::View1, "View1", "StandardView", "Start", "Icon_Haus"},
    {&App_Template::View2, "View2", "ViewsInGruppe", "Bereiche", "Icon_Lippenstift"},
    {&App_Template::View22, "View22", "ViewsInGruppe", "Beschwerden", "Icon_Akne"},
    {&App_Template::View3, "View3", "ViewsInGruppe", "A–Z", "Icon_A_Z"},
    {&App_Template::View4, "View4", "StandardView", "Einkauf", "Icon_CB"},
    {&App_Template::View5, "View5", "ViewsInGruppe", "Favoriten", "Icon_Stern"},
    {&App_Template::View6, "View6", "StandardView", "Apps", "Icon_R"},
};

Record einFeld(const char* name, const char* wert) {
    Record r;
    setzeFeld(r, name, wert);
    return r;
}

}  // namespace

const std::string App_Template::iosBannerID = "fennimar-ios-banner";
const std::string App_Template::iosInterstitialID = "fennimar-ios-interstitial";
const std::string App_Template::androidBannerID = "fennimar-android-banner";
const std::string App_Template::androidInterstitialID = "fennimar-android-interstitial";

App_Template::App_Template(const std::filesystem::path& speicherOrdner, AppDienste dienste, QWidget* host,
                           const BuildEinstellungen& einstellungen)
    : ui::TabbedViewNavigatorApplication(host),
      persistenzManager(speicherOrdner),
      dienste_(dienste),
      einstellungen_(einstellungen),
      kontext_(einstellungen_) {
    resources::initialise();
    // What every screen gets: the store, the device, URL opening, timers.
    kontext_.store.emplace(persistenzManager);
    kontext_.device = &dienste_.geraet;
    kontext_.urlOpener = &dienste_.urlOeffner;
    kontext_.timers = &dienste_.timer;
    setScreenContext(&kontext_);
    registriereScreens(viewRegistry());

    // The app's skins, then the style sheet that binds them, before anything
    // is initialised; then the fonts it names, before the first control is made.
    registriereSkins();
    if (const auto sheet = ui::StyleSheet::load(styleSheetText()); !sheet)
        qWarning("the app's style sheet was not applied: %s", qPrintable(sheet.error));
    if (!resources::loadFonts()) qWarning("the app's fonts (Roboto) could not be loaded");

    // Every size is given for 320 dpi; the platform scales by the
    // device's density (and, on the desktop, by the window's scale).
    ui::Density::setDeviceDpi(dienste_.geraet.screenDPI() * dienste_.fensterMassstab);
    // Keep the navigators' state across runs.
    setStateStore(persistenzManager);
    setPersistNavigatorState(true);
    // The seven navigators.
    for (const Tab& t : tabs) {
        auto* nav = new ui::ViewNavigator(this);
        nav->setObjectName(QString::fromUtf8(t.name));
        nav->setFirstView(QString::fromUtf8(t.ersterScreen));
        nav->setLabel(QString::fromUtf8(t.label));
        nav->setIcon(resources::iconPath(QString::fromUtf8(t.icon)));
        this->*(t.feld) = nav;
        addNavigator(nav);
    }
    // The frame's events.
    connect(this, &ui::TabbedViewNavigatorApplication::initialize, this, &App_Template::initializeHandler);
    connect(this, &ui::TabbedViewNavigatorApplication::creationComplete, this, &App_Template::creationCompleteHandler);
}

App_Template::~App_Template() {
    dienste_.werbung.removeEventListener(AdEventType::BannerReceived, this);
    dienste_.werbung.removeEventListener(AdEventType::InterstitialDismissed, this);
}

double App_Template::bildschirmDiagonale(double pixelX, double pixelY, double dpi) {
    return std::sqrt(pixelX * pixelX + pixelY * pixelY) / dpi;
}

std::string App_Template::geraeteKlasseFuer(double diagonaleZoll) {
    // Strict: exactly 9 inches is still a phone. A diagonal that cannot be
    // computed (a device that reports no dpi) gives the phone styling too.
    return std::isfinite(diagonaleZoll) && diagonaleZoll > 9 ? "tablet" : "telefon";
}

void App_Template::initializeHandler() {
    // The system language; saved with the device class below.
    MetadatenHandler::setzeSystemSprache(persistenzManager, dienste_.geraet.languageCode());
    // The screen diagonal gives the device class.
    const double diagonale = bildschirmDiagonale(dienste_.geraet.screenResolutionX(),
                                                 dienste_.geraet.screenResolutionY(), dienste_.geraet.screenDPI());
    geraeteKlasse_ = geraeteKlasseFuer(diagonale);
    // Store the class (and save everything set before).
    designHandler.speicherGeraeteklasse(persistenzManager, geraeteKlasse_);
    // The fifteen style settings, in table order.
    const bool tablet = geraeteKlasse_ == "tablet";
    auto& styles = ui::StyleManager::instance();
    for (const StilEintrag& s : stilTabelle())
        styles.setStyle(QString::fromUtf8(s.selektor), QString::fromUtf8(s.eigenschaft), tablet ? s.tablet : s.telefon);
    // The first screens' data, each a new record.
    View1->setFirstViewData(einFeld("ViewID", "Startseite"));
    View2->setFirstViewData(einFeld("ViewGruppeID", "Kategorien"));
    View22->setFirstViewData(einFeld("ViewGruppeID", "AlleBeschwerden"));
    View3->setFirstViewData(einFeld("ViewGruppeID", "AlleVendrel"));
    View4->setFirstViewData(einFeld("ViewID", "Merkliste"));
    View5->setFirstViewData(einFeld("ViewGruppeID", "Favoriten"));
    View6->setFirstViewData(einFeld("ViewID", "weitereRaveltoApps"));
}

// ---- the top strip, the banner and the interstitials

void App_Template::creationCompleteHandler() {
    // A strip of 2 % of the host's height stays free at the top.
    const double luecke = hostHeight() * 0.02;
    const int lueckePx = static_cast<int>(std::lround(luecke));
    const int hoehe = frameHeight();
    setFrameY(lueckePx);
    setFrameHeight(hoehe - lueckePx);
    // No ads in the full edition.
    if (!MetadatenHandler::istMitWerbung(einstellungen_)) return;
    AdService& werbung = dienste_.werbung;
    // Start the ad service; a banner in the top strip and a cached interstitial on Android and iOS.
    werbung.initialise();
    const OperatingSystem os = dienste_.geraet.operatingSystem();
    if (os == OperatingSystem::Android) {
        werbung.showBanner(androidBannerID, BannerSize::Smart, AdPosition::TopCenter, luecke);
        werbung.cacheInterstitial(androidInterstitialID);
    } else if (os == OperatingSystem::iOS) {
        werbung.showBanner(iosBannerID, BannerSize::Smart, AdPosition::TopCenter, luecke);
        werbung.cacheInterstitial(iosInterstitialID);
    }
    // On every system: a received banner adjusts the frame; the interstitial timer starts.
    werbung.addEventListener(AdEventType::BannerReceived, this, [this](const AdEvent& e) { onReceiveAd(e); });
    starteInterstitialTimer(timerWarteintervall);
}

void App_Template::onReceiveAd(const AdEvent& event) {
    if (hoeheAngepasst || !(event.height > 0)) return;
    const double screenHeight = dienste_.werbung.screenSize().height;
    // A service that reports no screen cannot be converted from; keep the frame.
    if (!(screenHeight > 0)) return;
    const double faktor = hostHeight() / screenHeight;
    const int verschiebung = static_cast<int>(std::lround(event.height * faktor));
    setFrameHeight(frameHeight() - verschiebung);
    setFrameY(frameY() + verschiebung);
    hoeheAngepasst = true;
}

void App_Template::timerErreichtInterstitial() {
    // Each timer fires once.
    if (timerInterestrial) timerInterestrial->stop();
    timerInterestrial.reset();
    AdService& werbung = dienste_.werbung;
    if (werbung.isInterstitialReady()) {
        werbung.showInterstitial();
        werbung.addEventListener(AdEventType::InterstitialDismissed, this,
                                 [this](const AdEvent& e) { onInterstitialDismiss(e); });
    } else {
        starteInterstitialTimer(timerWiederholintervall);
    }
}

void App_Template::onInterstitialDismiss(const AdEvent&) {
    cacheNaechstesInterstitial();
    starteInterstitialTimer(timerWarteintervallFolgeaufrufe);
}

void App_Template::cacheNaechstesInterstitial() {
    const OperatingSystem os = dienste_.geraet.operatingSystem();
    if (os == OperatingSystem::Android)
        dienste_.werbung.cacheInterstitial(androidInterstitialID);
    else if (os == OperatingSystem::iOS)
        dienste_.werbung.cacheInterstitial(iosInterstitialID);
}

void App_Template::starteInterstitialTimer(std::int64_t ms) {
    // At most one pending timer.
    if (timerInterestrial) timerInterestrial->stop();
    timerInterestrial = dienste_.timer.startSingleShot(ms, [this] { timerErreichtInterstitial(); });
}

// ---- style sheet

QString App_Template::styleSheetText() {
    // One calm palette: a deep sage green for the chrome (white text on it has
    // a contrast of 7.6:1, 4.6:1 on the gradient's lightest top), warm cream
    // for the tab bar, a faint sage tint for inputs and choice lists.
    return QStringLiteral(R"(
global { fontFamily: RobotoRegular; color: #212121; focusColor: #2F5D45; }
ActionBar { chromeColor: #2F5D45; backgroundAlpha: 1; titleAlign: center;
            paddingLeft: 6; paddingRight: 6; paddingTop: 2; paddingBottom: 2;
            color: #FFFFFF; textShadowColor: #0E2418; textShadowAlpha: 0.45; }
ActionBar #titleDisplay { fontFamily: RobotoBold; color: #FFFFFF; }
TabBar { skinClass: ReiterleisteSkin; chromeColor: #F6F3EC; backgroundAlpha: 1;
         color: #4F5B53; fontFamily: RobotoRegular; }
Button { skinClass: ButtonSkin; chromeColor: #2F5D45; color: #FFFFFF;
         textShadowColor: #0E2418; textShadowAlpha: 0.35; }
ButtonBarButton { color: #4F5B53; textShadowAlpha: 0; }
SpinnerListContainer { skinClass: SpinnerListContainerSkiniOS8; color: #1F3A2B; }
.Liste_Titel { fontFamily: RobotoBold; color: #000000; }
.Liste_Subtitel { fontFamily: RobotoRegular; color: #6B6B6B; }
.Inhalt_Label { fontFamily: RobotoBold; }
.Inhalt_Label_2 { fontFamily: RobotoBold; }
.Inhalt_Label_Text { fontFamily: RobotoRegular; }
.Inhalt_Label_TextLink { fontFamily: RobotoRegular; color: #1E5BB8; textDecoration: underline; }
.Inhalt_Text_Input { fontFamily: RobotoRegular; contentBackgroundColor: #F1F4EF; contentBackgroundAlpha: 1;
                     paddingLeft: 12; paddingRight: 12; paddingTop: 8; paddingBottom: 8; }
.Inhalt_Button { fontFamily: RobotoBold; }
.Inhalt_SpinnerListContainer { fontFamily: RobotoRegular; skinClass: SpinnerListContainerSkiniOS8; }
)");
}

}  // namespace fm

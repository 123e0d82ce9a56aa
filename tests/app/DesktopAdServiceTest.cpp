// The desktop stand-in for the ad network.
#include <QCoreApplication>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/ads/DesktopAdService.h"

namespace fm::test {
namespace {

// Collects both kinds of event in one list, in the order they arrive. The callbacks hold the
// object's address, so it must stay in place once `listen` has been called.
struct Received {
    std::vector<AdEvent> events;
    void listen(AdService& s) {
        s.addEventListener(AdEventType::BannerReceived, this, [this](const AdEvent& e) { events.push_back(e); });
        s.addEventListener(AdEventType::InterstitialDismissed, this, [this](const AdEvent& e) { events.push_back(e); });
    }
};

TEST(DesktopAdService, BannerIsMarkedAndReportsItsHeightInDevicePixels) {
    QWidget host;
    host.resize(360, 640);
    // The phone: 720 x 1280 at 320 dpi, shown at half size.
    DesktopAdService ads(&host, 2.0, {720, 1280}, 320);
    Received r;
    r.listen(ads);
    // A request made before `initialise` is dropped and not kept for later, which is why the same
    // call is repeated below.
    ads.showBanner("unit", BannerSize::Smart, AdPosition::TopCenter, 12.8);
    EXPECT_EQ(ads.banner(), nullptr) << "nothing before initialise";
    ads.initialise();
    ads.showBanner("unit", BannerSize::Smart, AdPosition::TopCenter, 12.8);
    ASSERT_NE(ads.banner(), nullptr);
    // The gap of 12.8 is rounded to 13. The banner is 50 dp high: 100 device pixels at 320 dpi,
    // divided by the scale of 2 gives 50 in the window.
    EXPECT_EQ(ads.banner()->geometry(), QRect(0, 13, 360, 50));
    EXPECT_TRUE(ads.banner()->property("text").toString().startsWith("TEST AD"));
    // Lets the event loop run, through which the report of the received banner arrives.
    QCoreApplication::processEvents();
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].type, AdEventType::BannerReceived);
    // One dp is one pixel at 160 dpi, so 50 * 320 / 160 = 100. The event gives device pixels, not
    // the 50 of the window.
    EXPECT_DOUBLE_EQ(r.events[0].height, 100);  // 50 dp at 320 dpi
    EXPECT_DOUBLE_EQ(ads.screenSize().height, 1280);
}

TEST(DesktopAdService, TallScreensGetTheTallerBanner) {
    QWidget host;
    DesktopAdService ads(&host, 2.5, {1200, 1920}, 323);
    Received r;
    r.listen(ads);
    ads.initialise();
    ads.showBanner("unit", BannerSize::Smart, AdPosition::TopCenter, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(r.events.size(), 1u);
    // 1920 pixels at 323 dpi are about 951 dp against the phone's 640, and the banner is 90 dp
    // high here: 90 * 323 / 160 = 181.6875 device pixels.
    EXPECT_NEAR(r.events[0].height, 90 * 323 / 160.0, 1e-9);
}

TEST(DesktopAdService, InterstitialLoadsShowsAndIsDismissedByItsButton) {
    QWidget host;
    host.resize(360, 640);
    host.show();
    DesktopAdService ads(&host, 2.0, {720, 1280}, 320);
    // Even without a loading time the interstitial becomes ready only through the event loop, so
    // the check straight after caching still finds it not ready.
    ads.setLoadTimeMs(0);
    Received r;
    r.listen(ads);
    ads.initialise();
    ads.showInterstitial();
    EXPECT_EQ(ads.interstitial(), nullptr) << "nothing is shown before one is loaded";
    ads.cacheInterstitial("unit");
    EXPECT_FALSE(ads.isInterstitialReady());
    QCoreApplication::processEvents();
    ASSERT_TRUE(ads.isInterstitialReady());
    ads.showInterstitial();
    // Showing uses up the loaded interstitial; another one has to be cached before the next show.
    EXPECT_FALSE(ads.isInterstitialReady());
    ASSERT_NE(ads.interstitial(), nullptr);
    EXPECT_TRUE(ads.interstitial()->isVisible());
    EXPECT_EQ(ads.interstitial()->geometry(), host.rect());
    auto* close = ads.interstitial()->findChild<QPushButton*>("testAdClose");
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_FALSE(ads.interstitial()->isVisible());
    // No banner was requested, so the dismissal is the only event expected.
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].type, AdEventType::InterstitialDismissed);
    ads.dismissInterstitial();
    EXPECT_EQ(r.events.size(), 1u) << "a closed interstitial is not dismissed twice";
}

}  // namespace
}  // namespace fm::test

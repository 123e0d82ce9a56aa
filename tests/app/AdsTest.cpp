// The top strip, the banner shift and the interstitial timing of the frame.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace fm::test {
namespace {

using Calls = std::vector<std::string>;

// Gives each test its own temporary folder as the place of its store, so nothing saved by one test
// reaches the next. The folder is a member and the application a local of the test body, so the
// folder is still there while the application is torn down.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Returns the application after `start()`, so the start-up ad calls and timers are already
    // recorded when a test takes over. A test that wants only later calls clears `ads.calls`
    // first.
    std::unique_ptr<AppFixture> startApp(const char* profile, const char* edition = "AD") {
        auto f = std::make_unique<AppFixture>(dir.path().toStdString(), device(profile),
                                              BuildEinstellungen::mit(edition, "1"));
        f->start();
        return f;
    }
    QTemporaryDir dir;
};

TEST_F(AdsTest, FullEditionKeepsTheStripButShowsNoAds) {
    auto f = startApp("phone", "FULL");
    const int host = f->emulated.windowHeight();  // 640
    // 640 * 0.02 = 12.8, and the frame works in whole pixels. The height is reduced by the same
    // 13, so the lower edge stays at the window's.
    EXPECT_EQ(f->app->frameY(), 13);                // 2 % of 640, rounded
    EXPECT_EQ(f->app->frameHeight(), host - 13);
    EXPECT_EQ(f->app->geometry(), QRect(0, 13, f->emulated.windowWidth(), host - 13));
    // Without ads even `initialise` is left out, and neither a listener nor a timer is set up that
    // could bring an ad later.
    EXPECT_TRUE(f->ads.calls.empty());
    EXPECT_EQ(f->ads.listenerCount(AdEventType::BannerReceived), 0u);
    EXPECT_EQ(f->timers.pendingCount(), 0u);
}

struct EditionCase {
    const char* profile;
    const char* edition;
    Calls calls;
};

class AdStartTest : public AdsTest, public ::testing::WithParamInterface<EditionCase> {};

TEST_P(AdStartTest, BannerAndFirstInterstitialPerSystem) {
    const EditionCase c = GetParam();
    auto f = startApp(c.profile, c.edition);
    // The whole list is compared, so the order counts too: `initialise` comes before the banner,
    // and the banner before the caching.
    EXPECT_EQ(f->ads.calls, c.calls);
    EXPECT_EQ(f->ads.listenerCount(AdEventType::BannerReceived), 1u);
    // Holds for the "other" profile as well: it requests no ad, yet has the banner listener and
    // the first 60-second timer.
    EXPECT_EQ(f->timers.pendingIntervals(), (std::vector<std::int64_t>{60000}));
}

INSTANTIATE_TEST_SUITE_P(
    Editions, AdStartTest,
    ::testing::Values(
        // gap: 2 % of the window's height (640, 768, 768, 768)
        EditionCase{"phone", "AD",
                    {"initialise", "showBanner fennimar-android-banner 12.8",
                     "cacheInterstitial fennimar-android-interstitial"}},
        EditionCase{"tablet7", "LITE",
                    {"initialise", "showBanner fennimar-android-banner 15.36",
                     "cacheInterstitial fennimar-android-interstitial"}},
        EditionCase{"ipad", "AD",
                    {"initialise", "showBanner fennimar-ios-banner 15.36", "cacheInterstitial fennimar-ios-interstitial"}},
        EditionCase{"other", "AD", {"initialise"}}));

TEST_F(AdsTest, FirstBannerWithAHeightShiftsTheFrameOnce) {
    auto f = startApp("phone");
    // The service reports 1280 pixels where the window has 640, so banner heights are halved
    // before the frame moves.
    f->ads.size = {720, 1280};
    const int y = f->app->frameY();
    const int h = f->app->frameHeight();
    // A height of 0 must not use up the single shift: the flag stays false, and the next banner
    // still counts.
    f->ads.sendBannerReceived(0);
    EXPECT_EQ(f->app->frameY(), y) << "a banner without height moves nothing";
    EXPECT_FALSE(f->app->hoeheAngepasst);
    f->ads.sendBannerReceived(100);  // device pixels; the window shows half of them
    // 100 * 640 / 1280 = 50. The top moves down by as much as the height shrinks, which keeps the
    // lower edge in place.
    EXPECT_EQ(f->app->frameY(), y + 50);
    EXPECT_EQ(f->app->frameHeight(), h - 50);
    EXPECT_TRUE(f->app->hoeheAngepasst);
    f->ads.sendBannerReceived(180);
    EXPECT_EQ(f->app->frameY(), y + 50) << "later banners change nothing";
    EXPECT_EQ(f->app->frameHeight(), h - 50);
}

TEST_F(AdsTest, ServiceWithoutScreenSizeMovesNothing) {
    auto f = startApp("phone");
    // With a screen height of 0 there is no ratio to convert the banner's pixels with, so the
    // frame has to stay where it is.
    f->ads.size = {0, 0};
    const int y = f->app->frameY();
    f->ads.sendBannerReceived(100);
    EXPECT_EQ(f->app->frameY(), y);
}

TEST_F(AdsTest, InterstitialRetriesEveryTenSecondsUntilReady) {
    auto f = startApp("phone");
    // Drops the start-up calls, so that the check below sees only what the waiting time adds.
    f->ads.calls.clear();
    f->timers.advance(59999);
    EXPECT_TRUE(f->ads.calls.empty()) << "not before 60 s";
    f->timers.advance(1);
    EXPECT_EQ(f->ads.interstitialsShown, 0);
    EXPECT_EQ(f->timers.pendingIntervals(), (std::vector<std::int64_t>{10000}));
    // Covers the retries at 70 and 80 seconds; both find nothing ready, and each leaves exactly
    // one new timer behind.
    f->timers.advance(20000);
    EXPECT_EQ(f->timers.pendingIntervals(), (std::vector<std::int64_t>{10000})) << "one pending timer at a time";
    f->ads.interstitialReady = true;
    // The retry at 90 seconds is the first to find an interstitial ready.
    f->timers.advance(10000);
    EXPECT_EQ(f->ads.interstitialsShown, 1);
    EXPECT_EQ(f->timers.pendingCount(), 0u) << "no timer while the interstitial shows";
    EXPECT_EQ(f->ads.listenerCount(AdEventType::InterstitialDismissed), 1u);
}

TEST_F(AdsTest, AfterADismissalTheNextIsCachedAndShownTwoMinutesLater) {
    auto f = startApp("ipad");
    f->ads.interstitialReady = true;
    f->timers.advance(60000);
    ASSERT_EQ(f->ads.interstitialsShown, 1);
    f->ads.calls.clear();
    // The test does not set `interstitialReady` again, so the second interstitial depends on the
    // caching done at the dismissal.
    f->ads.readyWhenCached = true;
    f->ads.sendInterstitialDismissed();
    EXPECT_EQ(f->ads.calls, (Calls{"cacheInterstitial fennimar-ios-interstitial"}));
    EXPECT_EQ(f->timers.pendingIntervals(), (std::vector<std::int64_t>{120000}));
    f->timers.advance(119999);
    EXPECT_EQ(f->ads.interstitialsShown, 1);
    f->timers.advance(1);
    EXPECT_EQ(f->ads.interstitialsShown, 2);
    EXPECT_EQ(f->ads.listenerCount(AdEventType::InterstitialDismissed), 1u) << "registered once";
    // A second dismissal starts the same two-minute wait, so the cycle goes on and is not limited
    // to one repeat.
    f->ads.sendInterstitialDismissed();
    EXPECT_EQ(f->timers.pendingIntervals(), (std::vector<std::int64_t>{120000}));
}

TEST_F(AdsTest, OtherSystemCachesNothingAndKeepsAsking) {
    auto f = startApp("other");
    f->ads.interstitialReady = false;
    // Spans the first attempt at 60 seconds and three retries up to 90; none of them adds a call
    // to the service, and one timer is still pending.
    f->timers.advance(60000 + 3 * 10000);
    EXPECT_EQ(f->ads.calls, (Calls{"initialise"}));
    EXPECT_EQ(f->timers.pendingIntervals(), (std::vector<std::int64_t>{10000}));
}

}  // namespace
}  // namespace fm::test

// Timers, URL opening, device profiles and embedded resources.
#include <QFile>
#include <QFontDatabase>
#include <QSvgRenderer>
#include <cmath>
#include <gtest/gtest.h>

#include "platform/device/DeviceProfiles.h"
#include "platform/resources/Resources.h"
#include "platform/system/Timer.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/StyleSheet.h"

namespace fm::test {
namespace {

// ---- fake timers

TEST(FakeTimers, FireOnceInDueOrderAndCanBeStopped) {
    FakeTimerService timers;
    std::vector<std::string> fired;
    auto a = timers.startSingleShot(300, [&] { fired.push_back("a@" + std::to_string(timers.now())); });
    // Due at the same time as the next timer but started earlier, so it must fire first. The 300
    // ms timer was started before both and still comes last.
    auto b = timers.startSingleShot(100, [&] { fired.push_back("b@" + std::to_string(timers.now())); });
    auto c = timers.startSingleShot(100, [&] { fired.push_back("c@" + std::to_string(timers.now())); });
    auto d = timers.startSingleShot(200, [&] { fired.push_back("d"); });
    d->stop();
    EXPECT_FALSE(d->isActive());
    timers.advance(99);
    EXPECT_TRUE(fired.empty());
    // Moves the time from 99 to 1099 in one step, yet each handler must see its own due time in
    // now(), hence `b@100` and not `b@1099`.
    timers.advance(1000);
    EXPECT_EQ(fired, (std::vector<std::string>{"b@100", "c@100", "a@300"}));
    EXPECT_FALSE(a->isActive());
    timers.advance(10000);
    EXPECT_EQ(fired.size(), 3u) << "single shot";
    // 99 + 1000 + 10000: the time runs on even when no timer is left.
    EXPECT_EQ(timers.now(), 11099);
}

TEST(FakeTimers, DroppingTheHandleStopsTheTimer) {
    FakeTimerService timers;
    int ticks = 0;
    // The returned handle is a temporary, destroyed at the end of this statement, so only the kept
    // timer ticks.
    timers.startSingleShot(10, [&] { ++ticks; });  // handle dropped at once
    auto kept = timers.startSingleShot(10, [&] { ++ticks; });
    timers.advance(10);
    EXPECT_EQ(ticks, 1);
}

TEST(FakeTimers, HandlerMayDropItsHandleAndStartTheNextTimer) {
    FakeClock clock(5000);
    FakeTimerService timers(&clock);
    std::unique_ptr<TimerHandle> pending;
    std::vector<std::int64_t> at;
    // A std::function and not `auto`, because the handler passes itself on by name. It is captured
    // by reference and must outlive the timers that call it.
    std::function<void()> tick = [&] {
        at.push_back(clock.jetztMs());
        // Destroys the handle of the timer whose handler is running, which the service has to
        // endure.
        pending.reset();  // as the app does at the first tick
        if (at.size() < 3) pending = timers.startSingleShot(1000, tick);
    };
    pending = timers.startSingleShot(1000, tick);
    // Ticks fall at 6000 and 7000, the second from a timer started during this same call. The
    // third is then due at 8000 and the clock stops at 7500, which leaves 500 ms.
    timers.advance(2500);
    EXPECT_EQ(at, (std::vector<std::int64_t>{6000, 7000})) << "the clock shows the time of each tick";
    EXPECT_EQ(clock.jetztMs(), 7500);
    EXPECT_EQ(timers.msUntilNext(), 500);
    // Reaches 8000. The third tick starts no successor, so nothing is pending and msUntilNext()
    // gives -1.
    timers.advance(500);
    EXPECT_EQ(at.size(), 3u);
    EXPECT_EQ(timers.pendingCount(), 0u);
    EXPECT_EQ(timers.msUntilNext(), -1);
}

// ---- URL opening

struct UrlCase {
    const char* url;
    bool allowed;
};

class UrlFilterTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlFilterTest, OnlyTheAppsOwnSchemesReachTheSystem) {
    const UrlCase c = GetParam();
    RecordingUrlOpener opener;
    // The system would take anything, so a refusal can only come from the filter.
    opener.systemAccepts = true;
    EXPECT_EQ(opener.open(c.url), c.allowed);
    if (c.allowed) {
        // The URL must arrive as it was given, with its capitals, umlauts and blanks unchanged.
        EXPECT_EQ(opener.opened, (std::vector<std::string>{c.url}));
        EXPECT_TRUE(opener.refusedUrls.empty());
    } else {
        EXPECT_TRUE(opener.opened.empty());
        EXPECT_EQ(opener.refusedUrls, (std::vector<std::string>{c.url}));
    }
}

// Schemes match whatever their case but as a whole: `httpx` and `itms` fail although they resemble
// allowed ones. A leading blank, a line break or a control character refuses a URL even when its
// scheme is allowed.
INSTANTIATE_TEST_SUITE_P(
    Schemes, UrlFilterTest,
    ::testing::Values(UrlCase{"http://www.example.org/", true}, UrlCase{"https://www.example.org/a?b=c", true},
                      UrlCase{"HTTPS://WWW.EXAMPLE.ORG/", true},
                      UrlCase{"mailto:feedback@example.org?subject=Feedback 'Fennimar' &body=Schreiben Sie uns! ", true},
                      UrlCase{"mailto:ä@example.org?subject=Grüße", true},
                      UrlCase{"market://details?id=com.ravelto.fennimar", true},
                      UrlCase{"amzn://apps/android?s=com.ravelto.fennimar", true},
                      UrlCase{"itms-apps://itunes.apple.com/app/id0000000011", true},
                      UrlCase{"javascript:alert(1)", false}, UrlCase{"file:///etc/passwd", false},
                      UrlCase{"tel:+49123", false}, UrlCase{"ftp://example.org/", false},
                      UrlCase{"httpx://example.org/", false}, UrlCase{"itms://itunes.apple.com/", false},
                      UrlCase{"", false}, UrlCase{"www.example.org", false}, UrlCase{"://x", false},
                      UrlCase{" https://example.org/", false}, UrlCase{"https://example.org/\nSet-Cookie: x", false},
                      UrlCase{"mailto:a@b.org?body=\x01", false}, UrlCase{"Startseite", false}));

TEST(UrlOpener, SystemRefusalIsReported) {
    RecordingUrlOpener opener;
    opener.systemAccepts = false;
    EXPECT_FALSE(opener.open("https://example.org/"));
    // Unlike a URL the filter stops, this one was handed on and is recorded as opened, although
    // the result is false.
    EXPECT_EQ(opener.opened.size(), 1u);
}

// ---- device profiles

struct ProfileCase {
    const char* name;
    // In inches, checked to within 0.01.
    double diagonal;
    OperatingSystem os;
    bool android;  // "Android" in the manufacturer text
};

class ProfileTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileTest, ScreenSystemAndWindow) {
    const ProfileCase c = GetParam();
    const auto d = emulatedDevice(c.name);
    ASSERT_TRUE(d.has_value());
    const auto& p = d->profile;
    // The diagonal in pixels divided by the dots per inch. For example, 720 by 1280 pixels have a
    // diagonal of about 1468.6, which at 320 dpi makes 4.59 inches.
    EXPECT_NEAR(std::hypot(p.widthPx, p.heightPx) / p.dpi, c.diagonal, 0.01);
    EXPECT_EQ(p.os, c.os);
    // Compared with the flag in both directions, so the text must also lack the word where the
    // case says false.
    EXPECT_EQ(p.manufacturer.find("Android") != std::string::npos, c.android);
    EXPECT_FALSE(p.languageCode.empty());
    EXPECT_EQ(d->windowWidth(), std::lround(p.widthPx * d->windowScale));
    EXPECT_LE(d->windowHeight(), 900) << "fits on a desktop screen";
    EXPECT_GE(d->windowHeight(), 600);
}

INSTANTIATE_TEST_SUITE_P(All, ProfileTest,
                         ::testing::Values(ProfileCase{"phone", 4.59, OperatingSystem::Android, true},
                                           ProfileCase{"tablet7", 7.01, OperatingSystem::Android, true},
                                           ProfileCase{"ipad", 9.70, OperatingSystem::iOS, false},
                                           ProfileCase{"other", 9.43, OperatingSystem::Other, false}));

TEST(DeviceProfiles, UnknownNameGivesNone) {
    // Names are case-sensitive: `phone` is known, `Phone` is not.
    EXPECT_FALSE(emulatedDevice("Phone").has_value());
    EXPECT_FALSE(emulatedDevice("").has_value());
    // Compares the order as well as the names.
    EXPECT_EQ(emulatedDeviceNames(), (std::vector<std::string>{"phone", "tablet7", "ipad", "other"}));
}

// ---- resources

TEST(Resources, EveryIconIsAValidSvg) {
    resources::initialise();
    for (const QString& name : resources::iconNames()) {
        SCOPED_TRACE(name.toStdString());
        QFile file(resources::iconPath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QSvgRenderer renderer(file.readAll());
        EXPECT_TRUE(renderer.isValid());
        // The renderer stretches the view box to the target rectangle, so an icon with another box
        // would come out at a different scale from the rest.
        EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 48, 48));
    }
}

TEST(Resources, RobotoFamiliesAreRegistered) {
    // Ends the test with the name of the needed package, before the missing font shows up as less
    // clear failures below.
    ASSERT_FALSE(resources::robotoFile("Roboto-Regular.ttf").isEmpty()) << "fonts-roboto-unhinted is needed";
    EXPECT_TRUE(resources::loadFonts());
    ui::FontRegistry::Face regular, bold;
    ASSERT_TRUE(ui::FontRegistry::resolve("RobotoRegular", regular));
    ASSERT_TRUE(ui::FontRegistry::resolve("RobotoBold", bold));
    EXPECT_FALSE(regular.bold);
    EXPECT_TRUE(bold.bold);
    // Qt quietly substitutes another font for an unknown family, so a wrong name would otherwise
    // go unnoticed.
    EXPECT_TRUE(QFontDatabase::families().contains(regular.family));
}

}  // namespace
}  // namespace fm::test

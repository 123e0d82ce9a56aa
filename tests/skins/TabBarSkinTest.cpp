// The tab bar skins: the first tab's skin, even widths, artwork per state and
// the strip's opacity.
#include <QTest>
#include <cmath>
#include <memory>

#include "SkinFixture.h"
#include "platform/ui/Render.h"
#include "platform/ui/TabBar.h"
#include "skins/ReiterleisteSkin.h"

namespace fm::test {
namespace {

class TabBarSkin : public SkinTest {
protected:
    // The bar is made after the base set-up, when the skins are registered and the style sheet is
    // loaded.
    void SetUp() override {
        SkinTest::SetUp();
        bar = std::make_unique<ui::TabBar>();
    }
    void TearDown() override {
        // The bar goes while its style rules still exist.
        bar.reset();
        SkinTest::TearDown();
    }
    // The first settling creates the buttons for the new tabs; the second lays them out in the
    // size given here. A count of 0 leaves the bare strip.
    void showTabs(int count, int w = 703, int h = 80) {
        std::vector<ui::TabItem> tabs;
        for (int i = 0; i < count; ++i) tabs.push_back({QStringLiteral("Tab %1").arg(i), {}, QStringLiteral("tab%1").arg(i)});
        bar->setTabs(tabs);
        settle();
        bar->resize(w, h);
        bar->show();
        settle();
    }
    QString artworkOf(int i) const {
        auto* skin = qobject_cast<ui::TabSkinBase*>(bar->buttonAt(i)->skin());
        // An empty string stands for a missing skin or artwork, so a comparison fails with a
        // message and does not crash.
        return skin && skin->currentArtwork() ? skin->currentArtwork()->artworkClass() : QString();
    }
    std::unique_ptr<ui::TabBar> bar;
};

TEST_F(TabBarSkin, FirstTabWearsItsOwnSkinAndTheSixOthersTheLastTabsSkin) {
    showTabs(7);
    ASSERT_TRUE(qobject_cast<ReiterleisteSkin*>(bar->skin()));
    EXPECT_TRUE(qobject_cast<ErsterReiterSkin*>(bar->buttonAt(0)->skin()));
    for (int i = 1; i < 7; ++i) EXPECT_TRUE(qobject_cast<LetzterReiterSkin*>(bar->buttonAt(i)->skin())) << i;
}

TEST_F(TabBarSkin, SevenTabsShareTheWidthEvenly) {
    // None of these widths can be divided by 7: each leaves a remainder of 3, for example 703 = 7
    // * 100 + 3. Single tabs may therefore be off by up to a pixel, but together they have to fill
    // the bar exactly.
    for (int w : {703, 640, 1536}) {
        showTabs(7, w);
        double x = 0;
        for (int i = 0; i < 7; ++i) {
            ui::ButtonBarButton* b = bar->buttonAt(i);
            EXPECT_NEAR(b->actualWidth(), w / 7.0, 1.0) << w << " tab " << i;
            // x is the sum of the widths so far, so a gap or an overlap between two tabs shows up
            // here.
            EXPECT_NEAR(b->layoutX(), x, 0.001) << "side by side";
            x += b->actualWidth();
            EXPECT_DOUBLE_EQ(b->actualHeight(), 80);
        }
        EXPECT_NEAR(x, w, 0.001);
    }
}

TEST_F(TabBarSkin, TabsShowTheArtworkOfTheirState) {
    showTabs(7);
    bar->setSelectedIndex(2);
    settle();
    EXPECT_EQ(artworkOf(0), QStringLiteral("ErsterReiter_Normal"));
    EXPECT_EQ(artworkOf(1), QStringLiteral("Reiter_Normal"));
    EXPECT_EQ(artworkOf(2), QStringLiteral("Reiter_Gewaehlt"));
    EXPECT_EQ(artworkOf(6), QStringLiteral("Reiter_Normal"));
    bar->setSelectedIndex(0);
    settle();
    EXPECT_EQ(artworkOf(0), QStringLiteral("ErsterReiter_Gewaehlt"));
    EXPECT_EQ(artworkOf(2), QStringLiteral("Reiter_Normal"));

    // The 0 stands for tab 1, so the tabs pressed are 1 and 4. Tab 0 is left out because it is
    // selected at this point and has artwork of its own; it gets its turn below.
    for (int i : {0, 4}) {
        ui::ButtonBarButton* b = bar->buttonAt(i == 0 ? 1 : i);
        const QPoint c(int(b->width() / 2), int(b->height() / 2));
        QTest::mousePress(b, Qt::LeftButton, {}, c);
        // The artwork has to be read between press and release, and the skin needs a pass to show
        // the new state.
        settle();
        EXPECT_EQ(artworkOf(i == 0 ? 1 : i), QStringLiteral("Reiter_Gedrueckt"));
        QTest::mouseRelease(b, Qt::LeftButton, {}, c);
        settle();
    }
    // The first tab pressed while not selected.
    bar->setSelectedIndex(3);
    settle();
    ui::ButtonBarButton* first = bar->buttonAt(0);
    QTest::mousePress(first, Qt::LeftButton, {}, QPoint(10, 10));
    settle();
    EXPECT_EQ(artworkOf(0), QStringLiteral("ErsterReiter_Gedrueckt"));
    QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(10, 10));
    settle();
    EXPECT_EQ(artworkOf(0), QStringLiteral("ErsterReiter_Gewaehlt")) << "a tap selects it";
}

TEST_F(TabBarSkin, FirstAndLastTabLookDifferentAndEveryMiddleTabLikeTheLast) {
    // 700 gives every tab exactly 100 pixels. Pictures of different sizes are never equal, so an
    // uneven width would make like tabs differ.
    showTabs(7, 700);
    // With no tab selected, all of them are in the same state and only their skins can tell them
    // apart.
    bar->setSelectedIndex(-1);
    settle();
    auto look = [&](int i) {
        ui::ButtonBarButton* b = bar->buttonAt(i);
        // The label is emptied for good, because "Tab 1" and "Tab 2" would differ in their text
        // alone.
        b->setLabel(QString());
        settle();
        return ui::renderToImage(b);
    };
    const QImage first = look(0), last = look(6);
    EXPECT_NE(first, last);
    for (int i = 1; i < 6; ++i) EXPECT_EQ(look(i), last) << i;
}

TEST_F(TabBarSkin, StripIsOpaqueWithoutBackgroundAlphaAndTransparentWithAlpha0) {
    const QColor chrome(0xF6, 0xF3, 0xEC);
    style("TabBar", "chromeColor", chrome);
    // Removes any value a loaded rule gave, so the skin's behaviour without the style is what gets
    // tested.
    ui::StyleManager::instance().clearStyle(QStringLiteral("TabBar"), QStringLiteral("backgroundAlpha"));
    // Without tabs no button covers the strip, and the sampled pixels belong to the strip itself.
    showTabs(0, 300, 80);
    QImage img = ui::renderToImage(bar.get());
    EXPECT_TRUE(colourNear(pixel(img, 150, 40), chrome, 0));
    EXPECT_TRUE(colourNear(pixel(img, 0, 0), chrome, 0));

    style("TabBar", "backgroundAlpha", 0);
    settle();
    img = ui::renderToImage(bar.get());
    EXPECT_EQ(pixel(img, 150, 40).alpha(), 0);

    style("TabBar", "backgroundAlpha", 0.5);
    settle();
    img = ui::renderToImage(bar.get());
    // Half of 255 is 127.5, so either way of rounding has to pass.
    EXPECT_NEAR(pixel(img, 150, 40).alpha(), 128, 1);
}

}  // namespace
}  // namespace fm::test

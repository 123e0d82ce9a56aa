// The action bar skins: heights, the centred-title rule, the title's cut and
// shadow, the artwork and the gradient's pixels.
#include <QPainterPath>
#include <cmath>
#include <memory>

#include "SkinFixture.h"
#include "platform/ui/ActionBar.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Render.h"
#include "skins/ActionBarIOS7.h"

namespace fm::test {
namespace {

// A fixed-size piece of navigation or action content.
ui::Component* block(double w, double h = 40) {
    // The explicit size makes a group's width predictable: one block of 100 gives a navigation
    // group of 100, which the expected positions below add up directly.
    auto* c = new ui::Component;
    c->setExplicitWidth(w);
    c->setExplicitHeight(h);
    return c;
}

class ActionBarSkin : public SkinTest {
protected:
    // With all four paddings at 0 the expected values are plain sums of group widths and content
    // heights. A case that needs a padding sets it after this, before the bar is laid out.
    void SetUp() override {
        SkinTest::SetUp();
        // Paddings of 0 unless a case sets others.
        for (const char* p : {"paddingLeft", "paddingRight", "paddingTop", "paddingBottom"}) style("ActionBar", p, 0);
        bar = std::make_unique<ui::ActionBar>();
    }
    void TearDown() override {
        // The bar and its skin are destroyed while the base fixture is still standing, the reverse
        // of the order in SetUp.
        bar.reset();
        SkinTest::TearDown();
    }
    // Null while the bar has no skin or one of another type, so tests assert on it before using
    // it. The tablet skin has to pass this cast too, as the height table runs it through the same
    // check.
    ActionBarIOS7* skin() const { return qobject_cast<ActionBarIOS7*>(bar->skin()); }
    // Picks the skin by its class name and lays the bar out at the given size. The first settle()
    // has to come before the resize, because preferredHeight() is only meaningful once the skin is
    // in place and measured. The second one applies the new size, so callers can read positions
    // straight away.
    void show(const char* skinClass, int w, int h = -1) {
        style("ActionBar", "skinClass", QString::fromUtf8(skinClass));
        settle();
        // A negative h means the bar's own preferred height, rounded up because resize takes whole
        // pixels: 85.2 would give 86, so the content is not cut.
        bar->resize(w, h < 0 ? int(std::ceil(bar->preferredHeight())) : h);
        bar->show();
        settle();
    }
    std::unique_ptr<ui::ActionBar> bar;
};

// ---- heights

struct HeightCase {
    const char* skin;
    double top, bottom;
    double height;
};

class ActionBarHeight : public ActionBarSkin, public ::testing::WithParamInterface<HeightCase> {};

// The bar's preferred height is the skin's content height plus the top and bottom paddings. The
// phone skin has 86, so paddings of 10 and 4 give 100; the tablet skin has 129, so 5 and 7 give
// 141.
TEST_P(ActionBarHeight, ContentHeightPlusPaddings) {
    const HeightCase& c = GetParam();
    style("ActionBar", "paddingTop", c.top);
    style("ActionBar", "paddingBottom", c.bottom);
    bar->setTitle(QStringLiteral("Kurz"));
    show(c.skin, 400);
    ASSERT_NE(skin(), nullptr);
    EXPECT_DOUBLE_EQ(bar->preferredHeight(), c.height);
}

INSTANTIATE_TEST_SUITE_P(Table, ActionBarHeight,
                         ::testing::Values(HeightCase{"ActionBarIOS7", 0, 0, 86}, HeightCase{"ActionBarIOS7", 10, 4, 100},
                                           HeightCase{"ActionBarIOS7_Tablet", 0, 0, 129},
                                           HeightCase{"ActionBarIOS7_Tablet", 5, 7, 141}),
                         [](const auto& info) {
                             // GoogleTest needs a unique name for each row, so the paddings are
                             // added to the skin's name. They are cut to whole numbers: two rows
                             // that differ only in a fraction would collide.
                             return caseName(std::string(info.param.skin) + "_" + std::to_string(int(info.param.top)) +
                                             "_" + std::to_string(int(info.param.bottom)));
                         });

// ---- the title's place

struct TitleCase {
    const char* name;
    double width;               // of the bar
    double nav, act;            // group widths; 0 = no group
    double titleWidth;          // explicit width of the title component
    double tL, tR, pL, pR;      // title layout paddings, bar paddings
    const char* titleAlign;
    bool titleShown;
    double x, w;                // expected place of the title component
};

class CentredTitle : public ActionBarSkin, public ::testing::WithParamInterface<TitleCase> {};

// Checks the title's place against the two groups. A centred title first moves out of a group it
// overlaps and is shortened only when moving is not enough. Example "into_action_stopped_and_cut":
// centred it spans 200 to 400, but the actions start at 600 - 260 = 340. Moving left by 60 would
// give 140, the navigation group stops it at 150, and the 10 still overlapping come off the width,
// leaving 190.
TEST_P(CentredTitle, TitleComponentTakesItsPlace) {
    const TitleCase& c = GetParam();
    style("ActionBar", "paddingLeft", c.pL);
    style("ActionBar", "paddingRight", c.pR);
    style("ActionBar", "titleAlign", QString::fromUtf8(c.titleAlign));
    bar->setTitleLayoutPaddings(c.tL, c.tR);
    // A width of 0 leaves the group without content altogether, which is not the same as giving it
    // an empty block.
    if (c.nav > 0) bar->setNavigationContent({block(c.nav)});
    if (c.act > 0) bar->setActionContent({block(c.act)});
    bar->setTitle(QStringLiteral("Titel"));
    // The skin is created here, ahead of show(), because the title component belongs to it and
    // needs its explicit width before the layout that is checked. The show() below names the same
    // class again, so the skin must be kept for that width to survive.
    style("ActionBar", "skinClass", QStringLiteral("ActionBarIOS7"));
    settle();
    ASSERT_NE(skin(), nullptr);
    skin()->titleDisplay()->setExplicitWidth(c.titleWidth);
    show("ActionBarIOS7", int(c.width));
    TitleDisplayComponent* t = skin()->titleDisplay();
    EXPECT_EQ(t->isVisible(), c.titleShown);
    // Without title content the group for it stays hidden, even when there is no room for the
    // title text either.
    EXPECT_FALSE(skin()->titleGroup()->isVisible());
    // A hidden title has no place to check; the zeros in those rows are fillers.
    if (!c.titleShown) return;
    // S in the table is the bar's width less both groups and both bar paddings. For
    // "right_alignment" S is 600 - 100 - 60 - 5 - 7 = 428; the title starts at 5 + 100 + 10 = 115
    // and is 428 - 10 - 8 = 410 wide. Its explicit width of 200 plays no part there, unlike in the
    // centred rows.
    EXPECT_DOUBLE_EQ(t->layoutX(), c.x);
    EXPECT_DOUBLE_EQ(t->actualWidth(), c.w);
    // The title fills the full content height of 86; it is not placed vertically by its own text
    // height.
    EXPECT_DOUBLE_EQ(t->layoutY(), 0);
    EXPECT_DOUBLE_EQ(t->actualHeight(), 86);
}

// W 600 unless noted. The centred place is round((W - tw) / 2).
INSTANTIATE_TEST_SUITE_P(
    Table, CentredTitle,
    ::testing::Values(
        // Fits: centred on the whole bar although the navigation group is wider.
        TitleCase{"fits", 600, 100, 60, 200, 0, 0, 0, 0, "center", true, 200, 200},
        TitleCase{"fits_odd_half_rounds_up", 601, 100, 60, 200, 0, 0, 0, 0, "center", true, 201, 200},
        // Into the navigation group: moves right to navW + tL.
        TitleCase{"into_navigation", 600, 250, 0, 200, 0, 0, 0, 0, "center", true, 250, 200},
        // ... and then into the action group: shortened by that overlap.
        TitleCase{"into_navigation_then_action", 600, 250, 170, 200, 0, 0, 0, 0, "center", true, 250, 180},
        // Into the action group only: moves left by the overlap.
        TitleCase{"into_action", 600, 50, 250, 200, 0, 0, 0, 0, "center", true, 150, 200},
        // ... not left of navW + tL; still overlapping: shortened.
        TitleCase{"into_action_stopped_and_cut", 600, 150, 260, 200, 0, 0, 0, 0, "center", true, 150, 190},
        // Both at once: the span from navW + tL to W - actW - tR.
        TitleCase{"into_both", 600, 220, 220, 200, 0, 0, 0, 0, "center", true, 220, 160},
        TitleCase{"into_both_with_paddings", 600, 220, 220, 200, 10, 6, 0, 0, "center", true, 230, 144},
        // The left limit leaves paddingLeft out; the right one counts paddingRight.
        TitleCase{"bar_paddings", 600, 240, 100, 200, 0, 0, 12, 30, "center", true, 240, 200},
        TitleCase{"bar_paddings_right_overlap", 600, 0, 190, 200, 0, 0, 12, 30, "center", true, 180, 200},
        // No room: S <= 0 hides the title.
        TitleCase{"no_space", 300, 150, 150, 200, 0, 0, 0, 0, "center", false, 0, 0},
        TitleCase{"no_space_with_paddings", 300, 140, 140, 200, 0, 0, 10, 10, "center", false, 0, 0},
        // S > 0 but S - tL - tR <= 0: shown at 0 with the width 0.
        TitleCase{"no_space_inside_title_paddings", 300, 140, 140, 200, 10, 10, 0, 0, "center", true, 0, 0},
        // Any other alignment: pL + navW + tL, S - tL - tR wide.
        TitleCase{"right_alignment", 600, 100, 60, 200, 10, 8, 5, 7, "right", true, 115, 410},
        TitleCase{"left_alignment", 600, 0, 0, 200, 0, 0, 5, 7, "left", true, 5, 588}),
    [](const auto& info) { return caseName(info.param.name); });

// Title content is not centred and ignores its own width: the block asks for 50, yet the group
// gets all that is left between the other two, 600 - 100 - 60 - 4 - 6 = 430. It starts after
// paddingLeft and the navigation group, at 4 + 100 = 104.
TEST_F(ActionBarSkin, TitleContentTakesTheWholeSpaceAndHidesTheTitleText) {
    style("ActionBar", "paddingLeft", 4);
    style("ActionBar", "paddingRight", 6);
    bar->setNavigationContent({block(100)});
    bar->setActionContent({block(60)});
    bar->setTitleContent({block(50)});
    bar->setTitle(QStringLiteral("Titel"));
    show("ActionBarIOS7", 600);
    ASSERT_NE(skin(), nullptr);
    EXPECT_TRUE(skin()->titleContentVisible());
    EXPECT_FALSE(skin()->titleDisplay()->isVisible());
    ASSERT_TRUE(skin()->titleGroup()->isVisible());
    EXPECT_DOUBLE_EQ(skin()->titleGroup()->layoutX(), 104);
    EXPECT_DOUBLE_EQ(skin()->titleGroup()->actualWidth(), 600 - 100 - 60 - 4 - 6);
    EXPECT_DOUBLE_EQ(skin()->navigationGroup()->layoutX(), 4);
    EXPECT_DOUBLE_EQ(skin()->actionGroup()->layoutX(), 600 - 60 - 6);
}

// The flags are derived from the state's name alone, whatever content the bar holds; here it has
// only a title. They change at once, without a settle().
TEST_F(ActionBarSkin, StateNameSetsTheThreeFlags) {
    bar->setTitle(QStringLiteral("Titel"));
    show("ActionBarIOS7", 400);
    ASSERT_NE(skin(), nullptr);
    const struct {
        const char* state;
        bool nav, titleContent, action;
    } cases[] = {{"title", false, false, false},
                 {"titleWithNavigation", true, false, false},
                 {"titleContentWithAction", false, true, true},
                 {"titleContentWithNavigationAndAction", true, true, true},
                 {"titlecontentwithnavigation", false, false, false}};
    // The order matters: the last name follows one that sets all three flags, so it also proves
    // that they are cleared again. Being in lower case it matches nothing, which pins the
    // comparison as case-sensitive.
    for (const auto& c : cases) {
        skin()->setCurrentState(QString::fromUtf8(c.state));
        EXPECT_EQ(skin()->navigationVisible(), c.nav) << c.state;
        EXPECT_EQ(skin()->titleContentVisible(), c.titleContent) << c.state;
        EXPECT_EQ(skin()->actionVisible(), c.action) << c.state;
    }
}

// ---- the title's text

TEST_F(ActionBarSkin, LongTitleIsCutWithTheSameTextInItsShadowAndShowsMoreWhenTheBarGrows) {
    const QString title = QStringLiteral("Ringelblumensalbe gegen rissige Hände und trockene Füße im Winter");
    bar->setTitle(title);
    show("ActionBarIOS7", 300, 86);
    EXPECT_FALSE(ui::LayoutManager::instance().isPending()) << "a cut title settles in its pass";
    TitleDisplayComponent* t = skin()->titleDisplay();
    // text() of the component keeps the full title; only the inner field holds the cut one. That
    // is what allows a wider bar to show more again.
    EXPECT_EQ(t->text(), title);
    ASSERT_TRUE(t->isTruncated());
    const QString narrow = t->titleDisplay()->text();
    EXPECT_TRUE(narrow.endsWith(QStringLiteral("...")));
    EXPECT_EQ(t->titleDisplayShadow()->text(), narrow);
    // The shadow is a second field of the same size, one pixel lower. It must repeat the cut text
    // rather than cut the full title itself, or the two could end at different letters.
    EXPECT_DOUBLE_EQ(t->titleDisplayShadow()->layoutY(), t->titleDisplay()->layoutY() + 1);
    EXPECT_DOUBLE_EQ(t->titleDisplayShadow()->actualWidth(), t->titleDisplay()->actualWidth());
    EXPECT_DOUBLE_EQ(t->titleDisplayShadow()->actualHeight(), t->titleDisplay()->actualHeight());
    EXPECT_DOUBLE_EQ(t->titleDisplayShadow()->alpha(), 0.45);

    bar->resize(700, 86);
    settle();
    const QString wide = t->titleDisplay()->text();
    EXPECT_GT(wide.size(), narrow.size());
    // chopped(3) takes the three dots off, so what remains must be the beginning of the longer
    // cut.
    EXPECT_TRUE(wide.startsWith(narrow.chopped(3)));
    EXPECT_EQ(t->titleDisplayShadow()->text(), wide);

    // With enough room the dots have to go and both fields return to the full title.
    bar->resize(2000, 86);
    settle();
    EXPECT_FALSE(t->isTruncated());
    EXPECT_EQ(t->titleDisplay()->text(), title);
    EXPECT_EQ(t->titleDisplayShadow()->text(), title);
}

// Setting the text stores it at once but leaves the inner fields alone until the next pass. Code
// that reads the inner field right after setText() therefore still sees the old title.
TEST_F(ActionBarSkin, NewTitleReachesTheFieldInTheNextPropertyPass) {
    bar->setTitle(QStringLiteral("Erster"));
    show("ActionBarIOS7", 600);
    TitleDisplayComponent* t = skin()->titleDisplay();
    t->setText(QStringLiteral("Zweiter"));
    EXPECT_EQ(t->text(), QStringLiteral("Zweiter"));
    EXPECT_EQ(t->titleDisplay()->text(), QStringLiteral("Erster"));
    settle();
    EXPECT_EQ(t->titleDisplay()->text(), QStringLiteral("Zweiter"));
    EXPECT_EQ(t->titleDisplayShadow()->text(), QStringLiteral("Zweiter"));
}

TEST_F(ActionBarSkin, TitleAlignChangedAtRunTimeSetsTheTextAlignment) {
    bar->setTitle(QStringLiteral("Titel"));
    show("ActionBarIOS7", 600);
    TitleDisplayComponent* t = skin()->titleDisplay();
    // The centred title is placed by moving the whole component, so its text inside is aligned
    // left. Only "center" is turned into "left"; "right" is passed on as it is.
    EXPECT_EQ(t->ownStyle(QStringLiteral("textAlign")).toString(), QStringLiteral("left")) << "center from the sheet";
    style("ActionBar", "titleAlign", QStringLiteral("right"));
    settle();
    EXPECT_EQ(t->ownStyle(QStringLiteral("textAlign")).toString(), QStringLiteral("right"));
    // The component's own style must also reach the field that draws the text.
    EXPECT_EQ(t->titleDisplay()->styleText(QStringLiteral("textAlign")), QStringLiteral("right"));
    style("ActionBar", "titleAlign", QStringLiteral("center"));
    settle();
    EXPECT_EQ(t->ownStyle(QStringLiteral("textAlign")).toString(), QStringLiteral("left"));
}

TEST_F(ActionBarSkin, TitleTakesTheFontSizeOfTheTitleRule) {
    // The rule addresses the title by its id inside the bar. Both the text and its shadow must
    // follow it, otherwise they would differ in size.
    style("ActionBar #titleDisplay", "fontSize", 60);
    bar->setTitle(QStringLiteral("Titel"));
    show("ActionBarIOS7_Tablet", 600);
    EXPECT_DOUBLE_EQ(skin()->titleDisplay()->titleDisplay()->styleNumber(QStringLiteral("fontSize")), 60);
    EXPECT_DOUBLE_EQ(skin()->titleDisplay()->titleDisplayShadow()->styleNumber(QStringLiteral("fontSize")), 60);
}

// ---- artwork and paint

TEST_F(ActionBarSkin, ArtworkReachesTheShadowHeightBelowTheBar) {
    for (const char* s : {"ActionBarIOS7", "ActionBarIOS7_Tablet"}) {
        // Each skin gets a fresh bar, so no artwork or size carries over from the one before.
        bar = std::make_unique<ui::ActionBar>();
        bar->setTitle(QStringLiteral("Titel"));
        show(s, 500);
        ASSERT_NE(skin()->border(), nullptr) << s;
        EXPECT_EQ(skin()->border()->artworkClass(), QStringLiteral("ActionBarBackground320"));
        EXPECT_DOUBLE_EQ(skin()->border()->actualWidth(), 500) << s;
        // The artwork starts at the bar's top and reaches 6 beyond its bottom for the shadow: a
        // bar of 86 has artwork of 92. The bar's own height does not grow, so content below lies
        // under that strip.
        EXPECT_DOUBLE_EQ(skin()->border()->actualHeight(), bar->actualHeight() + 6) << s;
        EXPECT_DOUBLE_EQ(skin()->border()->layoutX(), 0);
        EXPECT_DOUBLE_EQ(skin()->border()->layoutY(), 0);
        // The strip overlaps what is below the bar, and the artwork must not catch taps there.
        EXPECT_TRUE(skin()->border()->isTransparentForTaps());
    }
}

TEST_F(ActionBarSkin, GradientRunsFromTheBrightenedChromeToThePlainChromeAtRatio80) {
    const QColor chrome(0x2F, 0x5D, 0x45);
    style("ActionBar", "chromeColor", chrome);
    style("ActionBar", "backgroundAlpha", 1);
    show("ActionBarIOS7", 200, 86);
    // No title is set, so only the artwork is painted. The image is 86 high, one pixel per unit
    // and without the shadow strip, so the y values below are bar coordinates.
    const QImage img = ui::renderToImage(bar.get());
    ASSERT_EQ(img.height(), 86);
    // The box is 82 high from y 0; the fill starts at y 2. Pixel centres.
    const QColor top = ui::gfx::brighten(chrome, 20);
    auto expected = [&](int y) {
        // The gradient ends at ratio 80 of 255, which is 82 * 80 / 255 = 25.7 pixels down. At y 20
        // the blend is 20.5 / 82 * 255 / 80 = 0.80; from y 26 on it is held at 1, the plain chrome
        // colour.
        const double t = std::min(1.0, (y + 0.5) / 82.0 * 255.0 / 80.0);
        return QColor(int(std::lround(top.red() + (chrome.red() - top.red()) * t)),
                      int(std::lround(top.green() + (chrome.green() - top.green()) * t)),
                      int(std::lround(top.blue() + (chrome.blue() - top.blue()) * t)));
    };
    for (int y : {3, 10, 20})
        EXPECT_TRUE(colourNear(pixel(img, 2, y), expected(y), 3)) << "y " << y;
    // These rows lie past the end of the gradient, so the tolerance is tighter than on the slope,
    // where rounding and interpolation add up.
    for (int y : {27, 40, 70, 83}) EXPECT_TRUE(colourNear(pixel(img, 2, y), chrome, 1)) << "y " << y;
}

TEST_F(ActionBarSkin, BackgroundAlphaGivesTheGradientsOpacity) {
    style("ActionBar", "chromeColor", QColor(0x2F, 0x5D, 0x45));
    style("ActionBar", "backgroundAlpha", 0);
    show("ActionBarIOS7", 200, 86);
    const QImage img = ui::renderToImage(bar.get());
    // The pixel lies in the plain part of the fill and no title is drawn, so with an alpha of 0
    // nothing may be left there.
    EXPECT_EQ(pixel(img, 2, 50).alpha(), 0);
}

}  // namespace
}  // namespace fm::test

// The button skin: artwork per state, the label's shadow, the layout values
// of the 320 row and the face's pixels.
#include <QImage>
#include <QPointer>
#include <QTest>
#include <memory>

#include "SkinFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Render.h"
#include "skins/ButtonSkin.h"

namespace fm::test {
namespace {

class ButtonSkinTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        button = std::make_unique<ui::Button>(QStringLiteral("Zur Einkaufsliste"));
        button->setObjectName(QStringLiteral("probeButton"));
    }
    void TearDown() override {
        button.reset();
        SkinTest::TearDown();
    }
    // Null until a pass has created the skin, so the tests call show() or settle() first.
    ButtonSkin* skin() const { return qobject_cast<ButtonSkin*>(button->skin()); }
    // No skin class is set here: it has to come from the style sheet. The settle() before the
    // resize creates the skin, the one after it applies the size.
    void show(int w, int h) {
        settle();
        button->resize(w, h);
        button->show();
        settle();
    }
    // An empty name stands for no artwork at all, so a comparison fails with a message and does
    // not crash.
    QString shownArtwork() const { return skin()->border() ? skin()->border()->artworkClass() : QString(); }
    std::unique_ptr<ui::Button> button;
};

TEST_F(ButtonSkinTest, TheSheetDressesButtonsWithTheSkin) {
    show(300, 86);
    ASSERT_NE(skin(), nullptr);
    EXPECT_EQ(button->skinClassName(), QStringLiteral("ButtonSkin"));
}

TEST_F(ButtonSkinTest, PressedShowsTheDownArtworkAndEveryOtherStateTheUpArtwork) {
    show(300, 86);
    EXPECT_EQ(shownArtwork(), QStringLiteral("Button_UP_320"));
    // The point is in the button's own coordinates, near the middle of its 300 by 86. State
    // changes reach the artwork in the next pass, hence a settle() after each step.
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(150, 40));
    settle();
    EXPECT_EQ(skin()->currentState(), QStringLiteral("down"));
    EXPECT_EQ(shownArtwork(), QStringLiteral("Button_Down_320"));
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(150, 40));
    settle();
    EXPECT_EQ(shownArtwork(), QStringLiteral("Button_UP_320"));
    button->setEnabled(false);
    settle();
    EXPECT_EQ(skin()->currentState(), QStringLiteral("disabled"));
    EXPECT_EQ(shownArtwork(), QStringLiteral("Button_UP_320"));
}

TEST_F(ButtonSkinTest, ArtworkObjectIsKeptBetweenStatesWithTheSameArtworkAndOverRelayouts) {
    show(300, 86);
    // The QPointer turns null when the artwork is deleted. That tells a kept object from a new
    // one, and later shows that the old artwork is really destroyed and not just hidden.
    QPointer<ui::Artwork> up = skin()->border();
    ASSERT_TRUE(up);
    // Neither disabling nor a new size changes the artwork's class, so the object must stay;
    // rebuilding it on each pass would be wasted work.
    button->setEnabled(false);
    settle();
    button->setEnabled(true);
    settle();
    button->resize(400, 100);
    settle();
    EXPECT_EQ(skin()->border(), up.data());
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(150, 40));
    settle();
    EXPECT_TRUE(up.isNull()) << "replaced on the change to down";
}

TEST_F(ButtonSkinTest, ArtworkCoversTheWholeButtonBelowTheLabelAndTakesNoTaps) {
    show(300, 86);
    ui::Artwork* a = skin()->border();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(QRectF(a->layoutX(), a->layoutY(), a->actualWidth(), a->actualHeight()), QRectF(0, 0, 300, 86));
    EXPECT_TRUE(a->isTransparentForTaps());
    // Later children are painted over earlier ones, so the order has to be artwork, shadow, label;
    // otherwise the face would cover the text.
    const QObjectList kids = skin()->children();
    const auto pos = [&](QObject* o) { return kids.indexOf(o); };
    EXPECT_LT(pos(a), pos(skin()->labelDisplayShadow()));
    EXPECT_LT(pos(skin()->labelDisplayShadow()), pos(skin()->labelDisplay()));
    // The view box keeps the artwork's own 292 by 64 although it is laid out at 300 by 86.
    EXPECT_EQ(a->viewBox(), QRectF(0, 0, 292, 64));
}

// The shadow copies the label's box with an offset of one pixel down and takes its colour from a
// style of its own. A label changed later must reach it as well, or the old text would show behind
// the new one.
TEST_F(ButtonSkinTest, ShadowLiesOneBelowTheLabelWithItsSizeOpacityAndText) {
    show(300, 86);
    ui::TextField* label = skin()->labelDisplay();
    ui::TextField* shadow = skin()->labelDisplayShadow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_DOUBLE_EQ(shadow->layoutX(), label->layoutX());
    EXPECT_DOUBLE_EQ(shadow->layoutY(), label->layoutY() + 1);
    EXPECT_DOUBLE_EQ(shadow->actualWidth(), label->actualWidth());
    EXPECT_DOUBLE_EQ(shadow->actualHeight(), label->actualHeight());
    EXPECT_DOUBLE_EQ(shadow->alpha(), 0.35);
    EXPECT_EQ(shadow->colorStyleName(), QStringLiteral("textShadowColor"));
    EXPECT_EQ(shadow->text(), label->text());
    button->setLabel(QStringLiteral("Neu"));
    settle();
    EXPECT_EQ(shadow->text(), QStringLiteral("Neu"));
}

TEST_F(ButtonSkinTest, LongLabelIsCutAndTheShadowShowsTheSameCutText) {
    button->setLabel(QStringLiteral("Alle Zutaten dieses Rezepts in die Einkaufsliste übernehmen"));
    show(220, 86);
    ui::TextField* label = skin()->labelDisplay();
    // At a width of 220 the paddings leave 220 - 40 = 180 for the text. The label's text() then
    // returns the cut version, and the shadow has to match that, not the full label.
    ASSERT_TRUE(label->isTruncated());
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("...")));
    EXPECT_EQ(skin()->labelDisplayShadow()->text(), label->text());
}

TEST_F(ButtonSkinTest, LabelKeepsThePaddingsAndTheIconTheGap) {
    show(300, 86);
    ui::TextField* label = skin()->labelDisplay();
    EXPECT_DOUBLE_EQ(label->layoutX(), 20);
    // Without an icon the label takes all the width between the side paddings, 20 on each side:
    // 300 - 40 = 260.
    EXPECT_DOUBLE_EQ(label->actualWidth(), 300 - 40);
    EXPECT_DOUBLE_EQ(skin()->layoutPaddingTop, 0);
    EXPECT_DOUBLE_EQ(skin()->layoutPaddingBottom, 0);
    EXPECT_DOUBLE_EQ(skin()->measuredDefaultHeight, 86);
    EXPECT_DOUBLE_EQ(skin()->measuredDefaultWidth, 64);

    QImage icon(30, 30, QImage::Format_ARGB32);
    // A new QImage has undefined pixels until it is filled.
    icon.fill(Qt::white);
    button->setIcon(icon);
    settle();
    ASSERT_NE(skin()->iconDisplay(), nullptr);
    EXPECT_DOUBLE_EQ(skin()->iconDisplay()->layoutX(), 20);
    // The icon takes the left padding's place and the label moves behind it with a gap of 10: an
    // icon laid out 30 wide puts the label at 60. Its right end stays at 280, so the icon costs
    // the label width and does not push it out.
    EXPECT_DOUBLE_EQ(label->layoutX(), 20 + skin()->iconDisplay()->actualWidth() + 10);
    EXPECT_DOUBLE_EQ(label->layoutX() + label->actualWidth(), 300 - 20);
}

TEST_F(ButtonSkinTest, ShortButtonMeasuresTheDefaultHeight) {
    button->setLabel(QStringLiteral("OK"));
    settle();
    // The text alone needs less, so the skin's default height of 86 acts as the minimum. The
    // button is never resized here, as this is its own measurement.
    EXPECT_DOUBLE_EQ(button->preferredHeight(), 86);
}

TEST_F(ButtonSkinTest, FaceIsTheOpaqueChromeColourWithRoundedCorners) {
    const QColor chrome(0x2F, 0x5D, 0x45);
    style("Button", "chromeColor", chrome);
    // An empty label keeps letters and their shadow out of the sampled pixels.
    button->setLabel(QString());
    show(200, 86);
    const QImage img = ui::renderToImage(button.get());
    // Where the artwork's sheen has faded out.
    EXPECT_TRUE(colourNear(pixel(img, 100, 66), chrome, 3));
    EXPECT_TRUE(colourNear(pixel(img, 6, 66), chrome, 3));
    // The corner ellipse of 10 leaves the very corners out.
    EXPECT_LT(pixel(img, 0, 0).alpha(), 80);
    EXPECT_LT(pixel(img, 199, 85).alpha(), 80);
    // The ellipse is 10 across, so the curve takes up 5 pixels from each side. Column 5 is the
    // first on the straight top edge and must be fully opaque, while pixel 0, 0 lies outside the
    // curve.
    EXPECT_EQ(pixel(img, 5, 0).alpha(), 255);
    EXPECT_EQ(pixel(img, 0, 43).alpha(), 255);
}

}  // namespace
}  // namespace fm::test

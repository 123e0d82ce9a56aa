// The spinner list container skin: the band by the device class, the
// minimum height, the insets of its parts and taps through the artwork.
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

#include "Content/DesignHandler.h"
#include "SkinFixture.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/frame/View.h"
#include "skins/SpinnerListContainerSkiniOS8.h"

namespace fm::test {
namespace {

// The place of a component as the layout set it, relative to its parent.
QRectF box(const ui::Component* c) { return QRectF(c->layoutX(), c->layoutY(), c->actualWidth(), c->actualHeight()); }

// A container in a screen whose store holds the device class.
class SpinnerSkin : public SkinTest {
protected:
    // The screen holds the container and the list, so both pointers are dangling after the reset.
    // It goes before the base class clears the rules, and before the context it was built with is
    // destroyed.
    void TearDown() override {
        screen.reset();
        SkinTest::TearDown();
    }
    // Builds the screen in the order the skin needs: first the store with the device class, then
    // the view on that context, then the container. The returned pointer stays with the screen and
    // must not be deleted.
    ui::SpinnerListContainer* build(const char* deviceClass, int w, int h) {
        context.store.emplace(std::filesystem::path(dir.path().toStdString()));
        DesignHandler::speicherGeraeteklasse(*context.store, deviceClass);
        screen = std::make_unique<ui::View>(context);
        container = new ui::SpinnerListContainer;
        container->setStyleName(QStringLiteral("Inhalt_SpinnerListContainer"));
        list = new ui::SpinnerList;
        list->setObjectName(QStringLiteral("choiceList"));
        list->setPercentWidth(100);
        list->setItems({QStringLiteral("trockene Haut"), QStringLiteral("normale Haut"), QStringLiteral("fettige Haut"),
                        QStringLiteral("Mischhaut"), QStringLiteral("empfindliche Haut")});
        list->setSelectedIndex(2);
        container->addList(list);
        container->setExplicitWidth(w);
        container->setExplicitHeight(h);
        screen->contentGroup()->addElement(container);
        // The window is never lower than 300, so a small container, such as one of 50, still has
        // room to grow to its skin's minimum.
        screen->resize(w, std::max(h, 300));
        screen->show();
        settle();
        return container;
    }
    // Null when the container wears a different skin.
    SpinnerListContainerSkiniOS8* skin() const { return qobject_cast<SpinnerListContainerSkiniOS8*>(container->skin()); }

    QTemporaryDir dir;
    ui::ScreenContext context;
    std::unique_ptr<ui::View> screen;
    ui::SpinnerListContainer* container = nullptr;
    ui::SpinnerList* list = nullptr;
};

struct BandCase {
    const char* name;
    const char* deviceClass;
    int height;        // given to the container
    // Equals the given height unless that is below the minimum: a phone container given 50 is laid
    // out for 86.
    double laidOut;    // the height the parts are laid out for
    // The band sits in the middle, rounded down to a whole pixel: (150 - 70) / 2 = 40, and (151 -
    // 70) / 2 = 40.5 also gives 40. The minimum is the band plus 8 above and below: 70 + 16 = 86
    // on the phone, 105 + 16 = 121 on the tablet.
    double bandY, bandH, minHeight;
};

class SpinnerBand : public SpinnerSkin, public ::testing::WithParamInterface<BandCase> {};

TEST_P(SpinnerBand, BandAndPartsTakeTheirPlaces) {
    const BandCase& c = GetParam();
    const int w = 500;
    build(c.deviceClass, w, c.height);
    ASSERT_NE(skin(), nullptr);
    EXPECT_DOUBLE_EQ(skin()->selectionIndicatorHeight, c.bandH);
    EXPECT_DOUBLE_EQ(skin()->minHeight(), c.minHeight);
    EXPECT_DOUBLE_EQ(skin()->minWidth(), 30);
    const double h = c.laidOut;
    // Only the band spans the full width. For 500 by 150 the content is 492 by 142 at (4, 4), the
    // background 492 by 150 at (4, 0), and the shadow 484 by 142 at (8, 4), the same rectangle as
    // the mask.
    EXPECT_EQ(box(skin()->selectionIndicator()), QRectF(0, c.bandY, w, c.bandH));
    EXPECT_EQ(box(skin()->contentGroup()), QRectF(4, 4, w - 8, h - 8));
    EXPECT_EQ(box(skin()->background()), QRectF(4, 0, w - 8, h));
    EXPECT_EQ(box(skin()->shadow()), QRectF(8, 4, w - 16, h - 8));
    EXPECT_EQ(skin()->contentGroupMask()->path().boundingRect(), QRectF(8, 4, w - 16, h - 8));
}

INSTANTIATE_TEST_SUITE_P(Table, SpinnerBand,
                         ::testing::Values(BandCase{"phone_150", "telefon", 150, 150, 40, 70, 86},
                                           BandCase{"phone_151_odd_remainder_nearer_the_top", "telefon", 151, 151, 40, 70, 86},
                                           BandCase{"tablet_225", "tablet", 225, 225, 60, 105, 121},
                                           BandCase{"phone_below_minimum", "telefon", 50, 86, 8, 70, 86},
                                           BandCase{"tablet_below_minimum", "tablet", 90, 121, 8, 105, 121}),
                         [](const auto& info) { return caseName(info.param.name); });

TEST_F(SpinnerSkin, MeasuresTheContentPlusItsInsetsAndTheMinimumFromTheBand) {
    build("telefon", 500, 150);
    // NaN takes the explicit size back, so the container has to measure itself from its content.
    container->setExplicitWidth(ui::NaN);
    container->setExplicitHeight(ui::NaN);
    settle();
    const double lw = list->preferredWidth(), lh = list->preferredHeight();
    // The 8 is the inset of 4 on both sides. The height has the phone's minimum of 86 as its
    // floor, which decides as soon as the list prefers less than 78.
    EXPECT_DOUBLE_EQ(container->measuredWidth(), lw + 8);
    EXPECT_DOUBLE_EQ(container->measuredHeight(), std::max(lh + 8, 86.0));
    EXPECT_DOUBLE_EQ(skin()->measuredMinHeight(), 86);
}

TEST_F(SpinnerSkin, MaskRoundsTheVisibleContentWithAnEllipseOf10) {
    build("telefon", 500, 150);
    const QPainterPath mask = skin()->contentGroupMask()->path();
    // The mask starts at (8, 4), and an ellipse 10 wide means a radius of 5 around (13, 9). This
    // point is about 6.6 from that centre and so is cut off. The next two lie where the curve
    // meets the straight edges; with a radius of 10 they would be outside as well.
    EXPECT_FALSE(mask.contains(QPointF(8.3, 4.3))) << "the corner is cut";
    EXPECT_TRUE(mask.contains(QPointF(13, 4.3)));
    EXPECT_TRUE(mask.contains(QPointF(8.3, 9)));
    EXPECT_TRUE(skin()->contentGroup()->maskShape() == skin()->contentGroupMask());
}

// Later children are painted over earlier ones. The shadow and the band therefore cover the list
// and would catch its taps if they were not transparent for them.
TEST_F(SpinnerSkin, PartsLieInTheirOrderAndTheArtworkTakesNoTaps) {
    build("telefon", 500, 150);
    const QObjectList kids = skin()->children();
    const auto pos = [&](QObject* o) { return kids.indexOf(o); };
    EXPECT_LT(pos(skin()->background()), pos(skin()->contentGroup()));
    EXPECT_LT(pos(skin()->contentGroup()), pos(skin()->shadow()));
    EXPECT_LT(pos(skin()->shadow()), pos(skin()->selectionIndicator()));
    for (ui::Artwork* a : {skin()->background(), skin()->shadow(), skin()->selectionIndicator()})
        EXPECT_TRUE(a->isTransparentForTaps()) << a->objectName().toStdString();
    EXPECT_EQ(skin()->background()->viewBox(), QRectF(0, 0, 100, 100));
    EXPECT_EQ(skin()->shadow()->viewBox(), QRectF(0, 0, 100, 100));
    EXPECT_EQ(skin()->selectionIndicator()->viewBox(), QRectF(0, 0, 100, 96));
}

TEST_F(SpinnerSkin, TapsOnTheBandAndTheShadowReachTheListBeneath) {
    build("telefon", 500, 150);
    // The row height is read from the list, so the test does not depend on the font size.
    const double rh = list->rowHeight();
    // The middle of the band, and one row below it on the shadow.
    for (double dy : {0.0, rh}) {
        // 250 and 75 are the middle of a container of 500 by 150.
        const QPoint at = container->mapTo(screen.get(), QPoint(250, int(std::lround(75 + dy))));
        QWidget* hit = screen->childAt(at);
        ASSERT_EQ(hit, list) << "dy " << dy << ": " << (hit ? hit->metaObject()->className() : "nothing");
    }
    const int before = list->selectedIndex();
    // The selected row stands in the middle, so a tap one row lower picks the next item: index 2
    // becomes 3, which exists in a list of five. The click is sent to the list directly, which is
    // fair because the loop above showed that childAt finds the list there.
    const QPoint below = list->mapFrom(screen.get(), container->mapTo(screen.get(), QPoint(250, int(std::lround(75 + rh)))));
    QTest::mouseClick(list, Qt::LeftButton, {}, below);
    EXPECT_EQ(list->selectedIndex(), before + 1);
}

}  // namespace
}  // namespace fm::test

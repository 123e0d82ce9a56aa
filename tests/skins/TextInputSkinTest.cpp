// The text input skin: a square, borderless background over the whole input,
// single-line and multi-line alike, and a frame while focused.
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "SkinFixture.h"
#include "platform/ui/Render.h"
#include "platform/ui/TextInputs.h"
#include "skins/TextAreaSkinIOS7.h"

namespace fm::test {
namespace {

const QColor kBackground(0xF1, 0xF4, 0xEF);

// The sizes run from a very small field to a tall note, since the background must reach the edges
// at any of them.
struct InputCase {
    const char* name;
    bool multiline;
    int w, h;
};

// Serves tests with and without a parameter. That is why make() takes its flag as an argument:
// GetParam() may not be called from a plain TEST_F.
class TextInputSkin : public SkinTest, public ::testing::WithParamInterface<InputCase> {
protected:
    void SetUp() override {
        // The base set-up clears all rules, so the binding below has to come after it.
        SkinTest::SetUp();
        // As the start-up table binds it.
        style(".Inhalt_Text_Input", "skinClass", QStringLiteral("TextAreaSkinIOS7"));
    }
    static std::unique_ptr<ui::TextBase> make(bool multiline) {
        std::unique_ptr<ui::TextBase> t;
        if (multiline)
            t = std::make_unique<ui::TextArea>();
        else
            t = std::make_unique<ui::TextInput>();
        // The style name is set before the first layout pass, so the input finds the rule for its
        // skin at once.
        t->setStyleName(QStringLiteral("Inhalt_Text_Input"));
        return t;
    }
};

TEST_P(TextInputSkin, BackgroundCoversTheWholeInputWithSquareCorners) {
    const InputCase& c = GetParam();
    auto input = make(c.multiline);
    input->setText(QStringLiteral("Notiz"));
    settle();
    input->resize(c.w, c.h);
    input->show();
    settle();
    // A window shown alone hands its only input the focus.
    input->textDisplay()->clearFocus();
    auto* skin = qobject_cast<TextAreaSkinIOS7*>(input->skin());
    ASSERT_NE(skin, nullptr);
    // The focus frame would cover the very edge pixels that are sampled below.
    ASSERT_FALSE(skin->isFocused());
    const QImage img = ui::renderToImage(input.get());
    EXPECT_DOUBLE_EQ(skin->cornerEllipseSize, 0);
    EXPECT_DOUBLE_EQ(skin->borderSize, 0);
    // The four corners and a point near the right edge; for 400 by 70 that last one is (398, 35),
    // well away from the text. With tolerance 0, a rounded corner or a border would change at
    // least one of them.
    for (QPoint p : {QPoint(0, 0), QPoint(c.w - 1, 0), QPoint(0, c.h - 1), QPoint(c.w - 1, c.h - 1), QPoint(c.w - 2, c.h / 2)})
        EXPECT_TRUE(colourNear(pixel(img, p.x(), p.y()), kBackground, 0)) << p.x() << "," << p.y();
}

INSTANTIATE_TEST_SUITE_P(Table, TextInputSkin,
                         ::testing::Values(InputCase{"single_line", false, 400, 70}, InputCase{"single_small", false, 60, 24},
                                           InputCase{"multi_line", true, 400, 140},
                                           InputCase{"tall_note", true, 640, 420}),
                         [](const auto& info) { return caseName(info.param.name); });

TEST_F(TextInputSkin, FocusedInputShowsAFrameInTheFocusColour) {
    auto input = make(false);
    settle();
    input->resize(300, 70);
    input->show();
    // Qt gives keyboard focus only inside the active window, so without this wait setFocus() might
    // have no effect.
    ASSERT_TRUE(QTest::qWaitForWindowActive(input.get()));
    settle();
    auto* skin = qobject_cast<TextAreaSkinIOS7*>(input->skin());
    ASSERT_NE(skin, nullptr);
    // Showing the window may already have focused the input. Clearing it first gives a known
    // start, so the change to focused is really seen.
    input->textDisplay()->clearFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(skin->isFocused());
    input->textDisplay()->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(skin->isFocused());
    const QImage focused = ui::renderToImage(input.get());
    EXPECT_TRUE(colourNear(pixel(focused, 0, 0), QColor(0x2F, 0x5D, 0x45), 2));
    // The right edge at half height: 299 is the last column of an input 300 wide.
    EXPECT_TRUE(colourNear(pixel(focused, 299, 35), QColor(0x2F, 0x5D, 0x45), 2));
    // The fourth column is background again, so the frame is at most three pixels wide on the
    // left.
    EXPECT_TRUE(colourNear(pixel(focused, 3, 35), kBackground, 0)) << "a frame, no fill";
    // Losing the focus has to bring the plain background back without a new layout or resize.
    input->textDisplay()->clearFocus();
    QCoreApplication::processEvents();
    const QImage plain = ui::renderToImage(input.get());
    EXPECT_TRUE(colourNear(pixel(plain, 0, 0), kBackground, 0));
}

}  // namespace
}  // namespace fm::test

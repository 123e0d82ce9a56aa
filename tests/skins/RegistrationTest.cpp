// Every skin and artwork that the style sheet and the start-up styling name is
// registered, and the app's controls wear the app's skins on both classes.
#include <QRegularExpression>
#include <QTemporaryDir>

#include "SkinFixture.h"
#include "TestSupport.h"
#include "platform/ui/ActionBar.h"
#include "platform/ui/Artwork.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TextInputs.h"
#include "platform/ui/frame/ViewNavigator.h"
#include "skins/Hintergruende.h"

namespace fm::test {
namespace {

// The sheet is searched as plain text, so a skinClass entry counts whatever selector it stands
// under. Each name has to be known twice: to the registry that builds skins and to the list that
// skinNamen() returns.
TEST(SkinRegistration, EverySkinClassOfTheStyleSheetIsRegistered) {
    registriereSkins();
    const QString sheet = App_Template::styleSheetText();
    QRegularExpression re(QStringLiteral(R"(skinClass\s*:\s*([A-Za-z0-9_]+))"));
    int found = 0;
    for (auto it = re.globalMatch(sheet); it.hasNext(); ++found) {
        const QString name = it.next().captured(1);
        EXPECT_TRUE(ui::SkinRegistry::has(name)) << name.toStdString();
        EXPECT_TRUE(skinNamen().contains(name)) << name.toStdString();
    }
    // Without a lower bound the test would pass on nothing: if the pattern stopped matching, the
    // loop body would never run and no expectation in it could fail.
    EXPECT_GE(found, 3);
    // The other direction: a listed name must be registered even if no rule in the sheet mentions
    // it.
    for (const QString& name : skinNamen()) EXPECT_TRUE(ui::SkinRegistry::has(name)) << name.toStdString();
}

TEST(SkinRegistration, EveryArtworkClassIsRegisteredAndDrawsWithItsViewBox) {
    // When the tests share a process, the test above may already have registered everything, so a
    // repeated call has to report success too.
    ASSERT_TRUE(registriereSkins());
    // Only these five have their exact view box pinned. The other artworks of alle() just need one
    // that is not empty.
    const std::map<QString, QRectF> fixed = {
        {hintergrund::buttonUp, QRectF(0, 0, 292, 64)},
        {hintergrund::buttonDown, QRectF(0, 0, 292, 64)},
        {hintergrund::spinnerBackground, QRectF(0, 0, 100, 100)},
        {hintergrund::spinnerShadow, QRectF(0, 0, 100, 100)},
        {hintergrund::spinnerSelectionIndicator, QRectF(0, 0, 100, 96)},
    };
    for (const QString& name : hintergrund::alle()) {
        // These checks stop the test at the first bad name, because the lines after them use the
        // registry entry and the artwork made from it.
        ASSERT_TRUE(ui::ArtworkRegistry::has(name)) << name.toStdString();
        std::unique_ptr<ui::Artwork> a(ui::ArtworkRegistry::get(name).make());
        ASSERT_TRUE(a->isValid()) << name.toStdString();
        EXPECT_FALSE(a->viewBox().isEmpty()) << name.toStdString();
        if (auto it = fixed.find(name); it != fixed.end()) {
            EXPECT_EQ(a->viewBox(), it->second) << name.toStdString();
        }
    }
}

// One row per device class. Only the action bar's skin differs between the rows; the other skin
// names are written into the test because they hold for both.
struct ClassCase {
    const char* device;
    const char* actionBarSkin;
};

class AppSkins : public ::testing::TestWithParam<ClassCase> {};

TEST_P(AppSkins, StartUpStylingBindsTheAppsSkins) {
    QTemporaryDir dir;
    AppFixture f(dir.path().toStdString(), device(GetParam().device));
    f.start();
    // Posted events go first and the layout pass second, so the skins are in place when they are
    // read below.
    QCoreApplication::processEvents();
    ui::LayoutManager::instance().validateNow();
    ui::ActionBar* bar = f.app->View1->actionBar();
    ASSERT_NE(bar->skin(), nullptr);
    EXPECT_EQ(bar->skin()->skinClassName(), QString::fromUtf8(GetParam().actionBarSkin));
    ASSERT_NE(f.app->tabBar()->skin(), nullptr);
    EXPECT_EQ(f.app->tabBar()->skin()->skinClassName(), QStringLiteral("ReiterleisteSkin"));
    EXPECT_EQ(f.app->tabBar()->buttonAt(0)->skin()->skinClassName(), QStringLiteral("ErsterReiterSkin"));
    EXPECT_EQ(f.app->tabBar()->buttonAt(6)->skin()->skinClassName(), QStringLiteral("LetzterReiterSkin"));

    // These controls belong to no window and are never shown. They find their skins through the
    // style manager that the started app shares with them, so the fixture has to be set up first.
    ui::TextInput input;
    input.setStyleName(QStringLiteral("Inhalt_Text_Input"));
    ui::TextArea note;
    note.setStyleName(QStringLiteral("Inhalt_Text_Input"));
    ui::SpinnerListContainer choice;
    choice.setStyleName(QStringLiteral("Inhalt_SpinnerListContainer"));
    // The button carries no style name, so its skin has to come from a rule that does not depend
    // on one.
    ui::Button button(QStringLiteral("OK"));
    // The list type is spelled out because pointers to four different classes give the compiler no
    // common type to deduce. The call to initialize() stands in for showing the controls, and
    // skin() is used right after it.
    for (ui::SkinnableComponent* c : std::initializer_list<ui::SkinnableComponent*>{&input, &note, &choice, &button})
        c->initialize();
    EXPECT_EQ(input.skin()->skinClassName(), QStringLiteral("TextAreaSkinIOS7"));
    EXPECT_EQ(note.skin()->skinClassName(), QStringLiteral("TextAreaSkinIOS7"));
    EXPECT_EQ(choice.skin()->skinClassName(), QStringLiteral("SpinnerListContainerSkiniOS8"));
    EXPECT_EQ(button.skin()->skinClassName(), QStringLiteral("ButtonSkin"));
}

INSTANTIATE_TEST_SUITE_P(Table, AppSkins,
                         ::testing::Values(ClassCase{"phone", "ActionBarIOS7"}, ClassCase{"ipad", "ActionBarIOS7_Tablet"}),
                         [](const auto& info) { return caseName(info.param.device); });

}  // namespace
}  // namespace fm::test

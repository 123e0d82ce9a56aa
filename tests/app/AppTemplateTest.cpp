// Start-up of the application frame: device class, style values, first
// screens, tabs; on every profile.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/ui/Label.h"
#include "platform/ui/ActionBar.h"
#include "platform/ui/LayoutManager.h"
#include "platform/ui/Style.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/frame/View.h"
#include "platform/ui/frame/ViewNavigator.h"

namespace fm::test {
namespace {

// Each test works on a store in its own folder. Several tests build the application or a store
// handle on that folder more than once, to check what survives from one start to the next.
class AppTemplateTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::filesystem::path folder() const { return dir.path().toStdString(); }
    // Past the first start: the disclaimer is no longer pushed over the tabs.
    void disclaimerAngenommen() const {
        // Must run before the application is built on the same folder, since the start reads the
        // number from there. The value is saved explicitly and the handle ends with the function.
        persistenzManager store(folder());
        store.setProperty("startNummer", Value("1"));
        store.save();
    }
    QTemporaryDir dir;
};

// Replaces only the screen and the language; everything else, such as the operating system, stays
// that of the phone profile. The device class can thus be tested by size alone.
EmulatedDevice withScreen(int x, int y, double dpi, const char* language = "de") {
    EmulatedDevice d = device("phone");
    d.profile.widthPx = x;
    d.profile.heightPx = y;
    d.profile.dpi = dpi;
    d.profile.languageCode = language;
    return d;
}

// ---- device class

struct ClassCase {
    // Width and height in device pixels; with `dpi` they give the diagonal in inches that decides
    // the class.
    int x, y;
    double dpi;
    const char* klasse;
};

class DeviceClassTest : public AppTemplateTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(DeviceClassTest, IsStoredAndSavedWithTheSystemLanguage) {
    const ClassCase c = GetParam();
    // Checks the bare calculation first, so that a wrong limit can be told from a class that was
    // calculated well but not stored.
    EXPECT_EQ(App_Template::geraeteKlasseFuer(App_Template::bildschirmDiagonale(c.x, c.y, c.dpi)), c.klasse);
    {
        // The inner block ends the application before the store is read again. The language "en"
        // differs from the helper's default "de", so the stored value must come from the device.
        AppFixture f(folder(), withScreen(c.x, c.y, c.dpi, "en"));
        f.start();
        EXPECT_EQ(f.app->geraeteKlasse(), c.klasse);
    }
    // Every handle is gone: a new one reads what reached the file.
    persistenzManager fresh(folder());
    EXPECT_EQ(fresh.getText("geraeteKlasse"), c.klasse);
    const auto sprache = fresh.getRecord("systemSprache");
    ASSERT_TRUE(sprache.has_value());
    EXPECT_EQ(feld(*sprache, "SprachID"), "en");
}

// The limit is tested from both sides: 540 x 720 has a diagonal of 900 pixels, which is 9.0 inches
// at 100 dpi and still "telefon", but 9.09 at 99 dpi and so "tablet". A device without a dpi value
// counts as "telefon".
INSTANTIATE_TEST_SUITE_P(Screens, DeviceClassTest,
                         ::testing::Values(ClassCase{720, 1280, 320, "telefon"},    // 4.59"
                                           ClassCase{1200, 1920, 323, "telefon"},   // 7.01"
                                           ClassCase{1536, 2048, 264, "tablet"},    // 9.70"
                                           ClassCase{540, 720, 100, "telefon"},     // exactly 9"
                                           ClassCase{540, 720, 99, "tablet"},       // 9.09"
                                           ClassCase{720, 1280, 0, "telefon"}));    // no dpi reported

TEST(DeviceDiagonal, InInches) {
    EXPECT_NEAR(App_Template::bildschirmDiagonale(720, 1280, 320), 4.59, 0.005);
    EXPECT_NEAR(App_Template::bildschirmDiagonale(1200, 1920, 323), 7.01, 0.005);
    EXPECT_NEAR(App_Template::bildschirmDiagonale(1536, 2048, 264), 9.70, 0.005);
    // sqrt(540² + 720²) is exactly 900, so this case can be compared without the tolerance that
    // the rounded ones above need.
    EXPECT_DOUBLE_EQ(App_Template::bildschirmDiagonale(540, 720, 100), 9.0);
}

TEST_F(AppTemplateTest, ClassIsWrittenAtEveryStartAndFollowsTheScreen) {
    {
        // The first of three starts on one folder; each application is gone before the store is
        // opened by the next handle.
        AppFixture f(folder(), device("phone"));
        f.start();
    }
    {
        // Something else got stored in between; the next start writes the class again.
        persistenzManager between(folder());
        // Neither a foreign class nor a foreign language may survive: the next start has to
        // overwrite what it finds, not just fill in what is missing.
        between.setProperty("geraeteKlasse", "irgendwas");
        between.setProperty("systemSprache", Record{{"SprachID", "fr"}});
        ASSERT_TRUE(between.save());
    }
    {
        AppFixture f(folder(), device("phone"));
        f.start();
    }
    EXPECT_EQ(persistenzManager(folder()).getText("geraeteKlasse"), "telefon");
    EXPECT_EQ(feld(*persistenzManager(folder()).getRecord("systemSprache"), "SprachID"), "de");
    {
        // The same folder now meets a larger screen, as when stored data move to another device.
        // The class must follow the screen and not the "telefon" stored before.
        AppFixture f(folder(), device("ipad"));
        f.start();
    }
    EXPECT_EQ(persistenzManager(folder()).getText("geraeteKlasse"), "tablet");
}

// ---- the fifteen style settings

struct StyleSetting {
    // One call that sets a style: the selector it is for, the property and the value that the
    // style manager holds right afterwards.
    std::string selector, property;
    QVariant value;
};

// The order of the entries is part of the expectation, as the test compares position by position.
// A new start-up style has to be added here at the place where the start sets it.
std::vector<StyleSetting> expectedStyles(bool tablet) {
    // Takes the tablet value first and the phone value second, so v(60, 40) gives 60 on a tablet
    // and 40 otherwise.
    auto v = [tablet](QVariant t, QVariant p) { return tablet ? t : p; };
    return {
        {"ActionBar", "skinClass", v("ActionBarIOS7_Tablet", "ActionBarIOS7")},
        {"ActionBar #titleDisplay", "fontSize", v(60, 40)},
        {"TabBar", "fontSize", v(30, 16)},
        {".Liste_Titel", "fontSize", v(80, 45)},
        {".Liste_Subtitel", "fontSize", v(50, 34)},
        {".Inhalt_SpinnerListContainer", "fontSize", v(50, 35)},
        {".Inhalt_Label", "fontSize", v(110, 65)},
        {".Inhalt_Label", "paddingTop", v(80, 45)},
        {".Inhalt_Label_2", "fontSize", v(80, 55)},
        {".Inhalt_Label_2", "paddingTop", v(40, 25)},
        {".Inhalt_Label_Text", "fontSize", v(50, 35)},
        {".Inhalt_Label_TextLink", "fontSize", v(50, 35)},
        {".Inhalt_Text_Input", "fontSize", v(50, 35)},
        {".Inhalt_Text_Input", "skinClass", v("TextAreaSkinIOS7", "TextAreaSkinIOS7")},
        {".Inhalt_Button", "fontSize", v(60, 40)},
    };
}

class StyleTableTest : public AppTemplateTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StyleTableTest, FifteenSettingsInOrderAfterTheClassIsSaved) {
    const EmulatedDevice d = device(GetParam());
    AppFixture f(folder(), d);
    std::vector<StyleSetting> seen;
    // The style manager is shared by the whole process and may hold values from earlier tests. The
    // test therefore records the signals of this start and does not just read the final values.
    auto& styles = ui::StyleManager::instance();
    bool classSavedFirst = true;
    // The style sheet was installed with the frame; what follows is the start.
    QObject::connect(&styles, &ui::StyleManager::styleSet, f.app.get(), [&](const QString& sel, const QString& prop) {
        // Looks into the file through a new handle at the very first setting. Later settings would
        // prove nothing about the order, as the class could have been saved in between.
        if (seen.empty()) classSavedFirst = persistenzManager(folder()).getText("geraeteKlasse").has_value();
        // The signal carries only selector and property; the value is read back from the manager,
        // so it must be in place before the signal is sent.
        seen.push_back({sel.toStdString(), prop.toStdString(), styles.style(sel, prop)});
    });
    f.start();
    const bool tablet = f.app->geraeteKlasse() == "tablet";
    const auto expected = expectedStyles(tablet);
    // Stops the test on a wrong count, because the loop below uses the same index for both lists.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Names the position in messages, counted from 1.
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(seen[i].selector, expected[i].selector);
        EXPECT_EQ(seen[i].property, expected[i].property);
        // Compared as text, so numbers and skin names go through one check; the type inside the
        // variant is not tested.
        EXPECT_EQ(seen[i].value.toString(), expected[i].value.toString());
    }
    EXPECT_TRUE(classSavedFirst) << "the class is stored before the styles are set";
}

INSTANTIATE_TEST_SUITE_P(Profiles, StyleTableTest, ::testing::Values("phone", "tablet7", "ipad", "other"));

// ---- what each profile shows after the start

class ProfileStartTest : public AppTemplateTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ProfileStartTest, SevenTabsAndTheFirstScreen) {
    disclaimerAngenommen();
    AppFixture f(folder(), device(GetParam()));
    f.start();
    ui::TabBar* bar = f.app->tabBar();
    ASSERT_EQ(bar->count(), 7);
    const char* names[] = {"View1", "View2", "View22", "View3", "View4", "View5", "View6"};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(f.app->navigators()[i]->objectName(), names[i]);
        // The button is looked up by object name, built from "tab_" and the navigator's name.
        // Renaming a navigator therefore also changes its button's name.
        EXPECT_NE(f.app->findChild<QWidget*>(QStringLiteral("tab_") + names[i]), nullptr);
        EXPECT_FALSE(bar->tabs()[i].label.isEmpty());
        EXPECT_FALSE(bar->tabs()[i].icon.isNull());
    }
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(f.app->selectedIndex(), 0);
    ui::View* first = f.app->View1->activeView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->viewType(), "StandardView");
    EXPECT_TRUE(first->isVisible());
    for (auto* nav : {f.app->View2, f.app->View22, f.app->View3, f.app->View4, f.app->View5, f.app->View6})
        EXPECT_EQ(nav->activeView(), nullptr) << "only the shown tab builds its screen";
    EXPECT_EQ(f.app->frameY(), std::lround(f.emulated.windowHeight() * 0.02));

    // The start-up styles reach the controls they name.
    const bool tablet = f.app->geraeteKlasse() == "tablet";
    // Carries out the outstanding layout at once, so that the controls looked up below do not
    // depend on the event loop having run.
    ui::LayoutManager::instance().validateNow();
    auto* title = f.app->View1->actionBar()->findChild<ui::Component*>("titleDisplay");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->styleNumber("fontSize"), tablet ? 60 : 40);
    auto* tab = f.app->findChild<ui::Component*>("tab_View3");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->styleNumber("fontSize"), tablet ? 30 : 16);
    // A child of the shown screen, so that it takes its style from there. Being a local declared
    // after the application, it is destroyed first and leaves its parent before the parent goes.
    ui::Label label(first);
    label.setStyleName(QStringLiteral("Inhalt_Label_Text"));
    EXPECT_EQ(label.styleNumber("fontSize"), tablet ? 50 : 35);
}

INSTANTIATE_TEST_SUITE_P(Profiles, ProfileStartTest, ::testing::Values("phone", "tablet7", "ipad", "other"));

// The expected first screen of one tab: its type and the single field that makes up its data.
struct FirstScreen {
    int tab;
    const char* type;
    const char* field;
    const char* value;
};

TEST_F(AppTemplateTest, EachTabStartsWithItsFirstScreenData) {
    AppFixture f(folder());
    f.start();
    const FirstScreen table[] = {
        {0, "StandardView", "ViewID", "Startseite"},      {1, "ViewsInGruppe", "ViewGruppeID", "Kategorien"},
        {2, "ViewsInGruppe", "ViewGruppeID", "AlleBeschwerden"}, {3, "ViewsInGruppe", "ViewGruppeID", "AlleVendrel"},
        {4, "StandardView", "ViewID", "Merkliste"},        {5, "ViewsInGruppe", "ViewGruppeID", "Favoriten"},
        {6, "StandardView", "ViewID", "weitereRaveltoApps"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.value);
        // Screens are built only when their tab is shown, so each tab has to be selected before it
        // has an active view.
        f.app->setSelectedIndex(row.tab);
        ui::View* v = f.app->navigators()[row.tab]->activeView();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->viewType(), row.type);
        // Reads the bottom of the stack and not the top: on this first start the disclaimer may
        // lie over a tab's own first screen. The whole record is compared, so an additional field
        // would fail too.
        EXPECT_EQ(v->navigator()->stack().front().data, (Record{{row.field, row.value}}));
    }
}

TEST_F(AppTemplateTest, StacksSurviveARestartOfTheApp) {
    disclaimerAngenommen();
    {
        AppFixture f(folder());
        f.start();
        f.app->setSelectedIndex(2);
        // `View22` is the tab with index 2, which was selected just before; the two pushes lie on
        // top of its first screen.
        f.app->View22->pushView("ViewsInGruppe", Record{{"ViewGruppeID", "Haut"}, {"ZurueckButton", "x"}});
        f.app->View22->pushView("StandardView", Record{{"ViewID", "Tipp1"}});
        // The stacks reach the store through this call, so it has to come before the block ends
        // the application.
        ASSERT_TRUE(f.app->saveNavigatorState());
    }
    AppFixture f(folder());
    f.start();
    EXPECT_EQ(f.app->selectedIndex(), 2);
    // The first screen and the two pushed ones. Restoring only the pushed screens would give 2.
    ASSERT_EQ(f.app->View22->length(), 3);
    ui::View* top = f.app->View22->activeView();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->viewType(), "StandardView");
    EXPECT_EQ(feld(top->data(), "ViewID"), "Tipp1");
    f.app->View22->popView();
    // The screen below the top must have kept its data as well, since it is built from them only
    // when the pop uncovers it.
    EXPECT_EQ(feld(f.app->View22->activeView()->data(), "ViewGruppeID"), "Haut");
}

}  // namespace
}  // namespace fm::test

// Pictures of the app in its own skins on the phone and the tablet profile,
// written into the build tree (screens/<device>_<screen>.png) beside the same
// screen in the layer's plain default skins (<device>_<screen>_default.png).
// The checks pin the chrome's colours where the skins fix them.
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "SkinFixture.h"
#include "TestSupport.h"
#include "Content/DesignHandler.h"
#include "platform/ui/ActionBar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Group.h"
#include "platform/ui/Scroller.h"
#include "platform/ui/Render.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TextInputs.h"
#include "platform/ui/frame/View.h"
#include "platform/ui/frame/ViewNavigator.h"

namespace fm::test {
namespace {

// Both colours are compared with pixels of the rendered picture, with a tolerance of 2 on every
// channel.
const QColor kChrome(0x2F, 0x5D, 0x45);
const QColor kTabBar(0xF6, 0xF3, 0xEC);

// The macro must be a string literal, since it is joined to "/screens" at compile time. mkpath
// also succeeds on a folder that exists, so this can be called for every picture.
QString outputFolder() {
    const QString dir = QStringLiteral(FENNIMAR_TEST_OUTPUT_DIR "/screens");
    QDir().mkpath(dir);
    return dir;
}

// One round is not enough when a layout pass posts events that in turn ask for layout. Three
// rounds are a fixed bound and not a wait until nothing is pending.
void settleApp() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        ui::LayoutManager::instance().validateNow();
    }
}

// The first text input of the shown screen (the search field of a group list).
ui::TextBase* firstInput(QWidget* in) {
    // The search goes through all levels below the widget and skips hidden inputs. With no visible
    // input the result is null, which the caller has to check.
    for (ui::TextBase* t : in->findChildren<ui::TextBase*>())
        if (t->isVisible()) return t;
    return nullptr;
}

// Scrolls the shown screen so that the first control of type T sits in its upper third
// (the last one with `last`).
template <class T>
void scrollTo(ui::ViewNavigator* nav, bool last = false) {
    // A view that was just pushed needs its layout before its children have positions that can be
    // measured.
    settleApp();
    ui::View* v = nav->activeView();
    ui::Scroller* scroller = v ? v->findChild<ui::Scroller*>() : nullptr;
    const QList<T*> found = v ? v->findChildren<T*>() : QList<T*>();
    // With no view, no scroller or no control of the type, the screen stays where it is and the
    // picture is taken unscrolled.
    if (!scroller || found.isEmpty() || !scroller->viewport()) return;
    T* target = last ? found.last() : found.first();
    // mapTo gives pixels while the scroll position is in units, hence the division. The result
    // counts from the viewport's present top, so it equals the scroll position only on a screen
    // not scrolled yet. Example: 900 pixels at scale 1.5 are 600 units; with a scroller 800 high
    // the position becomes 600 - 240 = 360.
    const double y = target->mapTo(scroller->viewport(), QPoint(0, 0)).y() / ui::Density::scale();
    scroller->setVerticalScrollPosition(y - scroller->actualHeight() * 0.3);
    settleApp();
}

// The name becomes part of the file name and of the failure messages. The function runs on a
// started app whose style rules are already final, and the caller settles the layout afterwards.
struct Shot {
    const char* name;
    std::function<void(App_Template&)> go;
};

const Shot shots[] = {
    {"start", [](App_Template& a) { a.setSelectedIndex(0); }},
    {"tip",
     [](App_Template& a) {
         // The tab is chosen before the push, so that the window shows the navigator that receives
         // the view.
         a.setSelectedIndex(0);
         a.View1->pushView(QStringLiteral("StandardView"), Record{{"ViewID", "Gurkenmaske"}});
     }},
    {"tip_notes",
     [](App_Template& a) {
         a.setSelectedIndex(0);
         a.View1->pushView(QStringLiteral("StandardView"), Record{{"ViewID", "Gurkenmaske"}});
         // With true the last text input of the page is the target, not the first.
         scrollTo<ui::TextBase>(a.View1, true);
     }},
    {"imprint",
     [](App_Template& a) {
         a.setSelectedIndex(0);
         a.View1->pushView(QStringLiteral("StandardView"), Record{{"ViewID", "Impressum"}});
         scrollTo<ui::SpinnerListContainer>(a.View1);
     }},
    {"a_z_search",
     [](App_Template& a) {
         a.setSelectedIndex(3);
         // The view of the newly chosen tab has to be in place before activeView() is asked for
         // it.
         settleApp();
         if (ui::View* v = a.View3->activeView(); v)
             if (ui::TextBase* search = firstInput(v)) {
                 // The keys go to the inner editor, not to the component around it. The list's
                 // reaction to the text is laid out by the settling that follows every shot.
                 search->textDisplay()->setFocus();
                 QTest::keyClicks(search->textDisplay(), QStringLiteral("Gurke"));
             }
     }},
};

struct DeviceCase {
    const char* device;
};

// This does not build on SkinTest: each picture starts a whole app, which brings its own style
// rules.
class Screenshots : public ::testing::TestWithParam<DeviceCase> {
protected:
    // The body ends on a picture with the default skins bound. The style manager is one instance
    // for the process, so its rules are dropped here before the next test can meet them.
    void TearDown() override {
        flushDeletes();
        ui::StyleManager::instance().clearRules();
    }
};

TEST_P(Screenshots, AppScreensInTheAppsSkins) {
    const char* name = GetParam().device;
    for (const Shot& shot : shots) {
        // Each picture gets its own folder and a newly started app, so no navigation, typed text
        // or stored value carries over from the one before. Five shots in two looks make ten
        // pictures per device.
        for (bool defaults : {false, true}) {
            QTemporaryDir dir;
            {
                // A later start: no first-start disclaimer over the screens.
                persistenzManager store(dir.path().toStdString());
                store.setProperty("startNummer", Value("1"));
                // The store is saved and goes out of scope before the app opens the same folder,
                // so the app finds the finished data.
                store.save();
            }
            AppFixture f(dir.path().toStdString(), device(name));
            f.start();
            settleApp();
            if (defaults) {
                // The layer's plain look, for comparison.
                auto& sm = ui::StyleManager::instance();
                // These rules are set after the start, so they replace what the start-up styling
                // bound to the same selectors.
                sm.setStyle(QStringLiteral("ActionBar"), QStringLiteral("skinClass"), QStringLiteral("ActionBarSkinDefault"));
                sm.setStyle(QStringLiteral("TabBar"), QStringLiteral("skinClass"), QStringLiteral("TabBarSkinDefault"));
                sm.setStyle(QStringLiteral("Button"), QStringLiteral("skinClass"), QStringLiteral("ButtonSkinDefault"));
                sm.setStyle(QStringLiteral("SpinnerListContainer"), QStringLiteral("skinClass"),
                            QStringLiteral("SpinnerListContainerSkinDefault"));
                // The spinner is overridden under its style name as well as its type; otherwise a
                // rule on the style name could keep the app's skin in the comparison picture.
                sm.setStyle(QStringLiteral(".Inhalt_SpinnerListContainer"), QStringLiteral("skinClass"),
                            QStringLiteral("SpinnerListContainerSkinDefault"));
                sm.setStyle(QStringLiteral(".Inhalt_Text_Input"), QStringLiteral("skinClass"), QStringLiteral("TextAreaSkinDefault"));
            }
            // The shot runs after the overrides, so the views it opens are built with the look
            // that is wanted.
            shot.go(*f.app);
            settleApp();
            const QImage img = f.window->renderAtDeviceResolution();
            // The four values are filled in by one call, so a percent sign inside the folder name
            // is not taken for a placeholder. Example: phone_tip_notes_default.png.
            const QString file = QStringLiteral("%1/%2_%3%4.png")
                                     .arg(outputFolder(), QString::fromUtf8(name), QString::fromUtf8(shot.name),
                                          defaults ? QStringLiteral("_default") : QString());
            ASSERT_TRUE(img.save(file, "PNG")) << file.toStdString();
            // The colours and the label checks below describe the app's own skins, so the
            // comparison picture is only saved.
            if (defaults) continue;

            // The chrome: the action bar's plain part and the tab bar's strip.
            ui::ViewNavigator* nav = f.app->selectedNavigator();
            ui::ActionBar* bar = nav->actionBar();
            // Picture pixels per window pixel, taken from the width and used for the height too. A
            // picture 1440 wide of a window 720 wide gives 2.
            const double sx = double(img.width()) / f.window->width();
            // One device pixel in from the left edge, left of the navigation group's inset.
            const QPoint barPlain = bar->mapTo(f.window.get(), QPoint(0, int(bar->height() * 0.75)));
            // Example: a bar 88 high at the window's top left corner with sx 2 is sampled at x = 0
            // * 2 + 1 = 1 and y = 66 * 2 = 132.
            EXPECT_TRUE(colourNear(img.pixelColor(int(barPlain.x() * sx) + 1, int(barPlain.y() * sx)), kChrome, 2))
                << shot.name;
            ui::TabBar* tabs = f.app->tabBar();
            // A hidden tab bar would leave other content at the sampled place, so the test stops
            // here instead of comparing a meaningless pixel.
            ASSERT_TRUE(tabs->isVisible()) << shot.name;
            // Two pixels in from the bottom right corner of the strip.
            const QPoint strip = tabs->mapTo(f.window.get(), QPoint(tabs->width() - 2, tabs->height() - 2));
            EXPECT_TRUE(colourNear(img.pixelColor(int(strip.x() * sx), int(strip.y() * sx)), kTabBar, 2)) << shot.name;
            // Nothing cut: the tab labels and the title.
            for (int i = 0; i < tabs->count(); ++i) {
                // The common base class gives access to the label whichever of the tab skins the
                // button wears.
                auto* tab = qobject_cast<ui::ButtonSkinBase*>(tabs->buttonAt(i)->skin());
                ASSERT_NE(tab, nullptr);
                EXPECT_FALSE(tab->labelDisplay()->isTruncated()) << shot.name << " tab " << i;
            }
            auto* title = bar->skinPart<ui::DisplayTextComponent>(QStringLiteral("titleDisplay"));
            ASSERT_NE(title, nullptr);
            EXPECT_FALSE(title->isTruncated()) << shot.name;
        }
    }
}

// The skinned controls of rows on their own, in a screen of the phone.
class ControlGallery : public SkinTest {};

// The only check here is that the picture could be written. The scale is 1, so the sizes below are
// pixels.
TEST_F(ControlGallery, RowControlsInTheAppsSkins) {
    QTemporaryDir dir;
    ui::ScreenContext context;
    context.store.emplace(std::filesystem::path(dir.path().toStdString()));
    // The device class is stored before any control exists, because the spinner skin takes the
    // height of its band from it.
    DesignHandler::speicherGeraeteklasse(*context.store, "telefon");
    // The fixture loads only the style sheet, so the skin and the font sizes for these style names
    // are set by hand.
    style(".Inhalt_Text_Input", "skinClass", QStringLiteral("TextAreaSkinIOS7"));
    style(".Inhalt_Text_Input", "fontSize", 35);
    style(".Inhalt_Button", "fontSize", 40);
    style(".Inhalt_SpinnerListContainer", "fontSize", 35);
    // Declared after the context and the folder, and therefore destroyed before them.
    ui::View screen(context);
    ui::VGroup* g = screen.contentGroup();
    g->setPaddings(20, 20, 20, 20);
    g->setGap(24);
    auto* button = new ui::Button(QStringLiteral("Zur Einkaufsliste"));
    button->setStyleName(QStringLiteral("Inhalt_Button"));
    button->setPercentWidth(100);
    auto* small = new ui::Button(QStringLiteral("Alle Zutaten dieses Rezepts übernehmen"));
    small->setStyleName(QStringLiteral("Inhalt_Button"));
    // The label is far longer than 360 pixels can hold on one line at font size 40, so the picture
    // shows how the skin copes with too little room.
    small->setExplicitWidth(360);
    auto* input = new ui::TextInput;
    input->setStyleName(QStringLiteral("Inhalt_Text_Input"));
    input->setPrompt(QStringLiteral("Name"));
    input->setPercentWidth(100);
    input->setExplicitHeight(70);
    auto* note = new ui::TextArea;
    note->setStyleName(QStringLiteral("Inhalt_Text_Input"));
    note->setText(QStringLiteral("Gurke in dünne Scheiben schneiden\nund 15 Minuten auflegen."));
    note->setPercentWidth(100);
    note->setExplicitHeight(210);
    auto* choice = new ui::SpinnerListContainer;
    choice->setStyleName(QStringLiteral("Inhalt_SpinnerListContainer"));
    auto* list = new ui::SpinnerList;
    list->setItems({QStringLiteral("trockene Haut"), QStringLiteral("normale Haut"), QStringLiteral("fettige Haut"),
                    QStringLiteral("Mischhaut"), QStringLiteral("empfindliche Haut")});
    list->setSelectedIndex(2);
    list->setPercentWidth(100);
    choice->addList(list);
    choice->setPercentWidth(100);
    choice->setExplicitHeight(150);
    auto* date = new ui::DateSpinner;
    date->setPercentWidth(100);
    date->setExplicitHeight(150);
    // A fixed date keeps the picture the same whatever day the test runs on.
    date->setSelectedDate(QDate(2026, 5, 14));
    for (QWidget* w : std::initializer_list<QWidget*>{button, small, input, note, choice, date}) g->addElement(w);
    screen.resize(720, 1100);
    screen.show();
    settle();
    // The focus is put on the note by hand, so that the picture shows the focus frame on the
    // multi-line input and not on whichever input the window picked. The second settling lets the
    // skin take up the change.
    note->textDisplay()->setFocus();
    settle();
    ASSERT_TRUE(ui::renderToPng(&screen, outputFolder() + QStringLiteral("/phone_controls.png")));
}

INSTANTIATE_TEST_SUITE_P(Profiles, Screenshots, ::testing::Values(DeviceCase{"phone"}, DeviceCase{"ipad"}),
                         [](const auto& info) { return caseName(info.param.device); });

}  // namespace
}  // namespace fm::test

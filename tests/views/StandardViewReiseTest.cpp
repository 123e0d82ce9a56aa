// What a person does on the tip screen, on the real widgets: taps by object
// name, typing into the focused input, wheel scrolling.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWheelEvent>

#include "Content/MetadatenHandler.h"
#include "Content/ViewHandler.h"
#include "StandardViewTestHilfen.h"

#include <functional>
#include <utility>
#include "platform/ui/Label.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/TextInputs.h"

namespace fm::test {
namespace {

// Plays whole journeys through the app: a test opens a session, pushes a screen or changes tabs,
// taps widgets and compares icons, the navigation stack, opened addresses and the store. Rows are
// found by the fields of their records, not by position, so a journey does not depend on row
// order. The store is the link between screens: a tick or note made on one is read back from
// another, or after a restart. Going back or pushing again gives a new view instance, so pointers
// to a screen and its rows have to be fetched again after navigating.
const char* tipp = "Gurkenmaske";

// Row "000" is a framing copy that carries the fields of a real row but takes no taps, so it must
// not be picked as the ingredient to tick.
bool istZutat(const Record& z) { return feld(z, "Typ_Funktion") == "aufMerkliste" && feld(z, "Zeile") != "000"; }

StandardViewRenderer* ersteZutat(StandardView* s) { return zeileWo(s, istZutat); }

// Counts the entries in the store, not the rows on a screen, so it also works while the shopping
// list is not open.
size_t merklistenLaenge(const AppSitzung& s) {
    return ViewHandler::gib_View_Inhalte_Aus_Speicher("Merkliste", s.store()).size();
}

TEST(StandardViewReise, FirstStartShowsTheDisclaimerOnce) {
    AppSitzung s("phone", /*erstStart=*/true);
    StandardView* d = s.screen();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->viewID, "Disclaimer");
    // The disclaimer lies on top of the start page. With no back button and no tab bar, neither
    // can be used to get round it.
    EXPECT_EQ(s.nav()->length(), 2);
    EXPECT_EQ(d->iconZurueck, nullptr);
    EXPECT_EQ(s.finde("iconZurueck"), nullptr);
    EXPECT_FALSE(s.f->app->isTabBarVisible());

    tippe(kind(zeileWo(d, [](const Record& z) { return feld(z, "Typ_Funktion") == "disclaimerAngenommen"; }),
               "buttonID"));
    // Accepting leaves this mark in the store. The start page test further down writes the same
    // value by hand to begin without the disclaimer.
    EXPECT_EQ(text(s.store(), "startNummer"), "1");
    ASSERT_NE(s.screen(), nullptr);
    EXPECT_EQ(s.screen()->viewID, "Startseite");
    EXPECT_TRUE(s.f->app->isTabBarVisible());

    s.push(tipp);
    EXPECT_EQ(s.screen()->viewID, tipp);
    EXPECT_EQ(s.tab(4)->viewID, "Merkliste") << "no later screen pushes the disclaimer";
}

TEST(StandardViewReise, ALinkOpensTheScreenWithItsRowsAndBackButton) {
    AppSitzung s;
    StandardView* impressum = s.push("Impressum");
    ASSERT_NE(impressum, nullptr);
    // "hier." is a link text row: a tap anywhere on the row opens it.
    StandardViewRenderer* hier = zeileWo(impressum, [](const Record& z) { return feld(z, "Inhalt") == "hier."; });
    ASSERT_NE(hier, nullptr);
    EXPECT_NE(kind(hier, "linkIcon"), nullptr);
    tippe(hier->hGruppe);
    StandardView* ds = s.screen();
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(ds->viewID, "Datenschutzerklaerung");
    EXPECT_NE(ds->iconZurueck, nullptr);
    EXPECT_EQ(ds->viewListeInhalt->length(), 22) << "20 rows and the two framing copies";
    tippe(ds->iconZurueck);
    EXPECT_EQ(s.screen()->viewID, "Impressum");
}

// A pushed tip is painted with the rows that show, before the rows below them are made:
// those come in the turns after the repaint.
TEST(StandardViewReise, APushedTipIsPaintedBeforeItsRowsBelowAreMade) {
    AppSitzung s;
    // Pushed directly on the navigator, with ruhe() called only after the event filter is
    // installed; otherwise the first repaint could be over before it is watched.
    s.nav()->pushView("StandardView",
                      Record{{"ViewID", Value("Sheabutter-Körperbutter")}, {"ZurueckButton", Value("x")}});
    StandardView* tipp = s.screen();
    ASSERT_NE(tipp, nullptr);
    // Counts the renderers that exist so far, whereas the length of viewListeInhalt counts the
    // records, whether or not their rows are made.
    auto gemacht = [&] { return int(tipp->viewListe->findChildren<StandardViewRenderer*>().size()); };
    // Qt sends UpdateRequest to a window when it is due to repaint, and a filter sees the event
    // before the window does, so the count is taken just ahead of the painting.
    struct BeimMalen : QObject {
        QWidget* fenster = nullptr;
        std::function<void()> merke;
        bool eventFilter(QObject* o, QEvent* e) override {
            // The exchange empties merke before calling it, so later repaints cannot overwrite the
            // first count. Returning false lets the event go on to the window, which still has to
            // paint.
            if (o == fenster && e->type() == QEvent::UpdateRequest && merke) std::exchange(merke, nullptr)();
            return false;
        }
    } spion;
    // Stays at -1 if no repaint is seen, which then fails the check for more than 0.
    int beimErstenMalen = -1;
    spion.fenster = s.f->window.get();
    spion.merke = [&] { beimErstenMalen = gemacht(); };
    s.f->window->installEventFilter(&spion);
    ruhe();
    s.f->window->removeEventFilter(&spion);
    const int alle = tipp->viewListeInhalt->length();
    EXPECT_GT(beimErstenMalen, 0);
    EXPECT_LT(beimErstenMalen, alle);
    EXPECT_EQ(gemacht(), alle);
}

// The start page is painted when its window is first exposed, before the rows below the
// window are made.
TEST(StandardViewReise, TheStartPageIsPaintedBeforeItsRowsBelowAreMade) {
    QTemporaryDir dir;
    const std::filesystem::path ordner = dir.path().toStdString();
    {
        // Prepares the folder as a user past the disclaimer leaves it. The inner block closes this
        // store before the app opens the same folder.
        persistenzManager s(ordner);
        s.setProperty("startNummer", Value("1"));
        s.save();
    }
    AppFixture f(ordner, device("phone"));
    int beimErstenMalen = -1;
    StandardView* start = nullptr;
    // Connected before start(), since a connection made later could miss the signal. If another
    // type of view is active at that moment, the cast gives null and the assertion on start
    // reports it.
    QObject::connect(f.window.get(), &DeviceWindow::firstPaint, [&] {
        start = qobject_cast<StandardView*>(f.app->View1->activeView());
        if (start) beimErstenMalen = int(start->viewListe->findChildren<StandardViewRenderer*>().size());
    });
    f.start();
    ruhe();
    ASSERT_NE(start, nullptr);
    const int alle = start->viewListeInhalt->length();
    EXPECT_GT(beimErstenMalen, 0);
    EXPECT_LT(beimErstenMalen, alle);
    EXPECT_EQ(int(start->viewListe->findChildren<StandardViewRenderer*>().size()), alle);
}

TEST(StandardViewReise, TickingAnIngredientPutsItOnTheShoppingList) {
    AppSitzung s;
    StandardView* t = s.push(tipp);
    StandardViewRenderer* zutat = ersteZutat(t);
    ASSERT_NE(zutat, nullptr);
    // The store key is the ViewID followed by the row number, in the way the notes row 910 of this
    // tip is kept under Gurkenmaske910.
    const std::string key = feld(*zutat->data(), "ViewID") + feld(*zutat->data(), "Zeile");
    EXPECT_EQ(iconName(zutat->cb), "Icon_CB_0");
    tippe(kind(zutat, "textLabelID"));  // anywhere on the row
    EXPECT_EQ(iconName(zutat->cb), "Icon_CB_1");
    EXPECT_EQ(text(s.store(), key.c_str()), "1");
    EXPECT_EQ(merklistenLaenge(s), 1u);
    tippe(zutat->cb);
    EXPECT_EQ(iconName(zutat->cb), "Icon_CB_0");
    // Unticking writes "0" and leaves the key in the store, while the entry on the shopping list
    // is removed.
    EXPECT_EQ(text(s.store(), key.c_str()), "0");
    EXPECT_EQ(merklistenLaenge(s), 0u);
}

TEST(StandardViewReise, DeletingFromTheShoppingListInEditMode) {
    AppSitzung s;
    // The list starts out empty, so an ingredient is ticked first to have something to delete.
    tippe(ersteZutat(s.push(tipp))->hGruppe);
    StandardView* liste = s.tab(4);
    ASSERT_NE(liste->iconBearbeiten, nullptr);
    EXPECT_EQ(liste->viewListeInhalt->length(), 3) << "the item and its framing copies";
    StandardViewRenderer* item = zeileWo(liste, [](const Record& z) { return feld(z, "Zeile") != "000"; });
    ASSERT_NE(item, nullptr);
    // The label does nothing on the shopping list; the box alone ticks.
    tippe(kind(item, "textLabelID"));
    EXPECT_EQ(iconName(item->cb), "Icon_CB_0");
    tippe(item->cb);
    EXPECT_EQ(iconName(item->cb), "Icon_CB_1");

    // The white minus marks the list as not in edit mode; a tap on it must leave the entry in the
    // store.
    EXPECT_EQ(iconName(item->minus), "Icon_Minus_W");
    tippe(item->minus);
    EXPECT_EQ(merklistenLaenge(s), 1u) << "no delete outside edit mode";

    tippe(liste->iconBearbeiten);
    EXPECT_TRUE(liste->iconBearbeiten->icon().path.endsWith("icon_Stift_R.svg"));
    // The loop runs over every element, framing copies included, so all of them have to change
    // their icon with the mode.
    for (int i = 0; i < liste->viewListeInhalt->length(); ++i)
        EXPECT_EQ(iconName(qobject_cast<StandardViewRenderer*>(liste->viewListe->elementAt(i))->minus), "Icon_Minus");
    tippe(item->minus);
    EXPECT_EQ(merklistenLaenge(s), 0u);
    // What remains are the two framing copies.
    EXPECT_EQ(liste->viewListeInhalt->length(), 2);
    EXPECT_NE(liste->iconBearbeiten, nullptr) << "emptied in edit mode, the button stays";

    s.tab(0);
    StandardView* wieder = s.push(tipp);  // opened again
    ASSERT_EQ(wieder->viewID, tipp);
    // Deleting the entry also took back the tick on the tip, as the new instance shows.
    EXPECT_EQ(iconName(ersteZutat(wieder)->cb), "Icon_CB_0");
}

TEST(StandardViewReise, NotesSurviveARestart) {
    // Shared by both sessions, so the folder outlives the first one and the second starts on the
    // same data.
    const auto dir = std::make_shared<QTemporaryDir>();
    const QString name = QString::fromLatin1(tipp) + "910";
    // Quotes, emoji, no-break spaces, right-to-left text and a long paste.
    const QString seltsam = QString::fromUtf8("\"„Zitat“\" 😀\u00a0x\u00a0 שלום עולם ") + QString(100000 - 20, QChar('n'));
    {
        AppSitzung s(dir, "phone", false, BuildEinstellungen::build());
        StandardView* t = s.push(tipp);
        auto* notiz = t->findChild<ui::TextArea*>(name);
        ASSERT_NE(notiz, nullptr);
        EXPECT_EQ(notiz->prompt(), "Notizen werden automatisch gespeichert.");
        zeigeAn(notiz);
        // The key clicks below go to whichever widget has the focus, so the notes field must have
        // it first.
        notiz->plainTextEdit()->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), "Ab");
        // Nothing has been saved or closed yet: typing alone brings the text into the store.
        EXPECT_EQ(text(s.store(), (std::string(tipp) + "910").c_str()), "Ab");
        notiz->plainTextEdit()->selectAll();
        // With everything selected, the insertion replaces "Ab" instead of adding to it.
        notiz->plainTextEdit()->insertPlainText(seltsam);
        EXPECT_EQ(QString::fromStdString(text(s.store(), (std::string(tipp) + "910").c_str())), seltsam);
        // The process ends without another save.
    }
    AppSitzung s(dir, "phone", false, BuildEinstellungen::build());
    auto* notiz = s.push(tipp)->findChild<ui::TextArea*>(name);
    ASSERT_NE(notiz, nullptr);
    EXPECT_EQ(notiz->text().size(), seltsam.size());
    EXPECT_EQ(notiz->text(), seltsam);
    notiz->plainTextEdit()->selectAll();
    notiz->plainTextEdit()->textCursor().removeSelectedText();
    EXPECT_EQ(text(s.store(), (std::string(tipp) + "910").c_str()), "") << "deleting the whole text stores \"\"";
    // An emptied note is still a stored value, which differs from a key that was never written.
    EXPECT_FALSE(s.store().getProperty(std::string(tipp) + "910").isNull());
}

TEST(StandardViewReise, FavouriteButtonTogglesIconAndStore) {
    AppSitzung s;
    StandardView* t = s.push(tipp);
    ASSERT_NE(t->iconFavoriten, nullptr);
    // Asks the store for the group membership, so the icon and the stored state are checked
    // independently of each other.
    auto favorit = [&] { return ViewHandler::pruefeIstViewInGruppe(t->viewKopf, "Favoriten", s.store()); };
    EXPECT_TRUE(t->iconFavoriten->icon().path.endsWith("icon_Stern_SW.svg"));
    tippe(t->iconFavoriten);
    EXPECT_TRUE(t->iconFavoriten->icon().path.endsWith("icon_Stern_F.svg"));
    EXPECT_TRUE(favorit());
    EXPECT_TRUE(s.push(tipp)->iconFavoriten->icon().path.endsWith("icon_Stern_F.svg")) << "a new instance";
    // The push above put a second instance of the tip on top, so t has to move to that one before
    // the next tap.
    t = s.screen();
    tippe(t->iconFavoriten);
    EXPECT_TRUE(t->iconFavoriten->icon().path.endsWith("icon_Stern_SW.svg"));
    EXPECT_FALSE(favorit());
    s.nav()->popToFirstView();
    ruhe();
    ASSERT_EQ(s.screen()->viewID, "Startseite");
    EXPECT_EQ(s.screen()->iconFavoriten, nullptr) << "general screens have none";
}

TEST(StandardViewReise, RatingPromptAtTheFifteenthSetUpAndRating) {
    AppSitzung s;  // the start page counted one
    // The start page is number 1 and the loop adds 2 to 14, all of which must still show the tip.
    // The push after the loop is the fifteenth and brings the prompt.
    for (int i = 2; i < 15; ++i) {
        s.push(tipp);
        ASSERT_EQ(s.screen()->viewID, tipp) << i;
    }
    s.push(tipp);
    StandardView* prompt = s.screen();
    ASSERT_EQ(prompt->viewID, "BewertungsView");
    EXPECT_FALSE(s.f->app->isTabBarVisible());
    EXPECT_NE(prompt->iconZurueck, nullptr);

    // Cleared so that the count of one below covers this tap alone.
    s.f->urls.clear();
    tippe(kind(zeileWo(prompt, [](const Record& z) { return feld(z, "Typ_Funktion") == "appBewerten"; }), "buttonID"));
    ASSERT_EQ(s.f->urls.opened.size(), 1u);
    EXPECT_NE(s.f->urls.opened[0].find(BuildEinstellungen::build().dieseAppADID), std::string::npos)
        << "this edition's page: " << s.f->urls.opened[0];
    EXPECT_FALSE(s.store().getProperty("bewertungsStatus").isNull());
    EXPECT_EQ(text(s.store(), "anzahlBewertungsEreignisse"), "0") << "the prompt was left by a push";
    StandardView* dank = s.screen();
    ASSERT_EQ(dank->viewID, "BewertungsDank");
    EXPECT_EQ(dank->iconZurueck, nullptr);
    tippe(kind(zeileWo(dank, [](const Record& z) { return feld(z, "Typ_Funktion") == "popToFirstView"; }), "buttonID"));
    // The tips pushed in the loop are gone together with the prompt and the thanks; the start page
    // alone is left.
    EXPECT_EQ(s.nav()->length(), 1);
    EXPECT_EQ(s.screen()->viewID, "Startseite");
}

TEST(StandardViewReise, ImprintLanguageRowAndLinks) {
    AppSitzung s;
    s.tab(0);
    tippe(s.screen()->iconImpressum);
    StandardView* impressum = s.screen();
    ASSERT_EQ(impressum->viewID, "Impressum");
    EXPECT_NE(impressum->iconZurueck, nullptr) << "its head keeps the back button";
    auto* spinner = impressum->findChild<ui::SpinnerList*>("spinnerlist");
    ASSERT_NE(spinner, nullptr);
    // The list shows the name of the language, while the store keeps its code.
    EXPECT_EQ(spinner->selectedItem(), "Deutsch");
    EXPECT_EQ(text(s.store(), "AppSprachen"), "de");

    s.f->urls.clear();
    tippe(kind(zeileWo(impressum, [](const Record& z) { return feld(z, "Typ_Ext_Link") == "x"; }), "buttonID"));
    ASSERT_EQ(s.f->urls.opened.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix.
    EXPECT_EQ(s.f->urls.opened[0].rfind("mailto:", 0), 0u);
    EXPECT_NE(s.f->urls.opened[0].find("?subject=Feedback 'Fennimar' &body=Schreiben Sie uns! "), std::string::npos);
}

TEST(StandardViewReise, TheMakersAppsOpenTheirWebPageAtEverySetUp) {
    AppSitzung s;
    s.f->urls.clear();
    StandardView* apps = s.tab(6);
    ASSERT_EQ(apps->viewID, "weitereRaveltoApps");
    // The expected address depends on the manufacturer of the device, so it is worked out from the
    // same device info the session uses.
    const std::string seite = MetadatenHandler::gibUrlRaveltoApps(s.f->deviceInfo.manufacturer());
    EXPECT_EQ(s.f->urls.opened, std::vector<std::string>{seite});
    // Covering the screen with a tip and going back sets it up anew, which opens the page a second
    // time without a tap.
    s.push(tipp);
    s.nav()->popView();
    ruhe();
    EXPECT_EQ(s.f->urls.opened, (std::vector<std::string>{seite, seite})) << "a new instance opens it again";
    s.f->urls.clear();
    tippe(kind(zeileWo(s.screen(), [](const Record& z) { return feld(z, "Typ_App_Link") == "x"; }), "buttonID"));
    ASSERT_EQ(s.f->urls.opened.size(), 1u);
    EXPECT_EQ(s.f->urls.opened[0].rfind("https://", 0), 0u) << s.f->urls.opened[0];
}

TEST(StandardViewReise, AScrolledTipComesBackAtItsPositionInAnyTab) {
    AppSitzung s;
    StandardView* t = s.push(tipp);
    // The wheel scrolls the rows: the list, as high as its rows, leaves it
    // to the scroller.
    QWheelEvent rad(QPointF(50, 50), t->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
    // The event carries -240, two wheel notches downwards at 120 each. It is sent to the list
    // first, which must not accept it, and then to the scroller, which must move.
    QApplication::sendEvent(t->viewListe, &rad);
    EXPECT_FALSE(rad.isAccepted());
    QApplication::sendEvent(t->scroller, &rad);
    ruhe();
    EXPECT_GT(t->scroller->verticalScrollPosition(), 0);
    t->scroller->setVerticalScrollPosition(400);
    ruhe();
    // The later checks mean something only if the tip is long enough to reach 400 at all.
    ASSERT_EQ(t->scroller->verticalScrollPosition(), 400);
    s.push("Impressum");
    s.nav()->popView();
    ruhe();
    EXPECT_EQ(s.screen()->scroller->verticalScrollPosition(), 400) << "a new instance of the tip";
    // The same tip opened in another tab starts at 400 too, so the position goes with the tip and
    // not with the tab it was scrolled in.
    s.tab(2);
    StandardView* anders = s.push(tipp);
    EXPECT_EQ(anders->scroller->verticalScrollPosition(), 400);
}

}  // namespace
}  // namespace fm::test

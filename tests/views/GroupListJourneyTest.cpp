// The group lists of the four tabs on the real widgets, offscreen: browsing,
// searching, opening tips and sub-groups, the kept list state, the buttons of
// the action bar, and pictures of the screens.
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <optional>

#include "Content/BewertungsHandler.h"
#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "TestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collection.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutManager.h"
#include "platform/ui/List.h"
#include "platform/ui/TextInputs.h"
#include "platform/ui/frame/View.h"
#include "platform/ui/frame/ViewNavigator.h"
#include "views/ViewsInGruppe.h"
#include "views/ViewsInGruppeRenderer.h"

namespace fm::test {
namespace {

// The values are positions in the app's navigators(), which is why they have gaps. The enum is
// unscoped so that it converts to the int that tab() takes.
enum Tab { Bereiche = 1, Beschwerden = 2, AZ = 3, Favoriten = 5 };

// Lets pending passes, events and deferred deletes run.
void settle() {
    // An event can ask for a layout pass and a pass can post new events, so one round may not be
    // enough.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        ui::LayoutManager::instance().validateNow();
    }
    // Comes last, after the passes above have let go of closed views. Widget pointers of such
    // views may dangle after settle(), so look them up again.
    flushDeletes();
}

// The app on one device, with the disclaimer done and the rating prompt
// postponed, so that tip screens opened here push nothing over themselves.
struct GruppenApp {
    explicit GruppenApp(const char* geraet = "phone", BuildEinstellungen e = BuildEinstellungen::build()) {
        EXPECT_TRUE(dir.isValid());
        {
            // The inner block ends this store's life before the app opens the same directory, so
            // two stores never work on it at once.
            persistenzManager vorher(dir.path().toStdString());
            vorher.setProperty("startNummer", "1");
            const auto jetzt = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::system_clock::now().time_since_epoch());
            // The stamp is the current time, so the postponement is fresh on every run; a fixed
            // time in the past would run out some day.
            vorher.setProperty("zeitpunktSpaeterBewertenMSC", std::to_string(jetzt.count()));
            vorher.save();
        }
        f = std::make_unique<AppFixture>(dir.path().toStdString(), device(geraet), std::move(e));
        f->start();
        settle();
    }
    persistenzManager& store() { return f->app->persistenzManager; }
    // Switching tabs is also how the tests deactivate the list of the previous tab, which makes it
    // write its state to the store.
    ui::ViewNavigator* tab(int i) {
        f->app->setSelectedIndex(i);
        settle();
        return f->app->navigators()[i];
    }
    // Declared before f, so it is destroyed after it: the app is gone before its data directory is
    // removed. Swapping the two members would delete the files under a running app.
    QTemporaryDir dir;
    std::unique_ptr<AppFixture> f;
};

// Gives null when another kind of view, such as a tip, is on top.
ViewsInGruppe* liste(ui::ViewNavigator* nav) { return qobject_cast<ViewsInGruppe*>(nav->activeView()); }

template <class T>
T* finde(QWidget* in, const char* name) {
    return in ? in->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// Titles of the entries the list shows, in order.
std::vector<std::string> titel(ViewsInGruppe* s) {
    std::vector<std::string> out;
    // Reads the collection and not the renderers, so entries scrolled off the screen are included.
    for (int i = 0; i < s->listenInhalt->length(); ++i) out.push_back(feld(s->listenInhalt->at(i), "ViewTitel"));
    return out;
}

// The renderer on screen that shows `titel` (scrolled into view first).
ViewsInGruppeRenderer* eintrag(ViewsInGruppe* s, const std::string& t) {
    auto* list = finde<ui::List>(s, "angezeigteListe");
    for (int i = 0; i < s->listenInhalt->length(); ++i)
        if (feld(s->listenInhalt->at(i), "ViewTitel") == t) {
            // The list may hold renderers that are hidden or show other entries, so after
            // scrolling the match needs both visibility and text. With equal titles the first
            // entry that has such a renderer is returned, and null if none has.
            list->ensureIndexIsVisible(i);
            settle();
            for (auto* r : list->findChildren<ViewsInGruppeRenderer*>())
                if (r->isVisible() && r->TitelLabel->text() == QString::fromStdString(t)) return r;
        }
    return nullptr;
}

// Taps the entry's title, as a finger would.
void tippe(ViewsInGruppe* s, const std::string& t) {
    ViewsInGruppeRenderer* r = eintrag(s, t);
    // An ASSERT in a helper leaves only the helper, and the test goes on. That is why callers
    // check the navigator's length after a tap.
    ASSERT_NE(r, nullptr) << t;
    r->TitelLabel->tap();
    settle();
}

void tippeKnopf(ui::ViewNavigator* nav, const char* name) {
    auto* b = finde<ui::Button>(nav, name);
    ASSERT_NE(b, nullptr) << name;
    b->tap();
    settle();
}

void tippeSuche(ViewsInGruppe* s, const QString& text) {
    auto* feldWidget = finde<ui::TextInput>(s, "suchText");
    ASSERT_NE(feldWidget, nullptr);
    QLineEdit* e = feldWidget->lineEdit();
    e->setFocus();
    // One key event per character (code point), as a keyboard sends them.
    for (const uint c : text.toUcs4()) {
        const QString zeichen = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        // The key code is 0 because QLineEdit inserts the text of the event; no key has to exist
        // for "ö" or an emoji.
        QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, zeichen);
        QCoreApplication::sendEvent(e, &druck);
        QKeyEvent los(QEvent::KeyRelease, 0, Qt::NoModifier, zeichen);
        QCoreApplication::sendEvent(e, &los);
    }
    settle();
}

void leereSuche(ViewsInGruppe* s) {
    // Backspace deletes to the left of the cursor. The loop below ends because typing leaves the
    // cursor at the end; with the cursor at the start the text would never shrink.
    auto* e = finde<ui::TextInput>(s, "suchText")->lineEdit();
    while (!e->text().isEmpty()) QTest::keyClick(e, Qt::Key_Backspace);
    settle();
}

// The top of the navigator's stack.
ui::ViewNavigator::Entry oben(ui::ViewNavigator* nav) { return nav->stack().back(); }

// Every tip that the group "AlleVendrel" lists, by the catalogue (one head per tip).
int tippsInAZ(const persistenzManager& store) {
    // Counts without any widget, so a list on screen can be checked against a second source.
    return int(ViewHandler::gibViewKoepfeAusGruppe(ViewHandler::gibViewGruppenDetails("AlleVendrel", store), "ViewTitel",
                                                   store)
                   .size());
}

// ---------------------------------------------------------------- journeys

TEST(GroupList, BereicheShowsTheFiveAreasAndOpensAnAreaAndATip) {
    GruppenApp app;
    ui::ViewNavigator* nav = app.tab(Bereiche);
    ViewsInGruppe* s = liste(nav);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->title(), QString::fromUtf8("Anwendungsbereiche"));
    EXPECT_EQ(titel(s), (std::vector<std::string>{"Gesicht und Make-up", "Haare", "Hände und Füße", "Körper und Haut",
                                                  "Mund und Zähne"}));
    ViewsInGruppeRenderer* haare = eintrag(s, "Haare");
    ASSERT_NE(haare, nullptr);
    EXPECT_EQ(haare->Subtitel->text(), QString::fromUtf8("Kräftig und glänzend bis in die Spitzen"));
    EXPECT_GT(haare->Subtitel->actualHeight(), 10);
    EXPECT_EQ(finde<ui::Button>(nav, "iconZurueck"), nullptr) << "the tab's own list has no back button";
    EXPECT_EQ(finde<ui::TextInput>(s, "suchText"), nullptr) << "no search field in the areas";

    tippe(s, "Haare");
    ASSERT_EQ(nav->length(), 2);
    EXPECT_EQ(oben(nav).type, "ViewsInGruppe");
    EXPECT_EQ(feld(oben(nav).data, "ViewGruppeID"), "Haare");
    EXPECT_EQ(feld(oben(nav).data, "ViewTitel"), "Haare");
    EXPECT_EQ(feld(oben(nav).data, "ZurueckButton"), "x");
    ViewsInGruppe* haareListe = liste(nav);
    ASSERT_NE(haareListe, nullptr);
    EXPECT_EQ(haareListe->title(), "Haare");
    EXPECT_NE(finde<ui::Button>(nav, "iconZurueck"), nullptr);
    ASSERT_GT(haareListe->listenInhalt->length(), 0);
    // A copy, since the view that owns the collection need not outlive the steps that follow.
    const Record tipp = haareListe->listenInhalt->at(0);

    tippe(haareListe, feld(tipp, "ViewTitel"));
    ASSERT_EQ(nav->length(), 3);
    EXPECT_EQ(oben(nav).type, "StandardView");
    EXPECT_EQ(oben(nav).data, tipp) << "the entry itself is the data";

    // The tip is closed through the navigator and the group through its own back button, so the
    // stack goes from 3 to 2 to 1.
    nav->popView();
    settle();
    tippeKnopf(nav, "iconZurueck");
    EXPECT_EQ(nav->length(), 1);
    EXPECT_EQ(liste(nav)->title(), QString::fromUtf8("Anwendungsbereiche"));
}

TEST(GroupList, BeschwerdenOpensAComplaintsTips) {
    GruppenApp app;
    ui::ViewNavigator* nav = app.tab(Beschwerden);
    ViewsInGruppe* s = liste(nav);
    ASSERT_NE(s, nullptr);
    // This count, like the 96 and 101 further down, follows the app's content and has to be
    // adjusted when entries are added or removed.
    EXPECT_EQ(s->listenInhalt->length(), 75);
    tippe(s, "Akne");
    ASSERT_EQ(nav->length(), 2);
    ViewsInGruppe* akne = liste(nav);
    ASSERT_NE(akne, nullptr);
    EXPECT_EQ(akne->viewGruppeID, "Akne");
    ASSERT_GT(akne->listenInhalt->length(), 0);
    // The last entry, so that in a list longer than the screen the tap also depends on scrolling.
    const Record tipp = akne->listenInhalt->at(akne->listenInhalt->length() - 1);
    tippe(akne, feld(tipp, "ViewTitel"));
    ASSERT_EQ(nav->length(), 3);
    EXPECT_EQ(oben(nav).type, "StandardView");
    EXPECT_EQ(feld(oben(nav).data, "ViewID"), feld(tipp, "ViewID"));
}

TEST(GroupList, AZListsEveryTipBeforeRatingAndSearchesCaseInsensitively) {
    GruppenApp app;
    ViewsInGruppe* s = liste(app.tab(AZ));
    ASSERT_NE(s, nullptr);
    // Before rating there are 96 tips; the test below finds 101 afterwards, so five are held back
    // until then.
    EXPECT_EQ(s->listenInhalt->length(), 96);
    EXPECT_EQ(finde<ui::TextInput>(s, "suchText")->prompt(), "Tipps durchsuchen");
    const std::vector<std::string> alle = titel(s);

    // Only the titles are lowered here, so the search text passed in must already be lower case.
    auto erwartet = [&](const QString& such) {
        std::vector<std::string> out;
        for (const auto& t : alle)
            if (QString::fromStdString(t).toLower().contains(such)) out.push_back(t);
        return out;
    };
    tippeSuche(s, QString::fromUtf8("öl"));
    const std::vector<std::string> oel = titel(s);
    EXPECT_EQ(oel, erwartet(QString::fromUtf8("öl")));
    // Comparing with the expected list would prove little about case if all hits were spelled
    // alike, so both "Öl" and "öl" must occur among them.
    EXPECT_TRUE(std::any_of(oel.begin(), oel.end(), [](const std::string& t) { return t.find("Öl") != t.npos; }));
    EXPECT_TRUE(std::any_of(oel.begin(), oel.end(), [](const std::string& t) { return t.find("öl") != t.npos; }));

    // tippeSuche() adds to what is in the field, so the search text is now "öl " with a blank at
    // the end. The shorter result shows that the blank is not trimmed away.
    tippeSuche(s, QStringLiteral(" "));
    EXPECT_EQ(titel(s), erwartet(QString::fromUtf8("öl "))) << "the blank counts";
    EXPECT_LT(titel(s).size(), oel.size());

    leereSuche(s);
    EXPECT_EQ(titel(s), alle);
}

TEST(GroupList, ARewardFavouriteOpensOnlyAfterRating) {
    GruppenApp app;
    const ViewKopf belohnung = ViewHandler::gibKopf("Löffelkühlung", app.store());
    // Makes sure the chosen tip really is one of those held back; with an ordinary tip the rest of
    // the test would mean nothing.
    ASSERT_EQ(feld(belohnung, "NachBewertung"), "x");
    ViewHandler::speicherViewZurGruppe(belohnung, "Favoriten", app.store());

    ui::ViewNavigator* fav = app.tab(Favoriten);
    ViewsInGruppe* s = liste(fav);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(titel(s), std::vector<std::string>{"Löffelkühlung"}) << "stored favourites are listed before rating";
    tippe(s, "Löffelkühlung");
    EXPECT_EQ(fav->length(), 1) << "does not open before rating";
    EXPECT_TRUE(app.f->urls.opened.empty());

    // The list on screen stays the same and only the store changes. The next tap opens the tip, so
    // the rating must be looked up at the tap and not remembered from when the list was made.
    BewertungsHandler::merkeAlsBewertet(app.store(), "Android");
    tippe(s, "Löffelkühlung");
    ASSERT_EQ(fav->length(), 2);
    EXPECT_EQ(oben(fav).type, "StandardView");
    EXPECT_EQ(feld(oben(fav).data, "ViewID"), "Löffelkühlung");

    ui::ViewNavigator* az = app.tab(AZ);
    // Pushing creates a new list after the rating, which therefore has to hold all 101 tips.
    az->pushView("ViewsInGruppe", Record{{"ViewGruppeID", "AlleVendrel"}});
    settle();
    EXPECT_EQ(liste(az)->listenInhalt->length(), 101);
    EXPECT_EQ(tippsInAZ(app.store()), 101);
}

TEST(GroupList, AFavouriteAddedOnATipShowsTheNextTimeTheListIsCreated) {
    GruppenApp app;
    ui::ViewNavigator* fav = app.tab(Favoriten);
    // This visit creates the list while there are no favourites. Coming back to the tab shows the
    // same view again, so the new entry appears only in the list pushed at the end.
    EXPECT_EQ(liste(fav)->listenInhalt->length(), 0);
    // What the tip screen's star does.
    ViewHandler::speicherViewZurGruppe(ViewHandler::gibKopf("Gurkenmaske", app.store()), "Favoriten", app.store());
    app.tab(AZ);
    fav = app.tab(Favoriten);
    EXPECT_EQ(liste(fav)->listenInhalt->length(), 0) << "read once per creation";
    fav->pushView("ViewsInGruppe", Record{{"ViewGruppeID", "Favoriten"}, {"ZurueckButton", "x"}});
    settle();
    EXPECT_EQ(titel(liste(fav)), std::vector<std::string>{"Gurkenmaske"});
}

// ---------------------------------------------------------------- list state

ui::List* listeVon(ViewsInGruppe* s) { return finde<ui::List>(s, "angezeigteListe"); }

// Scrolls so that entry `index` lies `darueber` units above the list's top edge.
void scrolle(ViewsInGruppe* s, int index, double darueber) {
    ui::List* l = listeVon(s);
    // The entry is brought on screen and laid out before its position is read in the next step.
    l->ensureIndexIsVisible(index);
    settle();
    // For entry 20 and 17 units the list stands 17 below that entry's top edge. Entry 20 stays the
    // first in view only while the offset is smaller than its height.
    l->setVerticalScrollPosition(l->elementY(index) + darueber);
    settle();
}

// The first index shows that the right entry is on top, the position that the offset within it was
// kept as well.
struct Ansicht {
    int erster;
    double position;
};
Ansicht ansicht(ViewsInGruppe* s) { return {listeVon(s)->firstIndexInView(), listeVon(s)->verticalScrollPosition()}; }

TEST(GroupListState, AScrolledListComesBackAtTheSameEntryAndOffsetByAnyRoad) {
    GruppenApp app;
    ui::ViewNavigator* az = app.tab(AZ);
    ViewsInGruppe* s = liste(az);
    scrolle(s, 20, 17);
    // Taken before the tap, which goes to entry 21 and not 20: the top entry is cut off by 17
    // units, and scrolling it fully into view could change the very state being tested.
    const Ansicht vorher = ansicht(s);
    ASSERT_EQ(vorher.erster, 20);

    // Opening a tip deactivates the list: its state is set, not saved.
    tippe(s, feld(s->listenInhalt->at(21), "ViewTitel"));
    ASSERT_EQ(az->length(), 2);
    // The state is filed under the group's id, not under the tab or the view. This is why the same
    // group opened from another tab further down finds it.
    const std::optional<Record> status = app.store().getRecord("AlleVendrel");
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->at("topItemIndex"), Value(20));
    // One unit of tolerance, since scroll positions may be rounded on the way.
    EXPECT_NEAR(*status->at("indexOffset").number(), 17, 1);
    EXPECT_EQ(status->at("suchText"), Value(""));
    // The length is stored so that a later list can tell whether index 20 still means the same
    // entry; with another length the position is not used.
    EXPECT_EQ(status->at("listenLaenge"), Value(96));

    az->popView();
    settle();
    const Ansicht zurueck = ansicht(liste(az));
    EXPECT_EQ(zurueck.erster, 20);
    EXPECT_NEAR(zurueck.position, vorher.position, 1);

    // The same group reached through a link in another tab.
    ui::ViewNavigator* bereiche = app.tab(Bereiche);
    bereiche->pushView("ViewsInGruppe", Record{{"ZurueckButton", "x"}, {"ViewGruppeID", "AlleVendrel"}});
    settle();
    const Ansicht verlinkt = ansicht(liste(bereiche));
    EXPECT_EQ(verlinkt.erster, 20);
    EXPECT_NEAR(verlinkt.position, vorher.position, 1);
}

TEST(GroupListState, AFilteredListComesBackFilteredAndScrolled) {
    GruppenApp app;
    ViewsInGruppe* s = liste(app.tab(AZ));
    tippeSuche(s, QStringLiteral("e"));
    const std::vector<std::string> gefiltert = titel(s);
    // More than 20 hits leave room to scroll to entry 12 and are above the limit of ten for
    // restoring; fewer than 96 prove that the filter did something.
    ASSERT_GT(gefiltert.size(), 20u);
    ASSERT_LT(gefiltert.size(), 96u);
    scrolle(s, 12, 9);
    const Ansicht vorher = ansicht(s);
    app.tab(Favoriten);  // leaving the tab deactivates the list

    ui::ViewNavigator* nav = app.tab(Favoriten);
    nav->pushView("ViewsInGruppe", Record{{"ZurueckButton", "x"}, {"ViewGruppeID", "AlleVendrel"}});
    settle();
    ViewsInGruppe* neu = liste(nav);
    EXPECT_EQ(finde<ui::TextInput>(neu, "suchText")->text(), "e");
    EXPECT_EQ(titel(neu), gefiltert);
    // Index 12 counts within the filtered entries, so the search has to be applied before the
    // position is restored. The other way round, another entry would be on top.
    EXPECT_EQ(ansicht(neu).erster, 12);
    EXPECT_NEAR(ansicht(neu).position, vorher.position, 1);
}

// Favourites with long titles: each entry takes several lines, so that ten
// of them are higher than the screen.
void speichereLangeFavoriten(persistenzManager& store, int n) {
    for (int i = 0; i < n; ++i) {
        // Starting at 10 keeps the numbers two digits wide, so the names have equal length and
        // sort in numeric order. The names depend on i alone: a later call with a larger n repeats
        // the old ones and adds only the rest.
        const std::string name = "Favorit " + std::to_string(10 + i) +
                                 " mit einem sehr langen Titel, der auf dem Bildschirm mehrere Zeilen braucht";
        ViewHandler::speicherViewZurGruppe(ViewKopf{{"ViewID", name}, {"ViewTitel", name}, {"ViewSubtitel", ""}},
                                           "Favoriten", store);
    }
}

// The pair holds the number of favourites and whether the scroll position is expected to come
// back.
class GroupListLength : public ::testing::TestWithParam<std::pair<int, bool>> {};

TEST_P(GroupListLength, OnlyAListOfMoreThanTenEntriesComesBackScrolled) {
    const auto [anzahl, zurueck] = GetParam();
    GruppenApp app;
    speichereLangeFavoriten(app.store(), anzahl);
    ViewsInGruppe* s = liste(app.tab(Favoriten));
    ASSERT_EQ(s->listenInhalt->length(), anzahl);
    // Entry 5 can reach the top edge only if the list scrolls that far. Otherwise the case with
    // ten entries would stay at 0 for the wrong reason.
    ASSERT_GT(listeVon(s)->maxVerticalScrollPosition(), listeVon(s)->elementY(5)) << "the list can scroll";
    scrolle(s, 5, 4);
    ASSERT_EQ(ansicht(s).erster, 5);
    app.tab(AZ);

    ui::ViewNavigator* az = app.tab(AZ);
    az->pushView("ViewsInGruppe", Record{{"ViewGruppeID", "Favoriten"}});
    settle();
    if (zurueck)
        EXPECT_EQ(ansicht(liste(az)).erster, 5);
    else
        EXPECT_EQ(ansicht(liste(az)).position, 0);
}

// The two sides of the limit: ten entries open at the top, eleven return to entry 5.
INSTANTIATE_TEST_SUITE_P(TenOrEleven, GroupListLength,
                         ::testing::Values(std::pair{10, false}, std::pair{11, true}));

TEST(GroupListState, AListWhoseLengthChangedOpensAtItsTopWithTheSearchApplied) {
    GruppenApp app;
    speichereLangeFavoriten(app.store(), 14);
    ViewsInGruppe* s = liste(app.tab(Favoriten));
    // Every generated name contains "Titel", so the search hides nothing and the length is 14 with
    // or without it. The later mismatch of 14 and 15 thus comes from the new favourite alone.
    tippeSuche(s, QStringLiteral("Titel"));
    scrolle(s, 6, 3);
    app.tab(AZ);
    // Saves the 14 known names again plus one new one, which gives 15 entries and not 29.
    speichereLangeFavoriten(app.store(), 15);  // one more favourite since

    ui::ViewNavigator* az = app.tab(AZ);
    az->pushView("ViewsInGruppe", Record{{"ViewGruppeID", "Favoriten"}});
    settle();
    EXPECT_EQ(finde<ui::TextInput>(liste(az), "suchText")->text(), "Titel");
    EXPECT_EQ(liste(az)->listenInhalt->length(), 15);
    EXPECT_EQ(ansicht(liste(az)).position, 0);
}

TEST(GroupListState, AGroupWithoutSearchFieldKeepsNoSearchText) {
    GruppenApp app;
    // The stored length of 5 equals the real one, so the state cannot be turned down for its
    // length; the text has to be ignored because the group has no search field.
    app.store().setProperty("Kategorien", Record{{"suchText", "Haare"}, {"listenLaenge", 5}});
    ui::ViewNavigator* az = app.tab(AZ);
    az->pushView("ViewsInGruppe", Record{{"ViewGruppeID", "Kategorien"}});
    settle();
    EXPECT_EQ(liste(az)->listenInhalt->length(), 5) << "no stored text is applied";
    az->popView();
    settle();
    // Closing the view writes its state again, and that must replace the "Haare" put there by
    // hand.
    EXPECT_EQ(app.store().getRecord("Kategorien")->at("suchText"), Value(""));
}

// A stored state of the wrong shape is ignored field by field.
struct KaputterStatus {
    const char* name;
    Value status;
    int erwarteterErster;  // -1: the list stays at its top
};

class GroupListBadState : public ::testing::TestWithParam<KaputterStatus> {};

TEST_P(GroupListBadState, IsIgnoredFieldByFieldAndNeverScrollsOutOfRange) {
    GruppenApp app;
    // Stored before the tab is selected for the first time, so that the list meets the broken
    // state when it opens.
    app.store().setProperty("AlleVendrel", GetParam().status);
    ViewsInGruppe* s = liste(app.tab(AZ));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->listenInhalt->length(), 96);
    ui::List* l = listeVon(s);
    EXPECT_GE(l->verticalScrollPosition(), 0);
    EXPECT_LE(l->verticalScrollPosition(), l->maxVerticalScrollPosition());
    // The top is checked by position and not by index, because a list moved a few units would
    // still report entry 0 as the first.
    if (GetParam().erwarteterErster < 0)
        EXPECT_EQ(l->verticalScrollPosition(), 0);
    else
        EXPECT_EQ(l->firstIndexInView(), GetParam().erwarteterErster);
}

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// The length and the index are needed for scrolling, so a row with either of them missing, of
// another type or out of range opens at the top. Offset and search text are extras: when only they
// are bad, entry 30 still comes first. Since every row also expects 96 entries, the number 7 must
// not be taken as a search text.
INSTANTIATE_TEST_SUITE_P(
    Shapes, GroupListBadState,
    ::testing::Values(
        KaputterStatus{"KeinRecord", Value("kaputt"), -1},
        KaputterStatus{"Liste", Value(RecordList{Record{{"topItemIndex", 5}}}), -1},
        KaputterStatus{"Leer", Value(Record{}), -1},
        KaputterStatus{"OhneLaenge", Value(Record{{"topItemIndex", 30}, {"indexOffset", 4}}), -1},
        KaputterStatus{"LaengeAlsText", Value(Record{{"topItemIndex", 30}, {"listenLaenge", "96"}}), -1},
        KaputterStatus{"LaengeNaN", Value(Record{{"topItemIndex", 30}, {"listenLaenge", nan}}), -1},
        KaputterStatus{"LaengeRiesig", Value(Record{{"topItemIndex", 30}, {"listenLaenge", 1e300}}), -1},
        KaputterStatus{"IndexAlsText", Value(Record{{"topItemIndex", "30"}, {"listenLaenge", 96}}), -1},
        KaputterStatus{"IndexNegativ", Value(Record{{"topItemIndex", -3}, {"listenLaenge", 96}}), -1},
        KaputterStatus{"IndexRiesig", Value(Record{{"topItemIndex", 1e9}, {"listenLaenge", 96}}), -1},
        KaputterStatus{"IndexUnendlich", Value(Record{{"topItemIndex", inf}, {"listenLaenge", 96}}), -1},
        KaputterStatus{"VersatzAlsText", Value(Record{{"topItemIndex", 30}, {"indexOffset", "viel"}, {"listenLaenge", 96}}), 30},
        KaputterStatus{"VersatzNegativ", Value(Record{{"topItemIndex", 30}, {"indexOffset", -500}, {"listenLaenge", 96}}), 30},
        KaputterStatus{"VersatzRiesig", Value(Record{{"topItemIndex", 30}, {"indexOffset", 1e12}, {"listenLaenge", 96}}), 30},
        KaputterStatus{"SuchTextZahl", Value(Record{{"topItemIndex", 30}, {"suchText", 7}, {"listenLaenge", 96}}), 30},
        KaputterStatus{"Gueltig", Value(Record{{"topItemIndex", 30}, {"indexOffset", 3}, {"suchText", ""}, {"listenLaenge", 96}}), 30}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- search input

class GroupListSearch : public ::testing::TestWithParam<QString> {};

TEST_P(GroupListSearch, AnyTextFiltersAsPlainText) {
    GruppenApp app;
    ViewsInGruppe* s = liste(app.tab(AZ));
    const std::vector<std::string> alle = titel(s);
    tippeSuche(s, GetParam());
    // The expectation uses a plain contains(), so ".*" has to stand in a title literally. Taken as
    // a pattern it would match every title.
    std::vector<std::string> erwartet;
    for (const auto& t : alle)
        if (QString::fromStdString(t).toLower().contains(GetParam().toLower())) erwartet.push_back(t);
    EXPECT_EQ(titel(s), erwartet);
    leereSuche(s);
    EXPECT_EQ(titel(s), alle);
}

// Pattern syntax, an incomplete pattern that would not even compile, quotes, format specifiers, a
// character outside the 16-bit range, and capitals that must find lower-case titles.
INSTANTIATE_TEST_SUITE_P(Texts, GroupListSearch,
                         ::testing::Values(QStringLiteral(".*"), QStringLiteral("[a-z]+"), QStringLiteral("(?<x>"),
                                           QStringLiteral("\\"), QStringLiteral("\"'"), QStringLiteral("%s%n"),
                                           QString::fromUtf8("😀"), QString::fromUtf8("-"), QString::fromUtf8("ÖL-H"),
                                           QString::fromUtf8("MASKE")));

TEST(GroupListSearch, ATenThousandCharacterTextFindsNothingAndClears) {
    GruppenApp app;
    ViewsInGruppe* s = liste(app.tab(AZ));
    // Pasted in one go.
    QLineEdit* e = finde<ui::TextInput>(s, "suchText")->lineEdit();
    // Lifts the field's limit to about a million characters, so that no maximum length can shorten
    // the text.
    e->setMaxLength(1 << 20);
    e->setFocus();
    const QString lang = QString(10000, QChar(u'ö'));
    // QLineEdit inserts all the text of one key event at once, so the 10000 characters arrive as a
    // single change.
    QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, lang);
    QCoreApplication::sendEvent(e, &druck);
    settle();
    // Had the text been cut, an empty result would no longer say anything about long input.
    EXPECT_EQ(e->text().size(), 10000);
    EXPECT_EQ(s->listenInhalt->length(), 0);
    // With everything selected one Backspace is enough; leereSuche() would need 10000 of them.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    settle();
    EXPECT_EQ(s->listenInhalt->length(), 96);
}

// ---------------------------------------------------------------- buttons

struct ZurueckFall {
    const char* name;
    // The data given to pushView(). Leaving out "ZurueckButton" is a case of its own, different
    // from passing a value for it.
    Record daten;
    bool zurueck;
};

class GroupListBack : public ::testing::TestWithParam<ZurueckFall> {};

TEST_P(GroupListBack, ShowsOnlyWhenNeitherDataNorGroupSaysNo) {
    GruppenApp app;
    ui::ViewNavigator* nav = app.tab(AZ);
    nav->pushView("ViewsInGruppe", GetParam().daten);
    settle();
    ASSERT_EQ(nav->length(), 2);
    EXPECT_EQ(finde<ui::Button>(nav, "iconZurueck") != nullptr, GetParam().zurueck);
    if (GetParam().zurueck) {
        tippeKnopf(nav, "iconZurueck");
        EXPECT_EQ(nav->length(), 1);
    }
}

// Data and group can each refuse the button. LinkAufTabGruppe passes "x" and still gets none,
// because the group AlleVendrel refuses it. A field that is left out refuses nothing, be the group
// known or not.
INSTANTIATE_TEST_SUITE_P(
    Rules, GroupListBack,
    ::testing::Values(
        ZurueckFall{"SubGruppeMitX", Record{{"ViewGruppeID", "Haare"}, {"ZurueckButton", "x"}}, true},
        ZurueckFall{"SubGruppeOhneFeld", Record{{"ViewGruppeID", "Haare"}}, true},
        ZurueckFall{"SubGruppeDatenLeer", Record{{"ViewGruppeID", "Haare"}, {"ZurueckButton", ""}}, false},
        ZurueckFall{"LinkAufTabGruppe", Record{{"ZurueckButton", "x"}, {"ViewGruppeID", "AlleVendrel"}}, false},
        ZurueckFall{"UnbekannteGruppe", Record{{"ViewGruppeID", "GibtEsNicht"}}, true},
        ZurueckFall{"UnbekannteGruppeDatenLeer", Record{{"ViewGruppeID", "GibtEsNicht"}, {"ZurueckButton", ""}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GroupList, AGroupIdThatNamesNoGroupGivesTheEmptyScreen) {
    GruppenApp app;
    ui::ViewNavigator* nav = app.tab(AZ);
    nav->pushView("ViewsInGruppe", Record{{"ViewGruppeID", "GibtEsNicht"}});
    settle();
    ViewsInGruppe* s = liste(nav);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->listenInhalt->length(), 0);
    EXPECT_EQ(s->title(), "");
    EXPECT_EQ(finde<ui::TextInput>(s, "suchText"), nullptr);
    // The space around the search field must be gone too, not just the field.
    EXPECT_EQ(finde<ui::TextInput>(s, "suchText_padding"), nullptr);
    // Whether the button exists depends on the settings of this build, so the expected value is
    // asked for and not written down.
    EXPECT_EQ(finde<ui::Button>(nav, "B_NoAds") != nullptr, MetadatenHandler::istMitNoAdsButton());
    nav->popView();
    settle();
    // Closing the list stores a state even for an unknown id. Without entries there is no first
    // one in view, so the record holds neither topItemIndex nor indexOffset, and the comparison
    // would fail if it did.
    EXPECT_EQ(app.store().getRecord("GibtEsNicht"), (Record{{"suchText", ""}, {"listenLaenge", 0}}));
}

class GroupListNoAds : public ::testing::TestWithParam<const char*> {};

TEST_P(GroupListNoAds, ShowsOnEveryGroupListInADOnlyAndOpensTheFullEdition) {
    // The same settings go to the app and later to gibAppURL(), so the expected link belongs to
    // the edition that is running.
    const BuildEinstellungen e = BuildEinstellungen::mit(GetParam(), "1");
    GruppenApp app("phone", e);
    const bool erwartet = std::string(GetParam()) == "AD";
    for (int t : {Bereiche, Beschwerden, AZ, Favoriten}) {
        ui::ViewNavigator* nav = app.tab(t);
        EXPECT_EQ(finde<ui::Button>(nav, "B_NoAds") != nullptr, erwartet) << t;
    }
    ui::ViewNavigator* nav = app.tab(Beschwerden);
    tippe(liste(nav), "Akne");
    ASSERT_EQ(nav->length(), 2);
    EXPECT_EQ(finde<ui::Button>(nav, "B_NoAds") != nullptr, erwartet);
    // The other editions are done once the button is known to be absent; looking for it to tap
    // would fail.
    if (!erwartet) return;
    tippeKnopf(nav, "B_NoAds");
    const std::string link = ToolKit::gibAppURL("DieseApp_FULL", app.f->deviceInfo.manufacturer(), "NoAds", e).appURL;
    ASSERT_FALSE(link.empty());
    // Comparing the whole vector also proves that the page was opened only once.
    EXPECT_EQ(app.f->urls.opened, std::vector<std::string>{link});
    EXPECT_EQ(nav->length(), 2) << "the tap opens the store page and nothing else";
}

INSTANTIATE_TEST_SUITE_P(Editions, GroupListNoAds, ::testing::Values("AD", "LITE", "FULL"));

// ---------------------------------------------------------------- taps

TEST(GroupList, EntriesThatMayNotOpenIgnoreTheTap) {
    GruppenApp app;
    ui::ViewNavigator* bereiche = app.tab(Bereiche);
    // In a group with sub-groups an entry without a group id does nothing.
    liste(bereiche)->listenInhalt->addItem(Record{{"ViewTitel", "Ohne Gruppe"}, {"ViewID", "Haare"}, {"ViewSubtitel", ""}});
    // The new entry sits in the live collection only; the list needs a pass to show it before
    // tippe() can find its renderer.
    settle();
    // The entry has a ViewID, but groups such as this one open their entries by ViewGruppeID, so
    // the tap must have no effect.
    tippe(liste(bereiche), "Ohne Gruppe");
    EXPECT_EQ(bereiche->length(), 1);

    ui::ViewNavigator* az = app.tab(AZ);
    // The ViewID names a real tip, so nothing but the KeinText mark can be what keeps the entry
    // closed.
    liste(az)->listenInhalt->addItem(
        Record{{"ViewTitel", "Kein Text"}, {"ViewID", "Gurkenmaske"}, {"ViewSubtitel", ""}, {"KeinText", "x"}});
    settle();
    tippe(liste(az), "Kein Text");
    EXPECT_EQ(az->length(), 1);
}

TEST(GroupList, DesktopClickOpensAndWheelAndDragScroll) {
    GruppenApp app;
    ui::ViewNavigator* az = app.tab(AZ);
    ViewsInGruppe* s = liste(az);
    const Record gewaehlt = s->listenInhalt->at(40);
    ViewsInGruppeRenderer* r = eintrag(s, feld(gewaehlt, "ViewTitel"));
    ASSERT_NE(r, nullptr);
    // A real mouse press and release at the middle of the label, where the other tests call tap()
    // directly.
    QTest::mouseClick(r->TitelLabel, Qt::LeftButton, {}, r->TitelLabel->rect().center());
    settle();
    ASSERT_EQ(az->length(), 2);
    EXPECT_EQ(oben(az).data, gewaehlt);
    az->popView();
    settle();

    // Fetched again after the pop, because the earlier pointers need not refer to the view that is
    // now active.
    s = liste(az);
    ui::List* l = listeVon(s);
    // The list may have come back scrolled near entry 40. Starting from 0 makes any positive
    // position afterwards the work of the wheel.
    l->setVerticalScrollPosition(0);
    settle();
    QWidget* clip = l->findChild<QWidget*>("listClip");
    ASSERT_NE(clip, nullptr);
    const QPoint mitte = clip->rect().center();
    // Qt counts 120 units per wheel notch, so -240 is two notches towards the user, which scrolls
    // down.
    QWheelEvent rad(QPointF(mitte), QPointF(clip->mapToGlobal(mitte)), QPoint(), QPoint(0, -240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(l, &rad);
    settle();
    const double nachRad = l->verticalScrollPosition();
    EXPECT_GT(nachRad, 0);

    // A drag upwards scrolls further down and opens nothing. The drag
    // scroller runs on the event loop: let it turn between the moves.
    QWindow* fenster = app.f->window->windowHandle();
    ASSERT_NE(fenster, nullptr);
    // The mouse events below go to the window and not to a widget, so the point has to be in
    // window coordinates.
    const QPoint start = clip->mapTo(app.f->window.get(), mitte);
    QTest::mousePress(fenster, Qt::LeftButton, {}, start);
    // Fifteen moves of 10 make a path of 150 with pauses between them; a single jump would give
    // the scroller no movement to follow.
    for (int dy = 10; dy <= 150; dy += 10) {
        QTest::mouseMove(fenster, start - QPoint(0, dy), 20);
        QTest::qWait(20);
    }
    QTest::mouseRelease(fenster, Qt::LeftButton, {}, start - QPoint(0, 150), 20);
    QTest::qWait(50);
    settle();
    // Asks for less than the 150 dragged, since the first part of a drag can be used up before
    // scrolling starts.
    EXPECT_GT(l->verticalScrollPosition(), nachRad + 100);
    // Press and release both happened over the list, yet they must not count as a tap on an entry.
    EXPECT_EQ(az->length(), 1);
}

// ---------------------------------------------------------------- pictures

QString bildOrdner() {
    // The folder macro is joined to the text at compile time, so the build must define it as a
    // string literal. mkpath() creates missing parents and also succeeds if the folder exists.
    const QString dir = QStringLiteral(FENNIMAR_TEST_OUTPUT_DIR "/grouplist");
    QDir().mkpath(dir);
    return dir;
}

// The whole device screen as the user sees it, at the device's resolution.
void bild(GruppenApp& app, const QString& name) {
    settle();
    const EmulatedDevice d = app.f->emulated;
    // The device name comes first in the file name, so the runs for the different profiles do not
    // overwrite each other's pictures.
    const QString file = bildOrdner() + "/" + QString::fromStdString(d.profile.name) + "-" + name + ".png";
    ASSERT_TRUE(app.f->window->saveScreenshot(file)) << file.toStdString();
    // The file is read back from disk, which checks that it is a valid picture in the device's
    // real pixels and not in the layout's units.
    EXPECT_EQ(QImage(file).size(), QSize(d.profile.widthPx, d.profile.heightPx));
}

class GroupListPictures : public ::testing::TestWithParam<const char*> {};

TEST_P(GroupListPictures, AreasComplaintSearchAndFavourites) {
    GruppenApp app(GetParam());
    // Saved before the favourites tab is first selected, because a list reads its entries once
    // when it is created.
    for (const char* id : {"Gurkenmaske", "Löffelkühlung", "Avocadomaske"})
        ViewHandler::speicherViewZurGruppe(ViewHandler::gibKopf(id, app.store()), "Favoriten", app.store());

    app.tab(Bereiche);
    bild(app, "bereiche");

    ui::ViewNavigator* nav = app.tab(Beschwerden);
    // Taken before the tap, while the full list of complaints is still on top.
    bild(app, "beschwerden");
    tippe(liste(nav), "Trockene Haut");
    bild(app, "beschwerde-trockene-haut");

    ViewsInGruppe* az = liste(app.tab(AZ));
    tippeSuche(az, QString::fromUtf8("öl"));
    bild(app, "a-z-suche-oel");

    app.tab(Favoriten);
    bild(app, "favoriten");
}

// The values are profile names handed to device(), so each must be one that it knows.
INSTANTIATE_TEST_SUITE_P(Profiles, GroupListPictures, ::testing::Values("phone", "tablet7", "ipad"));

}  // namespace
}  // namespace fm::test

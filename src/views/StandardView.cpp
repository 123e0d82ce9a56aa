/*
 * Shows one view of the catalogue, chosen by the ViewID in the data the screen was pushed with.
 * The constructor builds the full set of controls; when the screen is initialised, the set-up
 * reads the view's head and rows from the store and takes out the buttons this view does not want.
 * Rows are drawn by renderers that hold a reference to this screen and share its store, design
 * values and head. Activation and deactivation restore and save the scroll position. Without a
 * store the controls exist but no view is loaded.
 */
#include "views/StandardView.h"

#include <QMetaObject>
#include <QPointer>

#include "Content/BewertungsHandler.h"
#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "platform/resources/Resources.h"
#include "platform/system/DeviceInfo.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collection.h"
#include "platform/ui/Group.h"
#include "platform/ui/List.h"
#include "platform/ui/Scroller.h"
#include "platform/ui/frame/ViewNavigator.h"
#include "views/AppKontext.h"
#include "views/Screens.h"
#include "views/StandardViewRenderer.h"

namespace fm {
namespace {

// The flag convention for removals: the field is present and holds "".
bool istLeer(const Record& r, std::string_view name) {
    // An absent field and a field that holds no text both give false, so a button goes away only
    // when the data says so with an explicit "".
    auto it = r.find(name);
    if (it == r.end()) return false;
    const std::string* t = it->second.text();
    return t && t->empty();
}

// Takes a button out of its group for good.
void entferne(ui::HGroup* gruppe, ui::Button*& knopf) {
    // The caller's pointer is cleared as well, so a second call does nothing and the click
    // handlers can tell by null that the button is gone.
    if (!knopf) return;
    gruppe->removeElement(knopf);
    knopf->deleteLater();
    knopf = nullptr;
}

}  // namespace

QString StandardView::iconPfad(const char* name) { return resources::iconPath(QString::fromLatin1(name)); }

StandardView::StandardView(const ui::ScreenContext& context, QWidget* parent) : ui::View(context, parent) {
    setObjectName(QStringLiteral("StandardView"));
    // The store handle must exist before the design values are read, and both before a renderer is
    // made, since the renderers use them.
    if (context.store) persistenzManager.emplace(*context.store);
    if (persistenzManager) design = designHandler.gibDesign(*persistenzManager);

    navigationGruppe = new ui::HGroup;
    navigationGruppe->setObjectName(QStringLiteral("navigationGruppe"));
    iconZurueck = symbolKnopf("iconZurueck", "Icon_Back");
    navigationGruppe->addElement(iconZurueck);

    actionGruppe = new ui::HGroup;
    actionGruppe->setObjectName(QStringLiteral("actionGruppe"));
    B_NoAds = symbolKnopf("B_NoAds", "Icon_NoAds");
    iconBearbeiten = symbolKnopf("iconBearbeiten", "icon_Stift");
    iconFavoriten = symbolKnopf("iconFavoriten", "icon_Stern_SW");
    iconImpressum = symbolKnopf("iconImpressum", "Icon_Impressum");
    for (ui::Button* b : {B_NoAds, iconBearbeiten, iconFavoriten, iconImpressum}) actionGruppe->addElement(b);
    // The screen owns both groups; the action bar shows them while it is active.
    setNavigationContent(navigationGruppe);
    setActionContent(actionGruppe);

    viewListeInhalt = new ui::RecordCollection(this);
    viewListe = new ui::List;
    viewListe->setObjectName(QStringLiteral("viewListe"));
    viewListe->setPercentWidth(100);
    viewListe->setGap(0);
    // The rows in and below the first screen come first; the others follow a turn later.
    viewListe->setBuildNearViewFirst(true);
    // The renderers keep a reference to this screen, so they must not outlive it.
    viewListe->setItemRendererFactory([this] { return new StandardViewRenderer(*this); });
    viewListe->setDataProvider(viewListeInhalt);

    scroller = new ui::Scroller;
    scroller->setObjectName(QStringLiteral("scroller"));
    scroller->setPercentWidth(100);
    scroller->setPercentHeight(100);
    scroller->setViewport(viewListe);
    contentGroup()->setGap(0);
    contentGroup()->addElement(scroller);

    connect(iconZurueck, &ui::Component::clicked, this, &StandardView::iconZurueck_clickHandler);
    connect(iconImpressum, &ui::Component::clicked, this, &StandardView::iconImpressum_clickHandler);
    connect(iconBearbeiten, &ui::Component::clicked, this, &StandardView::iconBearbeiten_clickHandler);
    connect(B_NoAds, &ui::Component::clicked, this, &StandardView::B_NoAds_clickHandler);
    connect(iconFavoriten, &ui::Component::clicked, this, &StandardView::iconFavoriten_clickHandler);

    // The set-up runs when the screen is initialised, once per instance.
    connect(this, &ui::View::initialize, this, &StandardView::creationCompleteHandler);
    connect(this, &ui::View::viewActivate, this, &StandardView::viewActivateHandler);
    connect(this, &ui::View::viewDeactivate, this, &StandardView::viewDeactivateHandler);
}

StandardView::~StandardView() {
    // The list goes before the collection it shows.
    viewListe->setDataProvider(nullptr);
}

const BuildEinstellungen& StandardView::einstellungen() const { return einstellungenVon(context()); }

std::string StandardView::hersteller() const { return context().device ? context().device->manufacturer() : ""; }

void StandardView::oeffneLink(const std::string& url) const {
    if (!url.empty() && context().urlOpener) context().urlOpener->open(url);
}

bool StandardView::istRahmenKopie(const ViewZeile& zeile) {
    const std::string& nummer = feld(zeile, "Zeile");
    return nummer == "000" || nummer == "990";
}

void StandardView::entferneZeile(const ViewZeile* zeile) {
    const int i = viewListeInhalt->indexOf(zeile);
    // A row that is no longer in the list is ignored, so nothing is queued for it.
    if (i < 0) return;
    // The renderer that asks is still running its tap; the row goes (and the
    // renderer with it) as soon as that event is done.
    QPointer<StandardView> self(this);
    ui::RecordPtr halt = viewListeInhalt->ptrAt(i);
    QMetaObject::invokeMethod(
        this,
        [self, halt] {
            if (!self) return;
            // The position is looked up again because other removals may have run in between. Two
            // quick requests for the same row queue two calls, and the second finds -1 and does
            // nothing.
            const int j = self->viewListeInhalt->indexOf(halt.get());
            if (j >= 0) self->viewListeInhalt->removeItemAt(j);
        },
        Qt::QueuedConnection);
}

// Built from the head and not from viewID, so it is meaningful once the set-up has loaded the
// head. A head with the ViewID "Impressum" gives "Impressum_Position".
std::string StandardView::positionsSchluessel() const { return feld(viewKopf, "ViewID") + "_Position"; }

// ---- set-up

void StandardView::creationCompleteHandler() {
    viewID = feld(data(), "ViewID");
    if (!persistenzManager) {
        setTitle(QString());
        return;
    }
    auto& store = *persistenzManager;
    const BuildEinstellungen& e = einstellungen();
    ui::ViewNavigator* nav = navigator();

    // First-start disclaimer. The rating screen pushes none: it is pushed
    // over the screen that asked for the disclaimer already, and a rating
    // screen pushing a disclaimer that prompts again would never end.
    if (e.disclaimer == "x" && viewID != "Disclaimer" && viewID != "BewertungsView") {
        // An empty "startNummer" means the disclaimer has not been accepted; the renderer writes
        // "1" there on acceptance. The set-up goes on after the push, so this screen is complete
        // when the disclaimer is popped.
        if (ToolKit::gibGespeichertenText("startNummer", store).empty() && nav)
            nav->pushView(QStringLiteral("StandardView"),
                          Record{{"ZurueckButton", Value("")}, {"ViewID", Value("Disclaimer")}});
    } else if (viewID == "Disclaimer") {
        setTabBarVisible(false);
    }

    // Head and rows.
    viewKopf = ViewHandler::gibKopf(viewID, store);
    // The rows are fetched through the head, which therefore has to be loaded first; the button
    // decisions below read the same head.
    RecordList zeilen = ViewHandler::gibInhalteVonView(viewKopf, "Zeile", store);

    // The maker's web page of apps.
    if (istGesetzt(viewKopf, "HTML_Ravelto_Apps")) oeffneLink(MetadatenHandler::gibUrlRaveltoApps(hersteller(), e));

    // Edit button.
    if (istGesetzt(viewKopf, "Dynamisch") && !zeilen.empty()) {
        // Gives every row the field before the list sees it, so the delete icons start inactive,
        // in step with bearbeitenStatus being false.
        for (Record& z : zeilen) setzeFeld(z, "LoeschIconStatus", Value(false));
    } else {
        entferne(actionGruppe, iconBearbeiten);
    }
    // The rows are moved away here, so the test for an empty list and the flags above must come
    // first.
    viewListeInhalt->setSource(std::move(zeilen));

    // Imprint button.
    if (istLeer(viewKopf, "Impressum")) entferne(actionGruppe, iconImpressum);

    // Favourite button.
    if (istLeer(viewKopf, "Favoriten"))
        entferne(actionGruppe, iconFavoriten);
    else if (ViewHandler::pruefeIstViewInGruppe(viewKopf, "Favoriten", store))
        iconFavoriten->setIcon(iconPfad("icon_Stern_F"));

    // No-ads button.
    if (istLeer(viewKopf, "NoAds") || !MetadatenHandler::istMitNoAdsButton(e)) entferne(actionGruppe, B_NoAds);

    // Back button: the data's value decides when it has one.
    auto zurueck = data().find("ZurueckButton");
    // A present value wins even when it is "", and only an absent or null one falls back to the
    // head. The disclaimer is pushed with "" and so has no back button, whatever its head says.
    const bool ohneZurueck = (zurueck != data().end() && !zurueck->second.isNull())
                                 ? istLeer(data(), "ZurueckButton")
                                 : istLeer(viewKopf, "ZurueckButton");
    if (ohneZurueck) entferne(navigationGruppe, iconZurueck);

    // Rating prompt.
    if (!BewertungsHandler::istAppBewertet(store) && viewID != "BewertungsView") {
        // This opening is counted before the test, so it can be the one that brings up the prompt.
        // The request is then counted before the push.
        BewertungsHandler::zaehleBewertungsrelevantesEreignis(store);
        if (BewertungsHandler::istZeitZumBewerten(store)) {
            BewertungsHandler::zaehleBewertungAnfrage(store);
            if (nav)
                nav->pushView(QStringLiteral("StandardView"),
                              Record{{"ZurueckButton", Value("x")}, {"ViewID", Value("BewertungsView")}});
        }
    }

    if (viewID == "BewertungsView") setTabBarVisible(false);

    setTitle(QString::fromStdString(feld(viewKopf, "ViewTitel")));
    // An empty group leaves its side of the action bar to the title.
    if (navigationGruppe->numElements() == 0) {
        // Done after all removals, when the number of buttons is final. The group pointer is
        // cleared too, so code that runs after the set-up must expect null for either group.
        setNavigationContent(nullptr);
        navigationGruppe = nullptr;
    }
    if (actionGruppe->numElements() == 0) {
        setActionContent(nullptr);
        actionGruppe = nullptr;
    }
}

// ---- buttons

void StandardView::iconFavoriten_clickHandler() {
    if (!persistenzManager || !iconFavoriten) return;
    auto& store = *persistenzManager;
    // The store is asked, not the icon, so the toggle follows what is really saved even if the
    // membership changed elsewhere since the icon was set.
    if (ViewHandler::pruefeIstViewInGruppe(viewKopf, "Favoriten", store)) {
        ViewHandler::loescheViewAusGruppe(viewKopf, "Favoriten", store);
        iconFavoriten->setIcon(iconPfad("icon_Stern_SW"));
    } else {
        ViewHandler::speicherViewZurGruppe(viewKopf, "Favoriten", store);
        iconFavoriten->setIcon(iconPfad("icon_Stern_F"));
    }
}

void StandardView::iconBearbeiten_clickHandler() {
    if (!iconBearbeiten) return;
    bearbeitenStatus = !bearbeitenStatus;
    iconBearbeiten->setIcon(iconPfad(bearbeitenStatus ? "icon_Stift_R" : "icon_Stift"));
    for (int i = 0; i < viewListeInhalt->length(); ++i) {
        setzeFeld(viewListeInhalt->at(i), "LoeschIconStatus", Value(bearbeitenStatus));
        // Writing the field changes just the record. Putting the same record back into its place
        // tells the list, so that the row's renderer can show the other delete icon.
        viewListeInhalt->setItemAt(i, viewListeInhalt->ptrAt(i));
    }
}

void StandardView::iconImpressum_clickHandler() {
    // No "ZurueckButton" is passed, so the head of the imprint view decides about its back button.
    if (navigator()) navigator()->pushView(QStringLiteral("StandardView"), Record{{"ViewID", Value("Impressum")}});
}

void StandardView::B_NoAds_clickHandler() {
    oeffneLink(ToolKit::gibAppURL("DieseApp_FULL", hersteller(), "NoAds", einstellungen()).appURL);
}

void StandardView::iconZurueck_clickHandler() {
    // Leaving the rating screen by this button counts as putting the rating off, and this is noted
    // before the pop.
    if (viewID == "BewertungsView" && persistenzManager) BewertungsHandler::merkeSpaeterBewerten(*persistenzManager);
    if (navigator()) navigator()->popView();
}

// ---- activation

void StandardView::viewActivateHandler() { restorePosition(); }

void StandardView::restorePosition() {
    if (!persistenzManager) return;
    const auto gespeichert = persistenzManager->getRecord(positionsSchluessel());
    // A view that was never left has no saved record and stays where it is; a record without a
    // numeric position is treated the same way.
    if (!gespeichert) return;
    auto it = gespeichert->find("verticalScrollPosition");
    if (it == gespeichert->end() || !it->second.number()) return;
    // A position below the top is held until every row is made and laid out.
    if (*it->second.number() > 0) viewListe->completeRenderers();
    scroller->setVerticalScrollPosition(*it->second.number());
}

void StandardView::viewDeactivateHandler() {
    if (!persistenzManager) return;
    if (viewID == "BewertungsView") BewertungsHandler::merkeSpaeterBewerten(*persistenzManager);
    // Written as a record with one field, the form restorePosition reads back. A view left at 240
    // is stored as verticalScrollPosition 240 under its position key.
    persistenzManager->setProperty(positionsSchluessel(),
                                   Value(Record{{"verticalScrollPosition", Value(scroller->verticalScrollPosition())}}));
}

}  // namespace fm

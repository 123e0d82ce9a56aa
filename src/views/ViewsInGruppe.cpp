/*
 * Shows the entries of one view group as a scrolling list with an optional search field and opens
 * the tapped entry on a new screen. The constructor builds and wires all controls,
 * initializeHandler loads the group's record and entries, and creationCompleteHandler then takes
 * out the controls that record or the settings rule out. Search text and scroll position go to the
 * store under the group's id when the screen is deactivated and come back once, after the list's
 * first real layout. Until then restoreOffen_ also blocks saving.
 */
#include "views/ViewsInGruppe.h"

#include "views/Screens.h"

#include <QTemporaryDir>
#include <cmath>
#include <optional>

#include "Content/BewertungsHandler.h"
#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "platform/system/DeviceInfo.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Density.h"
#include "platform/ui/Collection.h"
#include "platform/ui/Group.h"
#include "platform/ui/List.h"
#include "platform/ui/TextInputs.h"
#include "platform/ui/frame/ViewNavigator.h"
#include "views/AppKontext.h"
#include "views/ViewsInGruppeRenderer.h"

namespace fm {

namespace {

// A handle on the context's store; without one (a bare navigator) a
// throw-away store of this process.
fm::persistenzManager speicherAus(const ui::ScreenContext& c) {
    if (c.store) return *c.store;
    // Being static, the directory is shared by all calls without a store, so the screen and its
    // row renderers work on the same place. It is deleted when the process ends normally.
    static QTemporaryDir ort;
    return fm::persistenzManager(ort.path().toStdString());
}

// A stored field as a whole number within int range; none for anything else.
std::optional<int> ganzzahl(const Record& r, std::string_view name) {
    auto it = r.find(name);
    if (it == r.end()) return std::nullopt;
    const double* n = it->second.number();
    // The range is checked before the cast because converting a double outside int's range is
    // undefined behaviour. The fraction is cut off afterwards, so 3.9 becomes 3.
    if (!n || !std::isfinite(*n) || *n < -2147483648.0 || *n > 2147483647.0) return std::nullopt;
    return int(std::trunc(*n));
}

// Like ganzzahl, but keeps the fraction and sets no range limit; infinity and NaN still count as
// no value.
std::optional<double> zahl(const Record& r, std::string_view name) {
    auto it = r.find(name);
    if (it == r.end()) return std::nullopt;
    const double* n = it->second.number();
    if (!n || !std::isfinite(*n)) return std::nullopt;
    return *n;
}

// `units` rounded to whole pixels of the screen.
double ganzePixel(double units) {
    const double s = ui::Density::scale();
    // At a scale of 1.5, 7 units are 10.5 pixels, rounded to 11, which gives about 7.33 units. A
    // scale of 0 or less would make the division meaningless, so the units pass through unchanged.
    return s > 0 ? std::round(units * s) / s : units;
}

}  // namespace

// Every control is created here whatever the group asks for, because the group's record is only
// read in initializeHandler. The store handle is set up in the initializer list since the design
// is read from it right away.
ViewsInGruppe::ViewsInGruppe(const ui::ScreenContext& context, QWidget* parent)
    : ui::View(context, parent), persistenzManager(speicherAus(context)) {
    setObjectName(QStringLiteral("ViewsInGruppe"));
    design = designHandler.gibDesign(persistenzManager);
    const double zeile = zahlFeld(design, "ZeilenHoehe", 35);

    navigationGruppe = new ui::HGroup;
    navigationGruppe->setObjectName(QStringLiteral("navigationGruppe"));
    iconZurueck = symbolKnopf("iconZurueck", "Icon_Back");
    navigationGruppe->addElement(iconZurueck);
    actionGruppe = new ui::HGroup;
    actionGruppe->setObjectName(QStringLiteral("actionGruppe"));
    B_NoAds = symbolKnopf("B_NoAds", "Icon_NoAds");
    actionGruppe->addElement(B_NoAds);
    setNavigationContent(navigationGruppe);
    setActionContent(actionGruppe);

    VGruppe = new ui::VGroup;
    VGruppe->setObjectName(QStringLiteral("VGruppe"));
    VGruppe->setPercentWidth(100);
    // The search field in whole pixels, so that rounding never cuts off its
    // border.
    const double rand = ganzePixel(zeile * 0.4);
    VGruppe->setPaddings(rand, rand, rand, ganzePixel(zeile * 0.2));
    suchText = new ui::TextInput;
    suchText->setObjectName(QStringLiteral("suchText"));
    suchText->setStyleName(QStringLiteral("Inhalt_Text_Input"));
    suchText->setPercentWidth(100);
    suchText->setExplicitHeight(ganzePixel(zahlFeld(design, "suchTextHoehe", 70)));
    VGruppe->addElement(suchText);
    // Kept beside the search field and removed with it; it takes no room.
    suchText_padding = new ui::TextInput;
    suchText_padding->setObjectName(QStringLiteral("suchText_padding"));
    suchText_padding->setVisible(false);
    VGruppe->addElement(suchText_padding);

    listenInhalt = new ui::RecordCollection(this);
    angezeigteListe = new ui::List;
    angezeigteListe->setObjectName(QStringLiteral("angezeigteListe"));
    angezeigteListe->setPercentWidth(100);
    angezeigteListe->setPercentHeight(100);
    angezeigteListe->setUseVirtualLayout(true);
    // The factory runs later, whenever the list needs a row, and gives each renderer its own store
    // handle.
    angezeigteListe->setItemRendererFactory([this] { return new ViewsInGruppeRenderer(speicherAus(this->context())); });
    angezeigteListe->setDataProvider(listenInhalt);

    contentGroup()->setGap(0);
    contentGroup()->addElement(VGruppe);
    contentGroup()->addElement(angezeigteListe);

    connect(this, &ui::View::initialize, this, &ViewsInGruppe::initializeHandler);
    connect(this, &ui::View::creationComplete, this, &ViewsInGruppe::creationCompleteHandler);
    connect(this, &ui::View::viewDeactivate, this, &ViewsInGruppe::saveStatus);
    connect(suchText, &ui::TextBase::changed, this, &ViewsInGruppe::filter);
    connect(angezeigteListe, &ui::List::selectionChanged, this, &ViewsInGruppe::angezeigteListe_changeHandler);
    connect(angezeigteListe, &ui::Component::updateCompleted, this, &ViewsInGruppe::listeAusgelegt);
    connect(iconZurueck, &ui::Component::clicked, this, &ViewsInGruppe::iconZurueck_clickHandler);
    connect(B_NoAds, &ui::Component::clicked, this, &ViewsInGruppe::B_NoAds_clickHandler);
}

ViewsInGruppe::~ViewsInGruppe() {
    // The list goes with the screen's widgets; it must not outlive its data.
    angezeigteListe->setDataProvider(nullptr);
}

void ViewsInGruppe::initializeHandler() {
    viewGruppeID = feld(data(), "ViewGruppeID");
    // The group's record has to be loaded before the entries and the title, which are both taken
    // from it; the later handlers read its switches too.
    viewGruppenKopf = ViewHandler::gibViewGruppenDetails(viewGruppeID, persistenzManager);
    listenInhalt->setSource(ViewHandler::gibViewKoepfeAusGruppe(viewGruppenKopf, "ViewTitel", persistenzManager));
    viewTitel = QString::fromStdString(feld(viewGruppenKopf, "ViewGruppeTitel"));
    setTitle(viewTitel);
}

void ViewsInGruppe::creationCompleteHandler() {
    if (istGesetzt(viewGruppenKopf, "Suchfeld")) {
        suchText->setPrompt(QString::fromStdString(feld(viewGruppenKopf, "Prompt")));
    } else {
        VGruppe->removeElement(suchText);
        VGruppe->removeElement(suchText_padding);
    }
    // A "" in the data or in the group removes the back button; a missing
    // field counts as not "".
    auto leer = [](const Record& r) { return hatFeld(r, "ZurueckButton") && feld(r, "ZurueckButton").empty(); };
    if (leer(data()) || leer(viewGruppenKopf)) navigationGruppe->removeElement(iconZurueck);
    // Unlike the back button, only the group's record can rule this button out here, not data().
    // Without a "" there, the settings decide.
    const bool noAdsLeer = hatFeld(viewGruppenKopf, "NoAds") && feld(viewGruppenKopf, "NoAds").empty();
    if (noAdsLeer || !MetadatenHandler::istMitNoAdsButton(einstellungenVon(context())))
        actionGruppe->removeElement(B_NoAds);
}

// Expects the search text already in lower case, since only the title is lowered here: "tipp"
// finds "Meine Tipps", while "Tipp" would find nothing.
bool ViewsInGruppe::passtZurSuche(const Record& eintrag, const QString& suchTextKlein) {
    if (suchTextKlein.isEmpty()) return true;
    return QString::fromStdString(feld(eintrag, "ViewTitel")).toLower().contains(suchTextKlein);
}

void ViewsInGruppe::filter() {
    // Lowered once and kept in a member, because the filter function reads it through this for
    // each entry it tests.
    suchTextKlein_ = suchText->text().toLower();
    if (suchTextKlein_.isEmpty())
        listenInhalt->setFilterFunction({});
    else
        listenInhalt->setFilterFunction([this](const Record& r) { return passtZurSuche(r, suchTextKlein_); });
    listenInhalt->refresh();
}

void ViewsInGruppe::saveStatus() {
    // A list that was never laid out shows nothing yet: what is stored stays.
    if (restoreOffen_) return;
    Record status;
    const int gezeigt = listenInhalt->length();
    if (gezeigt > 0) {
        // Clamped so that a negative index from the list is never used for the measurements below
        // or stored.
        const int erster = std::max(0, angezeigteListe->firstIndexInView());
        const double anteil = angezeigteListe->fractionOfElementInView(erster);
        const double hoehe = std::floor(angezeigteListe->elementHeight(erster));
        setzeFeld(status, "topItemIndex", erster);
        // Stores how much of the top entry lies above the edge. With a height of 60 and a quarter
        // of it in view, that is 0.75 * 60 = 45; a fully visible entry gives 0.
        setzeFeld(status, "indexOffset", (1.0 - anteil) * hoehe);
    }
    const QString text = suchText->text();
    const bool mitSuche = istGesetzt(viewGruppenKopf, "Suchfeld") && !text.isEmpty();
    // Without a search field or text, "" is stored, which restoreStatus treats as no search.
    setzeFeld(status, "suchText", mitSuche ? text.toStdString() : std::string());
    setzeFeld(status, "listenLaenge", gezeigt);
    persistenzManager.setProperty(feld(data(), "ViewGruppeID"), status);
}

void ViewsInGruppe::restoreStatus() {
    const std::optional<Record> status = persistenzManager.getRecord(feld(data(), "ViewGruppeID"));
    if (!status) return;
    // The search comes first because the stored length and index refer to the list as it was
    // filtered when saved.
    if (istGesetzt(viewGruppenKopf, "Suchfeld")) {
        auto it = status->find("suchText");
        const std::string* text = it != status->end() ? it->second.text() : nullptr;
        if (text && !text->empty()) {
            suchText->setText(QString::fromStdString(*text));
            filter();
        }
    }
    const int gezeigt = listenInhalt->length();
    const std::optional<int> laenge = ganzzahl(*status, "listenLaenge");
    // The position is used only if the list has as many entries as when it was saved and more than
    // 10. With 25 saved and 24 now, the index could point to a different entry, so the list is not
    // scrolled.
    if (!laenge || *laenge != gezeigt || gezeigt <= 10) return;
    const std::optional<int> oben = ganzzahl(*status, "topItemIndex");
    if (!oben || *oben < 0 || *oben >= gezeigt) return;
    angezeigteListe->ensureIndexIsVisible(*oben);
    // The entry at the top edge, then the part of it that lay above.
    angezeigteListe->setVerticalScrollPosition(angezeigteListe->elementY(*oben));
    // An offset is a part of that entry; one outside it is ignored.
    const double versatz = zahl(*status, "indexOffset").value_or(0);
    // If the entry starts at 600 and is 60 high, a stored 45 scrolls to 645.
    if (versatz > 0 && versatz < angezeigteListe->elementHeight(*oben))
        angezeigteListe->setVerticalScrollPosition(angezeigteListe->verticalScrollPosition() + versatz);
}

// The restore waits for the list's first layout at a real size, so that the
// entries it scrolls to have their heights.
void ViewsInGruppe::listeAusgelegt() {
    if (!restoreOffen_ || angezeigteListe->actualHeight() <= 0) return;
    // Cleared before the restore, because filtering and scrolling there can trigger another
    // layout; a nested call then returns at once.
    restoreOffen_ = false;
    restoreStatus();
}

void ViewsInGruppe::angezeigteListe_changeHandler(int index) {
    const ui::RecordPtr eintrag = listenInhalt->ptrAt(index);
    // An index without an entry yields a null pointer and is ignored.
    if (!eintrag) return;
    if (istGesetzt(*eintrag, "KeinText")) return;
    // Such an entry opens only once the app counts as rated.
    if (istGesetzt(*eintrag, "NachBewertung") && !BewertungsHandler::istAppBewertet(persistenzManager)) return;
    neuenViewPushen(*eintrag);
}

// The pushed record becomes the next screen's data. In a group with subgroups, an entry without a
// ViewGruppeID leads nowhere, one with rows of its own opens as a StandardView, and one without
// opens this same kind of screen for its subgroup.
void ViewsInGruppe::neuenViewPushen(const Record& eintrag) {
    if (!navigator()) return;
    if (istGesetzt(viewGruppenKopf, "MitSubGruppen")) {
        if (feld(eintrag, "ViewGruppeID").empty()) return;
        const bool mitZeilen = !ViewHandler::gibInhalteVonView(eintrag, "Zeile", persistenzManager).empty();
        navigator()->pushView(mitZeilen ? QStringLiteral("StandardView") : QStringLiteral("ViewsInGruppe"), eintrag);
        return;
    }
    navigator()->pushView(QStringLiteral("StandardView"), eintrag);
}

void ViewsInGruppe::B_NoAds_clickHandler() {
    // Without a device the manufacturer is "", and the link is still looked up.
    const std::string hersteller = context().device ? context().device->manufacturer() : std::string();
    const AppURLErgebnis link =
        ToolKit::gibAppURL("DieseApp_FULL", hersteller, "NoAds", einstellungenVon(context()));
    // With no opener or an empty link, the tap has no effect.
    if (context().urlOpener && !link.appURL.empty()) context().urlOpener->open(link.appURL);
}

void ViewsInGruppe::iconZurueck_clickHandler() {
    if (navigator()) navigator()->popView();
}

}  // namespace fm

/*
 * Turns one record of a view into a row of controls and carries out what the user does with them.
 * The first record builds the row: its Typ_ fields are tested one after another, and each match
 * adds a control to the horizontal group, so the order of the tests is the order from left to
 * right. Padding for indentation and space above is added last, on top of what the controls have
 * set. Controls take their start values from the store, and the handlers write changes back under
 * the same keys. Links and functions go through the screen's navigator, its link opener or the
 * metadata handler.
 */
#include "views/StandardViewRenderer.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <cmath>
#include <cstdlib>

#include "Content/BewertungsHandler.h"
#include "Content/DesignHandler.h"
#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Group.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/TextInputs.h"
#include "platform/ui/frame/ViewNavigator.h"
#include "views/StandardView.h"

namespace fm {
namespace {

bool istEinsVon(const std::string& wert, std::initializer_list<const char*> werte) {
    for (const char* w : werte)
        if (wert == w) return true;
    return false;
}

QString q(const std::string& s) { return QString::fromStdString(s); }

// Dates are stored as the UTC midnight of their day and read back by day.
Date alsDatum(const QDate& d) { return Date{QDateTime(d, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch()}; }
// Has to read in UTC like alsDatum writes. In local time west of Greenwich, midnight of the 5th
// would come back as the 4th.
QDate alsTag(const Date& d) { return QDateTime::fromMSecsSinceEpoch(d.ms, Qt::UTC).date(); }

// The whole number at the start of the text; 0 when it is no number.
int ganzeZahl(const std::string& s) {
    // Text after the digits is ignored, so "3x" gives 3. Negative numbers and those above 1000
    // give 0, which also covers numbers too large for a long.
    char* ende = nullptr;
    const long n = std::strtol(s.c_str(), &ende, 10);
    if (ende == s.c_str() || n < 0 || n > 1000) return 0;
    return int(n);
}

// An unknown or empty letter gives null, and the label then keeps the colour of its style.
const char* farbeFuer(const std::string& buchstabe) {
    if (buchstabe == "y") return "#FFAB00";
    if (buchstabe == "g") return "#00b050";
    if (buchstabe == "r") return "#ec0000";
    if (buchstabe == "b") return "#0678E4";
    if (buchstabe == "o") return "#F44E1B";
    return nullptr;
}

}  // namespace

StandardViewRenderer::StandardViewRenderer(StandardView& screen, QWidget* parent)
    : ui::ItemRenderer(parent), screen_(screen) {
    setObjectName(QStringLiteral("zeile"));
    hGruppe = new ui::HGroup(this);
    hGruppe->setObjectName(QStringLiteral("hGruppe"));
    hGruppe->setPercentWidth(100);
    hGruppe->setGap(10);
    hGruppe->setVerticalAlign(ui::VAlign::Top);
    hGruppe->setPaddings(15, 0, 15, 10);
    // The delete icon is brought up to date after each update of the group, besides the call made
    // when the data changes.
    connect(hGruppe, &ui::Component::updateCompleted, this, &StandardViewRenderer::hGruppe_updateCompleteHandler);
}

double StandardViewRenderer::wert(const char* name, double fallback) const { return zahlFeld(design, name, fallback); }

// Rows with the same Auswahl_Daten share one stored value, wherever they stand. Without it the key
// is view id and row number joined: "Disclaimer" and "010" give "Disclaimer010". The data must be
// set.
std::string StandardViewRenderer::zeilenSchluessel() const {
    const Record& z = *data();
    const std::string& auswahl = feld(z, "Auswahl_Daten");
    if (!auswahl.empty()) return auswahl;
    return feld(z, "ViewID") + feld(z, "Zeile");
}

bool StandardViewRenderer::istLinkZeile() const {
    const Record& z = *data();
    return feld(z, "Typ_Ext_Link") == "x" || istEinsVon(feld(z, "Typ_Int_Link"), {"x", "g"}) ||
           feld(z, "Typ_App_Link") == "x";
}

// Depends on the head of the whole view, so all rows of a screen agree and each gets a delete icon
// or none does.
bool StandardViewRenderer::istDynamisch() const { return istGesetzt(screen_.viewKopf, "Dynamisch"); }

std::string StandardViewRenderer::gibGespeichertenText(const std::string& key) const {
    // Without a store every text reads as empty, and speicherText likewise drops what it is given.
    return persistenzManager ? ToolKit::gibGespeichertenText(key, *persistenzManager) : std::string();
}

void StandardViewRenderer::speicherText(const std::string& key, const std::string& text) {
    if (persistenzManager) ToolKit::speicherText(key, text, *persistenzManager);
}

void StandardViewRenderer::dataChangedHandler() {
    if (!data()) return;
    // The controls are built once, from the first record. A later change of data refreshes the
    // delete icon alone; texts, keys and connections made from the first record are not built
    // again.
    if (!gebaut_) {
        gebaut_ = true;
        hGruppe_creationCompleteHandler();
    }
    hGruppe_updateCompleteHandler();
}

// ---- building

void StandardViewRenderer::hGruppe_creationCompleteHandler() {
    const Record& z = *data();
    // Store and design values of the screen.
    if (screen_.persistenzManager) persistenzManager = &*screen_.persistenzManager;
    designHandler = &screen_.designHandler;
    if (persistenzManager) design = designHandler->gibDesign(*persistenzManager);
    // A missing device class counts as a phone, as everything but "tablet" does.
    const bool telefon = feld(design, "geraeteKlasse") != "tablet";
    const double cbScale = wert("checkboxScale", 1);
    const double navScale = wert("NavigationButtonScale", 1);
    const double zeilenHoehe = wert("ZeilenHoehe", 35);
    const bool link = istLinkZeile();
    const bool dynamisch = istDynamisch();
    const std::string schluessel = zeilenSchluessel();
    const std::string& auswahlDaten = feld(z, "Auswahl_Daten");

    // Bullet.
    const std::string& typCB = feld(z, "Typ_CB");
    if (istEinsVon(typCB, {"b", "k"})) {
        bt = new ui::Image;
        bt->setObjectName(QStringLiteral("bullet"));
        bt->setSource(StandardView::iconPfad(typCB == "b" ? "Icon_Bullet" : "Icon_Bullet_klein"));
        // Bullets are a fifth smaller on a tablet: a checkboxScale of 1.5 gives 1.2 there and 1.5
        // on a phone.
        bt->setScale(telefon ? cbScale : 0.8 * cbScale);
        hGruppe->setPaddingLeft(15);
        hGruppe->addElement(bt);
    }

    // Checkbox.
    const bool mitCheckbox = istEinsVon(typCB, {"x", "1", "0"});
    if (mitCheckbox) {
        cb = new ui::Image;
        cb->setObjectName(QStringLiteral("checkBox"));
        // A stored "1" or "0" beats the row's type. With nothing stored, type "1" starts ticked
        // and type "0" unticked, and that start value is saved at once; type "x" starts unticked
        // and saves nothing until the first tap.
        const std::string tick = gibGespeichertenText(schluessel);
        bool an = false;
        if (tick == "1") {
            an = true;
        } else if (tick != "0") {
            if (typCB == "1") {
                an = true;
                speicherText(schluessel, "1");
            } else if (typCB == "0") {
                speicherText(schluessel, "0");
            }
        }
        cb->setSource(StandardView::iconPfad(an ? "Icon_CB_1" : "Icon_CB_0"));
        cb->setScale(cbScale);
        hGruppe->setPaddingLeft(15);
        hGruppe->setPaddingTop(10);
        hGruppe->addElement(cb);
        // Exactly one control reacts: the box on link rows and dynamic
        // screens, the whole row elsewhere.
        if (link || dynamisch)
            connect(cb, &ui::Component::clicked, this, &StandardViewRenderer::checkbox_EventHandler);
        else
            connect(hGruppe, &ui::Component::clicked, this, &StandardViewRenderer::checkbox_EventHandler);
    }

    // Text label.
    if (feld(z, "Typ_Text") == "x") {
        auto* label = new ui::Label;
        label->setObjectName(QStringLiteral("textLabelID"));
        label->setPercentWidth(100);
        label->setStyleName(QStringLiteral("Inhalt_Label_Text"));
        // Auswahl_Daten names a stored text to show in place of the row's own. In a checkbox row
        // the same field is the key of the tick, so there the label has to show Inhalt.
        if (hatFeld(z, "Auswahl_Daten") && !mitCheckbox) {
            const std::string text = auswahlDaten.empty() ? std::string() : gibGespeichertenText(auswahlDaten);
            label->setText(q(text));
        } else {
            label->setText(q(feld(z, "Inhalt")));
        }
        if (mitCheckbox) label->setStyle(QStringLiteral("paddingLeft"), 0);
        if (link) {
            label->setStyleName(QStringLiteral("Inhalt_Label_TextLink"));
            // Beside a checkbox the label alone follows the link, so that a tap on the box does
            // not leave the screen. Without one the whole row is the link.
            if (mitCheckbox) {
                label->setUnderline(true);
                connect(label, &ui::Component::clicked, this, &StandardViewRenderer::link_eventHandler);
            } else {
                label->setStyle(QStringLiteral("paddingLeft"), 5);
                connect(hGruppe, &ui::Component::clicked, this, &StandardViewRenderer::link_eventHandler);
                linkIcon = new ui::Image;
                linkIcon->setObjectName(QStringLiteral("linkIcon"));
                linkIcon->setSource(StandardView::iconPfad("Icon_Link"));
                linkIcon->setScale(cbScale);
                // Added before the label, which puts the icon to its left.
                hGruppe->addElement(linkIcon);
                hGruppe->setPaddingLeft(15);
            }
        }
        // Kept for the steps below that set the colour and the top padding of the label.
        inhalt = label;
        hGruppe->addElement(label);
    }

    // Text input.
    const std::string& typEingabe = feld(z, "Typ_Eingabe");
    if (istEinsVon(typEingabe, {"x", "1", "2", "3"})) {
        const bool einzeilig = istEinsVon(typEingabe, {"x", "1"});
        // The cast gives both branches the common base type, without which the conditional
        // expression would not compile.
        ui::TextBase* eingabe = einzeilig ? static_cast<ui::TextBase*>(new ui::TextInput) : new ui::TextArea;
        const std::string id = feld(z, "ViewID") + feld(z, "Zeile");
        eingabe->setObjectName(q(id));
        eingabe->setStyleName(QStringLiteral("Inhalt_Text_Input"));
        eingabe->setPrompt(q(feld(z, "Inhalt")));
        // Height in row heights: with the default of 35, a single-line input is 70 high, type "2"
        // 140 and type "3" 210.
        const double zeilen = einzeilig ? 2 : typEingabe == "2" ? 4 : 6;
        eingabe->setExplicitHeight(zeilen * zeilenHoehe);
        eingabe->setPercentWidth(einzeilig && !telefon ? 50 : 100);
        // The same key that textInput_inputComplete writes to. The text is set before the signal
        // is connected, so filling in the stored text does not save it again.
        const std::string text = gibGespeichertenText(auswahlDaten.empty() ? id : auswahlDaten);
        if (!text.empty()) eingabe->setText(q(text));
        connect(eingabe, &ui::TextBase::changed, this, &StandardViewRenderer::textInput_inputComplete);
        textInput = eingabe;
        hGruppe->addElement(eingabe);
        hGruppe->setPaddingLeft(15);
        hGruppe->setPaddingRight(15);
    }

    // Date.
    if (istEinsVon(feld(z, "Typ_Datum"), {"d", "x"})) {
        dateInput = new ui::DateSpinner;
        dateInput->setObjectName(QStringLiteral("dateInput"));
        dateInput->setStyleName(QStringLiteral("Inhalt_DateInput"));
        dateInput->setExplicitHeight(150 * navScale);
        if (telefon) dateInput->setPercentWidth(100);
        hGruppe->setPaddingLeft(12);
        hGruppe->setPaddingRight(12);
        const std::string datumSchluessel = auswahlDaten.empty() ? schluessel : auswahlDaten;
        std::optional<Date> gespeichert;
        if (persistenzManager) gespeichert = persistenzManager->getDate(datumSchluessel);
        if (gespeichert) {
            dateInput->setSelectedDate(alsTag(*gespeichert));
        } else {
            const QDate heute = QDate::currentDate();
            dateInput->setSelectedDate(heute);
            // Today's date is saved at once, so the store holds the date on show even if the user
            // never turns the spinner.
            if (persistenzManager) persistenzManager->setProperty(datumSchluessel, Value(alsDatum(heute)));
        }
        connect(dateInput, &ui::DateSpinner::changed, this, &StandardViewRenderer::dataInput_indexChangeHandler);
        hGruppe->addElement(dateInput);
    }

    // Heading.
    const std::string& typLabel = feld(z, "Typ_Label");
    if (istEinsVon(typLabel, {"x", "1", "2"})) {
        auto* label = new ui::Label;
        label->setObjectName(QStringLiteral("labelID"));
        label->setText(q(feld(z, "Inhalt")));
        label->setPercentWidth(100);
        label->setStyleName(typLabel == "2" ? QStringLiteral("Inhalt_Label_2") : QStringLiteral("Inhalt_Label"));
        // Replaces a text label from above, so in a row with both types the colour goes to the
        // heading.
        inhalt = label;
        hGruppe->addElement(label);
    }

    // Picture: full width, its height by its aspect ratio.
    if (feld(z, "Typ_Bild") == "x") {
        bild = new ui::Image;
        bild->setObjectName(QStringLiteral("bild"));
        bild->setStyleName(QStringLiteral("Inhalt_Bild"));
        bild->setPercentWidth(100);
        bild->setKeepAspectToWidth(true);
        bild->setScaleMode(ui::ScaleMode::Stretch);
        hGruppe->setPaddingLeft(0);
        hGruppe->setPaddingRight(0);
        hGruppe->addElement(bild);
        // Set in its row, the picture keeps only the pixels its window can show.
        const std::string name =
            hatFeld(z, "Auswahl_Daten") ? (auswahlDaten.empty() ? std::string() : gibGespeichertenText(auswahlDaten))
                                        : feld(z, "Inhalt");
        // An empty name, or one for which no picture is found, leaves the image in the row without
        // a source.
        if (!name.empty())
            if (auto pfad = MetadatenHandler::gibBild(name)) bild->setSource(ui::ImageSource(q(*pfad)));
    }

    // Button.
    if (feld(z, "Typ_Button") == "x") {
        button = new ui::Button(q(feld(z, "Inhalt")));
        button->setObjectName(QStringLiteral("buttonID"));
        button->setPercentWidth(100);
        button->setStyleName(QStringLiteral("Inhalt_Button"));
        hGruppe->setPaddingLeft(15);
        hGruppe->setPaddingRight(15);
        // The button is connected even when the row has no link, because the same handler also
        // runs the row's Typ_Funktion.
        connect(button, &ui::Component::clicked, this, &StandardViewRenderer::link_eventHandler);
        hGruppe->addElement(button);
    }

    // Choice.
    if (feld(z, "Typ_Auswahl") == "x") {
        if (persistenzManager)
            if (const auto* liste = MetadatenHandler::gibListe(auswahlDaten, *persistenzManager, screen_.einstellungen())) listenInhalt = *liste;
        spinnerlist = new ui::SpinnerList;
        spinnerlist->setObjectName(QStringLiteral("spinnerlist"));
        spinnerlist->setPercentWidth(100);
        QStringList titel;
        // Titles are added in the order of listenInhalt, so a spinner index is also an index into
        // that list; the change handler relies on this.
        for (const AuswahlEintrag& e : listenInhalt) titel << q(e.Titel);
        spinnerlist->setItems(titel);
        int gewaehlt = -1;
        const std::string gespeichert = auswahlDaten.empty() ? std::string() : gibGespeichertenText(auswahlDaten);
        // The stored choice comes first and the row's Zusatz_Inhalt serves as the default. If
        // neither matches an entry, the index stays -1 and nothing is selected.
        const std::string& gesucht = gespeichert.empty() ? feld(z, "Zusatz_Inhalt") : gespeichert;
        for (int i = 0; i < int(listenInhalt.size()); ++i)
            if (listenInhalt[size_t(i)].ID == gesucht) gewaehlt = i;
        // For the app language the language in effect overrides the choice found above, provided
        // the list has an entry for it.
        if (auswahlDaten == "AppSprachen" && persistenzManager) {
            const std::string sprache =
                MetadatenHandler::gibEingestellteSprachID(*persistenzManager, screen_.einstellungen());
            for (int i = 0; i < int(listenInhalt.size()); ++i)
                if (listenInhalt[size_t(i)].ID == sprache) gewaehlt = i;
        }
        spinnerlist->setSelectedIndex(gewaehlt);
        spinnerListContainer = new ui::SpinnerListContainer;
        spinnerListContainer->setObjectName(QStringLiteral("spinnerListContainer"));
        spinnerListContainer->setStyleName(QStringLiteral("Inhalt_SpinnerListContainer"));
        spinnerListContainer->setPercentWidth(100);
        // Lists of more than ten entries get 70 units more: at scale 1 ten entries give a height
        // of 150 and eleven give 220.
        spinnerListContainer->setExplicitHeight(150 * navScale + (listenInhalt.size() > 10 ? 70 : 0));
        hGruppe->setPaddingLeft(12);
        hGruppe->setPaddingRight(12);
        spinnerListContainer->addList(spinnerlist);
        hGruppe->addElement(spinnerListContainer);
        // Saves the entry on show, so a default counts as chosen without a tap. It comes before
        // the connection below and runs no function of the row.
        if (gewaehlt >= 0 && !auswahlDaten.empty()) speicherText(auswahlDaten, listenInhalt[size_t(gewaehlt)].ID);
        connect(spinnerlist, &ui::SpinnerList::changed, this, &StandardViewRenderer::spinnerList_indexChangeHandler);
    }

    // Delete icon, the row's last control at its right edge.
    if (dynamisch) {
        // Looks for an element with a percentage width, which takes up the free space and so
        // pushes the icon to the edge. If there is none, an empty component of full width does
        // that job.
        bool breit = false;
        for (QWidget* e : hGruppe->elements())
            if (auto* c = qobject_cast<ui::Component*>(e); c && ui::isSet(c->percentWidth())) breit = true;
        if (!breit) {
            auto* platz = new ui::Component;
            platz->setPercentWidth(100);
            hGruppe->addElement(platz);
        }
        minus = new ui::Image;
        minus->setObjectName(QStringLiteral("minus"));
        minus->setScale(cbScale);
        hGruppe->setPaddingRight(15);
        // The icon has no picture yet; hGruppe_updateCompleteHandler sets it right after the
        // building.
        connect(minus, &ui::Component::clicked, this, &StandardViewRenderer::minus_EventHandler);
        hGruppe->addElement(minus);
    }

    // Indentation.
    const std::string& einruecken = feld(z, "Typ_Einruecken");
    // Added to the left padding the controls have set, so this must follow them. A checkbox row
    // with 15 becomes 79 for "1" and 99 for "1+", using the default of 64.
    double plus = 0;
    if (einruecken == "1") plus = wert("checkboxPaddingLeftOne", 64);
    if (einruecken == "1+") plus = wert("checkboxPaddingLeftOne", 64) + 20;
    if (einruecken == "2") plus = wert("checkboxPaddingLeftTwo", 128);
    if (einruecken == "2+") plus = wert("checkboxPaddingLeftTwo", 128) + 20;
    if (plus != 0) hGruppe->setPaddingLeft(hGruppe->paddingLeft() + plus);

    // Space above.
    const std::string& freilassen = feld(z, "Typ_Freilassen");
    if (!freilassen.empty()) {
        // Whole rows of space are added to the present padding: a checkbox row with 10 and a value
        // of "2" gets 10 + 2 * 35 = 80 at the default row height.
        hGruppe->setPaddingTop(hGruppe->paddingTop() + ganzeZahl(freilassen) * zeilenHoehe);
        if (freilassen == "0") {
            // "0" is more than no extra space: it takes away the row's own top padding, and that
            // of a heading as well.
            hGruppe->setPaddingTop(0);
            if (istEinsVon(typLabel, {"x", "1", "2"}) && inhalt) inhalt->setStyle(QStringLiteral("paddingTop"), 0);
        }
    }

    // Colour of the label.
    if (inhalt)
        if (const char* farbe = farbeFuer(feld(z, "InhaltFarbe"))) inhalt->setColor(QColor(QString::fromLatin1(farbe)));

    // The framing copies take no room, no taps and no focus.
    rahmen_ = StandardView::istRahmenKopie(z);
    // Disabling stops taps and focus; the height of 0 comes from preferredHeightForWidth and
    // measure, which both test rahmen_.
    if (rahmen_) setEnabled(false);
}

void StandardViewRenderer::hGruppe_updateCompleteHandler() {
    if (!minus || !data()) return;
    const Value* status = nullptr;
    auto it = data()->find("LoeschIconStatus");
    if (it != data()->end()) status = &it->second;
    // A missing field or one that is not a boolean counts as inactive, so the pale icon is the
    // default.
    const bool aktiv = status && status->boolean() && *status->boolean();
    const QString pfad = StandardView::iconPfad(aktiv ? "Icon_Minus" : "Icon_Minus_W");
    // Set only when the path differs, because this runs after every update of the group and a new
    // source may call for another update.
    if (minus->source().path != pfad) minus->setSource(pfad);
}

// ---- layout

double StandardViewRenderer::preferredHeightForWidth(double w) const {
    if (rahmen_) return 0;
    return hGruppe->preferredHeightForWidth(w);
}

void StandardViewRenderer::measure() {
    // Has to agree with preferredHeightForWidth about the framing copies, or they would take up
    // room when the list asks for the plain size.
    setMeasuredSize(hGruppe->preferredWidth(), rahmen_ ? 0 : hGruppe->preferredHeight());
}

void StandardViewRenderer::updateDisplayList(double w, double h) { hGruppe->setLayoutGeometry(0, 0, w, h); }

// ---- actions

void StandardViewRenderer::link_eventHandler() {
    if (!data() || !persistenzManager) return;
    // Works on a copy, because the texts below are references into the record and are still read
    // after screens have been pushed or links opened.
    const Record z = *data();
    ui::ViewNavigator* nav = screen_.navigator();
    const std::string& zusatz = feld(z, "Zusatz_Inhalt");
    // External link.
    if (feld(z, "Typ_Ext_Link") == "x") screen_.oeffneLink(zusatz);
    // Internal link.
    const std::string& intern = feld(z, "Typ_Int_Link");
    if (intern == "x" || intern == "g") {
        // A screen opened from a row asks for a back button, which overrides what the head of the
        // target view says.
        Record daten{{"ZurueckButton", Value("x")}};
        if (intern == "x") {
            setzeFeld(daten, "ViewID", Value(zusatz));
            // A view relevant for the rating opens only once the app counts as rated; until then
            // the tap opens nothing.
            const bool belohnung = MetadatenHandler::pruefeIstViewIDBewertungsrelevant(zusatz, *persistenzManager);
            if (nav && (!belohnung || BewertungsHandler::istAppBewertet(*persistenzManager)))
                nav->pushView(QStringLiteral("StandardView"), daten);
        } else {
            setzeFeld(daten, "ViewGruppeID", Value(zusatz));
            if (nav) nav->pushView(QStringLiteral("ViewsInGruppe"), daten);
        }
    }
    // Store link of an app.
    if (feld(z, "Typ_App_Link") == "x")
        screen_.oeffneLink(
            ToolKit::gibAppURL(zusatz, screen_.hersteller(), feld(z, "ViewID"), screen_.einstellungen()).appURL);
    // Function.
    const std::string& funktion = feld(z, "Typ_Funktion");
    // The link types above do not exclude one another, so a row can open a link and then also run
    // its function.
    if (funktion.empty()) return;
    if (funktion == "disclaimerAngenommen") {
        // Stored before the pop; this is the text the screen's set-up tests before it pushes the
        // disclaimer.
        ToolKit::speicherText("startNummer", "1", *persistenzManager);
        if (nav) nav->popView();
    } else if (funktion == "popToFirstView") {
        if (nav) nav->popToFirstView();
    } else if (funktion == "appBewerten") {
        screen_.oeffneLink(
            ToolKit::gibAppURL("DieseApp", screen_.hersteller(), feld(z, "ViewID"), screen_.einstellungen()).appURL);
        // Marked as rated right after the link is handed over, with no check of whether a rating
        // was given. The thanks screen, if switched on, goes on top; otherwise the rating screen
        // closes.
        BewertungsHandler::merkeAlsBewertet(*persistenzManager, screen_.hersteller());
        if (screen_.einstellungen().bewertungsDank == "x") {
            if (nav)
                nav->pushView(QStringLiteral("StandardView"),
                              Record{{"ZurueckButton", Value("")}, {"ViewID", Value("BewertungsDank")}});
        } else if (nav) {
            nav->popView();
        }
    } else {
        // Other names go to the metadata handler together with the whole row.
        MetadatenHandler::fuhreFunktionAus(funktion, Value(z), *persistenzManager);
    }
}

void StandardViewRenderer::checkbox_EventHandler() {
    if (!data() || !cb) return;
    const std::string schluessel = zeilenSchluessel();
    // Anything but a stored "1" counts as unticked, so the first tap on a box of type "x" with
    // nothing stored ticks it.
    const bool neu = gibGespeichertenText(schluessel) != "1";
    cb->setSource(StandardView::iconPfad(neu ? "Icon_CB_1" : "Icon_CB_0"));
    speicherText(schluessel, neu ? "1" : "0");
    const std::string funktion = feld(*data(), "Typ_Funktion");
    if (!funktion.empty() && persistenzManager) {
        // Written into the row before the function runs, because the function gets the row and can
        // read the new state from it.
        setzeFeld(*data(), "cbStatus", Value(neu));
        MetadatenHandler::fuhreFunktionAus(funktion, Value(*data()), *persistenzManager);
    }
}

void StandardViewRenderer::minus_EventHandler() {
    if (!data() || !persistenzManager) return;
    auto it = data()->find("LoeschIconStatus");
    // The icon is visible all the time but deletes only in edit mode, when the screen has set this
    // flag to true.
    if (it == data()->end() || !it->second.boolean() || !*it->second.boolean()) return;
    const Record& z = *data();
    ViewHandler::loesche_Zeile_Aus_View(z, "Merkliste", *persistenzManager);
    // Unticks the row in the view it came from: origin view id plus row number is the key
    // zeilenSchluessel forms there for a row without Auswahl_Daten.
    speicherText(feld(z, "ViewID_Ursprung") + feld(z, "Zeile"), "0");
    // The removal is queued, so the record and this renderer remain valid until the handler has
    // returned.
    screen_.entferneZeile(data());
}

void StandardViewRenderer::textInput_inputComplete(const QString& text) {
    if (!data() || !persistenzManager) return;
    const Record& z = *data();
    const std::string id = feld(z, "ViewID") + feld(z, "Zeile");
    const std::string& auswahl = feld(z, "Auswahl_Daten");
    const std::string schluessel = auswahl.empty() ? id : auswahl;
    const std::string neu = text.toStdString();
    if (neu.empty()) {
        // Clearing writes only where a text is stored.
        const bool gespeichert = (!auswahl.empty() && !gibGespeichertenText(auswahl).empty()) ||
                                 !gibGespeichertenText(id).empty();
        if (!gespeichert) return;
    }
    // An empty text is stored like any other, and it reads back as if nothing were stored.
    speicherText(schluessel, neu);
}

void StandardViewRenderer::spinnerList_indexChangeHandler() {
    if (!data() || !spinnerlist || !persistenzManager) return;
    const int i = spinnerlist->selectedIndex();
    // An index of -1 means no selection; it leaves the stored choice as it is.
    if (i < 0 || i >= int(listenInhalt.size())) return;
    const AuswahlEintrag eintrag = listenInhalt[size_t(i)];
    const std::string& auswahl = feld(*data(), "Auswahl_Daten");
    // The ID is stored, not the title, since the building step searches the list by ID. It is
    // saved before the function runs, so the function finds the new choice in the store.
    speicherText(auswahl.empty() ? zeilenSchluessel() : auswahl, eintrag.ID);
    const std::string& funktion = feld(*data(), "Typ_Funktion");
    if (!funktion.empty()) MetadatenHandler::fuhreFunktionAus(funktion, eintrag, *persistenzManager);
}

void StandardViewRenderer::dataInput_indexChangeHandler(const QDate& date) {
    if (!data() || !persistenzManager) return;
    const std::string& auswahl = feld(*data(), "Auswahl_Daten");
    const Date datum = alsDatum(date);
    // Saved under the key the building step reads, and as the same UTC midnight that alsTag turns
    // back into a day.
    persistenzManager->setProperty(auswahl.empty() ? zeilenSchluessel() : auswahl, Value(datum));
    const std::string& funktion = feld(*data(), "Typ_Funktion");
    if (!funktion.empty()) MetadatenHandler::fuhreFunktionAus(funktion, Value(datum), *persistenzManager);
}

}  // namespace fm

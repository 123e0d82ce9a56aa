#include "views/ViewsInGruppeRenderer.h"

#include <cmath>

#include "platform/ui/Density.h"
#include "platform/ui/Group.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"

namespace fm {

namespace {

ui::Line* leereLinie(const char* name, const QColor& farbe) {
    auto* l = new ui::Line;
    l->setObjectName(QString::fromLatin1(name));
    l->setPercentWidth(100);
    l->setStrokeColor(farbe);
    return l;
}

}  // namespace

ViewsInGruppeRenderer::ViewsInGruppeRenderer(const fm::persistenzManager& store, QWidget* parent)
    : ui::ItemRenderer(parent), persistenzManager(store) {
    setObjectName(QStringLiteral("ViewsInGruppeRenderer"));
    // The list sizes and places the renderer: showing it needs no size of its own
    // (which would measure it before it has an entry).
    setAttribute(Qt::WA_Resized);
    design = designHandler.gibDesign(persistenzManager);

    VGruppe = new ui::VGroup(this);
    VGruppe->setObjectName(QStringLiteral("VGruppe"));
    const double zeile = zahlFeld(design, "ZeilenHoehe", 35);
    VGruppe->setPaddings(zeile * 0.6, zeile * 0.25, zeile * 0.6, 0);
    VGruppe->setGap(0);

    TitelLabel = new ui::Label;
    TitelLabel->setObjectName(QStringLiteral("TitelLabel"));
    TitelLabel->setStyleName(QStringLiteral("Liste_Titel"));
    TitelLabel->setPercentWidth(100);
    Subtitel = new ui::Label;
    Subtitel->setObjectName(QStringLiteral("Subtitel"));
    Subtitel->setStyleName(QStringLiteral("Liste_Subtitel"));
    Subtitel->setPercentWidth(100);
    leerZeile = leereLinie("leerZeile", Qt::transparent);
    leerZeileVariabel = leereLinie("leerZeileVariabel", Qt::transparent);
    trennLinie = leereLinie("trennLinie", QColor(0xD6, 0xD6, 0xD6));

    // Its parts are sized by their group in turn.
    for (QWidget* w : std::initializer_list<QWidget*>{VGruppe, TitelLabel, Subtitel, leerZeile, leerZeileVariabel, trennLinie})
        w->setAttribute(Qt::WA_Resized);
    VGruppe->addElement(leerZeile);
    VGruppe->addElement(TitelLabel);
    VGruppe->addElement(Subtitel);
    VGruppe->addElement(leerZeileVariabel);
    VGruppe->addElement(trennLinie);

    connect(VGruppe, &ui::Component::initialized, this, &ViewsInGruppeRenderer::VGruppe_initializeHandler);
    connect(VGruppe, &ui::Component::updateCompleted, this, &ViewsInGruppeRenderer::VGruppe_updateCompleteHandler);
}

QColor ViewsInGruppeRenderer::titelFarbe(const std::string& b) {
    if (b == "y") return QColor(0xFF, 0xAB, 0x00);
    if (b == "g") return QColor(0x00, 0xb0, 0x50);
    if (b == "r") return QColor(0xec, 0x00, 0x00);
    if (b == "o") return QColor(0xF4, 0x4E, 0x1B);
    return QColor(0x00, 0x00, 0x00);
}

void ViewsInGruppeRenderer::VGruppe_initializeHandler() {
    leerZeile->setWeight(zahlFeld(design, "Liste_LeereZeile", 0));
    leerZeileVariabel->setWeight(zahlFeld(design, "Liste_LeereZeile", 0));
    trennLinie->setWeight(zahlFeld(design, "Liste_TrennLinie", 0));
    // The separator's box is at least one pixel high, with a pixel to spare
    // below it, so that rounding entries to pixels never drops its stroke (a
    // unit can be less than a pixel).
    const double s = ui::Density::scale();
    if (s > 0) {
        const double pixel = std::ceil(1.0 / s);
        trennLinie->setMinHeight(pixel);
        VGruppe->setPaddingBottom(pixel);
    }
}

// Colour and subtitle height follow the entry shown; also run when a record is
// handed over, so that a reused renderer is measured with the new entry.
void ViewsInGruppeRenderer::VGruppe_updateCompleteHandler() {
    const Record* r = data();
    const QColor farbe = titelFarbe(r ? feld(*r, "TitelFarbe") : std::string());
    if (TitelLabel->ownStyle(QStringLiteral("color")).value<QColor>() != farbe) TitelLabel->setColor(farbe);
    if (Subtitel->text().isEmpty())
        Subtitel->setExplicitHeight(0);
    else
        Subtitel->setPercentHeight(100);
}

void ViewsInGruppeRenderer::dataChangedHandler() {
    const Record* r = data();
    TitelLabel->setText(r ? QString::fromStdString(feld(*r, "ViewTitel")) : QString());
    Subtitel->setText(r ? QString::fromStdString(feld(*r, "ViewSubtitel")) : QString());
    VGruppe_updateCompleteHandler();
}

void ViewsInGruppeRenderer::measure() {
    setMeasuredSize(VGruppe->preferredWidth(), VGruppe->preferredHeight());
    setMeasuredMinWidth(0);
    setMeasuredMinHeight(0);
}

double ViewsInGruppeRenderer::preferredHeightForWidth(double w) const { return VGruppe->preferredHeightForWidth(w); }

void ViewsInGruppeRenderer::updateDisplayList(double w, double h) { VGruppe->setLayoutGeometry(0, 0, w, h); }

}  // namespace fm

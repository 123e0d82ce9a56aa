#include "views/ViewsInGruppe.h"

#include <QVBoxLayout>

#include "platform/ui/Label.h"

namespace fm {

ViewsInGruppe::ViewsInGruppe(const ui::ScreenContext& context, QWidget* parent) : ui::View(context, parent) {
    setObjectName(QStringLiteral("ViewsInGruppe"));
    auto* layout = new QVBoxLayout(this);
    label_ = new ui::Label(this);
    label_->setObjectName(QStringLiteral("platzhalterText"));
    label_->setStyleName(QStringLiteral("Liste_Titel"));
    layout->addWidget(label_);
    layout->addStretch(1);
    connect(this, &ui::View::initialize, this, &ViewsInGruppe::initializeHandler);
}

void ViewsInGruppe::initializeHandler() {
    viewGruppeID = QString::fromStdString(feld(data(), "ViewGruppeID"));
    label_->setText(QStringLiteral("ViewGruppeID: ") + viewGruppeID);
    setTitle(viewGruppeID);
}

}  // namespace fm

#include "views/ViewsInGruppe.h"

#include "platform/ui/Group.h"
#include "platform/ui/Label.h"

namespace fm {

ViewsInGruppe::ViewsInGruppe(const ui::ScreenContext& context, QWidget* parent) : ui::View(context, parent) {
    setObjectName(QStringLiteral("ViewsInGruppe"));
    label_ = new ui::Label;
    label_->setObjectName(QStringLiteral("platzhalterText"));
    label_->setStyleName(QStringLiteral("Liste_Titel"));
    contentGroup()->addElement(label_);
    connect(this, &ui::View::initialize, this, &ViewsInGruppe::initializeHandler);
}

void ViewsInGruppe::initializeHandler() {
    viewGruppeID = QString::fromStdString(feld(data(), "ViewGruppeID"));
    label_->setText(QStringLiteral("ViewGruppeID: ") + viewGruppeID);
    setTitle(viewGruppeID);
}

}  // namespace fm

#include "views/StandardView.h"

#include "platform/ui/Group.h"
#include "platform/ui/Label.h"

namespace fm {

StandardView::StandardView(const ui::ScreenContext& context, QWidget* parent) : ui::View(context, parent) {
    setObjectName(QStringLiteral("StandardView"));
    label_ = new ui::Label;
    label_->setObjectName(QStringLiteral("platzhalterText"));
    label_->setStyleName(QStringLiteral("Inhalt_Label_Text"));
    contentGroup()->addElement(label_);
    // The set-up runs when the screen is initialised.
    connect(this, &ui::View::initialize, this, &StandardView::creationCompleteHandler);
}

void StandardView::creationCompleteHandler() {
    viewID = QString::fromStdString(feld(data(), "ViewID"));
    label_->setText(QStringLiteral("ViewID: ") + viewID);
    setTitle(viewID);
    if (viewID == QLatin1String("Disclaimer") || viewID == QLatin1String("BewertungsView")) setTabBarVisible(false);
}

}  // namespace fm

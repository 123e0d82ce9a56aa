#include "views/StandardView.h"

#include <QVBoxLayout>

#include "platform/ui/Label.h"

namespace fm {

StandardView::StandardView(const ui::ScreenContext& context, QWidget* parent) : ui::View(context, parent) {
    setObjectName(QStringLiteral("StandardView"));
    auto* layout = new QVBoxLayout(this);
    label_ = new ui::Label(this);
    label_->setObjectName(QStringLiteral("platzhalterText"));
    label_->setStyleName(QStringLiteral("Inhalt_Label_Text"));
    layout->addWidget(label_);
    layout->addStretch(1);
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

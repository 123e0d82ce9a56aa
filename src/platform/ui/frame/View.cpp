#include "platform/ui/frame/View.h"

#include <QVBoxLayout>

#include "platform/ui/Group.h"

namespace fm::ui {

View::View(const ScreenContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    contentGroup_ = new VGroup(this);
    contentGroup_->setObjectName(QStringLiteral("viewContent"));
    layout->addWidget(contentGroup_);
}

const ScreenContext* View::contextOf(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (const auto* v = qobject_cast<const View*>(w)) return &v->context_;
    return nullptr;
}

View::~View() {
    // Content that the action bar shows is parented there; it still belongs
    // to this screen.
    delete navigationContent_.data();
    delete actionContent_.data();
    delete titleContent_.data();
}

namespace {
void replaceContent(QPointer<QWidget>& slot, QWidget* content, QWidget* owner) {
    if (slot == content) return;
    if (slot) slot->deleteLater();
    slot = content;
    if (content && !content->parentWidget()) {
        content->setParent(owner);
        content->hide();
    }
}
}  // namespace

void View::setTitle(const QString& title) {
    if (title == title_) return;
    title_ = title;
    emit actionBarContentChanged();
}

void View::setNavigationContent(QWidget* content) {
    replaceContent(navigationContent_, content, this);
    emit actionBarContentChanged();
}

void View::setActionContent(QWidget* content) {
    replaceContent(actionContent_, content, this);
    emit actionBarContentChanged();
}

void View::setTitleContent(QWidget* content) {
    replaceContent(titleContent_, content, this);
    emit actionBarContentChanged();
}

void View::setTabBarVisible(bool visible) {
    if (visible == tabBarVisible_) return;
    tabBarVisible_ = visible;
    emit tabBarVisibleChanged(visible);
}

void View::setActionBarVisible(bool visible) {
    if (visible == actionBarVisible_) return;
    actionBarVisible_ = visible;
    emit actionBarContentChanged();
}

}  // namespace fm::ui

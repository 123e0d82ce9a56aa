/*
 * Keeps what a navigator shows for one screen: its content group, title, action bar widgets and
 * visibility flags. The setters store a value and emit a signal, which an activated screen's
 * navigator answers by refreshing its bars. The widgets may be parented outside the screen, so
 * they are held in QPointers and deleted explicitly.
 */
#include "platform/ui/frame/View.h"

#include <QVBoxLayout>

#include "platform/ui/Group.h"

namespace fm::ui {

View::View(const ScreenContext& context, QWidget* parent) : QWidget(parent), m_context(context) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_contentGroup = new VGroup(this);
    m_contentGroup->setObjectName(QStringLiteral("viewContent"));
    layout->addWidget(m_contentGroup);
}

const ScreenContext* View::contextOf(const QWidget* w) {
    // The walk starts at w itself, so a View passed in yields its own context.
    for (; w; w = w->parentWidget())
        if (const auto* v = qobject_cast<const View*>(w)) return &v->m_context;
    return nullptr;
}

View::~View() {
    // Content that the action bar shows is parented there; it still belongs
    // to this screen.
    delete m_navigationContent.data();
    delete m_actionContent.data();
    delete m_titleContent.data();
}

namespace {
void replaceContent(QPointer<QWidget>& slot, QWidget* content, QWidget* owner) {
    // Setting the same widget again must stop here, or it would be scheduled for deletion while
    // still in use.
    if (slot == content) return;
    if (slot) slot->deleteLater();
    slot = content;
    // A widget without a parent is adopted and stays hidden until a bar shows it; one that has a
    // parent stays where it is.
    if (content && !content->parentWidget()) {
        content->setParent(owner);
        content->hide();
    }
}
}  // namespace

void View::setTitle(const QString& title) {
    if (title == m_title) return;
    m_title = title;
    emit actionBarContentChanged();
}

void View::setNavigationContent(QWidget* content) {
    replaceContent(m_navigationContent, content, this);
    emit actionBarContentChanged();
}

void View::setActionContent(QWidget* content) {
    replaceContent(m_actionContent, content, this);
    emit actionBarContentChanged();
}

void View::setTitleContent(QWidget* content) {
    replaceContent(m_titleContent, content, this);
    emit actionBarContentChanged();
}

void View::setTabBarVisible(bool visible) {
    if (visible == m_tabBarVisible) return;
    m_tabBarVisible = visible;
    emit tabBarVisibleChanged(visible);
}

void View::setActionBarVisible(bool visible) {
    if (visible == m_actionBarVisible) return;
    m_actionBarVisible = visible;
    emit actionBarContentChanged();
}

}  // namespace fm::ui

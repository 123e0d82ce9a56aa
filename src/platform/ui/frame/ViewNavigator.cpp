#include "platform/ui/frame/ViewNavigator.h"

#include <QVBoxLayout>

#include "platform/ui/ActionBar.h"
#include "platform/ui/LayoutManager.h"
#include "platform/ui/frame/NavigatorBar.h"
#include "platform/ui/frame/View.h"
#include "platform/ui/frame/ViewRegistry.h"

namespace fm::ui {

namespace {
const ScreenContext& emptyContext() {
    static const ScreenContext context;
    return context;
}
}  // namespace

ViewNavigator::ViewNavigator(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_actionBar = createNavigatorBar(this);
    layout->addWidget(m_actionBar);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("navigatorContent"));
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(0);
    layout->addWidget(m_content, 1);
}

ViewNavigator::~ViewNavigator() {
    // Screens are torn down with the navigator; no events are sent then. The
    // screen's action bar content goes with it (the bar only watches it).
    delete m_view.data();
}

void ViewNavigator::setFirstViewData(Record data) {
    m_firstViewData = std::move(data);
    // A first screen that is known but not yet built takes the new data.
    if (m_stack.size() == 1 && !m_view && m_stack.front().type == m_firstView) m_stack.front().data = m_firstViewData;
}

void ViewNavigator::setLabel(const QString& label) {
    if (label == m_label) return;
    m_label = label;
    emit labelChanged();
}

void ViewNavigator::setIcon(const QString& source) {
    m_iconSource = source;
    emit labelChanged();
}

View* ViewNavigator::activeView() const { return m_view.data(); }

int ViewNavigator::length() const {
    if (!m_stack.isEmpty()) return static_cast<int>(m_stack.size());
    return m_firstView.isEmpty() ? 0 : 1;
}

QList<ViewNavigator::Entry> ViewNavigator::stack() const {
    QList<Entry> out = m_stack;
    if (out.isEmpty() && !m_firstView.isEmpty()) out.append({m_firstView, m_firstViewData});
    if (m_view && !out.isEmpty()) out.back().data = m_view->data();
    return out;
}

bool ViewNavigator::knowsType(const QString& typeName) const {
    return m_registry && m_registry->contains(typeName);
}

bool ViewNavigator::pushView(const QString& typeName, Record data) {
    if (!knowsType(typeName)) return false;
    request({Kind::Push, {typeName, std::move(data)}, {}});
    return true;
}

void ViewNavigator::popView() { request({Kind::Pop, {}, {}}); }

void ViewNavigator::popToFirstView() { request({Kind::PopToFirst, {}, {}}); }

bool ViewNavigator::setStack(const QList<Entry>& entries) {
    if (entries.isEmpty()) return false;
    for (const auto& e : entries)
        if (!knowsType(e.type)) return false;
    request({Kind::Replace, {}, entries});
    return true;
}

void ViewNavigator::activate() {
    if (m_active) return;
    m_active = true;
    run();
}

void ViewNavigator::deactivate() {
    if (!m_active) return;
    m_active = false;
    run();
}

void ViewNavigator::request(Action action) {
    m_queue.push_back(std::move(action));
    run();
}

// Carries out queued requests one after another. Handlers that run on the
// way (set-up, activation, deactivation) may queue more; they are taken in
// order. The top screen is built only when no request is left that would
// cover it, and activated only when nothing is left to do.
void ViewNavigator::run() {
    if (m_busy) return;
    m_busy = true;
    while (true) {
        while (!m_queue.empty()) {
            Action a = std::move(m_queue.front());
            m_queue.pop_front();
            apply(a);
        }
        if (!m_active) {
            // The tab is left: the kept screen stops being the shown one.
            deactivateView();
            if (!m_queue.empty()) continue;
            break;
        }
        if (!m_view) {
            ensureFirstEntry();
            if (m_stack.isEmpty()) break;  // nothing to show
            buildTop();
            continue;  // the set-up may have queued requests
        }
        if (!m_viewActive) {
            // Activation comes after the screen's controls have been laid out, also those
            // that its handlers and late-built rows added.
            LayoutManager::instance().settle();
            if (!m_queue.empty() || !m_view) continue;
            activateView();
            if (!m_queue.empty()) continue;
        }
        break;
    }
    m_busy = false;
}

void ViewNavigator::ensureFirstEntry() {
    if (m_stack.isEmpty() && !m_firstView.isEmpty()) m_stack.append({m_firstView, m_firstViewData});
}

void ViewNavigator::apply(const Action& action) {
    ensureFirstEntry();
    switch (action.kind) {
    case Kind::Push:
        discardView(true);
        m_stack.append(action.entry);
        break;
    case Kind::Pop:
        if (m_stack.size() <= 1) return;
        discardView(false);
        m_stack.removeLast();
        break;
    case Kind::PopToFirst:
        if (m_stack.size() <= 1) return;
        discardView(false);
        m_stack.resize(1);
        break;
    case Kind::Replace:
        discardView(false);
        m_stack = action.entries;
        break;
    }
    emit stackChanged();
}

void ViewNavigator::buildTop() {
    ensureFirstEntry();
    if (m_stack.isEmpty()) return;
    const Entry top = m_stack.back();
    View* view = m_registry ? m_registry->create(top.type, m_context ? *m_context : emptyContext()) : nullptr;
    if (!view) {
        // Only registered types reach the stack; a type removed since is
        // dropped so the navigator never stays without a screen.
        m_stack.removeLast();
        if (m_stack.isEmpty() && top.type == m_firstView) m_firstView.clear();
        return;
    }
    view->m_data = top.data;
    view->m_viewType = top.type;
    view->m_navigator = this;
    m_view = view;
    m_viewActive = false;
    view->setParent(m_content);
    view->hide();
    emit view->initialize();
    if (m_view != view) return;
    // A push or a new stack queued by the set-up covers the screen before it
    // is ever shown: it completes without being laid out (its rows, pictures
    // and texts would be built and measured for nothing).
    if (!m_queue.empty() && (m_queue.front().kind == Kind::Push || m_queue.front().kind == Kind::Replace)) {
        emit view->creationComplete();
        return;
    }
    m_contentLayout->addWidget(view);
    view->show();
    m_contentLayout->activate();
    // The first pass of the screen's controls comes before creationComplete.
    LayoutManager::instance().settle();
    if (m_view != view) return;
    emit view->creationComplete();
}

void ViewNavigator::activateView() {
    if (!m_view || m_viewActive) return;
    m_viewActive = true;
    m_view->m_active = true;
    View* view = m_view;
    connect(view, &View::actionBarContentChanged, this, &ViewNavigator::updateActionBar, Qt::UniqueConnection);
    connect(view, &View::tabBarVisibleChanged, this, &ViewNavigator::tabBarVisibleChanged, Qt::UniqueConnection);
    updateActionBar();
    emit activeViewChanged(view);
    emit tabBarVisibleChanged(view->tabBarVisible());
    emit view->viewActivate();
}

void ViewNavigator::deactivateView() {
    if (!m_view || !m_viewActive) return;
    m_viewActive = false;
    m_view->m_active = false;
    emit m_view->viewDeactivate();
}

void ViewNavigator::discardView(bool keepData) {
    if (!m_view) return;
    deactivateView();
    View* view = m_view;
    if (!view) return;
    if (keepData && !m_stack.isEmpty()) m_stack.back().data = view->data();
    disconnect(view, nullptr, this, nullptr);
    clearNavigatorBar(m_actionBar, view);
    m_view = nullptr;
    m_contentLayout->removeWidget(view);
    view->hide();
    view->setParent(nullptr);
    // Its pending passes would lay out a screen that nobody sees.
    for (Component* c : view->findChildren<Component*>()) LayoutManager::instance().remove(c);
    // A handler of the screen may still be running (a tap that pushed).
    view->deleteLater();
    emit activeViewChanged(nullptr);
}

void ViewNavigator::updateActionBar() {
    if (m_view && m_viewActive) showInNavigatorBar(m_actionBar, m_view);
}

}  // namespace fm::ui

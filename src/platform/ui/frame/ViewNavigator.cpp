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
    actionBar_ = createNavigatorBar(this);
    layout->addWidget(actionBar_);
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("navigatorContent"));
    contentLayout_ = new QVBoxLayout(content_);
    contentLayout_->setContentsMargins(0, 0, 0, 0);
    contentLayout_->setSpacing(0);
    layout->addWidget(content_, 1);
}

ViewNavigator::~ViewNavigator() {
    // Screens are torn down with the navigator; no events are sent then. The
    // screen's action bar content goes with it (the bar only watches it).
    delete view_.data();
}

void ViewNavigator::setFirstViewData(Record data) {
    firstViewData_ = std::move(data);
    // A first screen that is known but not yet built takes the new data.
    if (stack_.size() == 1 && !view_ && stack_.front().type == firstView_) stack_.front().data = firstViewData_;
}

void ViewNavigator::setLabel(const QString& label) {
    if (label == label_) return;
    label_ = label;
    emit labelChanged();
}

void ViewNavigator::setIcon(const QString& source) {
    iconSource_ = source;
    emit labelChanged();
}

View* ViewNavigator::activeView() const { return view_.data(); }

int ViewNavigator::length() const {
    if (!stack_.isEmpty()) return static_cast<int>(stack_.size());
    return firstView_.isEmpty() ? 0 : 1;
}

QList<ViewNavigator::Entry> ViewNavigator::stack() const {
    QList<Entry> out = stack_;
    if (out.isEmpty() && !firstView_.isEmpty()) out.append({firstView_, firstViewData_});
    if (view_ && !out.isEmpty()) out.back().data = view_->data();
    return out;
}

bool ViewNavigator::knowsType(const QString& typeName) const {
    return registry_ && registry_->contains(typeName);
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
    if (active_) return;
    active_ = true;
    run();
}

void ViewNavigator::deactivate() {
    if (!active_) return;
    active_ = false;
    run();
}

void ViewNavigator::request(Action action) {
    queue_.push_back(std::move(action));
    run();
}

// Carries out queued requests one after another. Handlers that run on the
// way (set-up, activation, deactivation) may queue more; they are taken in
// order. The top screen is built only when no request is left that would
// cover it, and activated only when nothing is left to do.
void ViewNavigator::run() {
    if (busy_) return;
    busy_ = true;
    while (true) {
        while (!queue_.empty()) {
            Action a = std::move(queue_.front());
            queue_.pop_front();
            apply(a);
        }
        if (!active_) {
            // The tab is left: the kept screen stops being the shown one.
            deactivateView();
            if (!queue_.empty()) continue;
            break;
        }
        if (!view_) {
            ensureFirstEntry();
            if (stack_.isEmpty()) break;  // nothing to show
            buildTop();
            continue;  // the set-up may have queued requests
        }
        if (!viewActive_) {
            // Activation comes after the screen's controls have been laid out, also those
            // that its handlers and late-built rows added.
            LayoutManager::instance().settle();
            if (!queue_.empty() || !view_) continue;
            activateView();
            if (!queue_.empty()) continue;
        }
        break;
    }
    busy_ = false;
}

void ViewNavigator::ensureFirstEntry() {
    if (stack_.isEmpty() && !firstView_.isEmpty()) stack_.append({firstView_, firstViewData_});
}

void ViewNavigator::apply(const Action& action) {
    ensureFirstEntry();
    switch (action.kind) {
    case Kind::Push:
        discardView(true);
        stack_.append(action.entry);
        break;
    case Kind::Pop:
        if (stack_.size() <= 1) return;
        discardView(false);
        stack_.removeLast();
        break;
    case Kind::PopToFirst:
        if (stack_.size() <= 1) return;
        discardView(false);
        stack_.resize(1);
        break;
    case Kind::Replace:
        discardView(false);
        stack_ = action.entries;
        break;
    }
    emit stackChanged();
}

void ViewNavigator::buildTop() {
    ensureFirstEntry();
    if (stack_.isEmpty()) return;
    const Entry top = stack_.back();
    View* view = registry_ ? registry_->create(top.type, context_ ? *context_ : emptyContext()) : nullptr;
    if (!view) {
        // Only registered types reach the stack; a type removed since is
        // dropped so the navigator never stays without a screen.
        stack_.removeLast();
        if (stack_.isEmpty() && top.type == firstView_) firstView_.clear();
        return;
    }
    view->data_ = top.data;
    view->viewType_ = top.type;
    view->navigator_ = this;
    view_ = view;
    viewActive_ = false;
    view->setParent(content_);
    view->hide();
    emit view->initialize();
    if (view_ != view) return;
    contentLayout_->addWidget(view);
    view->show();
    contentLayout_->activate();
    // The first pass of the screen's controls comes before creationComplete.
    LayoutManager::instance().settle();
    if (view_ != view) return;
    emit view->creationComplete();
}

void ViewNavigator::activateView() {
    if (!view_ || viewActive_) return;
    viewActive_ = true;
    view_->active_ = true;
    View* view = view_;
    connect(view, &View::actionBarContentChanged, this, &ViewNavigator::updateActionBar, Qt::UniqueConnection);
    connect(view, &View::tabBarVisibleChanged, this, &ViewNavigator::tabBarVisibleChanged, Qt::UniqueConnection);
    updateActionBar();
    emit activeViewChanged(view);
    emit tabBarVisibleChanged(view->tabBarVisible());
    emit view->viewActivate();
}

void ViewNavigator::deactivateView() {
    if (!view_ || !viewActive_) return;
    viewActive_ = false;
    view_->active_ = false;
    emit view_->viewDeactivate();
}

void ViewNavigator::discardView(bool keepData) {
    if (!view_) return;
    deactivateView();
    View* view = view_;
    if (!view) return;
    if (keepData && !stack_.isEmpty()) stack_.back().data = view->data();
    disconnect(view, nullptr, this, nullptr);
    clearNavigatorBar(actionBar_, view);
    view_ = nullptr;
    contentLayout_->removeWidget(view);
    view->hide();
    view->setParent(nullptr);
    // A handler of the screen may still be running (a tap that pushed).
    view->deleteLater();
    emit activeViewChanged(nullptr);
}

void ViewNavigator::updateActionBar() {
    if (view_ && viewActive_) showInNavigatorBar(actionBar_, view_);
}

}  // namespace fm::ui

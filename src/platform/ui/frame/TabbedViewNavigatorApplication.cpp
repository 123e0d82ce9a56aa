#include "platform/ui/frame/TabbedViewNavigatorApplication.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "platform/ui/TabBar.h"
#include "platform/ui/frame/View.h"
#include "platform/ui/frame/ViewNavigator.h"
#include "platform/ui/frame/ViewRegistry.h"

namespace fm::ui {
namespace {

constexpr double stateVersion = 1;
// More screens than anybody taps through: a longer persisted stack is not ours.
constexpr std::size_t maxPersistedDepth = 200;

}  // namespace

TabbedViewNavigatorApplication::TabbedViewNavigatorApplication(QWidget* host) : QWidget(host) {
    setObjectName(QStringLiteral("application"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    stack_ = new QStackedWidget(this);
    stack_->setObjectName(QStringLiteral("tabContent"));
    layout->addWidget(stack_, 1);
    tabBar_ = new TabBar(this);
    tabBar_->setObjectName(QStringLiteral("tabBar"));
    layout->addWidget(tabBar_);
    connect(tabBar_, &TabBar::changed, this, &TabbedViewNavigatorApplication::setSelectedIndex);

    if (host) {
        host->installEventFilter(this);
        placeInHost();
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive) saveNavigatorState();
        });
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { saveNavigatorState(); });
    }
}

TabbedViewNavigatorApplication::~TabbedViewNavigatorApplication() = default;

void TabbedViewNavigatorApplication::setScreenContext(const ScreenContext* context) {
    context_ = context;
    for (auto* nav : navigators_) nav->setScreenContext(context);
}

void TabbedViewNavigatorApplication::addNavigator(ViewNavigator* navigator) {
    if (!navigator || navigators_.contains(navigator)) return;
    navigator->setViewRegistry(&viewRegistry_);
    navigator->setScreenContext(context_);
    navigators_.append(navigator);
    stack_->addWidget(navigator);
    connect(navigator, &ViewNavigator::labelChanged, this, &TabbedViewNavigatorApplication::updateTabBar);
    connect(navigator, &ViewNavigator::tabBarVisibleChanged, this, [this, navigator](bool) {
        if (navigator == selectedNavigator()) updateTabBar();
    });
    updateTabBar();
}

ViewNavigator* TabbedViewNavigatorApplication::selectedNavigator() const {
    if (selectedIndex_ < 0 || selectedIndex_ >= navigators_.size()) return nullptr;
    return navigators_[selectedIndex_];
}

void TabbedViewNavigatorApplication::setSelectedIndex(int index) {
    if (index < 0 || index >= navigators_.size()) return;
    if (index == selectedIndex_ && (!started_ || (selectedNavigator() && selectedNavigator()->isActive()))) return;
    ViewNavigator* old = selectedNavigator();
    selectedIndex_ = index;
    if (!started_) {
        updateTabBar();
        return;
    }
    if (old && old != navigators_[index]) old->deactivate();
    stack_->setCurrentWidget(navigators_[index]);
    navigators_[index]->activate();
    updateTabBar();
    emit selectedIndexChanged(index);
}

bool TabbedViewNavigatorApplication::isTabBarVisible() const {
    ViewNavigator* nav = selectedNavigator();
    View* view = nav ? nav->activeView() : nullptr;
    return !view || view->tabBarVisible();
}

void TabbedViewNavigatorApplication::updateTabBar() {
    std::vector<TabItem> tabs;
    for (auto* nav : navigators_)
        tabs.push_back({nav->label(), ImageSource(nav->iconSource()), QStringLiteral("tab_") + nav->objectName()});
    if (tabs.size() != tabBar_->tabs().size()) {
        tabBar_->setTabs(tabs);
    } else {
        for (int i = 0; i < int(tabs.size()); ++i) {
            tabBar_->setTabLabel(i, tabs[i].label);
            tabBar_->setTabIcon(i, tabs[i].icon);
        }
    }
    tabBar_->setSelectedIndex(selectedIndex_);
    tabBar_->setVisible(isTabBarVisible());
}

void TabbedViewNavigatorApplication::start() {
    if (started_ || starting_) return;
    starting_ = true;
    emit initialize();
    if (persist_) restoreNavigatorState();
    started_ = true;
    starting_ = false;
    if (ViewNavigator* nav = selectedNavigator()) {
        stack_->setCurrentWidget(nav);
        nav->activate();
    }
    updateTabBar();
    emit creationComplete();
}

void TabbedViewNavigatorApplication::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    start();
}

// ---- persistence

Record TabbedViewNavigatorApplication::navigatorState() const {
    RecordList navs;
    for (auto* nav : navigators_) {
        RecordList stack;
        for (const auto& e : nav->stack()) {
            Record entry;
            setzeFeld(entry, "type", e.type.toStdString());
            setzeFeld(entry, "data", e.data);
            stack.push_back(std::move(entry));
        }
        Record r;
        setzeFeld(r, "name", nav->objectName().toStdString());
        setzeFeld(r, "stack", std::move(stack));
        navs.push_back(std::move(r));
    }
    Record state;
    setzeFeld(state, "version", stateVersion);
    setzeFeld(state, "selectedIndex", selectedIndex_);
    setzeFeld(state, "navigators", std::move(navs));
    return state;
}

bool TabbedViewNavigatorApplication::saveNavigatorState() {
    // Before the start the navigators do not have their first screens' data
    // yet; writing them then would replace a good state with empty screens.
    if (!persist_ || !store_ || !started_) return false;
    store_->setProperty(navigatorStateKey, navigatorState());
    return store_->save();
}

// Reads the state back. Every part is checked before it is used; a
// navigator whose persisted stack does not fit keeps its first screen.
bool TabbedViewNavigatorApplication::restoreNavigatorState() {
    if (!store_) return false;
    const Value stored = store_->getProperty(navigatorStateKey);
    const Record* state = stored.record();
    if (!state) return false;
    auto field = [](const Record& r, std::string_view name) -> const Value* {
        auto it = r.find(name);
        return it == r.end() ? nullptr : &it->second;
    };
    const Value* version = field(*state, "version");
    if (!version || !version->number() || *version->number() != stateVersion) return false;
    const Value* navsValue = field(*state, "navigators");
    const RecordList* navs = navsValue ? navsValue->recordList() : nullptr;
    if (!navs) return false;

    bool any = false;
    for (const Record& n : *navs) {
        const QString name = QString::fromStdString(feld(n, "name"));
        ViewNavigator* nav = nullptr;
        for (auto* candidate : navigators_)
            if (!name.isEmpty() && candidate->objectName() == name) nav = candidate;
        if (!nav) continue;
        const Value* stackValue = field(n, "stack");
        const RecordList* stack = stackValue ? stackValue->recordList() : nullptr;
        if (!stack || stack->empty() || stack->size() > maxPersistedDepth) continue;
        QList<ViewNavigator::Entry> entries;
        bool ok = true;
        for (const Record& e : *stack) {
            const Value* type = field(e, "type");
            const Value* data = field(e, "data");
            if (!type || !type->text() || !data || !data->record()) {
                ok = false;
                break;
            }
            const QString typeName = QString::fromStdString(*type->text());
            if (!viewRegistry_.contains(typeName)) {
                ok = false;
                break;
            }
            entries.append({typeName, *data->record()});
        }
        if (ok && nav->setStack(entries)) any = true;
    }
    if (const Value* sel = field(*state, "selectedIndex"); sel && sel->number()) {
        const double d = *sel->number();
        if (d >= 0 && d < navigators_.size() && d == static_cast<int>(d)) selectedIndex_ = static_cast<int>(d);
    }
    return any;
}

// ---- place in the host

int TabbedViewNavigatorApplication::hostHeight() const {
    return parentWidget() ? parentWidget()->height() : height();
}

int TabbedViewNavigatorApplication::hostWidth() const {
    return parentWidget() ? parentWidget()->width() : width();
}

void TabbedViewNavigatorApplication::setFrameY(int y) {
    y_ = y;
    placeInHost();
}

void TabbedViewNavigatorApplication::setFrameHeight(int height) {
    height_ = std::max(0, height);
    lastHostHeight_ = hostHeight();
    placeInHost();
}

void TabbedViewNavigatorApplication::placeInHost() {
    if (!parentWidget()) return;
    setGeometry(0, y_, hostWidth(), std::max(0, frameHeight()));
}

bool TabbedViewNavigatorApplication::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        const int h = hostHeight();
        // A set height keeps its distance to the host's bottom edge.
        if (height_ >= 0 && lastHostHeight_ >= 0) height_ = std::max(0, height_ + h - lastHostHeight_);
        lastHostHeight_ = h;
        placeInHost();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace fm::ui

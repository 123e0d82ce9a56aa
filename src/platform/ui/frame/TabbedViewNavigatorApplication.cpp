/*
 * Stacks the navigators above a tab bar and moves the activation between them. The navigator list
 * and the selected index are the shared state: until start() a selection is merely recorded there,
 * then start() restores saved stacks and activates the selected navigator, and later selections
 * deactivate the old one and activate the new. updateTabBar derives the bar from that state after
 * such changes. Saving turns the navigators' stacks into records, and restoring feeds them back
 * through setStack. Apart from this, an event filter on the host keeps the frame's geometry in
 * step with the host's size.
 */
#include "platform/ui/frame/TabbedViewNavigatorApplication.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

#include "platform/ui/LayoutManager.h"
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
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("tabContent"));
    // The stretch of 1 gives the stack the height that the tab bar leaves over.
    layout->addWidget(m_stack, 1);
    m_tabBar = new TabBar(this);
    m_tabBar->setObjectName(QStringLiteral("tabBar"));
    layout->addWidget(m_tabBar);
    connect(m_tabBar, &TabBar::changed, this, &TabbedViewNavigatorApplication::setSelectedIndex);

    if (host) {
        // The host's layout does not manage the frame, so its resizes are watched here and
        // answered in eventFilter.
        host->installEventFilter(this);
        placeInHost();
    }
    // Without a QGuiApplication instance at this point neither connection is made, and saving is
    // left to explicit calls.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive) saveNavigatorState();
        });
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { saveNavigatorState(); });
    }
}

TabbedViewNavigatorApplication::~TabbedViewNavigatorApplication() = default;

void TabbedViewNavigatorApplication::setScreenContext(const ScreenContext* context) {
    m_context = context;
    for (auto* nav : m_navigators) nav->setScreenContext(context);
}

void TabbedViewNavigatorApplication::addNavigator(ViewNavigator* navigator) {
    // A null or already added navigator is ignored; a second entry would give one navigator two
    // tabs.
    if (!navigator || m_navigators.contains(navigator)) return;
    navigator->setViewRegistry(&m_viewRegistry);
    navigator->setScreenContext(m_context);
    m_navigators.append(navigator);
    // Before the start the controls have their start-up styles still to
    // come: the stack showing its first navigator measures nothing yet.
    std::optional<LayoutManager::SizeHintHold> hold;
    if (!m_started) hold.emplace();
    m_stack->addWidget(navigator);
    connect(navigator, &ViewNavigator::labelChanged, this, &TabbedViewNavigatorApplication::updateTabBar);
    connect(navigator, &ViewNavigator::tabBarVisibleChanged, this, [this, navigator](bool) {
        // The other tabs' screens have no say in whether the bar shows, so their changes are
        // passed over.
        if (navigator == selectedNavigator()) updateTabBar();
    });
    updateTabBar();
}

ViewNavigator* TabbedViewNavigatorApplication::selectedNavigator() const {
    // The index starts at 0 even with no navigator added, so the range check is what makes an
    // empty frame return nullptr.
    if (m_selectedIndex < 0 || m_selectedIndex >= m_navigators.size()) return nullptr;
    return m_navigators[m_selectedIndex];
}

void TabbedViewNavigatorApplication::setSelectedIndex(int index) {
    if (index < 0 || index >= m_navigators.size()) return;
    // Choosing the current tab again does nothing, unless the frame has started and that navigator
    // is not active; then the call goes on and activates it.
    if (index == m_selectedIndex && (!m_started || (selectedNavigator() && selectedNavigator()->isActive()))) return;
    ViewNavigator* old = selectedNavigator();
    m_selectedIndex = index;
    // Nothing is activated before the start and selectedIndexChanged is not emitted; start() picks
    // up the recorded index.
    if (!m_started) {
        updateTabBar();
        return;
    }
    // The old tab is deactivated before the new one is activated, so their screens are not active
    // at the same time.
    if (old && old != m_navigators[index]) old->deactivate();
    m_stack->setCurrentWidget(m_navigators[index]);
    m_navigators[index]->activate();
    // Runs after activate() because the bar's visibility comes from the new navigator's active
    // screen.
    updateTabBar();
    emit selectedIndexChanged(index);
}

bool TabbedViewNavigatorApplication::isTabBarVisible() const {
    ViewNavigator* nav = selectedNavigator();
    View* view = nav ? nav->activeView() : nullptr;
    // With no navigator or no screen built yet, the bar shows.
    return !view || view->tabBarVisible();
}

void TabbedViewNavigatorApplication::updateTabBar() {
    std::vector<TabItem> tabs;
    for (auto* nav : m_navigators)
        tabs.push_back({nav->label(), ImageSource(nav->iconSource()), QStringLiteral("tab_") + nav->objectName()});
    // The tabs are set anew when their number changed; otherwise labels and icons are updated in
    // place.
    if (tabs.size() != m_tabBar->tabs().size()) {
        m_tabBar->setTabs(tabs);
    } else {
        for (int i = 0; i < int(tabs.size()); ++i) {
            m_tabBar->setTabLabel(i, tabs[i].label);
            m_tabBar->setTabIcon(i, tabs[i].icon);
        }
    }
    m_tabBar->setSelectedIndex(m_selectedIndex);
    m_tabBar->setVisible(isTabBarVisible());
}

void TabbedViewNavigatorApplication::start() {
    // m_starting stops a second run from inside the first: an initialize handler that shows the
    // frame gets here again through showEvent.
    if (m_started || m_starting) return;
    m_starting = true;
    emit initialize();
    // The navigators are not active yet, so setStack swaps their stacks without building a screen.
    // Only the selected tab's top screen is then built below.
    if (m_persist) restoreNavigatorState();
    m_started = true;
    m_starting = false;
    // The controls now have their start-up styles: Qt's layouts measure them
    // once, and the first screen is built at the size it will show at.
    if (m_setupHold) {
        m_setupHold.reset();
        if (layout()) {
            layout()->invalidate();
            layout()->activate();
        }
    }
    if (ViewNavigator* nav = selectedNavigator()) {
        m_stack->setCurrentWidget(nav);
        nav->activate();
    }
    updateTabBar();
    emit creationComplete();
}

bool TabbedViewNavigatorApplication::event(QEvent* e) {
    // Being shown, before the start: Qt lays the frame out first, with the
    // controls' styles not yet set. Nothing is measured for that layout; the
    // start lays it out again (at the latest on the next turn).
    if (e->type() == QEvent::Polish && !m_started && !m_setupHold) {
        m_setupHold.emplace();
        // If no start has come by the next turn, the hold ends here; after a start it is already
        // empty and the reset does nothing. With the frame as context, the call is dropped when
        // the frame is destroyed first.
        QTimer::singleShot(0, this, [this] { m_setupHold.reset(); });
    }
    return QWidget::event(e);
}

void TabbedViewNavigatorApplication::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    start();
}

// ---- persistence

Record TabbedViewNavigatorApplication::navigatorState() const {
    RecordList navs;
    for (auto* nav : m_navigators) {
        RecordList stack;
        // stack() puts the live screen's current data into the top entry, so unsaved changes on
        // the shown screen are included.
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
    setzeFeld(state, "selectedIndex", m_selectedIndex);
    setzeFeld(state, "navigators", std::move(navs));
    return state;
}

bool TabbedViewNavigatorApplication::saveNavigatorState() {
    // Before the start the navigators do not have their first screens' data
    // yet; writing them then would replace a good state with empty screens.
    if (!m_persist || !m_store || !m_started) return false;
    m_store->setProperty(navigatorStateKey, navigatorState());
    return m_store->save();
}

// Reads the state back. Every part is checked before it is used; a
// navigator whose persisted stack does not fit keeps its first screen.
bool TabbedViewNavigatorApplication::restoreNavigatorState() {
    if (!m_store) return false;
    // The pointers taken below lead into this value, so it has to live until the function ends.
    const Value stored = m_store->getProperty(navigatorStateKey);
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
        // Navigators are matched by object name, not by position, so adding or reordering tabs
        // keeps the stacks with their owners. An empty name matches none.
        const QString name = QString::fromStdString(feld(n, "name"));
        ViewNavigator* nav = nullptr;
        for (auto* candidate : m_navigators)
            if (!name.isEmpty() && candidate->objectName() == name) nav = candidate;
        if (!nav) continue;
        const Value* stackValue = field(n, "stack");
        const RecordList* stack = stackValue ? stackValue->recordList() : nullptr;
        // An empty or too deep stack skips this navigator alone; the others are still restored.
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
            // One unknown type rejects the whole stack, since leaving out a single screen would
            // change what lies beneath the others.
            if (!m_viewRegistry.contains(typeName)) {
                ok = false;
                break;
            }
            entries.append({typeName, *data->record()});
        }
        if (ok && nav->setStack(entries)) any = true;
    }
    if (const Value* sel = field(*state, "selectedIndex"); sel && sel->number()) {
        const double d = *sel->number();
        // The range is tested before the cast, so the cast cannot overflow. With three navigators
        // 2 is taken, while 3, -1 and 1.5 leave the selection as it was.
        if (d >= 0 && d < m_navigators.size() && d == static_cast<int>(d)) m_selectedIndex = static_cast<int>(d);
    }
    // Tells whether a stack was taken over; a restored selection alone does not count.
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
    m_y = y;
    placeInHost();
}

void TabbedViewNavigatorApplication::setFrameHeight(int height) {
    m_height = std::max(0, height);
    // The host height that belongs to this frame height; the next resize is measured against it.
    m_lastHostHeight = hostHeight();
    placeInHost();
}

void TabbedViewNavigatorApplication::placeInHost() {
    if (!parentWidget()) return;
    // A frame placed below the host's bottom edge gets height 0: host 600 and y 700 would give
    // -100.
    setGeometry(0, m_y, hostWidth(), std::max(0, frameHeight()));
}

bool TabbedViewNavigatorApplication::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        const int h = hostHeight();
        // A set height keeps its distance to the host's bottom edge.
        if (m_height >= 0 && m_lastHostHeight >= 0) m_height = std::max(0, m_height + h - m_lastHostHeight);
        // Taken after the adjustment above, which needs the old value: height 500 in a host
        // shrinking from 800 to 700 becomes 500 + 700 - 800 = 400.
        m_lastHostHeight = h;
        placeInHost();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace fm::ui

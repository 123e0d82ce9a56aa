#pragma once
// The application frame: one ViewNavigator per tab and a tab bar. It starts
// in a fixed order:
//
//   initialize -> navigator state restored -> selected tab shown -> creationComplete
//
// Changing the tab deactivates the left tab's screen (which stays alive) and
// activates the new tab's screen (building it the first time). The tab bar
// shows while the active screen asks for it (View::tabBarVisible).
//
// With persistNavigatorState on, each tab's stack (type names and data) and
// the selected tab are kept in the store under "_navigatorState": written and
// saved, with the whole store, when the app goes to the background or quits,
// and restored at the next start. Persisted data that does not fit (corrupt,
// an unknown screen type, another navigator set) is ignored.
//
// The frame sits in a host widget (the window). Its vertical position and
// height inside the host can be set; its width follows the host.

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "platform/store/PersistenzManager.h"
#include "platform/ui/LayoutManager.h"
#include "platform/ui/frame/ViewRegistry.h"

class QStackedWidget;

namespace fm::ui {

class ViewNavigator;
class TabBar;
struct ScreenContext;

class TabbedViewNavigatorApplication : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* navigatorStateKey = "_navigatorState";

    explicit TabbedViewNavigatorApplication(QWidget* host = nullptr);
    ~TabbedViewNavigatorApplication() override;

    // The frame's screen types; its navigators build from them.
    ViewRegistry& viewRegistry() { return m_viewRegistry; }
    const ViewRegistry& viewRegistry() const { return m_viewRegistry; }
    // The context handed to every screen (not owned; it outlives the frame).
    // Set it before adding navigators or later: they all follow.
    void setScreenContext(const ScreenContext* context);

    // Adds a tab; tabs show in the order they were added. The frame takes
    // the navigator over and gives it its registry and context.
    void addNavigator(ViewNavigator* navigator);
    const QList<ViewNavigator*>& navigators() const { return m_navigators; }

    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    ViewNavigator* selectedNavigator() const;

    TabBar* tabBar() const { return m_tabBar; }
    bool isTabBarVisible() const;

    // Navigator state across runs.
    void setPersistNavigatorState(bool persist) { m_persist = persist; }
    bool persistNavigatorState() const { return m_persist; }
    // The store that keeps the state (and is saved with it).
    void setStateStore(const persistenzManager& store) { m_store.emplace(store); }
    // Writes the stacks and saves the whole store. False when nothing was
    // written (persistence off, no store, not started yet) or the save failed.
    bool saveNavigatorState();
    // The state as it would be written.
    Record navigatorState() const;

    // Runs the start sequence once; showing the frame starts it as well.
    void start();
    bool isStarted() const { return m_started; }

    // The frame's place inside its host, in the host's units (pixels).
    int hostHeight() const;
    int hostWidth() const;
    int frameY() const { return m_y; }
    void setFrameY(int y);
    int frameHeight() const { return m_height < 0 ? hostHeight() - m_y : m_height; }
    void setFrameHeight(int height);

signals:
    void initialize();
    void creationComplete();
    void selectedIndexChanged(int index);

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool restoreNavigatorState();
    void updateTabBar();
    void placeInHost();

    ViewRegistry m_viewRegistry;
    const ScreenContext* m_context = nullptr;
    QList<ViewNavigator*> m_navigators;
    int m_selectedIndex = 0;
    bool m_started = false;
    std::optional<LayoutManager::SizeHintHold> m_setupHold;   // from being polished to the start
    bool m_starting = false;
    bool m_persist = false;
    std::optional<persistenzManager> m_store;

    QStackedWidget* m_stack = nullptr;
    TabBar* m_tabBar = nullptr;

    int m_y = 0;
    int m_height = -1;  // -1: fill the host below m_y
    int m_lastHostHeight = -1;
};

}  // namespace fm::ui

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
    ViewRegistry& viewRegistry() { return viewRegistry_; }
    const ViewRegistry& viewRegistry() const { return viewRegistry_; }
    // The context handed to every screen (not owned; it outlives the frame).
    // Set it before adding navigators or later: they all follow.
    void setScreenContext(const ScreenContext* context);

    // Adds a tab; tabs show in the order they were added. The frame takes
    // the navigator over and gives it its registry and context.
    void addNavigator(ViewNavigator* navigator);
    const QList<ViewNavigator*>& navigators() const { return navigators_; }

    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    ViewNavigator* selectedNavigator() const;

    TabBar* tabBar() const { return tabBar_; }
    bool isTabBarVisible() const;

    // Navigator state across runs.
    void setPersistNavigatorState(bool persist) { persist_ = persist; }
    bool persistNavigatorState() const { return persist_; }
    // The store that keeps the state (and is saved with it).
    void setStateStore(const persistenzManager& store) { store_.emplace(store); }
    // Writes the stacks and saves the whole store. False when nothing was
    // written (persistence off, no store, not started yet) or the save failed.
    bool saveNavigatorState();
    // The state as it would be written.
    Record navigatorState() const;

    // Runs the start sequence once; showing the frame starts it as well.
    void start();
    bool isStarted() const { return started_; }

    // The frame's place inside its host, in the host's units (pixels).
    int hostHeight() const;
    int hostWidth() const;
    int frameY() const { return y_; }
    void setFrameY(int y);
    int frameHeight() const { return height_ < 0 ? hostHeight() - y_ : height_; }
    void setFrameHeight(int height);

signals:
    void initialize();
    void creationComplete();
    void selectedIndexChanged(int index);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool restoreNavigatorState();
    void updateTabBar();
    void placeInHost();

    ViewRegistry viewRegistry_;
    const ScreenContext* context_ = nullptr;
    QList<ViewNavigator*> navigators_;
    int selectedIndex_ = 0;
    bool started_ = false;
    bool starting_ = false;
    bool persist_ = false;
    std::optional<persistenzManager> store_;

    QStackedWidget* stack_ = nullptr;
    TabBar* tabBar_ = nullptr;

    int y_ = 0;
    int height_ = -1;  // -1: fill the host below y_
    int lastHostHeight_ = -1;
};

}  // namespace fm::ui

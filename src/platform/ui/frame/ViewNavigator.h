#pragma once
// A stack of screens with an action bar on top. Screens are pushed by type
// name (see ViewRegistry) with a data record; only the top screen exists as a
// widget: a screen covered by a push is destroyed and rebuilt from its data
// when it comes back.
//
// Requests made while the navigator is busy (a screen's set-up pushing
// another screen, two pushes from one set-up) are queued and carried out in
// order once the current step is done. A screen that is covered by a queued
// request before it was shown is never activated.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <deque>

#include "platform/record/Record.h"

class QVBoxLayout;

namespace fm::ui {

class ActionBar;
class View;
class ViewRegistry;
struct ScreenContext;

class ViewNavigator : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        QString type;
        Record data;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    explicit ViewNavigator(QWidget* parent = nullptr);
    ~ViewNavigator() override;

    // The screen types it can build and the context it builds them with;
    // both outlive the navigator (the tabbed frame sets its own). Without a
    // registry no type is known.
    void setViewRegistry(const ViewRegistry* registry) { m_registry = registry; }
    const ViewRegistry* viewRegistry() const { return m_registry; }
    void setScreenContext(const ScreenContext* context) { m_context = context; }
    const ScreenContext* screenContext() const { return m_context; }
    bool knowsType(const QString& typeName) const;

    // The first screen: its type and the data it is built with. Taken when
    // the navigator first needs a screen and its stack is empty.
    QString firstView() const { return m_firstView; }
    void setFirstView(const QString& typeName) { m_firstView = typeName; }
    const Record& firstViewData() const { return m_firstViewData; }
    void setFirstViewData(Record data);

    // What the tab shows for this navigator.
    QString label() const { return m_label; }
    void setLabel(const QString& label);
    QString iconSource() const { return m_iconSource; }
    void setIcon(const QString& source);

    // Pushes a new screen of `typeName` with `data`. False (and nothing
    // happens) when the type is not registered.
    bool pushView(const QString& typeName, Record data = {});
    // Removes the top screen. The first screen stays: a pop with one screen
    // on the stack does nothing.
    void popView();
    // Removes every screen above the first.
    void popToFirstView();

    // Screens on the stack (the first one counted as soon as it is known).
    int length() const;
    // The screen being shown (or being set up); nullptr while none exists.
    View* activeView() const;
    // The stack from the bottom, with the top screen's current data.
    QList<Entry> stack() const;
    // Replaces the stack (e.g. from persisted state). Refused, returning
    // false, when it is empty or names an unregistered type.
    bool setStack(const QList<Entry>& entries);

    // The action bar filled from the active screen.
    ActionBar* actionBar() const { return m_actionBar; }

    // True while this navigator's tab is the one shown.
    bool isActive() const { return m_active; }

    // Called by the tabbed frame when its tab is shown or left. Showing
    // builds the top screen if there is none, or activates the kept one.
    void activate();
    void deactivate();

signals:
    void activeViewChanged(fm::ui::View* view);
    // The active screen asked for the tab bar to show or hide.
    void tabBarVisibleChanged(bool visible);
    void labelChanged();
    void stackChanged();

private:
    enum class Kind { Push, Pop, PopToFirst, Replace };
    struct Action {
        Kind kind;
        Entry entry;
        QList<Entry> entries;
    };

    void request(Action action);
    void run();
    void apply(const Action& action);
    void buildTop();
    void activateView();
    void deactivateView();
    void discardView(bool keepData);
    void ensureFirstEntry();
    void updateActionBar();

    const ViewRegistry* m_registry = nullptr;
    const ScreenContext* m_context = nullptr;
    QString m_firstView;
    Record m_firstViewData;
    QString m_label;
    QString m_iconSource;

    QList<Entry> m_stack;
    QPointer<View> m_view;
    bool m_viewActive = false;
    bool m_active = false;
    bool m_busy = false;
    std::deque<Action> m_queue;

    ActionBar* m_actionBar = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
};

}  // namespace fm::ui

#pragma once
// A screen inside a ViewNavigator. The navigator creates it from a registered
// type name, hands it its data and drives its events:
//
//   initialize -> creationComplete -> viewActivate ... viewDeactivate
//
// `initialize` and `creationComplete` come once per instance. `initialize` is
// where a screen puts its controls into contentGroup(); `creationComplete`
// comes after their first completed layout pass, and `viewActivate` after the
// pass that follows what creationComplete handlers and late-built rows added. Activation and
// deactivation come in pairs: a screen is deactivated only after it was
// activated (a push over it, a pop, its tab left). A screen covered by a push
// is destroyed; when it is shown again a new instance is built from its data
// and runs its set-up again.

#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/record/Record.h"
#include "platform/ui/frame/ScreenContext.h"

namespace fm::ui {

class ViewNavigator;
class VGroup;

class View : public QWidget {
    Q_OBJECT
public:
    // `context` is the navigator's; it outlives the screen.
    explicit View(const ScreenContext& context, QWidget* parent = nullptr);
    ~View() override;

    // The services the screen was built with.
    const ScreenContext& context() const { return m_context; }
    // The context of the screen that `w` lies in (the nearest View among w and
    // its parents); nullptr outside any screen. For parts that the platform
    // creates inside a screen (skins) and that have no context of their own.
    static const ScreenContext* contextOf(const QWidget* w);

    // The screen's one root group: it fills the screen, and the screen's
    // content goes into it (id "viewContent").
    VGroup* contentGroup() const { return m_contentGroup; }

    // The data the screen was pushed with. The navigator keeps what the screen
    // leaves here when it is covered and rebuilds it from that.
    const Record& data() const { return m_data; }
    Record& data() { return m_data; }

    ViewNavigator* navigator() const { return m_navigator; }
    // The registered type name the screen was built from.
    const QString& viewType() const { return m_viewType; }

    // Action bar content, shown while this screen is the active one.
    QString title() const { return m_title; }
    void setTitle(const QString& title);
    // The widgets are owned by the screen; the action bar only shows them.
    QWidget* navigationContent() const { return m_navigationContent; }
    void setNavigationContent(QWidget* content);
    QWidget* actionContent() const { return m_actionContent; }
    void setActionContent(QWidget* content);
    QWidget* titleContent() const { return m_titleContent; }
    void setTitleContent(QWidget* content);

    bool tabBarVisible() const { return m_tabBarVisible; }
    void setTabBarVisible(bool visible);
    bool actionBarVisible() const { return m_actionBarVisible; }
    void setActionBarVisible(bool visible);

    // True between viewActivate and viewDeactivate.
    bool isActive() const { return m_active; }

signals:
    void initialize();
    void creationComplete();
    void viewActivate();
    void viewDeactivate();

    // Something the navigator shows for this screen changed.
    void actionBarContentChanged();
    void tabBarVisibleChanged(bool visible);

private:
    friend class ViewNavigator;

    const ScreenContext& m_context;
    VGroup* m_contentGroup = nullptr;
    Record m_data;
    QString m_viewType;
    ViewNavigator* m_navigator = nullptr;
    QString m_title;
    QPointer<QWidget> m_navigationContent;
    QPointer<QWidget> m_actionContent;
    QPointer<QWidget> m_titleContent;
    bool m_tabBarVisible = true;
    bool m_actionBarVisible = true;
    bool m_active = false;
};

}  // namespace fm::ui

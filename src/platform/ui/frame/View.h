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
    const ScreenContext& context() const { return context_; }

    // The screen's one root group: it fills the screen, and the screen's
    // content goes into it (id "viewContent").
    VGroup* contentGroup() const { return contentGroup_; }

    // The data the screen was pushed with. The navigator keeps what the screen
    // leaves here when it is covered and rebuilds it from that.
    const Record& data() const { return data_; }
    Record& data() { return data_; }

    ViewNavigator* navigator() const { return navigator_; }
    // The registered type name the screen was built from.
    const QString& viewType() const { return viewType_; }

    // Action bar content, shown while this screen is the active one.
    QString title() const { return title_; }
    void setTitle(const QString& title);
    // The widgets are owned by the screen; the action bar only shows them.
    QWidget* navigationContent() const { return navigationContent_; }
    void setNavigationContent(QWidget* content);
    QWidget* actionContent() const { return actionContent_; }
    void setActionContent(QWidget* content);
    QWidget* titleContent() const { return titleContent_; }
    void setTitleContent(QWidget* content);

    bool tabBarVisible() const { return tabBarVisible_; }
    void setTabBarVisible(bool visible);
    bool actionBarVisible() const { return actionBarVisible_; }
    void setActionBarVisible(bool visible);

    // True between viewActivate and viewDeactivate.
    bool isActive() const { return active_; }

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

    const ScreenContext& context_;
    VGroup* contentGroup_ = nullptr;
    Record data_;
    QString viewType_;
    ViewNavigator* navigator_ = nullptr;
    QString title_;
    QPointer<QWidget> navigationContent_;
    QPointer<QWidget> actionContent_;
    QPointer<QWidget> titleContent_;
    bool tabBarVisible_ = true;
    bool actionBarVisible_ = true;
    bool active_ = false;
};

}  // namespace fm::ui

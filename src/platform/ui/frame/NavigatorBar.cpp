/*
 * Lends a screen's title and content widgets to an action bar and fetches the widgets back.
 * Showing a screen overwrites all of the bar's slots, so nothing of an earlier screen stays in
 * them; clearing empties the bar first and then returns the widgets.
 */
#include "platform/ui/frame/NavigatorBar.h"

#include "platform/ui/ActionBar.h"
#include "platform/ui/frame/View.h"

namespace fm::ui {
namespace {

// An absent widget becomes an empty list, which empties that slot of the bar.
QList<QWidget*> asList(QWidget* w) { return w ? QList<QWidget*>{w} : QList<QWidget*>{}; }

// Content the bar let go of goes back to its screen, hidden.
void takeBack(QWidget* content, View* view) {
    if (!content || content->parentWidget()) return;
    content->hide();
    content->setParent(view);
}

}  // namespace

ActionBar* createNavigatorBar(QWidget* parent) {
    auto* bar = new ActionBar(parent);
    bar->setObjectName(QStringLiteral("actionBar"));
    return bar;
}

void showInNavigatorBar(ActionBar* bar, View* view) {
    bar->setVisible(view->actionBarVisible());
    bar->setTitle(view->title());
    bar->setNavigationContent(asList(view->navigationContent()));
    bar->setTitleContent(asList(view->titleContent()));
    bar->setActionContent(asList(view->actionContent()));
    for (QWidget* w : {view->navigationContent(), view->titleContent(), view->actionContent()})
        if (w) w->show();
}

void clearNavigatorBar(ActionBar* bar, View* view) {
    bar->setTitle(QString());
    bar->setNavigationContent({});
    bar->setTitleContent({});
    bar->setActionContent({});
    // Comes after the slots are emptied, because takeBack passes over a widget that still has a
    // parent.
    takeBack(view->navigationContent(), view);
    takeBack(view->titleContent(), view);
    takeBack(view->actionContent(), view);
}

}  // namespace fm::ui

#pragma once
// How a navigator shows its active screen's action bar content.

#include <QWidget>

namespace fm::ui {

class ActionBar;
class View;

ActionBar* createNavigatorBar(QWidget* parent);
// Shows `view`'s title and its navigation, title and action content in `bar`.
void showInNavigatorBar(ActionBar* bar, View* view);
// Takes `view`'s content out of `bar` again (back into the screen, hidden).
void clearNavigatorBar(ActionBar* bar, View* view);

}  // namespace fm::ui

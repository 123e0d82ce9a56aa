#pragma once
// Registers the app's screen types with the navigators' registry.

namespace fm {
namespace ui {
class ViewRegistry;
}

// "StandardView" and "ViewsInGruppe"; safe to call more than once.
void registriereScreens(ui::ViewRegistry& registry);

}  // namespace fm

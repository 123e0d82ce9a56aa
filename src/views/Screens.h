#pragma once
// Registers the app's screen types with the navigators' registry; what the screens share.

namespace fm {
namespace ui {
class Button;
class ViewRegistry;
}

// "StandardView" and "ViewsInGruppe"; safe to call more than once.
void registriereScreens(ui::ViewRegistry& registry);

// A bar button of a screen that shows the embedded icon `icon` (e.g. "Icon_Back"),
// named `objectName`.
ui::Button* symbolKnopf(const char* objectName, const char* icon);

}  // namespace fm

#pragma once
// Registers the app's screen types with the navigators' registry.

namespace fm {

// "StandardView" and "ViewsInGruppe"; safe to call more than once.
void registriereScreens();

}  // namespace fm

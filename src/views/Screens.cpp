#include "views/Screens.h"

#include "platform/ui/frame/ViewRegistry.h"
#include "views/StandardView.h"
#include "views/ViewsInGruppe.h"

namespace fm {

void registriereScreens(ui::ViewRegistry& registry) {
    registry.add<StandardView>(QStringLiteral("StandardView"));
    registry.add<ViewsInGruppe>(QStringLiteral("ViewsInGruppe"));
}

}  // namespace fm

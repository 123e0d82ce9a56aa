/*
 * Ties screen names to their types, so that navigators can push a screen by its string, and makes
 * the icon buttons that screens put into their bars.
 */
#include "views/Screens.h"

#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/frame/ViewRegistry.h"
#include "views/StandardView.h"
#include "views/ViewsInGruppe.h"

namespace fm {

void registriereScreens(ui::ViewRegistry& registry) {
    registry.add<StandardView>(QStringLiteral("StandardView"));
    registry.add<ViewsInGruppe>(QStringLiteral("ViewsInGruppe"));
}

// The button has no parent yet; the caller puts it into a group.
ui::Button* symbolKnopf(const char* objectName, const char* icon) {
    auto* b = new ui::Button;
    b->setObjectName(QString::fromLatin1(objectName));
    b->setIcon(resources::iconPath(QString::fromLatin1(icon)));
    return b;
}

}  // namespace fm

// The layer's default skins and style defaults.

#include "platform/ui/ActionBar.h"
#include "platform/ui/ButtonSkins.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/Style.h"
#include "platform/ui/TextInputs.h"
#include "platform/ui/Ui.h"

namespace fm::ui {

// Registers the skin factories and then the global style values. The static flag lets only the
// first call do this, so a later call does not overwrite defaults that were changed in between.
void installDefaults() {
    static bool done = false;
    if (done) return;
    done = true;
    // Each entry is a factory, not a finished skin: every call makes a new object, and none is
    // built at registration.
    SkinRegistry::add(QStringLiteral("ButtonSkinDefault"), [] { return new ButtonSkinDefault; });
    SkinRegistry::add(QStringLiteral("TabSkinDefault"), [] { return new TabSkinDefault; });
    SkinRegistry::add(QStringLiteral("TabBarSkinDefault"), [] { return new TabBarSkinDefault; });
    SkinRegistry::add(QStringLiteral("ActionBarSkinDefault"), [] { return new ActionBarSkinDefault; });
    SkinRegistry::add(QStringLiteral("TextAreaSkinDefault"), [] { return new TextAreaSkinDefault; });
    SkinRegistry::add(QStringLiteral("SpinnerListContainerSkinDefault"), [] { return new SpinnerListContainerSkinDefault; });

    StyleManager& sm = StyleManager::instance();
    // In units, and equal to the fallback in Component::resolveFont, so a control without its own
    // fontSize gets 36 pixels at scale 1.5 either way.
    sm.setGlobalDefault(QStringLiteral("fontSize"), 24.0);
    sm.setGlobalDefault(QStringLiteral("fontFamily"), QStringLiteral("Roboto"));
    sm.setGlobalDefault(QStringLiteral("fontWeight"), QStringLiteral("normal"));
    sm.setGlobalDefault(QStringLiteral("color"), QColor(Qt::black));
    sm.setGlobalDefault(QStringLiteral("textAlign"), QStringLiteral("left"));
    sm.setGlobalDefault(QStringLiteral("textShadowColor"), QColor(Qt::black));
    sm.setGlobalDefault(QStringLiteral("chromeColor"), QColor(0xDD, 0xDD, 0xDD));
    sm.setGlobalDefault(QStringLiteral("contentBackgroundColor"), QColor(Qt::white));
    sm.setGlobalDefault(QStringLiteral("contentBackgroundAlpha"), 1.0);
}

}  // namespace fm::ui

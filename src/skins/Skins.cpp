/*
 * Makes the app's skins known to the toolkit by name, so that a skin can be created from its
 * string. Registration first loads the compiled-in resources, then enters the background artwork,
 * then adds one factory for each skin. The artwork's outcome is the result handed to the caller,
 * while the skins are entered either way.
 */
#include "skins/Skins.h"

#include "platform/ui/Skin.h"
#include "skins/ActionBarIOS7.h"
#include "skins/ButtonSkin.h"
#include "skins/Hintergruende.h"
#include "skins/ReiterleisteSkin.h"
#include "skins/SpinnerListContainerSkiniOS8.h"
#include "skins/TextAreaSkinIOS7.h"

// Stands outside the namespace because Q_INIT_RESOURCE declares a function of the global namespace
// and would not link from inside fm.
static void initialiseSkinResources() { Q_INIT_RESOURCE(skins); }

namespace fm {

namespace hintergrund {

QStringList alle() {
    return {actionBar,          buttonUp,    buttonDown,        ersterReiterNormal, ersterReiterGedrueckt,
            ersterReiterGewaehlt, reiterNormal, reiterGedrueckt, reiterGewaehlt,     spinnerBackground,
            spinnerShadow,      spinnerSelectionIndicator};
}

bool registriere() {
    initialiseSkinResources();
    bool ok = true;
    // The call to addFile stands left of the && so that one failed file does not keep the later
    // ones from being registered.
    for (const QString& name : alle())
        ok = ui::ArtworkRegistry::addFile(name, QStringLiteral(":/skins/Backgrounds/") + name + QStringLiteral(".svg")) && ok;
    return ok;
}

}  // namespace hintergrund

QStringList skinNamen() {
    return {QStringLiteral("ActionBarIOS7"),    QStringLiteral("ActionBarIOS7_Tablet"),
            QStringLiteral("ButtonSkin"),       QStringLiteral("ReiterleisteSkin"),
            QStringLiteral("ErsterReiterSkin"), QStringLiteral("LetzterReiterSkin"),
            QStringLiteral("TextAreaSkinIOS7"), QStringLiteral("SpinnerListContainerSkiniOS8")};
}

bool registriereSkins() {
    // The static initialiser runs the lambda once, even with several threads calling, and later
    // calls return the remembered result of that first run.
    static const bool ok = [] {
        const bool artwork = hintergrund::registriere();
        ui::SkinRegistry::add(QStringLiteral("ActionBarIOS7"), [] { return new ActionBarIOS7; });
        ui::SkinRegistry::add(QStringLiteral("ActionBarIOS7_Tablet"), [] { return new ActionBarIOS7_Tablet; });
        ui::SkinRegistry::add(QStringLiteral("ButtonSkin"), [] { return new ButtonSkin; });
        ui::SkinRegistry::add(QStringLiteral("ReiterleisteSkin"), [] { return new ReiterleisteSkin; });
        ui::SkinRegistry::add(QStringLiteral("ErsterReiterSkin"), [] { return new ErsterReiterSkin; });
        ui::SkinRegistry::add(QStringLiteral("LetzterReiterSkin"), [] { return new LetzterReiterSkin; });
        ui::SkinRegistry::add(QStringLiteral("TextAreaSkinIOS7"), [] { return new TextAreaSkinIOS7; });
        ui::SkinRegistry::add(QStringLiteral("SpinnerListContainerSkiniOS8"),
                              [] { return new SpinnerListContainerSkiniOS8; });
        return artwork;
    }();
    return ok;
}

}  // namespace fm

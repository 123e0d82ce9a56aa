#pragma once
// The app's context for its screens: the platform services of every screen
// plus the build settings (edition, disclaimer and thanks switches).

#include "Content/Einstellungen.h"
#include "platform/ui/frame/ScreenContext.h"

namespace fm {

struct AppKontext : ui::ScreenContext {
    explicit AppKontext(const BuildEinstellungen& e = BuildEinstellungen::build()) : einstellungen(e) {}
    const BuildEinstellungen& einstellungen;
};

// The build settings a screen runs with: the app's when the context is an
// AppKontext, else the settings of this build.
inline const BuildEinstellungen& einstellungenVon(const ui::ScreenContext& c) {
    if (const auto* k = dynamic_cast<const AppKontext*>(&c)) return k->einstellungen;
    return BuildEinstellungen::build();
}

}  // namespace fm

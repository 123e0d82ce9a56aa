#pragma once
// Where the content handlers read the built-in tables from: the generated
// catalogue, unless a test installed tables of its own.

#include <string_view>

#include "catalogue/Catalogue.h"

namespace fm {

struct KatalogQuelle {
    catalogue::Tabelle (*gruppen)(std::string_view sprachID);
    catalogue::Tabelle (*koepfe)(std::string_view sprachID);
    catalogue::Tabelle (*zeilen)(std::string_view sprachID);

    // The source in use: the generated catalogue unless another is installed.
    static const KatalogQuelle& aktuell();
    // Installs `quelle` (not owned; nullptr restores the generated catalogue).
    // For tests only.
    static void installiere(const KatalogQuelle* quelle);
};

}  // namespace fm

#pragma once
// Where the content handlers read the built-in tables from: the generated
// catalogue, unless a test installed tables of its own.

#include <cstdint>
#include <string_view>

#include "catalogue/Catalogue.h"
#include "catalogue/Packen.h"

namespace fm {

struct KatalogQuelle {
    catalogue::RohTabelle (*gruppen)(std::string_view sprachID);
    catalogue::RohTabelle (*koepfe)(std::string_view sprachID);
    catalogue::RohTabelle (*zeilen)(std::string_view sprachID);

    enum class Art { gruppen, koepfe, zeilen };

    // The table in force, with its index: the generated catalogue's, or the
    // installed source's, packed at its first use while it stays installed.
    static catalogue::Tabelle tabelle(Art art, std::string_view sprachID);
    // Installs `quelle` (not owned; nullptr restores the generated catalogue).
    // Its tables must not change while it is installed. For tests only.
    static void installiere(const KatalogQuelle* quelle);
    // Changes whenever a source is installed: what was worked out from the
    // tables of an earlier one no longer holds.
    static std::uint64_t stand();
};

}  // namespace fm

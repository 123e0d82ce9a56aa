/*
 * Answers table requests from the generated catalogue, or from an installed source whose raw
 * tables are packed on first use and cached per kind and language. One mutex guards the source
 * pointer, the cache and the installation counter, so they change together.
 */
#include "Content/KatalogQuelle.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/collation/Collation.h"

namespace fm {
namespace {

std::mutex sperre;
const KatalogQuelle* installiert = nullptr;
std::uint64_t installationen = 0;
// The installed source's tables, packed; emptied whenever a source is installed.
std::map<std::pair<KatalogQuelle::Art, std::string>, std::unique_ptr<catalogue::Block>, std::less<>> gepackt;

}  // namespace

catalogue::Tabelle KatalogQuelle::tabelle(Art art, std::string_view sprachID) {
    std::lock_guard<std::mutex> lock(sperre);
    if (!installiert) {
        switch (art) {
            case Art::gruppen: return catalogue::gruppen(sprachID);
            case Art::koepfe: return catalogue::koepfe(sprachID);
            case Art::zeilen: return catalogue::zeilen(sprachID);
        }
        return {};
    }
    auto schluessel = std::make_pair(art, std::string(sprachID));
    auto it = gepackt.find(schluessel);
    if (it == gepackt.end()) {
        catalogue::RohTabelle (*lies)(std::string_view) =
            art == Art::gruppen ? installiert->gruppen : art == Art::koepfe ? installiert->koepfe : installiert->zeilen;
        // Runs with the mutex held, so a source's function must not call back into KatalogQuelle:
        // the mutex is not recursive. A null function pointer gives an empty table, which is
        // cached like any other.
        const catalogue::RohTabelle roh = lies ? lies(sprachID) : catalogue::RohTabelle{};
        it = gepackt.emplace(std::move(schluessel), std::make_unique<catalogue::Block>(catalogue::packe({&roh, 1}, &collation::vergleiche)))
                 .first;
    }
    return it->second->tabelle(0);
}

void KatalogQuelle::installiere(const KatalogQuelle* quelle) {
    std::lock_guard<std::mutex> lock(sperre);
    installiert = quelle;
    gepackt.clear();
    // Counts the return to the generated catalogue too, so results remembered under an older
    // number are recognised as outdated.
    ++installationen;
}

std::uint64_t KatalogQuelle::stand() {
    std::lock_guard<std::mutex> lock(sperre);
    return installationen;
}

}  // namespace fm

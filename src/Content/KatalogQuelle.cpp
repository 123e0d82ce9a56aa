#include "Content/KatalogQuelle.h"

namespace fm {
namespace {

const KatalogQuelle generiert{&catalogue::gruppen, &catalogue::koepfe, &catalogue::zeilen};
const KatalogQuelle* installiert = nullptr;

}  // namespace

const KatalogQuelle& KatalogQuelle::aktuell() { return installiert ? *installiert : generiert; }
void KatalogQuelle::installiere(const KatalogQuelle* quelle) { installiert = quelle; }

}  // namespace fm

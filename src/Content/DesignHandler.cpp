/*
 * Fills two records, one per device class, from a single table and hands out the one that matches
 * the stored class. The pointer to the last record handed out survives between calls, so a call
 * made with nothing stored returns that same record again.
 */
#include "Content/DesignHandler.h"

namespace fm {
namespace {

struct Wert {
    const char* name;
    double tablet;
    double telefon;
};

// In the order of the record; `geraeteKlasse` comes first as text.
constexpr Wert werte[] = {
    {"checkboxScale", 1.5, 1},
    {"NavigationButtonScale", 1.5, 1},
    {"ZeilenHoehe", 50, 35},
    {"ButtonHeight", 120, 80},
    {"suchTextHoehe", 105, 70},
    {"NotizenHoehe", 200, 130},
    {"Liste_Titel_fontSize", 80, 40},
    {"Liste_DaD_Titel_fontSize", 80, 40},
    {"Liste_LeereZeile", 10, 5},
    {"Liste_LeereZeileVariabelKlein", 4, 3},
    {"List_Subtitel_Zeilenhoehe", 65, 35},
    {"Liste_TrennLinie", 2, 1},
    {"Liste_loeschIcon_Weite", 83, 74},
    {"HGroup_CB_Padding_Top", 27, 15},
    {"checkboxPaddingLeftOne", 100, 64},
    {"checkboxPaddingLeftTwo", 195, 128},
};

}  // namespace

void DesignHandler::setzteDesignVariablen() {
    setzeFeld(tabletDesign, "geraeteKlasse", Value("tablet"));
    setzeFeld(telefonDesign, "geraeteKlasse", Value("telefon"));
    // One pass writes both records, so a new row in the table reaches both classes under the same
    // field name.
    for (const Wert& w : werte) {
        setzeFeld(tabletDesign, w.name, Value(w.tablet));
        setzeFeld(telefonDesign, w.name, Value(w.telefon));
    }
}

DesignVariablen& DesignHandler::gibDesign(const persistenzManager& store) {
    const Value klasse = store.getProperty("geraeteKlasse");
    if (!klasse.isNull()) {
        setzteDesignVariablen();
        // A stored value that is not text yields a null pointer here and so ends up with the phone
        // set.
        const std::string* text = klasse.text();
        ausgabeDesing = (text && *text == "tablet") ? &tabletDesign : &telefonDesign;
    }
    return *ausgabeDesing;
}

bool DesignHandler::speicherGeraeteklasse(persistenzManager& store, std::string_view klasse) {
    // Anything but the exact text is normalised before storing, so "Tablet" is stored as
    // "telefon".
    store.setProperty("geraeteKlasse", Value(klasse == "tablet" ? "tablet" : "telefon"));
    return store.save();
}

}  // namespace fm

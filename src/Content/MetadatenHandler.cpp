/*
 * Answers questions about edition, language, images and links from the build settings and the
 * store, and runs the functions that rows and choices name as text. A language choice is written
 * to the store and later read back by gibEingestellteSprachID, which gibTextObjekt uses to pick
 * its record. A ticked or unticked row is passed on to ViewHandler, which keeps the shopping list.
 * Most lookups have an overload that takes a settings object, and the short form passes the
 * settings of this build.
 */
#include "Content/MetadatenHandler.h"

#include <algorithm>
#include <array>

#include "Content/ToolKit.h"
#include "Content/ViewHandler.h"

namespace fm {
namespace {

using namespace std::string_view_literals;

// The size is fixed by hand and must grow with the list. Too many names do not compile, but too
// few leave empty entries at the end, and gibBild would then accept "" as a known image.
constexpr std::array<std::string_view, 76> bilder = {
    "APP_LogoRavelto"sv, "APP_Bewertung"sv, "APP_QUN"sv, "APP_QUDE"sv, "APP_QUFI"sv, "APP_QUR"sv, "APP_ZOTA"sv,
    "Afflilitate_Bild"sv, "Aloe"sv, "Apfelessig"sv, "Augen"sv, "Augenkompresse"sv, "Augentrost"sv, "Avocado"sv,
    "Brennnesseln"sv, "Cellulite"sv, "Enthaarungspaste"sv, "Erdbeeren"sv, "Erde"sv, "Essig"sv, "Fett"sv,
    "Fussbad"sv, "Fussmassage"sv, "Gesichtsmaske"sv, "Gurke"sv, "Gurkenmaske"sv, "Haare"sv, "Haende"sv,
    "Haferflocken"sv, "Handbad"sv, "Herpes"sv, "Himbeere"sv, "Honig"sv, "Huehnereier"sv, "Ingwer"sv,
    "Johannisbeeren"sv, "Kamille"sv, "Karotte"sv, "Kartoffeln"sv, "Kernseife"sv, "Kiwi"sv, "Knoblauch"sv,
    "Makeup"sv, "Manikuere"sv, "Milch"sv, "Nagellacke"sv, "Olivenoel"sv, "Parfum"sv, "Pfefferminze"sv, "Pickel"sv,
    "Quark"sv, "Rasur"sv, "Reisbrei"sv, "Rizinussamen"sv, "Roetungen"sv, "Rosen"sv, "Rote_Beete"sv, "Rotwein"sv,
    "Salbei"sv, "Salz"sv, "Schwarztee"sv, "Seide"sv, "Spray"sv, "Tomaten"sv, "Walnuesse"sv, "Warze"sv,
    "Weisswein"sv, "Wimpern"sv, "Wimpernzupfen"sv, "Zaehne"sv, "Zaehneputzen"sv, "Zitrone"sv, "Zitronenhaelften"sv,
    "Shea"sv, "Kokos"sv, "Rosmarin"sv,
};

// "aufMerkliste": a ticked ingredient row goes onto the shopping list as a
// copy that runs no function and starts unticked; an unticked one comes off.
void aufMerkliste(const Record& zeile, persistenzManager& store) {
    auto status = zeile.find("cbStatus");
    if (status == zeile.end() || !status->second.isBool()) return;  // no tick, nothing to do
    const std::string* viewID = [&]() -> const std::string* {
        auto it = zeile.find("ViewID");
        return it == zeile.end() ? nullptr : it->second.text();
    }();
    if (!viewID) return;  // a row without a view cannot be traced back

    Record kopie = zeile;
    setzeFeld(kopie, "Typ_Funktion", Value(""));
    setzeFeld(kopie, "ViewID_Ursprung", Value(*viewID));
    // The prefix keeps the copy apart from its source row: view "Tee", row "3" becomes view
    // "Merkliste_Tee", and its tick is stored under "Merkliste_Tee3".
    setzeFeld(kopie, "ViewID", Value("Merkliste_" + *viewID));

    if (*status->second.boolean()) {
        // One copy per source row: a tick delivered twice adds nothing.
        RecordList gespeichert = ViewHandler::gib_View_Inhalte_Aus_Speicher("Merkliste", store);
        const std::string& nummer = feld(kopie, "Zeile");
        // View and row number together identify a copy, since the same row number can occur in
        // several views.
        const bool schonDa = std::any_of(gespeichert.begin(), gespeichert.end(), [&](const Record& r) {
            return feld(r, "ViewID") == feld(kopie, "ViewID") && feld(r, "Zeile") == nummer;
        });
        if (schonDa) return;
        ViewHandler::speicherViewZeilenZumView({kopie}, "Merkliste", store);
        ToolKit::speicherText(feld(kopie, "ViewID") + nummer, "0", store);
    } else {
        // Passes the rewritten copy and not the source row, because the stored entry carries the
        // prefixed view id.
        ViewHandler::loesche_Zeile_Aus_View(kopie, "Merkliste", store);
    }
}

}  // namespace

// "LITE" counts as an edition with advertising too; only the exact text "FULL" is without it.
bool MetadatenHandler::istMitWerbung(const BuildEinstellungen& e) { return e.appVersion != "FULL"; }
bool MetadatenHandler::istMitNoAdsButton(const BuildEinstellungen& e) { return e.appVersion == "AD"; }

std::string MetadatenHandler::gibEingestellteSprachID(const persistenzManager& store) {
    return gibEingestellteSprachID(store, BuildEinstellungen::build());
}

std::string MetadatenHandler::gibEingestellteSprachID(const persistenzManager& store, const BuildEinstellungen& e) {
    // A manual choice wins outright and is not compared with the app's languages, so the system
    // language matters only while none is stored.
    if (std::optional<Record> manuell = store.getRecord("manuelleSprache")) return feld(*manuell, "SprachID");
    std::string kandidat = e.appStandardSprachID;
    if (std::optional<Record> system = store.getRecord("systemSprache")) {
        auto it = system->find("SprachID");
        if (it != system->end() && it->second.isText())
            for (const AuswahlEintrag& s : e.appSprachen)
                if (s.ID == *it->second.text()) kandidat = s.ID;
    }
    return kandidat;
}

void MetadatenHandler::setzeSystemSprache(persistenzManager& store, std::string_view sprachCode) {
    // Sets the value without saving; it is written out by a later save, such as the one in
    // DesignHandler::speicherGeraeteklasse.
    store.setProperty("systemSprache", Value(Record{{"SprachID", Value(sprachCode)}}));
}

void MetadatenHandler::setzeManuelleSprache(persistenzManager& store, std::string_view sprachID) {
    store.setProperty("manuelleSprache", Value(Record{{"SprachID", Value(sprachID)}}));
}

const std::vector<AuswahlEintrag>* MetadatenHandler::gibListe(std::string_view listenName,
                                                              const persistenzManager& store) {
    return gibListe(listenName, store, BuildEinstellungen::build());
}

const std::vector<AuswahlEintrag>* MetadatenHandler::gibListe(std::string_view listenName, const persistenzManager&,
                                                              const BuildEinstellungen& e) {
    // Points into the settings object passed in, so that object must outlive the result. Passing
    // the temporary returned by mit() directly would leave the pointer dangling.
    if (listenName == "AppSprachen") return &e.appSprachen;
    return nullptr;
}

const Record* MetadatenHandler::gibTextObjekt(std::string_view tabellenName, const persistenzManager& store) {
    if (tabellenName != "notizenText") return nullptr;
    const std::string sprache = gibEingestellteSprachID(store);
    const Record* gefunden = nullptr;
    // The loop does not stop at a match, so the last of several records for one language wins;
    // with no match the result stays null. The pointer refers to the shared build settings and
    // stays valid.
    for (const Record& r : BuildEinstellungen::build().notizenText)
        if (hatFeld(r, "SprachID") && feld(r, "SprachID") == sprache) gefunden = &r;
    return gefunden;
}

std::span<const std::string_view> MetadatenHandler::bildNamen() { return bilder; }

std::optional<std::string> MetadatenHandler::gibBild(std::string_view bildName) {
    // The match is exact and case-sensitive: "Honig" gives ":/bilder/Honig.png", while "honig"
    // gives no path. The leading colon makes it a Qt resource path.
    if (std::find(bilder.begin(), bilder.end(), bildName) == bilder.end()) return std::nullopt;
    std::string pfad = ":/bilder/";
    pfad += bildName;
    pfad += ".png";
    return pfad;
}

// Dispatches by name; an unknown name or a value that is not a record changes nothing and reports
// nothing.
void MetadatenHandler::fuhreFunktionAus(std::string_view funktionsName, const Value& wert,
                                        persistenzManager& store) {
    if (funktionsName == "AppSpracheSpeichern") {
        const Record* eintrag = wert.record();
        if (!eintrag) return;
        auto id = eintrag->find("ID");
        // An empty id must not be stored: a manual record takes precedence, so it would hide both
        // the system language and the default.
        if (id == eintrag->end() || !id->second.isText() || id->second.text()->empty()) return;
        setzeManuelleSprache(store, *id->second.text());
    } else if (funktionsName == "aufMerkliste") {
        if (const Record* zeile = wert.record()) aufMerkliste(*zeile, store);
    }
}

void MetadatenHandler::fuhreFunktionAus(std::string_view funktionsName, const AuswahlEintrag& eintrag,
                                        persistenzManager& store) {
    // Wraps the choice in a record so that both overloads share one path. Such a record has no
    // "cbStatus", so "aufMerkliste" does nothing with it.
    fuhreFunktionAus(funktionsName, Value(Record{{"ID", Value(eintrag.ID)}, {"Titel", Value(eintrag.Titel)}}), store);
}

std::string MetadatenHandler::gibUrlRaveltoApps(std::string_view hersteller) {
    return gibUrlRaveltoApps(hersteller, BuildEinstellungen::build());
}

std::string MetadatenHandler::gibUrlRaveltoApps(std::string_view hersteller, const BuildEinstellungen& e) {
    // "FULL" has its own page; "AD", "LITE" and any other edition open the "AD" page.
    std::string url = e.appVersion == "FULL" ? e.urlRaveltoAppsFULL : e.urlRaveltoAppsAD;
    // Opens the query string, so the configured page address must not contain one already. For
    // edition "AD" and short code "FNMR" the content value becomes "FNMR_AD_" followed by the
    // store name.
    url += "?utm_source=APP&utm_medium=";
    url += e.appBasisKuerzel;
    url += "&utm_content=";
    url += e.appBasisKuerzel;
    url += "_";
    url += e.appVersion;
    url += "_";
    url += ToolKit::gibAppStore(hersteller, e);
    return url;
}

bool MetadatenHandler::pruefeIstViewIDBewertungsrelevant(std::string_view viewID, const persistenzManager& store) {
    // The decision lies in the view's header data, so making another view count for the rating
    // means setting "NachBewertung" there, not changing code here.
    return istGesetzt(ViewHandler::gibKopf(viewID, store), "NachBewertung");
}

}  // namespace fm

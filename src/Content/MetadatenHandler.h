#pragma once
// What one build of the app is: its settings and editions, the language rule
// with its two stored language records, the named choice lists, the notes
// texts, the picture table, and the dispatcher of the row functions
// "AppSpracheSpeichern" and "aufMerkliste".

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Content/Einstellungen.h"
#include "Content/Records.h"
#include "platform/store/PersistenzManager.h"

namespace fm {

class MetadatenHandler {
public:
    MetadatenHandler() = delete;

    // The settings of this build.
    static const BuildEinstellungen& einstellungen() { return BuildEinstellungen::build(); }

    // --- editions
    // Banner and interstitial ads: every edition but "FULL".
    static bool istMitWerbung(const BuildEinstellungen& e = BuildEinstellungen::build());
    // The no-ads button of list and tip screens: "AD" only.
    static bool istMitNoAdsButton(const BuildEinstellungen& e = BuildEinstellungen::build());

    // --- languages
    // The manual language when one is stored (as stored); else the system
    // language when `appSprachen` lists it; else `appStandardSprachID`.
    static std::string gibEingestellteSprachID(const persistenzManager& store);
    static std::string gibEingestellteSprachID(const persistenzManager& store, const BuildEinstellungen& e);
    // Set "systemSprache" / "manuelleSprache" to {SprachID}; neither saves.
    static void setzeSystemSprache(persistenzManager& store, std::string_view sprachCode);
    static void setzeManuelleSprache(persistenzManager& store, std::string_view sprachID);

    // --- lists and texts
    // "AppSprachen" gives `appSprachen` itself (shared, read only); any other
    // name nullptr.
    static const std::vector<AuswahlEintrag>* gibListe(std::string_view listenName, const persistenzManager& store);
    // The same from the given settings (the list lives as long as they do).
    static const std::vector<AuswahlEintrag>* gibListe(std::string_view listenName, const persistenzManager& store,
                                                       const BuildEinstellungen& e);
    // "notizenText" gives the notes record ({SprachID, Ueberschrift,
    // PromptText}) of the language in force, the last one listed; shared, read
    // only. nullptr for any other name or a language without notes texts.
    static const Record* gibTextObjekt(std::string_view tabellenName, const persistenzManager& store);

    // --- pictures
    // The 76 picture names in table order.
    static std::span<const std::string_view> bildNamen();
    // The embedded picture of that name (exact match) as a resource path
    // ":/bilder/<name>.png", or nothing for an unknown name.
    static std::optional<std::string> gibBild(std::string_view bildName);

    // --- row functions
    // "AppSpracheSpeichern": `wert` is the chosen entry as a record with a text
    // `ID` (not empty); sets it as the manual language (not saved).
    // "aufMerkliste": `wert` is the ingredient row with its new tick in the
    // Boolean `cbStatus`; adds its shopping-list copy (ticked) or removes it
    // (unticked); saved.
    // Any other name, or a value of another form, does nothing.
    static void fuhreFunktionAus(std::string_view funktionsName, const Value& wert, persistenzManager& store);
    static void fuhreFunktionAus(std::string_view funktionsName, const AuswahlEintrag& eintrag,
                                 persistenzManager& store);

    // --- links and rating
    // The maker's web page of apps of the edition, with the campaign query.
    static std::string gibUrlRaveltoApps(std::string_view hersteller);
    static std::string gibUrlRaveltoApps(std::string_view hersteller, const BuildEinstellungen& e);
    // True when the head in force of the view is flagged `NachBewertung`.
    static bool pruefeIstViewIDBewertungsrelevant(std::string_view viewID, const persistenzManager& store);
};

}  // namespace fm

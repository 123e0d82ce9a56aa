#pragma once
// The build settings of the app: edition, Android store, short code, store
// ids, web pages, rating thresholds, languages, flags and store links.
// `BuildEinstellungen::build()` holds the constants of this build; the link
// and edition functions also take a settings object, so every edition and
// store can be exercised without a rebuild.

#include <string>
#include <vector>

#include "Content/Records.h"
#include "platform/record/Record.h"

#ifndef FENNIMAR_APP_VERSION
#define FENNIMAR_APP_VERSION "AD"
#endif

namespace fm {

struct BuildEinstellungen {
    // Edition: "AD", "LITE" or "FULL". Any other value is treated like "AD".
    std::string appVersion;
    // Android store: "1" Google Play, any other value the Amazon Appstore.
    std::string androidShop;
    std::string appBasisKuerzel;

    // This app's store ids per edition (Android package id after the
    // package-id prefix, Apple id as digits).
    std::string dieseAppID;
    std::string dieseAppAppleID;
    std::string dieseAppADID;
    std::string dieseAppADAppleID;
    std::string dieseAppLiteID;
    std::string dieseAppLiteAppleID;

    // The maker's web page of apps. A "LITE" build opens the "AD" page.
    std::string urlRaveltoAppsAD;
    std::string urlRaveltoAppsFULL;

    int minViewsVorPrompt = 15;
    int minTageCoolDown = 2;

    std::string appStandardSprachID;
    std::vector<AuswahlEintrag> appSprachen;
    // Records with `SprachID`, `Ueberschrift`, `PromptText`.
    RecordList notizenText;

    std::string disclaimer;
    std::string bewertungsDank;

    // Store links.
    std::string paketPraefix;  // Google Play package-id prefix
    std::string GooglePlayBasisURL;
    std::string AmazonBasisURL;
    std::string AppleBasisURL;
    std::string alleRaveltoAppsGoogle;
    std::string alleRaveltoAppsAmazon;
    std::string alleRaveltoAppsApple;

    // The app link table: 14 apps of the maker, then one record of "".
    std::vector<AppLinkEintrag> appLinkID;

    // The settings of this build (edition from FENNIMAR_APP_VERSION).
    static const BuildEinstellungen& build();
    // The same settings with another edition and Android store.
    static BuildEinstellungen mit(std::string appVersion, std::string androidShop);
};

}  // namespace fm

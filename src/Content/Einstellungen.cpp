/*
 * Builds the constant settings of this build once and shares them by reference; mit() derives a
 * changed copy for another edition and store. Some values are assembled from ones assigned earlier
 * in the same function, so the order of the assignments matters.
 */
#include "Content/Einstellungen.h"

#include <utility>

namespace fm {
namespace {

// Every store id and address below is made up for this app; none belongs to
// anyone else's app.
BuildEinstellungen baueBuild() {
    BuildEinstellungen e;
    e.appVersion = FENNIMAR_APP_VERSION;
    e.androidShop = "1";
    e.appBasisKuerzel = "FNMR";

    // The first row of the link table further down copies these ids, so they must be assigned
    // before it; moved below it, that row would hold empty ids.
    e.dieseAppID = "fennimar.voll";
    e.dieseAppAppleID = "0000000011";
    e.dieseAppADID = "fennimar.werbung";
    e.dieseAppADAppleID = "0000000012";
    e.dieseAppLiteID = "";
    e.dieseAppLiteAppleID = "";

    e.urlRaveltoAppsAD = "https://www.ravelto-apps.example/apps";
    e.urlRaveltoAppsFULL = "https://www.ravelto-apps.example/apps-voll";

    // istZeitZumBewerten compares against this pair: the 15th event passes the first test, and
    // after a postponement two whole days must also have gone by.
    e.minViewsVorPrompt = 15;
    e.minTageCoolDown = 2;

    e.appStandardSprachID = "de";
    // With only "de" listed, a system language of "en" falls back to this default. The English
    // notes record is therefore reached only when "en" is stored as the manual language, which is
    // not checked against the list.
    e.appSprachen = {{"de", "Deutsch"}};
    e.notizenText = {
        Record{{"SprachID", "de"}, {"Ueberschrift", "Notizen"}, {"PromptText", "Notizen werden automatisch gespeichert."}},
        Record{{"SprachID", "en"}, {"Ueberschrift", "Notes"}, {"PromptText", "Notes are saved automatically."}},
    };

    e.disclaimer = "x";
    e.bewertungsDank = "x";

    // Must be set before the next line, which copies it onto the end of the Google Play address.
    // An id from the table such as "quendel.notiz.voll" is written without this prefix.
    e.paketPraefix = "com.ravelto.";
    e.GooglePlayBasisURL = "https://play.google.com/store/apps/details?id=" + e.paketPraefix;
    e.AmazonBasisURL = "amzn://apps/android?s=";
    e.AppleBasisURL = "itms-apps://itunes.apple.com/app/id";
    e.alleRaveltoAppsGoogle = "https://play.google.com/store/apps/developer?id=Ravelto+Apps";
    e.alleRaveltoAppsAmazon = "amzn://apps/android?s=com.ravelto";
    e.alleRaveltoAppsApple = "itms-apps://itunes.apple.com/artist/ravelto-apps/id0000000900";

    // AppBeschreibung, AppID, SkuFull, AppleIDFull, SkuLite, AppleIDLite, SkuAD, AppleIDAD
    e.appLinkID = {
        {"Fennimar - Kosmetik-Hausmittel", "FNMR", e.dieseAppID, e.dieseAppAppleID, "", "", e.dieseAppADID,
         e.dieseAppADAppleID},
        {"Quendel Notizbuch", "QUN", "quendel.notiz.voll", "0000000021", "", "", "quendel.notiz.werbung", "0000000022"},
        {"Quendel Deutsch", "QUDE", "quendel.deutsch.voll", "0000000031", "", "", "quendel.deutsch.werbung",
         "0000000032"},
        {"Quendel Finanzen", "QUFI", "quendel.finanzen.voll", "0000000041", "", "", "quendel.finanzen.werbung",
         "0000000042"},
        {"Quendel Rezepte", "QUR", "quendel.rezepte.voll", "0000000051", "quendel.rezepte.lite", "0000000053", "", ""},
        {"Zotaria Reisetagebuch", "ZOTA", "zotaria.voll", "0000000061", "", "", "zotaria.werbung", "0000000062"},
        {"Kramina Haushaltsbuch", "KRMN", "kramina.voll", "0000000071", "", "", "kramina.werbung", "0000000072"},
        {"Lumavo Lichttagebuch", "LUMA", "lumavo.voll", "0000000081", "lumavo.lite", "0000000083", "", ""},
        {"Savoria Kochkarten", "SAVO", "savoria.voll", "0000000091", "", "", "savoria.werbung", "0000000092"},
        {"Teelix Teezeiten", "TEEX", "teelix.voll", "0000000101", "", "", "teelix.werbung", "0000000102"},
        {"Blumara Gartenplaner", "BLUM", "blumara.voll", "0000000111", "", "", "blumara.werbung", "0000000112"},
        {"Nussberg Vokabeln", "NUSB", "nussberg.voll", "0000000121", "nussberg.lite", "0000000123", "", ""},
        {"Hautfein Pflegeplan", "HTFN", "hautfein.voll", "0000000131", "", "", "hautfein.werbung", "0000000132"},
        {"Duftwerk Notizen", "DUFT", "duftwerk.voll", "0000000141", "", "", "duftwerk.werbung", "0000000142"},
        {"", "", "", "", "", "", "", ""},
    };
    return e;
}

}  // namespace

const BuildEinstellungen& BuildEinstellungen::build() {
    // Built on the first call and kept until the program ends, so references and pointers into it
    // stay valid. The language guarantees that concurrent first calls build it just once.
    static const BuildEinstellungen e = baueBuild();
    return e;
}

BuildEinstellungen BuildEinstellungen::mit(std::string appVersion, std::string androidShop) {
    // Works on a copy, so the shared settings stay untouched. Replacing the two fields is enough,
    // since no other field is derived from the edition or the store.
    BuildEinstellungen e = build();
    e.appVersion = std::move(appVersion);
    e.androidShop = std::move(androidShop);
    return e;
}

}  // namespace fm

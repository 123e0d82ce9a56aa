/*
 * Turns a manufacturer string and the build settings into store links, and reads or saves single
 * values of the store as text. A link request first settles the platform, then the app code picks
 * either a finished list link or an id that is joined to the base address of that platform's shop.
 * Which id is taken depends on the edition in the settings. The overloads without settings pass on
 * those of the running build, and no state is kept here between calls.
 */
#include "Content/ToolKit.h"

#include <charconv>
#include <cmath>

namespace fm {
namespace {

// An empty string, or one without this word, counts as iOS throughout.
bool istAndroid(std::string_view hersteller) { return hersteller.find("Android") != std::string_view::npos; }

std::string zahlAlsText(double d) {
    char puffer[64];
    // Whole numbers take the integer path because the shortest form of a double may use an
    // exponent: 100000 would read "1e+05". The bound keeps the cast within long long, and the
    // finite test keeps infinity and NaN away from it.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) {
        auto [p, ec] = std::to_chars(puffer, puffer + sizeof puffer, static_cast<long long>(d));
        return ec == std::errc() ? std::string(puffer, p) : std::string();
    }
    auto [p, ec] = std::to_chars(puffer, puffer + sizeof puffer, d);
    return ec == std::errc() ? std::string(puffer, p) : std::string();
}

// The ids an edition takes from a record of the app link table: "FULL" its
// FULL ids; every other edition its LITE ids when it has an Android LITE id,
// else its AD ids.
std::string_view paketID(const AppLinkEintrag& a, const BuildEinstellungen& e) {
    if (e.appVersion == "FULL") return a.SkuFull;
    // The running edition need not match the linked one: in "AD", a record with both a LITE and an
    // AD id still gives the LITE id.
    return a.SkuLite.empty() ? a.SkuAD : a.SkuLite;
}
std::string_view appleID(const AppLinkEintrag& a, const BuildEinstellungen& e) {
    if (e.appVersion == "FULL") return a.AppleIDFull;
    // Tests SkuLite rather than AppleIDLite, so that both platforms choose the same edition of an
    // app.
    return a.SkuLite.empty() ? a.AppleIDAD : a.AppleIDLite;
}

// This app's ids in the running edition; an edition other than "FULL" and
// "LITE" counts as "AD".
std::string_view eigenePaketID(const BuildEinstellungen& e) {
    if (e.appVersion == "FULL") return e.dieseAppID;
    if (e.appVersion == "LITE") return e.dieseAppLiteID;
    return e.dieseAppADID;
}
std::string_view eigeneAppleID(const BuildEinstellungen& e) {
    if (e.appVersion == "FULL") return e.dieseAppAppleID;
    if (e.appVersion == "LITE") return e.dieseAppLiteAppleID;
    return e.dieseAppADAppleID;
}

const AppLinkEintrag* findeApp(std::string_view appCode, const BuildEinstellungen& e) {
    if (appCode.empty()) return nullptr;  // the closing record of "" is no app
    // The first record with the code wins; the pointer is valid only while the list in the
    // settings stays unchanged.
    for (const AppLinkEintrag& a : e.appLinkID)
        if (a.AppID == appCode) return &a;
    return nullptr;
}

// No separator is put in, so the base has to end exactly where the id begins.
std::string verbinde(std::string_view basis, std::string_view id) {
    std::string url(basis);
    url += id;
    return url;
}

}  // namespace

std::string ToolKit::gibGespeichertenText(std::string_view key, const persistenzManager& store) {
    const Value v = store.getProperty(key);
    if (const std::string* t = v.text()) return *t;
    if (const bool* b = v.boolean()) return *b ? "true" : "false";
    if (const double* d = v.number()) return zahlAlsText(*d);
    if (const Date* d = v.date()) return std::to_string(d->ms);
    return "";
}

bool ToolKit::speicherText(std::string_view key, std::string_view text, persistenzManager& store) {
    store.setProperty(key, Value(text));
    // A false result does not take the new text back: it was set before the save.
    return store.save();
}

std::string ToolKit::gibOS(std::string_view hersteller) { return istAndroid(hersteller) ? "And" : "iOS"; }

std::string ToolKit::gibAppStore(std::string_view hersteller) {
    return gibAppStore(hersteller, BuildEinstellungen::build());
}

std::string ToolKit::gibAppStore(std::string_view hersteller, const BuildEinstellungen& e) {
    if (!istAndroid(hersteller)) return "iOS";
    return e.androidShop == "1" ? "Goo" : "Amz";
}

AppURLErgebnis ToolKit::gibAppURL(std::string_view appCode, std::string_view hersteller, std::string_view quellTag) {
    return gibAppURL(appCode, hersteller, quellTag, BuildEinstellungen::build());
}

AppURLErgebnis ToolKit::gibAppURL(std::string_view appCode, std::string_view hersteller, std::string_view quellTag,
                                  const BuildEinstellungen& e) {
    AppURLErgebnis ergebnis;
    const bool google = e.androidShop == "1";
    if (istAndroid(hersteller)) {
        const std::string& basis = google ? e.GooglePlayBasisURL : e.AmazonBasisURL;
        // Fixed codes are tested before the table, so a record whose AppID equals one of them is
        // not reached.
        if (appCode == "RVX")
            ergebnis.appURL = google ? e.alleRaveltoAppsGoogle : e.alleRaveltoAppsAmazon;
        else if (appCode == "DieseApp")
            ergebnis.appURL = verbinde(basis, eigenePaketID(e));
        else if (appCode == "DieseApp_FULL")
            ergebnis.appURL = verbinde(basis, e.dieseAppID);
        else if (const AppLinkEintrag* a = findeApp(appCode, e))
            ergebnis.appURL = verbinde(basis, paketID(*a, e));
    } else {
        if (appCode == "RVX")
            ergebnis.appURL = e.alleRaveltoAppsApple;
        else if (appCode == "DieseApp")
            ergebnis.appURL = verbinde(e.AppleBasisURL, eigeneAppleID(e));
        else if (appCode == "DieseApp_FULL")
            ergebnis.appURL = verbinde(e.AppleBasisURL, e.dieseAppAppleID);
        else if (const AppLinkEintrag* a = findeApp(appCode, e))
            ergebnis.appURL = verbinde(e.AppleBasisURL, appleID(*a, e));
    }
    // Built for unknown codes too, when appURL stays empty; an empty quellTag leaves two spaces in
    // a row.
    ergebnis.analyticsString = e.appBasisKuerzel + " " + e.appVersion + " " + gibAppStore(hersteller, e) + " " +
                               std::string(quellTag) + " " + std::string(appCode);
    return ergebnis;
}

}  // namespace fm

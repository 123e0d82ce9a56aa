// Store links, store codes, the app link table and the maker's web page.

#include <gmock/gmock.h>

#include <set>

#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"

namespace fm {
namespace {

// Checks how a maker string, a shop code and an edition are turned into an operating system code,
// a store code, store links, a request label and the maker's web address. Apart from the link
// table test, which reads the settings from `build()`, each test makes its settings with
// `mit(edition, shop)` and hands them to static functions, so the tests share no state. Expected
// results are written out as literals or joined from the prefixes below.
constexpr const char* android = "samsung Android 14";
constexpr const char* ios = "Apple iPhone";

// This prefix already ends in the package start `com.ravelto.`, while the Amazon prefix stops at
// the search parameter. The same short id therefore gives `id=com.ravelto.fennimar.voll` here and
// `s=fennimar.voll` there.
constexpr const char* goo = "https://play.google.com/store/apps/details?id=com.ravelto.";
constexpr const char* amz = "amzn://apps/android?s=";
constexpr const char* apple = "itms-apps://itunes.apple.com/app/id";

// Two character pointers cannot be added, so the first is made a `std::string` before the join.
std::string s(const char* a, const char* b) { return std::string(a) + b; }

// The system is `And` when the maker string contains `Android` in exactly that case, at the start
// or the end, and `iOS` otherwise. On Android just the exact shop code `1` selects `Goo`; `0`,
// `2`, an empty code and ` 1` with a leading space all fall to `Amz`. On iOS the shop code has no
// effect.
TEST(Links, SystemAndStoreCodes) {
    struct Fall {
        const char* hersteller;
        const char* shop;
        const char* os;
        const char* store;
    };
    const Fall faelle[] = {
        {"Android", "1", "And", "Goo"},
        {"Xiaomi/Android", "1", "And", "Goo"},      // "Android" at the end
        {"Android 13 Pixel", "0", "And", "Amz"},
        {"Android", "2", "And", "Amz"},
        {"Android", "", "And", "Amz"},
        {"Android", " 1", "And", "Amz"},
        {"android", "1", "iOS", "iOS"},             // case as written
        {"ANDROID", "1", "iOS", "iOS"},
        {"Apple", "1", "iOS", "iOS"},
        {"Windows", "0", "iOS", "iOS"},
        {"", "1", "iOS", "iOS"},
    };
    for (const Fall& f : faelle) {
        const BuildEinstellungen e = BuildEinstellungen::mit("AD", f.shop);
        EXPECT_EQ(ToolKit::gibOS(f.hersteller), f.os) << f.hersteller;
        EXPECT_EQ(ToolKit::gibAppStore(f.hersteller, e), f.store) << f.hersteller << " shop " << f.shop;
    }
}

// `DieseApp` follows the edition, while `DieseApp_FULL` gives the full app in each edition tried.
// For another app, `FULL` takes its full ids, and `AD` and `LITE` take whichever reduced ids its
// record holds: `QUR` gives `quendel.rezepte.lite` even under `AD`, and `QUN` gives the Apple id
// 0000000022 even under `LITE`. `RVX` leads to the maker's own page, and an unknown code, a code
// in the wrong case or an empty one gives an empty link.
TEST(Links, StoreLinksForEveryCodeSystemStoreAndEdition) {
    struct Fall {
        const char* edition;
        const char* shop;
        const char* hersteller;
        const char* code;
        // Owned text, because `s()` returns a temporary whose characters a plain pointer would
        // outlive.
        std::string url;
    };
    const std::vector<Fall> faelle = {
        // "AD" on Google Play
        {"AD", "1", android, "RVX", "https://play.google.com/store/apps/developer?id=Ravelto+Apps"},
        {"AD", "1", android, "DieseApp", s(goo, "fennimar.werbung")},
        {"AD", "1", android, "DieseApp_FULL", s(goo, "fennimar.voll")},
        {"AD", "1", android, "QUN", s(goo, "quendel.notiz.werbung")},
        {"AD", "1", android, "QUDE", s(goo, "quendel.deutsch.werbung")},
        {"AD", "1", android, "QUFI", s(goo, "quendel.finanzen.werbung")},
        {"AD", "1", android, "ZOTA", s(goo, "zotaria.werbung")},
        {"AD", "1", android, "QUR", s(goo, "quendel.rezepte.lite")},
        {"AD", "1", android, "FNMR", s(goo, "fennimar.werbung")},
        // "AD" on the Amazon Appstore
        {"AD", "0", android, "RVX", "amzn://apps/android?s=com.ravelto"},
        {"AD", "0", android, "DieseApp", s(amz, "fennimar.werbung")},
        {"AD", "2", android, "DieseApp_FULL", s(amz, "fennimar.voll")},
        {"AD", "", android, "QUN", s(amz, "quendel.notiz.werbung")},
        {"AD", "0", android, "QUR", s(amz, "quendel.rezepte.lite")},
        // "AD" on iOS, whatever the Android store
        {"AD", "1", ios, "RVX", "itms-apps://itunes.apple.com/artist/ravelto-apps/id0000000900"},
        {"AD", "0", ios, "RVX", "itms-apps://itunes.apple.com/artist/ravelto-apps/id0000000900"},
        {"AD", "1", ios, "DieseApp", s(apple, "0000000012")},
        {"AD", "1", ios, "DieseApp_FULL", s(apple, "0000000011")},
        {"AD", "1", ios, "QUN", s(apple, "0000000022")},
        {"AD", "1", ios, "ZOTA", s(apple, "0000000062")},
        {"AD", "1", ios, "QUR", s(apple, "0000000053")},
        {"AD", "1", "android", "QUR", s(apple, "0000000053")},
        // "FULL": every record gives its FULL ids
        {"FULL", "1", android, "DieseApp", s(goo, "fennimar.voll")},
        {"FULL", "1", android, "DieseApp_FULL", s(goo, "fennimar.voll")},
        {"FULL", "1", android, "QUN", s(goo, "quendel.notiz.voll")},
        {"FULL", "1", android, "QUR", s(goo, "quendel.rezepte.voll")},
        {"FULL", "0", android, "QUDE", s(amz, "quendel.deutsch.voll")},
        {"FULL", "1", ios, "DieseApp", s(apple, "0000000011")},
        {"FULL", "1", ios, "QUFI", s(apple, "0000000041")},
        {"FULL", "1", ios, "QUR", s(apple, "0000000051")},
        {"FULL", "1", android, "RVX", "https://play.google.com/store/apps/developer?id=Ravelto+Apps"},
        // "LITE": this app has no LITE ids, so its own link ends at the base
        {"LITE", "1", android, "DieseApp", goo},
        {"LITE", "0", android, "DieseApp", amz},
        {"LITE", "1", ios, "DieseApp", apple},
        {"LITE", "1", android, "DieseApp_FULL", s(goo, "fennimar.voll")},
        {"LITE", "1", android, "QUR", s(goo, "quendel.rezepte.lite")},
        {"LITE", "1", ios, "QUN", s(apple, "0000000022")},
        // codes that name no app: no link
        {"AD", "1", android, "Unbekannt", ""},
        {"AD", "1", ios, "Unbekannt", ""},
        {"AD", "1", android, "qun", ""},
        {"AD", "1", android, "", ""},
        {"FULL", "1", ios, "", ""},
    };
    for (const Fall& f : faelle) {
        const BuildEinstellungen e = BuildEinstellungen::mit(f.edition, f.shop);
        // The reason word `Tag` belongs to the label, which the next test checks; here just the
        // address is compared.
        EXPECT_EQ(ToolKit::gibAppURL(f.code, f.hersteller, "Tag", e).appURL, f.url)
            << f.edition << " shop " << f.shop << " " << f.hersteller << " " << f.code;
    }
}

// The label joins five parts with spaces: `FNMR`, the edition, the store code, the reason and the
// requested code. `FNMR` stays in front even when `QUR` is requested, so the first part does not
// follow the target. `iPad` does not contain `Android`, which gives `iOS` although the shop code
// is `0`.
TEST(Links, LabelOfARequest) {
    EXPECT_EQ(ToolKit::gibAppURL("DieseApp_FULL", "Android", "NoAds", BuildEinstellungen::mit("AD", "1")).analyticsString,
              "FNMR AD Goo NoAds DieseApp_FULL");
    EXPECT_EQ(ToolKit::gibAppURL("QUR", "iPad", "weitereRaveltoApps", BuildEinstellungen::mit("FULL", "0"))
                  .analyticsString,
              "FNMR FULL iOS weitereRaveltoApps QUR");
}

TEST(Links, AppLinkTable) {
    const BuildEinstellungen& e = BuildEinstellungen::build();
    // Fatal on a mismatch, because `back()` and the fixed index below need a filled table. The 15
    // entries are 14 apps and one closing record with empty fields.
    ASSERT_EQ(e.appLinkID.size(), 15u);
    const AppLinkEintrag& letzter = e.appLinkID.back();
    for (const std::string* f : {&letzter.AppBeschreibung, &letzter.AppID, &letzter.SkuFull, &letzter.AppleIDFull,
                                 &letzter.SkuLite, &letzter.AppleIDLite, &letzter.SkuAD, &letzter.AppleIDAD})
        EXPECT_EQ(*f, "");
    std::set<std::string> codes;
    // Stops before the closing empty record. Writing `i + 1 < size()` avoids the unsigned wrap
    // that `size() - 1` would give for an empty table.
    for (std::size_t i = 0; i + 1 < e.appLinkID.size(); ++i) {
        const AppLinkEintrag& a = e.appLinkID[i];
        // `insert` reports false in `second` when the code is already in the set, so a repeated
        // code fails here with its name.
        EXPECT_TRUE(codes.insert(a.AppID).second) << "twice: " << a.AppID;
        EXPECT_FALSE(a.SkuFull.empty() || a.AppleIDFull.empty()) << a.AppID;
        // Either LITE or AD ids, in pairs.
        EXPECT_NE(a.SkuLite.empty(), a.SkuAD.empty()) << a.AppID;
        // An Android id and its Apple id must be both present or both absent, since a half-filled
        // pair would give a link on one system and a bare prefix on the other.
        EXPECT_EQ(a.SkuLite.empty(), a.AppleIDLite.empty()) << a.AppID;
        EXPECT_EQ(a.SkuAD.empty(), a.AppleIDAD.empty()) << a.AppID;
        // Finding no character outside the digits also holds for an empty text, which the check
        // for filled full ids above rules out.
        EXPECT_EQ(a.AppleIDFull.find_first_not_of("0123456789"), std::string::npos) << a.AppID;
    }
    EXPECT_EQ(codes.size(), 14u);
    for (const char* c : {"FNMR", "QUN", "QUDE", "QUFI", "QUR", "ZOTA"}) EXPECT_TRUE(codes.count(c)) << c;
    EXPECT_EQ(e.appLinkID[0].AppID, "FNMR");
    // The first record describes the running app and must agree with the separate `dieseApp`
    // fields. Its empty `SkuLite` matches the `LITE` links above that end at the bare prefix.
    EXPECT_EQ(e.appLinkID[0].SkuFull, e.dieseAppID);
    EXPECT_EQ(e.appLinkID[0].AppleIDFull, e.dieseAppAppleID);
    EXPECT_EQ(e.appLinkID[0].SkuAD, e.dieseAppADID);
    EXPECT_EQ(e.appLinkID[0].AppleIDAD, e.dieseAppADAppleID);
    EXPECT_EQ(e.appLinkID[0].SkuLite, "");
}

// The edition picks the page, `/apps-voll` for `FULL` and `/apps` for `AD` and `LITE`. The
// campaign content joins `FNMR`, edition and store code with underscores, so `AD` on an iPhone
// gives `FNMR_AD_iOS`.
TEST(Links, MakersWebPageWithCampaignQuery) {
    struct Fall {
        const char* edition;
        const char* shop;
        const char* hersteller;
        const char* url;
    };
    const Fall faelle[] = {
        {"AD", "1", android,
         "https://www.ravelto-apps.example/apps?utm_source=APP&utm_medium=FNMR&utm_content=FNMR_AD_Goo"},
        {"AD", "1", ios, "https://www.ravelto-apps.example/apps?utm_source=APP&utm_medium=FNMR&utm_content=FNMR_AD_iOS"},
        {"FULL", "0", android,
         "https://www.ravelto-apps.example/apps-voll?utm_source=APP&utm_medium=FNMR&utm_content=FNMR_FULL_Amz"},
        {"LITE", "1", android,
         "https://www.ravelto-apps.example/apps?utm_source=APP&utm_medium=FNMR&utm_content=FNMR_LITE_Goo"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(MetadatenHandler::gibUrlRaveltoApps(f.hersteller, BuildEinstellungen::mit(f.edition, f.shop)), f.url)
            << f.edition;

    // A local object, so the changed page address does not reach other tests.
    BuildEinstellungen mitQuery = BuildEinstellungen::mit("AD", "1");
    mitQuery.urlRaveltoAppsAD = "https://www.ravelto-apps.example/apps?lang=de";
    EXPECT_EQ(MetadatenHandler::gibUrlRaveltoApps("Android", mitQuery),
              "https://www.ravelto-apps.example/apps?lang=de?utm_source=APP&utm_medium=FNMR&utm_content=FNMR_AD_Goo");
}

}  // namespace
}  // namespace fm

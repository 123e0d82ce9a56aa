#pragma once
// Store links (this app in its edition or in "FULL", other apps of the maker
// by app code, the maker's list of apps) and the two operations on single
// text values of the store.

#include <string>
#include <string_view>

#include "Content/Einstellungen.h"
#include "Content/Records.h"
#include "platform/store/PersistenzManager.h"

namespace fm {

class ToolKit {
public:
    ToolKit() = delete;

    // --- stored texts
    // The value under the key as text; "" when nothing is stored. A Boolean
    // reads "true"/"false"; a whole number its decimal digits ("15"), another
    // number its shortest decimal form ("1.5"); a date its milliseconds since
    // the epoch. Records and lists have no text form and read "".
    static std::string gibGespeichertenText(std::string_view key, const persistenzManager& store);
    // Sets the text under the key and saves the store; the result of the save.
    static bool speicherText(std::string_view key, std::string_view text, persistenzManager& store);

    // --- systems and stores, told by the manufacturer string
    // "And" when it contains "Android" (case as written), else "iOS".
    static std::string gibOS(std::string_view hersteller);
    // "Goo" (Android, `androidShop` "1"), "Amz" (Android, any other shop) or "iOS".
    static std::string gibAppStore(std::string_view hersteller);
    static std::string gibAppStore(std::string_view hersteller, const BuildEinstellungen& e);

    // --- store links
    // appCode: "RVX" (the maker's list of apps), "DieseApp" (this app in its
    // edition), "DieseApp_FULL" (the full edition) or an `AppID` of the app
    // link table. Any other code (also "") gives an empty `appURL`.
    static AppURLErgebnis gibAppURL(std::string_view appCode, std::string_view hersteller,
                                    std::string_view quellTag);
    static AppURLErgebnis gibAppURL(std::string_view appCode, std::string_view hersteller,
                                    std::string_view quellTag, const BuildEinstellungen& e);
};

}  // namespace fm

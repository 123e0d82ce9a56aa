#pragma once
// The rating state and the rule for the rating prompt, kept in four store
// keys: "bewertungsStatus" (any value: rated), "anzahlBewertungsEreignisse",
// "anzahlBewertungsanfragen" (decimal counters) and
// "zeitpunktSpaeterBewertenMSC" (ms since the epoch as decimal text).
//
// A counter reads as a 32-bit whole number; "" (nothing stored) and any text
// that is not a whole number in that range (e.g. "abc", "1.5") read as 0.
// Counting stops at the largest 32-bit number.

#include <cstdint>
#include <string_view>

#include "platform/store/PersistenzManager.h"

namespace fm {

class BewertungsHandler {
public:
    BewertungsHandler() = delete;

    static constexpr std::int64_t tagMs = 86400000;

    // Sets the Boolean true under "bewertungsStatus"; not saved.
    static void merkeAlsBewertet(persistenzManager& store, std::string_view hersteller);
    // Stores the current time as the postponement, then "0" events; each saved.
    static void merkeSpaeterBewerten(persistenzManager& store);
    // One more prompt; saved.
    static void zaehleBewertungAnfrage(persistenzManager& store);
    // One more rating-relevant event; saved.
    static void zaehleBewertungsrelevantesEreignis(persistenzManager& store);
    // True when any value is stored under "bewertungsStatus".
    static bool istAppBewertet(const persistenzManager& store);
    // At least `minViewsVorPrompt` events, and no postponement stored or at
    // least `minTageCoolDown` whole days (spans of 86400000 ms) since it. A
    // postponement that is not a number counts as none.
    static bool istZeitZumBewerten(const persistenzManager& store);

    // The counter text as a number, by the rule above.
    static std::int32_t leseZaehler(std::string_view text);
};

}  // namespace fm

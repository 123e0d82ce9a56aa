/*
 * Keeps the rating state in the store and works out when the prompt is due. Events raise a decimal
 * counter; postponing writes the current time and puts that counter back to 0, so both thresholds
 * in istZeitZumBewerten start again. Counters and time are kept as text, and unreadable text
 * counts as 0 or as no time instead of failing. istZeitZumBewerten does not look at the rated
 * flag, so a caller that wants both answers must also ask istAppBewertet.
 */
#include "Content/BewertungsHandler.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"
#include "platform/system/Clock.h"

namespace fm {
namespace {

constexpr std::string_view keyStatus = "bewertungsStatus";
constexpr std::string_view keyEreignisse = "anzahlBewertungsEreignisse";
constexpr std::string_view keyAnfragen = "anzahlBewertungsanfragen";
constexpr std::string_view keyZeitpunkt = "zeitpunktSpaeterBewertenMSC";

std::string_view getrimmt(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::optional<double> alsZeit(std::string_view text) {
    std::string_view s = getrimmt(text);
    double d = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    // The whole text must be consumed, so "12x" is rejected; the finite check is needed because
    // from_chars also accepts "inf" and "nan".
    if (s.empty() || ec != std::errc() || p != s.data() + s.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

void zaehleHoch(std::string_view key, persistenzManager& store) {
    const std::int32_t alt = BewertungsHandler::leseZaehler(ToolKit::gibGespeichertenText(key, store));
    // Holds at the maximum, because adding 1 there would be signed overflow.
    const std::int32_t neu = alt == std::numeric_limits<std::int32_t>::max() ? alt : alt + 1;
    ToolKit::speicherText(key, std::to_string(neu), store);
}

}  // namespace

std::int32_t BewertungsHandler::leseZaehler(std::string_view text) {
    std::string_view s = getrimmt(text);
    // from_chars does not accept a leading plus sign, so "+7" reads as 7 only because the sign is
    // removed here.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    std::int32_t n = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return 0;
    return n;
}

void BewertungsHandler::merkeAlsBewertet(persistenzManager& store, std::string_view) {
    store.setProperty(keyStatus, Value(true));
}

void BewertungsHandler::merkeSpaeterBewerten(persistenzManager& store) {
    ToolKit::speicherText(keyZeitpunkt, std::to_string(Clock::aktuell().jetztMs()), store);
    ToolKit::speicherText(keyEreignisse, "0", store);
}

void BewertungsHandler::zaehleBewertungAnfrage(persistenzManager& store) { zaehleHoch(keyAnfragen, store); }

void BewertungsHandler::zaehleBewertungsrelevantesEreignis(persistenzManager& store) {
    zaehleHoch(keyEreignisse, store);
}

bool BewertungsHandler::istAppBewertet(const persistenzManager& store) { return !store.getProperty(keyStatus).isNull(); }

bool BewertungsHandler::istZeitZumBewerten(const persistenzManager& store) {
    const BuildEinstellungen& e = MetadatenHandler::einstellungen();
    const std::string zeit = ToolKit::gibGespeichertenText(keyZeitpunkt, store);
    const std::int32_t ereignisse = leseZaehler(ToolKit::gibGespeichertenText(keyEreignisse, store));
    if (ereignisse < e.minViewsVorPrompt) return false;
    const std::optional<double> seit = alsZeit(zeit);
    if (!seit) return true;  // never postponed (or no readable time)
    // Only whole days count: with a cool-down of 2, a gap of 172799999 ms floors to 1 and gives
    // false, while 172800000 ms gives 2 and true.
    const double tage = std::floor((static_cast<double>(Clock::aktuell().jetztMs()) - *seit) / tagMs);
    return tage >= e.minTageCoolDown;
}

}  // namespace fm

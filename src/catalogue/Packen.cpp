/*
 * Turns raw tables into one gap-free block of relative distances and puts such a block on the
 * heap. `packe` goes over the tables twice: the first pass counts the elements of each part and
 * works out index and name orders, the second writes the parts. The byte offsets are fixed between
 * the passes, so both must walk the tables in the same order and count alike. `Block` then copies
 * the finished `Bild` into a single allocation and hands out `Tabelle` views into it.
 */
#include "catalogue/Packen.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <map>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace fm::catalogue {

namespace {

std::string_view titelVon(const RohEintrag& e) {
    for (std::string_view name : {"ViewGruppeTitel", "ViewTitel"})
        for (const Feld& f : e)
            if (f.name == name) return f.wert;
    return {};
}

}  // namespace

Bild packe(std::span<const RohTabelle> tabellen, Vergleich vergleich) {
    // Per table and indexed field: value -> positions of the entries whose
    // first field of that name holds it, ordered by the value's bytes.
    using Verzeichnis = std::map<std::string_view, std::vector<std::uint32_t>>;
    std::vector<std::array<Verzeichnis, schluesselfelder>> verzeichnisse(tabellen.size());
    // These counts become the part offsets before the parts are written; a count that differs from
    // what the second pass pushes would spoil the distances into later parts.
    std::size_t nEintraege = 0, nFelder = 0, nSchluessel = 0, nPositionen = 0;
    // Per entry: its field positions in name order, the first of equal names
    // only (a stable sort keeps table order among equal names).
    std::vector<std::vector<std::uint16_t>> ordnungVon;
    std::map<std::vector<std::uint16_t>, std::size_t> ordnungen;  // order -> its place, each stored once
    std::size_t nOrdnungen = 0;
    for (std::size_t t = 0; t < tabellen.size(); ++t) {
        nEintraege += tabellen[t].size();
        for (std::uint32_t i = 0; i < tabellen[t].size(); ++i) {
            const RohEintrag& e = tabellen[t].eintraege[i];
            nFelder += e.anzahl;
            // Must come before the loop below: its 16-bit counter could never reach 65536 and
            // would wrap for ever.
            if (e.anzahl > std::numeric_limits<std::uint16_t>::max()) throw std::length_error("entry with too many fields");
            std::vector<std::uint16_t> o(e.anzahl);
            for (std::uint16_t k = 0; k < e.anzahl; ++k) o[k] = k;
            // Fields named B, A, B start as 0, 1, 2, sort to 1, 0, 2 and end as 1, 0 once the
            // repeated B is dropped.
            std::stable_sort(o.begin(), o.end(),
                             [&](std::uint16_t a, std::uint16_t b) { return e.felder[a].name < e.felder[b].name; });
            o.erase(std::unique(o.begin(), o.end(),
                                [&](std::uint16_t a, std::uint16_t b) { return e.felder[a].name == e.felder[b].name; }),
                    o.end());
            // Places count elements, not bytes: a first order of two fields gets 0, a different
            // one of three gets 2, and the total is then 5.
            if (ordnungen.try_emplace(o, nOrdnungen).second) nOrdnungen += o.size();
            ordnungVon.push_back(std::move(o));
            for (std::size_t f = 0; f < schluesselfelder; ++f) {
                // Stopping at the first field of the name keeps the index in step with
                // `Eintrag::finde` and lists an entry at most once per indexed field.
                for (const Feld& feld : e) {
                    if (feld.name != schluesselName[f]) continue;
                    verzeichnisse[t][f][feld.wert].push_back(i);
                    ++nPositionen;
                    break;
                }
            }
        }
        for (const Verzeichnis& v : verzeichnisse[t]) {
            nSchluessel += v.size();
            // With a collation each key stores its positions a second time in title order, so
            // three positions take six places.
            if (vergleich)
                for (const auto& [wert, positionen] : v) nPositionen += positionen.size();
        }
    }

    // Every part holds at least one element, so a block can be written as
    // arrays; the filler is never referred to.
    Bild b;
    b.eintraege.reserve(std::max<std::size_t>(nEintraege, 1));
    b.felder.reserve(std::max<std::size_t>(nFelder, 1));
    b.schluessel.reserve(std::max<std::size_t>(nSchluessel, 1));
    b.positionen.reserve(std::max<std::size_t>(nPositionen, 1));
    b.ordnungen.reserve(std::max<std::size_t>(nOrdnungen, 1));
    // Uses the same minimum of one element as the fillers pushed at the end, so the offsets equal
    // what the `Bild` methods return later. Alignment falls from part to part (4, 2, then 1 byte),
    // so no padding is needed. With 16-byte entries and fields, two entries and three fields put
    // the keys at 80.
    const std::size_t abFeldern = std::max<std::size_t>(nEintraege, 1) * sizeof(Eintrag);
    const std::size_t abSchluesseln = abFeldern + std::max<std::size_t>(nFelder, 1) * sizeof(FeldEintrag);
    const std::size_t abPositionen = abSchluesseln + std::max<std::size_t>(nSchluessel, 1) * sizeof(Schluessel);
    const std::size_t abOrdnungen = abPositionen + std::max<std::size_t>(nPositionen, 1) * sizeof(std::uint32_t);
    const std::size_t abText = abOrdnungen + std::max<std::size_t>(nOrdnungen, 1) * sizeof(std::uint16_t);
    for (const auto& [o, platz] : ordnungen) {
        if (b.ordnungen.size() < platz + o.size()) b.ordnungen.resize(platz + o.size());
        std::copy(o.begin(), o.end(), b.ordnungen.begin() + static_cast<std::ptrdiff_t>(platz));
    }

    // The keys view the caller's texts and not `b.text`, whose buffer can move as it grows.
    std::unordered_map<std::string_view, std::size_t> gesehen;  // text -> its place in the text area
    // Both ends are byte positions from the start of the block. Once each is within the 32-bit
    // limit, their difference fits too.
    auto verweis = [](std::size_t von, std::size_t nach, std::size_t anzahl) {
        constexpr auto grenze = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
        if (nach > grenze || von > grenze || anzahl > grenze) throw std::length_error("catalogue data beyond 2 GiB");
        return Verweis{static_cast<std::int32_t>(static_cast<std::int64_t>(nach) - static_cast<std::int64_t>(von)),
                       static_cast<std::uint32_t>(anzahl)};
    };
    auto text = [&](std::size_t von, std::string_view s) {
        // The place is the length of the text area before appending: "ViewID" first goes to 0, "7"
        // then to 6, and a second "ViewID" gets 0 again.
        auto [it, neu] = gesehen.try_emplace(s, b.text.size());
        if (neu) b.text.append(s);
        return verweis(von, abText + it->second, s.size());
    };

    for (std::size_t t = 0; t < tabellen.size(); ++t) {
        Teil teil;
        teil.ersterEintrag = static_cast<std::uint32_t>(b.eintraege.size());
        teil.eintraege = static_cast<std::uint32_t>(tabellen[t].size());
        for (const RohEintrag& e : tabellen[t]) {
            const std::size_t hier = b.eintraege.size() * sizeof(Eintrag);
            const std::vector<std::uint16_t>& o = ordnungVon[b.eintraege.size()];
            // `Verweis::ziel` counts from the `Verweis` itself, hence the member offset. The field
            // distance must be taken before the loop below pushes this entry's fields, as it
            // points at the first of them.
            b.eintraege.push_back({verweis(hier + offsetof(Eintrag, felder),
                                           abFeldern + b.felder.size() * sizeof(FeldEintrag), e.anzahl),
                                   verweis(hier + offsetof(Eintrag, ordnung),
                                           abOrdnungen + ordnungen.at(o) * sizeof(std::uint16_t), o.size())});
            for (const Feld& f : e) {
                const std::size_t feldHier = abFeldern + b.felder.size() * sizeof(FeldEintrag);
                FeldEintrag fe{};
                fe.name = text(feldHier + offsetof(FeldEintrag, name), f.name);
                fe.wert = text(feldHier + offsetof(FeldEintrag, wert), f.wert);
                b.felder.push_back(fe);
            }
        }
        for (std::size_t f = 0; f < schluesselfelder; ++f) {
            teil.ersterSchluessel[f] = static_cast<std::uint32_t>(b.schluessel.size());
            teil.schluessel[f] = static_cast<std::uint32_t>(verzeichnisse[t][f].size());
            // The map yields the values in byte order, which the binary search in `Tabelle::finde`
            // relies on.
            for (const auto& [wert, positionen] : verzeichnisse[t][f]) {
                const std::size_t hier = abSchluesseln + b.schluessel.size() * sizeof(Schluessel);
                Schluessel s{};
                s.wert = text(hier + offsetof(Schluessel, wert), wert);
                s.treffer = verweis(hier + offsetof(Schluessel, treffer),
                                    abPositionen + b.positionen.size() * sizeof(std::uint32_t), positionen.size());
                b.positionen.insert(b.positionen.end(), positionen.begin(), positionen.end());
                if (vergleich) {
                    std::vector<std::uint32_t> geordnet = positionen;
                    const RohEintrag* e = tabellen[t].eintraege;
                    std::stable_sort(geordnet.begin(), geordnet.end(), [&](std::uint32_t x, std::uint32_t y) {
                        return vergleich(titelVon(e[x]), titelVon(e[y])) < 0;
                    });
                    s.nachTitel = verweis(hier + offsetof(Schluessel, nachTitel),
                                          abPositionen + b.positionen.size() * sizeof(std::uint32_t), geordnet.size());
                    b.positionen.insert(b.positionen.end(), geordnet.begin(), geordnet.end());
                } else {
                    s.nachTitel = verweis(hier + offsetof(Schluessel, nachTitel), abPositionen, 0);
                }
                b.schluessel.push_back(s);
            }
        }
        b.teile.push_back(teil);
    }
    // Brings empty parts up to the one element the offsets already allow for.
    if (b.eintraege.empty()) b.eintraege.push_back({});
    if (b.felder.empty()) b.felder.push_back({});
    if (b.schluessel.empty()) b.schluessel.push_back({});
    if (b.positionen.empty()) b.positionen.push_back(0);
    if (b.ordnungen.empty()) b.ordnungen.push_back(0);
    // `verweis` checks where a target starts and its count, not where it ends, so the whole size
    // is checked here.
    if (b.abText() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) ||
        b.groesse() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("catalogue data beyond 2 GiB");
    return b;
}

namespace {

template <class T>
void kopiere(std::byte* ziel, const std::vector<T>& teil) {
    // An empty vector may give a null `data()`, which `memcpy` must not get even for zero bytes.
    if (!teil.empty()) std::memcpy(ziel, teil.data(), teil.size() * sizeof(T));
}

}  // namespace

// The distances are relative, so a plain byte copy keeps them valid and the `Bild` is not needed
// afterwards.
Block::Block(const Bild& bild)
    : daten_(new std::byte[std::max<std::size_t>(bild.groesse(), 1)]),
      teile_(bild.teile),
      abSchluesseln_(bild.abSchluesseln()) {
    std::byte* d = daten_.get();
    kopiere(d, bild.eintraege);
    kopiere(d + bild.abFeldern(), bild.felder);
    kopiere(d + bild.abSchluesseln(), bild.schluessel);
    kopiere(d + bild.abPositionen(), bild.positionen);
    kopiere(d + bild.abOrdnungen(), bild.ordnungen);
    if (!bild.text.empty()) std::memcpy(d + bild.abText(), bild.text.data(), bild.text.size());
}

// The table points into `daten_` and must not outlive it. An index past the last table gives an
// empty one.
Tabelle Block::tabelle(std::size_t i) const {
    if (i >= teile_.size()) return {};
    return Tabelle::aus(reinterpret_cast<const Eintrag*>(daten_.get()),
                        reinterpret_cast<const Schluessel*>(daten_.get() + abSchluesseln_), teile_[i]);
}

}  // namespace fm::catalogue

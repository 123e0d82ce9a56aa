/*
 * Turns a Value into JSON text and back, wrapping a value in an object whose `t` names its type.
 * Encoding first measures the nesting with an explicit stack and then lets a recursive writer
 * append to one string. Decoding bounds the depth of the raw text, has nlohmann parse it, and
 * walks the tree recursively while counting levels; a Fehler thrown at any depth becomes an empty
 * result at the entry point. Both directions count levels alike, so a change to tags or counting
 * on one side needs its match on the other. Equality of values is defined here too.
 */
#include "platform/store/ValueCodec.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace fm::store {
namespace {

using nlohmann::json;

// Strict check that decides between the text and the hex form. It rebuilds each code point to
// refuse overlong forms, surrogates and values above 0x10FFFF. For E2 82 AC, cp goes 0x02, 0x82,
// 0x20AC and is accepted; E0 80 80 gives 0, which is below 0x800, and is refused.
bool istUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int n;
        char32_t cp;
        // Lead bytes C0 and C1 could only start overlong forms of ASCII, so the two-byte range
        // starts at C2.
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // Must come before the loop below: n more bytes are needed after p, so a sequence cut off
        // at the end is refused instead of read past.
        if (end - p <= n) return false;
        for (int i = 1; i <= n; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += n + 1;
    }
    return true;
}

constexpr char hexZiffern[] = "0123456789abcdef";

std::string alsHex(std::string_view s) {
    std::string out;
    out.reserve(s.size() * 2);
    // The unsigned type matters: a negative char would give a negative index after the shift. Byte
    // 0xE9 gives 14 and 9, hence "e9".
    for (unsigned char c : s) {
        out.push_back(hexZiffern[c >> 4]);
        out.push_back(hexZiffern[c & 0xF]);
    }
    return out;
}

// Inverse of alsHex that also takes upper-case digits. An odd length or any other character yields
// nullopt; "4a" gives (4 << 4) | 10 = 74.
std::optional<std::string> ausHex(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    auto ziffer = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = ziffer(hex[i]), lo = ziffer(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>((hi << 4) | lo));
    }
    return out;
}

// Writing: straight into the text (building a JSON tree first costs several
// times as much for the lists of records the app stores).
class Schreiber {
public:
    // Grows through the whole recursion; kodiere moves it out once the top value is written.
    std::string out;

    // Recursive through the `art` overloads, one per alternative of the variant. It has no depth
    // check, so kodiere runs passtInTiefe first.
    void wert(const Value& value) {
        std::visit([this](const auto& v) { art(v); }, value.data);
    }

private:
    void roh(std::string_view s) { out.append(s); }

    // Copies unescaped runs in one piece and breaks them only at a quote, a backslash or a control
    // character. For a"b it appends a, then the escaped quote, then b as the final run. Bytes from
    // 0x80 up pass through unchanged, so the caller must already know that s is valid UTF-8.
    void zeichenkette(std::string_view s) {
        out.push_back('"');
        std::size_t frei = 0;  // start of the run not yet copied
        for (std::size_t i = 0; i < s.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            if (c >= 0x20 && c != '"' && c != '\\') continue;
            out.append(s.substr(frei, i - frei));
            frei = i + 1;
            switch (c) {
                case '"': roh("\\\""); break;
                case '\\': roh("\\\\"); break;
                case '\n': roh("\\n"); break;
                case '\t': roh("\\t"); break;
                case '\r': roh("\\r"); break;
                default: {
                    char esc[7] = {'\\', 'u', '0', '0', hexZiffern[c >> 4], hexZiffern[c & 0xF], 0};
                    roh(esc);
                }
            }
        }
        out.append(s.substr(frei));
        out.push_back('"');
    }

    // A string that is not UTF-8 cannot stand in JSON, so it is stored as hex under the tag
    // "bytes". wertAus turns both tags back into the same kind of text Value.
    void text(const std::string& s) {
        if (istUtf8(s)) {
            roh(R"({"t":"text","v":)");
            zeichenkette(s);
        } else {
            roh(R"({"t":"bytes","v":")");
            roh(alsHex(s));
            out.push_back('"');
        }
        out.push_back('}');
    }

    static bool namenUtf8(const Record& r) {
        for (const auto& [name, v] : r)
            if (!istUtf8(name)) return false;
        return true;
    }

    // {"name":<value>,...}; names must be valid UTF-8.
    void felder(const Record& r) {
        out.push_back('{');
        bool erstes = true;
        for (const auto& [name, v] : r) {
            if (!erstes) out.push_back(',');
            erstes = false;
            zeichenkette(name);
            out.push_back(':');
            wert(v);
        }
        out.push_back('}');
    }

    // The tagged record; name/value pairs when a name is not UTF-8.
    void record(const Record& r) {
        if (namenUtf8(r)) {
            roh(R"({"t":"record","v":)");
            felder(r);
        } else {
            roh(R"({"t":"record","p":[)");
            bool erstes = true;
            for (const auto& [name, v] : r) {
                if (!erstes) out.push_back(',');
                erstes = false;
                out.push_back('[');
                text(name);
                out.push_back(',');
                wert(v);
                out.push_back(']');
            }
            out.push_back(']');
        }
        out.push_back('}');
    }

    void art(std::monostate) { roh(R"({"t":"null"})"); }
    void art(const std::string& s) { text(s); }
    // NaN and the infinities have no JSON number form and are written as strings, which wertAus
    // matches by the same spelling. Other numbers use the shortest digits that read back to the
    // same double: 5 becomes 5.0, while 1e+22 already has an exponent and stays as it is.
    void art(double d) {
        if (std::isnan(d)) return roh(R"({"t":"number","v":"nan"})");
        if (std::isinf(d)) return roh(d > 0 ? R"({"t":"number","v":"inf"})" : R"({"t":"number","v":"-inf"})");
        char puffer[32];
        auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, d);
        std::string_view zahl(puffer, static_cast<std::size_t>(ende - puffer));
        roh(R"({"t":"number","v":)");
        roh(zahl);
        // Without a point or an exponent JSON readers take an integer, and
        // "-0" would lose its sign.
        if (zahl.find_first_of(".e") == std::string_view::npos) roh(".0");
        out.push_back('}');
    }
    void art(bool b) { roh(b ? R"({"t":"bool","v":true})" : R"({"t":"bool","v":false})"); }
    void art(const Date& d) {
        // The longest 64-bit integer takes 20 characters with its sign, so to_chars cannot run out
        // of room here.
        char puffer[24];
        auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, d.ms);
        roh(R"({"t":"date","v":)");
        roh(std::string_view(puffer, static_cast<std::size_t>(ende - puffer)));
        out.push_back('}');
    }
    void art(const Record& r) { record(r); }
    void art(const RecordList& l) {
        // The elements are plain field objects; a record with a name that is
        // not UTF-8 goes in its tagged form.
        roh(R"({"t":"records","v":[)");
        bool erstes = true;
        for (const Record& r : l) {
            if (!erstes) out.push_back(',');
            erstes = false;
            if (namenUtf8(r))
                felder(r);
            else
                record(r);
        }
        roh("]}");
    }
    void art(const ValueList& l) {
        roh(R"({"t":"list","v":[)");
        bool erstes = true;
        for (const Value& v : l) {
            if (!erstes) out.push_back(',');
            erstes = false;
            wert(v);
        }
        roh("]}");
    }
};

// Decoding: every malformed piece makes the whole value unreadable, so a
// value is either read exactly as written or not at all. `ebene` is the
// nesting level of the container that holds the piece (0 at the top).
struct Fehler {};

Value wertAus(const json& j, int ebene);

// The level of a container inside one at `ebene`; too deep is malformed.
int tiefer(int ebene) {
    if (ebene >= maxTiefe) throw Fehler{};
    return ebene + 1;
}

const json& feld(const json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end()) throw Fehler{};
    return *it;
}

// Reads a name from a name/value pair. Going through wertAus lets it accept both "text" and
// "bytes"; any other type makes the whole value unreadable.
std::string textAus(const json& j, int ebene) {
    Value v = wertAus(j, ebene);
    if (!v.isText()) throw Fehler{};
    return std::move(std::get<std::string>(v.data));
}

// The fields of a record at level `ebene`.
Record felderAus(const json& obj, int ebene) {
    if (!obj.is_object()) throw Fehler{};
    Record r;
    for (auto it = obj.begin(); it != obj.end(); ++it) r.emplace(it.key(), wertAus(it.value(), ebene));
    return r;
}

// `ebene` is already the record's own level, raised by the caller. The presence of `p` selects the
// pair form, in which a repeated name keeps its last value.
Record recordAus(const json& j, int ebene) {
    if (j.contains("p")) {
        const json& paare = j["p"];
        if (!paare.is_array()) throw Fehler{};
        Record r;
        for (const json& paar : paare) {
            if (!paar.is_array() || paar.size() != 2) throw Fehler{};
            r.insert_or_assign(textAus(paar[0], ebene), wertAus(paar[1], ebene));
        }
        return r;
    }
    return felderAus(feld(j, "v"), ebene);
}

// Scalars leave `ebene` alone; only containers go through tiefer. `v` is fetched after the
// "record" case because a record may carry `p` instead, and after "null", which has no content.
Value wertAus(const json& j, int ebene) {
    if (!j.is_object()) throw Fehler{};
    const json& tag = feld(j, "t");
    if (!tag.is_string()) throw Fehler{};
    const std::string& t = tag.get_ref<const std::string&>();
    if (t == "null") return Value{};
    if (t == "record") return Value{recordAus(j, tiefer(ebene))};
    const json& v = feld(j, "v");
    if (t == "text") {
        if (!v.is_string()) throw Fehler{};
        return Value{v.get<std::string>()};
    }
    if (t == "bytes") {
        if (!v.is_string()) throw Fehler{};
        auto bytes = ausHex(v.get_ref<const std::string&>());
        if (!bytes) throw Fehler{};
        return Value{std::move(*bytes)};
    }
    if (t == "number") {
        if (v.is_number()) return Value{v.get<double>()};
        if (v == "nan") return Value{std::numeric_limits<double>::quiet_NaN()};
        if (v == "inf") return Value{std::numeric_limits<double>::infinity()};
        if (v == "-inf") return Value{-std::numeric_limits<double>::infinity()};
        throw Fehler{};
    }
    if (t == "bool") {
        if (!v.is_boolean()) throw Fehler{};
        return Value{v.get<bool>()};
    }
    if (t == "date") {
        if (v.is_number_integer()) {
            // The parser holds non-negative integers as unsigned, so one above the int64 maximum
            // would change its value in the conversion below. Integers too large for 64 bits
            // arrive as floating point and fail the outer test.
            if (v.is_number_unsigned() &&
                v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                throw Fehler{};
            return Value{Date{v.get<std::int64_t>()}};
        }
        throw Fehler{};
    }
    if (t == "records") {
        if (!v.is_array()) throw Fehler{};
        const int liste = tiefer(ebene);
        RecordList l;
        l.reserve(v.size());
        for (const json& e : v) {
            // A record in a list counts as a level of its own: a list at level 5 holds records at
            // level 6. An empty list never reaches this call, which matches the test in
            // passtInTiefe.
            const int rec = tiefer(liste);
            // A bare record may have a field called "t", but its value is then a tagged object and
            // never the plain string "record", so the two forms cannot be confused.
            l.push_back(e.contains("t") && e["t"] == "record" && e.contains("p") ? recordAus(e, rec)
                                                                                 : felderAus(e, rec));
        }
        return Value{std::move(l)};
    }
    if (t == "list") {
        if (!v.is_array()) throw Fehler{};
        const int liste = tiefer(ebene);
        ValueList l;
        l.reserve(v.size());
        for (const json& e : v) l.push_back(wertAus(e, liste));
        return Value{std::move(l)};
    }
    throw Fehler{};
}

// The deepest nesting of objects and arrays in a JSON text, counted without
// parsing so that a text far too deep is refused before a tree is built.
int jsonTiefe(std::string_view text) {
    int tiefe = 0, hoechste = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '{' || c == '[') {
            hoechste = std::max(hoechste, ++tiefe);
        } else if (c == '}' || c == ']') {
            --tiefe;
        }
    }
    return hoechste;
}

// A value of maxTiefe levels takes at most three JSON levels per level
// (a record of name/value pairs in a list of records), plus the top value.
constexpr int maxJsonTiefe = 3 * maxTiefe + 2;

// Compares bit patterns: 0.0 and -0.0 differ, and a NaN equals one with the same bits. The ==
// operator would answer the other way in both cases.
bool gleicheZahl(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Walks both records in step, so it relies on equal sets of names being iterated in the same
// order.
bool gleicheFelder(const Record& a, const Record& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || !gleich(i->second, j->second)) return false;
    return true;
}

}  // namespace

// Keeping the pending work on the heap means that even an extremely deep value cannot exhaust the
// call stack. The stack holds pointers into `value`, which must stay unchanged during the walk.
bool passtInTiefe(const Value& value) {
    // (value, level of its container), walked with a stack of its own.
    std::vector<std::pair<const Value*, int>> offen{{&value, 0}};
    auto felder = [&](const Record& r, int ebene) {
        for (const auto& [name, v] : r) offen.emplace_back(&v, ebene);
    };
    while (!offen.empty()) {
        // Copied, not referenced, because pop_back destroys the entry.
        auto [v, ebene] = offen.back();
        offen.pop_back();
        if (v->isNull() || v->isText() || v->isNumber() || v->isBool() || v->isDate()) continue;
        if (ebene >= maxTiefe) return false;
        const int hier = ebene + 1;
        if (const Record* r = v->record()) {
            felder(*r, hier);
        } else if (const RecordList* l = v->recordList()) {
            // At level 100 an empty list still fits, but a record in it would need level 101.
            if (!l->empty() && hier >= maxTiefe) return false;
            for (const Record& r : *l) felder(r, hier + 1);
        } else if (const ValueList* l = v->valueList()) {
            for (const Value& e : *l) offen.emplace_back(&e, hier);
        }
    }
    return true;
}

std::optional<std::string> kodiere(const Value& value) {
    if (!passtInTiefe(value)) return std::nullopt;
    Schreiber s;
    s.wert(value);
    return std::move(s.out);
}

// Equal variant indexes are checked first, which is why the accessors on `b` can be dereferenced
// below without a test. Containers recurse so that numbers at any depth are compared by bits;
// null, text, bool and date fall through to ==.
bool gleich(const Value& a, const Value& b) {
    if (a.data.index() != b.data.index()) return false;
    if (const double* x = a.number()) return gleicheZahl(*x, *b.number());
    if (const Record* r = a.record()) return gleicheFelder(*r, *b.record());
    if (const RecordList* l = a.recordList()) {
        const RecordList& m = *b.recordList();
        return l->size() == m.size() && std::equal(l->begin(), l->end(), m.begin(), gleicheFelder);
    }
    if (const ValueList* l = a.valueList()) {
        const ValueList& m = *b.valueList();
        return l->size() == m.size() && std::equal(l->begin(), l->end(), m.begin(), gleich);
    }
    return a == b;
}

// Any failure yields nullopt, never a partly read value. The depth test has to precede the parse,
// and a syntax error shows up as a discarded tree, not as an exception.
std::optional<Value> dekodiere(std::string_view text) {
    if (jsonTiefe(text) > maxJsonTiefe) return std::nullopt;
    json j = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return std::nullopt;
    try {
        return wertAus(j, 0);
    } catch (const Fehler&) {
        return std::nullopt;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

}  // namespace fm::store

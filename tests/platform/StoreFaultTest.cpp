// The store against damaged files and killed processes.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <thread>

#include "TempOrdner.h"
#include "platform/store/PersistenzManager.h"
#include "platform/store/ValueCodec.h"

namespace fm {
namespace {

using test::TempOrdner;
namespace fs = std::filesystem;

// Leaves out the -wal and -shm companions, so one store moved aside counts as one name however
// many files went with it.
std::vector<std::string> beiseiteGelegte(const TempOrdner& o) {
    std::vector<std::string> namen;
    for (const std::string& n : o.eintraege())
        if (n.starts_with(std::string(persistenzManager::fileName) + ".corrupt-") && !n.ends_with("-wal") &&
            !n.ends_with("-shm"))
            namen.push_back(n);
    return namen;
}

// A valid store file of several pages, closed (all in the main file).
std::string gueltigeStoreDatei(const TempOrdner& o) {
    persistenzManager a(o.pfad());
    // 300 values of 200 characters make about 60,000 bytes, well beyond the first 8192 that the
    // damage cases below rely on.
    for (int i = 0; i < 300; ++i)
        a.setProperty("schluessel" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
    if (!a.save()) return {};
    return a.file().string();
}

// Runs SQL directly on a database file.
void sql(const fs::path& datei, const char* befehl) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves this helper but not the test that called it. sqlite3_open creates a
    // missing file, so the schema cases can start from an empty folder.
    ASSERT_EQ(sqlite3_open(datei.c_str(), &db), SQLITE_OK);
    char* fehler = nullptr;
    EXPECT_EQ(sqlite3_exec(db, befehl, nullptr, nullptr, &fehler), SQLITE_OK) << (fehler ? fehler : "");
    // SQLite allocates the message, so it has to go back through sqlite3_free, which accepts null
    // when there was no error.
    sqlite3_free(fehler);
    sqlite3_close(db);
}

// The first value of `abfrage` on a database file, as text.
std::string sqlWert(const fs::path& datei, const char* abfrage) {
    sqlite3* db = nullptr;
    // Stays in place if opening, preparing or the first step fails, so a failed query cannot pass
    // for "ok".
    std::string wert = "<error>";
    if (sqlite3_open(datei.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, abfrage, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            wert = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // The text belongs to the statement and has been copied into `wert` before this. The
        // statement must be finalized before the connection closes.
        sqlite3_finalize(st);
    }
    // Also runs after a failed open, because SQLite usually hands out a handle even then.
    sqlite3_close(db);
    return wert;
}

// A real store whose key B-tree is out of order: the bytes of one key are
// changed in place, so every page stays well-formed.
std::string schluesselAusserReihe(const TempOrdner& o) {
    std::string datei = gueltigeStoreDatei(o);
    std::string bytes = test::leseDatei(datei);
    const auto pos = bytes.find("schluessel150");
    if (pos == std::string::npos) return {};
    // Both names have 13 characters, so lengths and offsets in the page stay right. The entry
    // still sits next to "schluessel151", though "schluessel999" belongs behind all the other
    // keys.
    bytes.replace(pos, 13, "schluessel999");
    test::schreibeDatei(datei, bytes);
    return bytes;
}

// --- files that are no readable store ---------------------------------------

struct Schaden {
    // Becomes part of the test name, so it may hold letters and digits but no blanks or
    // punctuation.
    const char* name;
    // Prepares the damaged file in the folder; returns its bytes.
    std::string (*bereite)(const TempOrdner&);
};

// Lets GoogleTest print a case by its name.
std::ostream& operator<<(std::ostream& os, const Schaden& s) { return os << s.name; }

const fs::path dateiIn(const TempOrdner& o) { return o.pfad() / persistenzManager::fileName; }

// The cases fall into three groups: files that are no database, databases with broken pages, and
// sound databases whose schema is not that of the store. Each function returns the bytes as they
// lie on disk, because the test compares them with the file moved aside. The lambdas capture
// nothing, so they convert to the plain function pointer.
const Schaden schaeden[] = {
    {"Zufallsbytes",
     [](const TempOrdner& o) {
         // The fixed seed gives the same bytes on every run, so a failure can be repeated.
         std::mt19937 zufall(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(zufall());
         test::schreibeDatei(dateiIn(o), bytes);
         return bytes;
     }},
    {"Text",
     [](const TempOrdner& o) {
         std::string text = "Dies ist keine Datenbank, sondern eine Notiz.\n";
         test::schreibeDatei(dateiIn(o), text);
         return text;
     }},
    {"KopfUndMuell",
     [](const TempOrdner& o) {
         // The literal has 15 characters, and the length 16 takes in its closing zero byte. That
         // makes the full signature of an SQLite file, followed by 4080 bytes of filler up to
         // 4096. The start thus looks right and the rest does not.
         std::string bytes = std::string("SQLite format 3", 16) + std::string(4080, '\x5a');
         test::schreibeDatei(dateiIn(o), bytes);
         return bytes;
     }},
    {"AbgeschnittenHalb",
     [](const TempOrdner& o) {
         std::string datei = gueltigeStoreDatei(o);
         std::string bytes = test::leseDatei(datei);
         // The header at the front stays intact while the later pages it counts on are gone.
         bytes.resize(bytes.size() / 2);
         test::schreibeDatei(datei, bytes);
         return bytes;
     }},
    {"AbgeschnittenKopf",
     [](const TempOrdner& o) {
         std::string datei = gueltigeStoreDatei(o);
         // 100 bytes are exactly the length of the SQLite file header, so no content of the first
         // page is left behind it.
         std::string bytes = test::leseDatei(datei).substr(0, 100);
         test::schreibeDatei(datei, bytes);
         return bytes;
     }},
    {"SeiteUeberschrieben",
     [](const TempOrdner& o) {
         std::string datei = gueltigeStoreDatei(o);
         std::string bytes = test::leseDatei(datei);
         // Replaces bytes 4096 to 8191, the second page at a page size of 4096. The first page
         // stays whole, so damage in the middle has to be noticed too.
         std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\x13');
         test::schreibeDatei(datei, bytes);
         return bytes;
     }},
    {"FremdeTabelle",
     [](const TempOrdner& o) {
         // A sound database without a kv table is somebody else's file, and it has to be kept, not
         // extended.
         sql(dateiIn(o), "CREATE TABLE notizen(id INTEGER, text TEXT); INSERT INTO notizen VALUES(1, 'x');");
         return test::leseDatei(dateiIn(o));
     }},
    {"KvMitFalschenSpalten",
     [](const TempOrdner& o) {
         // The table name alone does not make a store: here the column names and their number
         // differ.
         sql(dateiIn(o), "CREATE TABLE kv(k TEXT, v TEXT, extra INTEGER); INSERT INTO kv VALUES('a', 'b', 1);");
         return test::leseDatei(dateiIn(o));
     }},
    {"SchluesselAusserReihe", schluesselAusserReihe},
    {"KvSchluesselOhneGrossKlein",
     [](const TempOrdner& o) {
         // Column names and types are right, but NOCASE would treat "Favoritende" and
         // "FavoritenDe" as one key.
         sql(dateiIn(o),
             "CREATE TABLE kv(key TEXT COLLATE NOCASE PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
             "INSERT INTO kv VALUES('Favoritende', '{\"t\":\"text\",\"v\":\"a\"}');");
         return test::leseDatei(dateiIn(o));
     }},
    {"KvMitTrigger",
     [](const TempOrdner& o) {
         // The table itself has the right form, yet the trigger empties it after each insert.
         // Looking at the columns alone would let this file pass.
         sql(dateiIn(o),
             "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
             "CREATE TRIGGER weg AFTER INSERT ON kv BEGIN DELETE FROM kv; END;");
         return test::leseDatei(dateiIn(o));
     }},
    {"KvMitRowid",
     [](const TempOrdner& o) {
         // Differs from the trigger case's table only in the missing WITHOUT ROWID, so the columns
         // cannot give it away.
         sql(dateiIn(o), "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);");
         return test::leseDatei(dateiIn(o));
     }},
    {"KvAlsView",
     [](const TempOrdner& o) {
         // A view answers the same SELECT as a table but takes no inserts, so reading would work
         // and saving would fail.
         sql(dateiIn(o), "CREATE VIEW kv AS SELECT 'a' AS key, 'b' AS value;");
         return test::leseDatei(dateiIn(o));
     }},
};

// Each case gets a fixture object of its own and with it a fresh folder, so files moved aside in
// one case are not counted in another.
class KaputteDatei : public ::testing::TestWithParam<Schaden> {
protected:
    TempOrdner ordner;
};

// Opens the store twice: the first time it has to set the damaged file aside and work on a new
// one, the second time it has to accept that new file as it is.
TEST_P(KaputteDatei, IsMovedAsideAndTheStoreStartsEmptyOnAFreshFile) {
    const std::string bytes = GetParam().bereite(ordner);
    ASSERT_FALSE(bytes.empty());
    {
        persistenzManager a(ordner.pfad());
        EXPECT_TRUE(a.isPersistent());
        // The cases made from a real store did hold this key. Null shows that nothing is taken
        // over from a damaged file, even where parts of it could still be read.
        EXPECT_TRUE(a.getProperty("schluessel0").isNull());
        a.setProperty("neu", "nach dem Schaden");
        EXPECT_TRUE(a.save());
    }
    auto beiseite = beiseiteGelegte(ordner);
    ASSERT_EQ(beiseite.size(), 1u);
    // Compared with == inside EXPECT_TRUE, so a failure does not print kilobytes of binary data.
    EXPECT_TRUE(test::leseDatei(ordner.pfad() / beiseite[0]) == bytes) << "the moved file keeps its bytes";

    persistenzManager a(ordner.pfad());
    EXPECT_EQ(a.getText("neu"), "nach dem Schaden");
    EXPECT_EQ(beiseiteGelegte(ordner).size(), 1u) << "the fresh file is not moved again";
}

INSTANTIATE_TEST_SUITE_P(Schaeden, KaputteDatei, ::testing::ValuesIn(schaeden),
                         [](const auto& info) { return std::string(info.param.name); });

// Shows why the case SchluesselAusserReihe is in the list: quick_check calls this file "ok", so
// only the slower integrity_check gives a reason to move it aside.
TEST(KaputteDatei, KeysOutOfOrderPassTheQuickCheckOnly) {
    TempOrdner ordner;
    ASSERT_FALSE(schluesselAusserReihe(ordner).empty());
    EXPECT_EQ(sqlWert(dateiIn(ordner), "PRAGMA quick_check"), "ok");
    EXPECT_NE(sqlWert(dateiIn(ordner), "PRAGMA integrity_check"), "ok");
}

TEST(FremdesSchema, KeysThatDifferInCaseStayApartOnAFreshFile) {
    TempOrdner ordner;
    sql(dateiIn(ordner),
        "CREATE TABLE kv(key TEXT COLLATE NOCASE PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;");
    {
        persistenzManager a(ordner.pfad());
        // The two keys differ in the case of one letter. In the prepared table the second would
        // collide with the first, so both can be kept only in a fresh table that tells them apart.
        a.setProperty("Favoritende", "klein");
        a.setProperty("FavoritenDe", "gross");
        ASSERT_TRUE(a.save());
    }
    persistenzManager a(ordner.pfad());
    EXPECT_EQ(a.getText("Favoritende"), "klein");
    EXPECT_EQ(a.getText("FavoritenDe"), "gross");
}

TEST(KaputteDateiWiederholt, EachDamagedFileGetsItsOwnName) {
    TempOrdner ordner;
    for (int i = 0; i < 3; ++i) {
        // Writes over the fresh store that the round before left behind. That store was closed at
        // the end of its round, so nothing holds the file open.
        test::schreibeDatei(dateiIn(ordner), "Müll " + std::to_string(i) + std::string(600, 'x'));
        persistenzManager a(ordner.pfad());
        EXPECT_TRUE(a.isPersistent());
    }
    // Three openings follow one another directly. If two of them chose the same name, a file set
    // aside earlier would be lost and the count would be below 3.
    EXPECT_EQ(beiseiteGelegte(ordner).size(), 3u);
}

TEST(KaputteDateiWal, AStaleWalOfADamagedFileMovesWithIt) {
    TempOrdner ordner;
    test::schreibeDatei(dateiIn(ordner), std::string(5000, 'q'));
    test::schreibeDatei(dateiIn(ordner).string() + "-wal", "wal bytes");
    { persistenzManager a(ordner.pfad()); }
    auto beiseite = beiseiteGelegte(ordner);
    ASSERT_EQ(beiseite.size(), 1u);
    // SQLite finds a WAL by the name of its database. It has to leave with the damaged file, or it
    // would lie beside the fresh one, and under the new name the two still belong together.
    EXPECT_EQ(test::leseDatei(ordner.pfad() / (beiseite[0] + "-wal")), "wal bytes");
}

// SQLite takes a file of zero length for a new, empty database, so there is nothing to set aside.
TEST(LeereDatei, AnEmptyFileIsAFreshStore) {
    TempOrdner ordner;
    test::schreibeDatei(dateiIn(ordner), "");
    {
        persistenzManager a(ordner.pfad());
        a.setProperty("k", "v");
        EXPECT_TRUE(a.save());
    }
    EXPECT_TRUE(beiseiteGelegte(ordner).empty());
    EXPECT_EQ(persistenzManager(ordner.pfad()).getText("k"), "v");
}

// --- single undecodable rows -------------------------------------------------

TEST(UnlesbareZeile, IsLeftOutAndKeptAsideWhileTheOtherKeysLoad) {
    TempOrdner ordner;
    {
        persistenzManager a(ordner.pfad());
        a.setProperty("gut", "bleibt");
        a.setProperty("auch gut", Date{5});
        ASSERT_TRUE(a.save());
    }
    // One row for each way a value can be unreadable: no JSON at all, a date holding text, an
    // unknown tag, a bare text without a tag, and a tagged null. The last is refused because null
    // stands for "no value" and is not stored.
    sql(dateiIn(ordner),
        "INSERT INTO kv VALUES('kein json', 'nicht {json');"
        "INSERT INTO kv VALUES('falscher typ', '{\"t\":\"date\",\"v\":\"gestern\"}');"
        "INSERT INTO kv VALUES('unbekannt', '{\"t\":\"bild\",\"v\":1}');"
        "INSERT INTO kv VALUES('ohne tag', '\"nur text\"');"
        "INSERT INTO kv VALUES('null', '{\"t\":\"null\"}');");
    {
        persistenzManager a(ordner.pfad());
        EXPECT_EQ(a.getText("gut"), "bleibt");
        EXPECT_EQ(a.getDate("auch gut"), Date{5});
        // To the caller an unreadable key looks like one that was never set.
        for (const char* k : {"kein json", "falscher typ", "unbekannt", "ohne tag", "null"})
            EXPECT_TRUE(a.getProperty(k).isNull()) << k;
        a.setProperty("danach", "gespeichert");
        EXPECT_TRUE(a.save());
    }
    EXPECT_TRUE(beiseiteGelegte(ordner).empty()) << "the file stays";

    {
        persistenzManager a(ordner.pfad());
        EXPECT_EQ(a.getText("gut"), "bleibt");
        EXPECT_EQ(a.getText("danach"), "gespeichert");
    }

    sqlite3* db = nullptr;
    // Reads the file with SQLite directly, because the store does not show its unreadable rows
    // through getProperty.
    ASSERT_EQ(sqlite3_open(dateiIn(ordner).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM kv_unreadable ORDER BY key", -1, &st, nullptr),
              SQLITE_OK);
    std::vector<std::pair<std::string, std::string>> zeilen;
    while (sqlite3_step(st) == SQLITE_ROW)
        zeilen.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                            reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM kv WHERE key IN ('kein json', 'null')", -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The rows have been moved and not copied: in kv they are gone, so the next start does not
    // meet them again.
    EXPECT_EQ(sqlite3_column_int(st, 0), 0);
    sqlite3_finalize(st);
    sqlite3_close(db);

    ASSERT_EQ(zeilen.size(), 5u);
    // Sorted by key, the rows are "falscher typ", "kein json", "null", "ohne tag" and "unbekannt",
    // which puts this one at index 1. Its text is kept exactly as it was.
    EXPECT_EQ(zeilen[1], (std::pair<std::string, std::string>{"kein json", "nicht {json"}));
}

// --- the value text ----------------------------------------------------------

TEST(ValueCodec, MalformedTextsAreNoValue) {
    // Decoding is strict. A missing tag, a value of the wrong type, or one bad element inside a
    // record or list refuses the whole text. 18446744073709551615 is 2^64 - 1 and does not fit a
    // signed 64-bit date. In the last text a valid value is followed by " x", so leftovers count
    // as an error too.
    for (const char* text : {"", "null", "1", "\"x\"", "[]", "{}", "{\"v\":1}", "{\"t\":1,\"v\":1}",
                             "{\"t\":\"text\"}", "{\"t\":\"text\",\"v\":1}", "{\"t\":\"number\",\"v\":\"1\"}",
                             "{\"t\":\"bool\",\"v\":1}", "{\"t\":\"date\",\"v\":1.5}",
                             "{\"t\":\"date\",\"v\":18446744073709551615}", "{\"t\":\"bytes\",\"v\":\"abc\"}",
                             "{\"t\":\"bytes\",\"v\":\"zz\"}", "{\"t\":\"record\",\"v\":[]}",
                             "{\"t\":\"record\",\"v\":{\"a\":1}}", "{\"t\":\"record\",\"p\":[[1,2]]}",
                             "{\"t\":\"records\",\"v\":[1]}", "{\"t\":\"records\",\"v\":{}}",
                             "{\"t\":\"list\",\"v\":[{\"t\":\"text\"}]}", "{\"t\":\"text\",\"v\":\"a\"} x"})
        EXPECT_FALSE(store::dekodiere(text).has_value()) << text;
}

TEST(ValueCodec, TextFormIsTagged) {
    // The date 5, the number 5 and the text "5" must stay apart after reading back, and the tag
    // does that. These exact texts are what lies in existing files, so changing the form would
    // make them unreadable.
    EXPECT_EQ(store::kodiere(Value{Date{5}}), R"({"t":"date","v":5})");
    EXPECT_EQ(store::kodiere(Value{5}), R"({"t":"number","v":5.0})");
    EXPECT_EQ(store::kodiere(Value{"5"}), R"({"t":"text","v":"5"})");
    EXPECT_EQ(store::kodiere(Value{RecordList{Record{{"a", Value{true}}}}}),
              R"({"t":"records","v":[{"a":{"t":"bool","v":true}}]})");
}

// Random values of every type, with texts of arbitrary bytes (control
// characters, quotes, backslashes, broken UTF-8) and field names alike.
class Zufallswerte {
public:
    explicit Zufallswerte(unsigned saat) : zufall_(saat) {}

    Value wert(int tiefe) {
        // At depth 0 the draw ends at case 4, so only plain values come out. Nested values are
        // built with a smaller depth, which makes the recursion end.
        switch (zahl(tiefe > 0 ? 8 : 5)) {
            case 0: return Value{};
            case 1: return Value{text()};
            // A whole number from -1000000 to 1000000 is scaled by a power of two from -40 to 39;
            // 3 with exponent -1 gives 1.5. A double holds each of these exactly, so the test may
            // ask for equality.
            case 2: return Value{std::ldexp(static_cast<double>(zahl(2000001)) - 1000000.0, zahl(80) - 40)};
            case 3: return Value{zahl(2) == 1};
            // The generator yields 0 to 2^32 - 1, so subtracting 2^31 gives dates on both sides of
            // zero.
            case 4: return Value{Date{static_cast<std::int64_t>(zufall_()) - (1LL << 31)}};
            case 5: return Value{record(tiefe - 1)};
            case 6: {
                RecordList l;
                // Draws 0 to 3 elements, so empty lists are among the cases.
                for (int i = zahl(4); i > 0; --i) l.push_back(record(tiefe - 1));
                return Value{std::move(l)};
            }
            default: {
                ValueList l;
                for (int i = zahl(4); i > 0; --i) l.push_back(wert(tiefe - 1));
                return Value{std::move(l)};
            }
        }
    }

private:
    // Gives 0 to n - 1; n must be greater than 0 because of the modulo.
    int zahl(int n) { return static_cast<int>(zufall_() % static_cast<unsigned>(n)); }

    std::string text() {
        // The zero byte needs the constructor with a length, since a literal would end at it and
        // give an empty piece. "\xC3" and "\xFF" are not valid UTF-8 on their own, so the codec
        // has to carry bytes and not just characters.
        static const std::string stuecke[] = {"a", "Ö", "ß", "\"", "\\", "\n", std::string(1, '\0'), "\x01",
                                              "\x1f", "\x7f", "\xC3", "\xFF", "\xF0\x9F\x98\x80", "\u00a0", "/", " "};
        std::string s;
        for (int i = zahl(8); i > 0; --i) s += stuecke[zahl(std::size(stuecke))];
        return s;
    }

    Record record(int tiefe) {
        Record r;
        // Two drawn names can be equal, above all the empty one. The later value then wins, and
        // the record has fewer fields than were drawn.
        for (int i = zahl(5); i > 0; --i) r.insert_or_assign(text(), wert(tiefe));
        return r;
    }

    std::mt19937 zufall_;
};

TEST(ValueCodec, RandomValuesReadBackExactly) {
    // A fixed seed, so a value that fails comes up again in the next run of the same build.
    Zufallswerte zufall(20240501);
    for (int i = 0; i < 3000; ++i) {
        const Value wert = zufall.wert(3);
        // value() throws if encoding gave no text, so such a value cannot slip through unnoticed.
        const std::string text = store::kodiere(wert).value();
        auto gelesen = store::dekodiere(text);
        ASSERT_TRUE(gelesen.has_value()) << text;
        ASSERT_EQ(*gelesen, wert) << text;
    }
}

// --- a process killed while it saves -----------------------------------------

// The whole content after save number n: 25 keys, each a function of n, some
// absent in some saves, with texts of up to 12 KB and lists of up to 40
// records, so a kill can fall anywhere in a write of many pages.
std::map<std::string, Value> inhaltNach(int n) {
    std::map<std::string, Value> inhalt;
    inhalt["zaehler"] = Value{n};
    for (int i = 0; i < 24; ++i) {
        // Drops 4 of the 24 keys in each save and other ones in the next: for n = 6 these are i =
        // 0, 6, 12 and 18, for n = 7 they are 5, 11, 17 and 23. Saves therefore delete and bring
        // back keys as well as change them.
        if ((n + i) % 6 == 0) continue;  // removed in this save
        // The test builds the same names again to look for absent keys, so both places have to be
        // changed together.
        const std::string key = "Schlüssel " + std::to_string(i) + (i % 3 == 0 ? " 'quoted' \"x\"" : "");
        switch (i % 4) {
            case 0: inhalt[key] = Value{std::to_string(n * 31 + i)}; break;
            // The length depends on n and i: n = 1 and i = 1 give 977 + 131 = 1108 characters. The
            // size of a key thus changes from save to save, which moves data between pages.
            case 1: inhalt[key] = Value{std::string(static_cast<std::size_t>((n * 977 + i * 131) % 12000), 'a' + i)}; break;
            case 2: {
                RecordList l;
                // Each record carries n, so a list left over from another save cannot pass for the
                // current one.
                for (int r = 0; r < (n + i) % 40; ++r)
                    l.push_back(Record{{"ViewID", Value{"Tipp_" + std::to_string(r)}}, {"n", Value{n}}});
                inhalt[key] = Value{std::move(l)};
                break;
            }
            default: inhalt[key] = Value{ValueList{Value{Date{n}}, Value{n % 2 == 0}, Value{-0.5 * n}}};
        }
    }
    return inhalt;
}

// Saves the contents of n = start, start+1, ..., one save each, and reports
// every completed save on `fd`. Never returns.
[[noreturn]] void speichereFortlaufend(const fs::path& ordner, int fd) {
    persistenzManager a(ordner);
    // Goes on from the counter on disk, or from 0 in a new folder, so the numbers keep rising
    // across the kills.
    int n = static_cast<int>(a.getNumber("zaehler").value_or(0));
    auto vorher = inhaltNach(n);
    for (;;) {
        ++n;
        auto inhalt = inhaltNach(n);
        // Keys missing from the new content have to be set to null explicitly. Otherwise the store
        // would keep their old value, and the file would not match inhaltNach(n).
        for (const auto& [key, v] : vorher)
            if (!inhalt.contains(key)) a.setProperty(key, Value{});
        for (const auto& [key, v] : inhalt) a.setProperty(key, v);
        // _exit skips the exit handlers and output buffers that this forked child has copied from
        // the test process. The codes 3 and 4 turn up in the parent's message and tell a failed
        // save from a failed report.
        if (!a.save()) _exit(3);
        // Reports after save() has returned, so a number in the pipe stands for a finished save.
        // An int is small enough for a pipe to take it in one piece.
        if (write(fd, &n, sizeof n) != sizeof n) _exit(4);
        vorher = std::move(inhalt);
    }
}

// The number of kills: 200, or FENNIMAR_KILL_COUNT (scripts/kill-test).
int anzahlKills() {
    const char* n = std::getenv("FENNIMAR_KILL_COUNT");
    // atoi gives 0 for text that is no number, so an unusable, zero or negative setting falls back
    // to 200.
    return n && std::atoi(n) > 0 ? std::atoi(n) : 200;
}

TEST(Absturz, AfterEachKillEveryKeyOfTheLastAcknowledgedSaveIsThereAndExact) {
    TempOrdner ordner;
    // Seeded afresh in each run, so the kills fall at other moments from run to run.
    std::mt19937 zufall(std::random_device{}());
    const int kills = anzahlKills();
    int vorher = 0;
    for (int runde = 0; runde < kills; ++runde) {
        SCOPED_TRACE("kill " + std::to_string(runde + 1) + " of " + std::to_string(kills));
        int rohr[2];
        ASSERT_EQ(pipe(rohr), 0);
        // No store is open in the parent at this point, as the one of the round before was closed
        // at the end of the loop body. An SQLite connection must not be carried across a fork.
        pid_t kind = fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            close(rohr[0]);
            speichereFortlaufend(ordner.pfad(), rohr[1]);
        }
        // The parent has to give up its copy of the write end. Otherwise the loop that empties the
        // pipe after the kill would wait forever for its end.
        close(rohr[1]);
        // Kill only after the first save of this round, at a random point
        // of the saves that follow.
        int n = 0;
        // Blocks until the first report. If the child ends before that, read() returns 0 and the
        // test stops here.
        ASSERT_EQ(read(rohr[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
        int gemeldet = n;
        // Waits 0 to 14,999 microseconds.
        std::this_thread::sleep_for(std::chrono::microseconds(zufall() % 15000));
        kill(kind, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so it can no longer write or hold locks when the
        // parent opens the store.
        ASSERT_EQ(waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << WEXITSTATUS(status);
        while (read(rohr[0], &n, sizeof n) == sizeof n) gemeldet = n;
        close(rohr[0]);

        persistenzManager a(ordner.pfad());
        ASSERT_TRUE(a.isPersistent());
        // Without a counter the result is -1, which fails the next check, since at least one save
        // was reported.
        const int gespeichert = static_cast<int>(a.getNumber("zaehler").value_or(-1));
        // The last acknowledged save is on disk; the one after it may be too,
        // if the kill came between its commit and its report.
        ASSERT_GE(gespeichert, gemeldet);
        // With 7 as the last report, 7 and 8 are allowed. 9 is not, because the child reports 8
        // before it starts on 9.
        ASSERT_LE(gespeichert, gemeldet + 1);
        // One save is one transaction: the file holds exactly its content.
        const auto erwartet = inhaltNach(gespeichert);
        for (const auto& [key, v] : erwartet) ASSERT_EQ(a.getProperty(key), v) << key;
        // Covers the keys left out of this save and also i = 24 to 29, which no save writes. All
        // of them must be null, so a missed deletion shows up.
        for (int i = 0; i < 30; ++i) {
            const std::string key = "Schlüssel " + std::to_string(i) + (i % 3 == 0 ? " 'quoted' \"x\"" : "");
            if (!erwartet.contains(key)) {
                ASSERT_TRUE(a.getProperty(key).isNull()) << key;
            }
        }
        vorher = gespeichert;
    }
    // Each round adds at least one save to the counter on disk, so after 200 kills it stands at
    // 200 or more.
    EXPECT_GE(vorher, kills);
    // A kill must leave a file that opens as it is. Had it been taken for damaged even once, a
    // file moved aside would lie here.
    EXPECT_TRUE(beiseiteGelegte(ordner).empty());
}

}  // namespace
}  // namespace fm

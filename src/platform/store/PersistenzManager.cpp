#include "platform/store/PersistenzManager.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/store/ValueCodec.h"

namespace fs = std::filesystem;

namespace fm {

// The content of one store location, shared by all its handles.
//
// The file is an SQLite database in WAL mode with one table
// kv(key TEXT PRIMARY KEY, value TEXT); every value is the JSON text of
// ValueCodec. A save writes the keys changed or removed since the last save
// in one transaction, which leaves the file holding exactly the content.
//
// A file that is not a readable store (not a database, damaged, any schema
// but exactly ours) is renamed to "<file>.corrupt-<time>" with its -wal and
// -shm, never deleted, and the store starts empty on a fresh file.
//
// A single row whose value cannot be decoded does not condemn the file: the
// key is left out of the content, and the row is moved, as it was, into the
// table kv_unreadable of the same file, so it is kept for inspection and not
// read again at the next start. All other keys load normally.
//
// A file that can be read but not written (a read-only file or folder, a
// full disk) gives its content read-only: every save tries to open it for
// writing again and returns false until it can; a failed save leaves the
// file as it was. When no file can be used at all (the folder cannot be
// created), the content lives in memory only. A later save that finds the
// place free again (no file there) writes the whole content to a fresh file.
class StoreContent {
public:
    explicit StoreContent(fs::path folder) : folder_(std::move(folder)), file_(folder_ / persistenzManager::fileName) {
        oeffne();
    }
    ~StoreContent() { schliesse(); }
    StoreContent(const StoreContent&) = delete;
    StoreContent& operator=(const StoreContent&) = delete;

    Value get(std::string_view key) const {
        std::lock_guard lock(mutex_);
        auto it = werte_.find(key);
        return it == werte_.end() ? Value{} : it->second;
    }

    template <class F>
    auto mit(std::string_view key, F&& f) const {
        std::lock_guard lock(mutex_);
        auto it = werte_.find(key);
        return f(it == werte_.end() ? nullptr : &it->second);
    }

    bool set(std::string_view key, Value value) {
        if (!store::passtInTiefe(value)) return false;
        std::lock_guard lock(mutex_);
        auto it = werte_.find(key);
        if (value.isNull()) {
            if (it == werte_.end()) return true;
            werte_.erase(it);
        } else if (it == werte_.end()) {
            werte_.emplace(std::string(key), std::move(value));
        } else {
            if (store::gleich(it->second, value)) return true;
            it->second = std::move(value);
        }
        if (!geaendert_.contains(key)) geaendert_.emplace(key);
        return true;
    }

    bool save() {
        std::lock_guard lock(mutex_);
        // A file removed or replaced under us: writing on would go to a file
        // nobody can open again.
        if (db_ && !dieselbeDatei()) schliesse();
        if (db_ && geaendert_.empty()) return true;
        if (!db_) {
            // Without an open file the content in memory is the whole store.
            // A file that could not be used (and was not read) is left alone.
            std::error_code ec;
            if (fs::exists(file_, ec) && !nurGelesen_) return false;
            if (!oeffneZumSchreiben()) return false;
        }
        int rc = schreibe();
        if (istSchaden(rc)) {
            schliesse();
            if (!legeBeiseite()) return false;
            if (!oeffneZumSchreiben()) return false;
            rc = schreibe();
        }
        return rc == SQLITE_OK;
    }

    const fs::path& folder() const { return folder_; }
    const fs::path& file() const { return file_; }
    bool persistent() const {
        std::lock_guard lock(mutex_);
        return db_ != nullptr;
    }

private:
    enum class Befund { ok, unbrauchbar, nichtBeschreibbar };

    static constexpr const char* kvSchema =
        "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID";
    static constexpr const char* beiseiteSchema = "CREATE TABLE kv_unreadable(key TEXT, value, moved_ms INTEGER)";

    void alleGeaendert() {
        for (const auto& [key, v] : werte_) geaendert_.insert(key);
    }

    // Writes the changed keys in one transaction (with the table, on a
    // fresh file); SQLITE_OK or the error.
    int schreibe() {
        int rc = exec("BEGIN IMMEDIATE");
        if (rc != SQLITE_OK) return rc;
        if (ohneTabelle_) rc = exec(kvSchema);
        if (rc == SQLITE_OK && !schreibe_) rc = bereiteVor();
        for (auto k = geaendert_.begin(); rc == SQLITE_OK && k != geaendert_.end(); ++k) {
            auto it = werte_.find(*k);
            if (it == werte_.end()) {
                rc = schritt(loesche_, *k, nullptr);
            } else {
                // Every value in the content fits the codec's depth.
                const std::string text = store::kodiere(it->second).value_or(std::string());
                rc = text.empty() ? SQLITE_MISUSE : schritt(schreibe_, *k, &text);
            }
        }
        if (rc == SQLITE_OK) rc = exec("COMMIT");
        if (rc != SQLITE_OK) {
            exec("ROLLBACK");
            if (ohneTabelle_) finalisiere();  // they refer to a table that is gone again
            return rc;
        }
        ohneTabelle_ = false;
        geaendert_.clear();
        return SQLITE_OK;
    }

    int bereiteVor() {
        const char* upsert = "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
        int rc = sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &schreibe_, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v3(db_, "DELETE FROM kv WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &loesche_,
                                    nullptr);
        if (rc != SQLITE_OK) finalisiere();
        return rc;
    }

    static int schritt(sqlite3_stmt* st, const std::string& key, const std::string* value) {
        sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (value) sqlite3_bind_text64(st, 2, value->data(), value->size(), SQLITE_STATIC, SQLITE_UTF8);
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

    static bool istSchaden(int rc) {
        rc &= 0xFF;
        return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB || rc == SQLITE_FORMAT;
    }
    static Befund befundAus(int rc) { return istSchaden(rc) ? Befund::unbrauchbar : Befund::nichtBeschreibbar; }

    // At construction: opens the file and loads its content. A file that
    // cannot be written is read if it can be.
    void oeffne() {
        std::error_code ec;
        fs::create_directories(folder_, ec);
        if (!fs::is_directory(folder_, ec)) return;
        for (int versuch = 0; versuch < 2; ++versuch) {
            Befund b = versucheOeffnen(/*ladeInhalt=*/true);
            if (b == Befund::ok) return;
            schliesse();
            werte_.clear();
            if (b == Befund::nichtBeschreibbar) return leseNur();
            if (!legeBeiseite()) return;
        }
    }

    // At a save without an open file: opens it for writing and marks the
    // whole content to be written, so that the file ends up holding exactly
    // the content (rows it has beyond the content are removed, undecodable
    // ones set aside).
    bool oeffneZumSchreiben() {
        std::error_code ec;
        fs::create_directories(folder_, ec);
        if (!fs::is_directory(folder_, ec)) return false;
        for (int versuch = 0; versuch < 2; ++versuch) {
            Befund b = versucheOeffnen(/*ladeInhalt=*/false);
            if (b == Befund::ok) b = gleicheAb();
            if (b == Befund::ok) {
                nurGelesen_ = false;
                alleGeaendert();
                return true;
            }
            schliesse();
            if (b == Befund::nichtBeschreibbar || !legeBeiseite()) return false;
        }
        return false;
    }

    // A file that does not begin like a database is refused before SQLite
    // touches it (or a -wal beside it).
    Befund pruefeKopf() const {
        std::error_code ec;
        if (!fs::exists(file_, ec)) return Befund::ok;
        const auto groesse = fs::file_size(file_, ec);
        if (ec) return Befund::nichtBeschreibbar;
        if (groesse == 0) return Befund::ok;
        static constexpr char kopf[] = "SQLite format 3";  // with its final NUL: 16 bytes
        if (groesse < 100) return Befund::unbrauchbar;
        std::FILE* f = std::fopen(file_.c_str(), "rb");
        if (!f) return Befund::nichtBeschreibbar;
        char gelesen[sizeof kopf] = {};
        const std::size_t n = std::fread(gelesen, 1, sizeof kopf, f);
        std::fclose(f);
        return n == sizeof kopf && std::memcmp(gelesen, kopf, sizeof kopf) == 0 ? Befund::ok : Befund::unbrauchbar;
    }

    // The checks that only read: the header, every page and index
    // (integrity_check: damage that quick_check misses, such as keys out of
    // order, makes writes appear to succeed and old rows come back), and
    // the schema. `leer` is set for a database without any table.
    Befund pruefeLesend(bool& leer) {
        Befund b = pruefeKopf();
        if (b != Befund::ok) return b;
        std::string pruefung;
        int rc = abfrageText("PRAGMA integrity_check(1)", pruefung);
        if (rc != SQLITE_OK) return befundAus(rc);
        if (pruefung != "ok") return Befund::unbrauchbar;
        return pruefeSchema(leer);
    }

    Befund versucheOeffnen(bool ladeInhalt) {
        Befund b = pruefeKopf();
        if (b != Befund::ok) return b;
        int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return befundAus(rc);
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 2000);

        // A file found foreign leaves these checks unchanged.
        bool leer = false;
        b = pruefeLesend(leer);
        if (b != Befund::ok) return b;

        // A fresh file has nothing to journal: its first page is written
        // once, synced, and the table comes with the first save, so a first
        // start costs one commit.
        std::string seiten;
        rc = abfrageText("PRAGMA page_count", seiten);
        if (rc != SQLITE_OK) return befundAus(rc);
        if (seiten == "0" && exec("PRAGMA journal_mode=OFF") != SQLITE_OK) return Befund::nichtBeschreibbar;
        std::string modus;
        rc = abfrageText("PRAGMA journal_mode=WAL", modus);
        if (rc != SQLITE_OK) return befundAus(rc);
        if (modus != "wal" || sqlite3_db_readonly(db_, "main") == 1) return Befund::nichtBeschreibbar;
        // WAL with FULL: every save is on disk when it returns; a killed
        // process or a power cut leaves the file with a prefix of the saves.
        if (exec("PRAGMA synchronous=FULL") != SQLITE_OK) return Befund::nichtBeschreibbar;
        ohneTabelle_ = leer;
        merkeDatei();

        if (ladeInhalt && !leer) return lade(/*setzeBeiseite=*/true);
        return Befund::ok;
    }

    // Reads the content of a file that cannot be written, changing nothing.
    void leseNur() {
        std::error_code ec;
        if (!fs::exists(file_, ec)) return;
        int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
        bool leer = false;
        Befund b = rc == SQLITE_OK ? pruefeLesend(leer) : befundAus(rc);
        if (b != Befund::ok && !istNichtLeer(file_.string() + "-wal")) {
            // Without a writable folder the shared-memory file of WAL cannot
            // be made; with no log beside it the file alone is the content.
            schliesse();
            const std::string uri = "file:" + uriPfad(file_) + "?immutable=1";
            rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            b = rc == SQLITE_OK ? pruefeLesend(leer) : befundAus(rc);
        }
        if (b == Befund::ok && !leer) b = lade(/*setzeBeiseite=*/false);
        schliesse();
        if (b == Befund::ok) {
            nurGelesen_ = true;
        } else {
            werte_.clear();
            geaendert_.clear();
        }
    }

    static bool istNichtLeer(const fs::path& p) {
        std::error_code ec;
        const auto n = fs::file_size(p, ec);
        return !ec && n > 0;
    }

    static std::string uriPfad(const fs::path& p) {
        std::string out;
        for (unsigned char c : p.string()) {
            if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
                out.push_back(static_cast<char>(c));
            } else {
                char esc[4];
                std::snprintf(esc, sizeof esc, "%%%02X", c);
                out += esc;
            }
        }
        return out;
    }

    void merkeDatei() {
        struct stat st {};
        kennung_ = ::stat(file_.c_str(), &st) == 0 ? std::pair{st.st_dev, st.st_ino} : std::pair<dev_t, ino_t>{};
    }

    bool dieselbeDatei() const {
        struct stat st {};
        return ::stat(file_.c_str(), &st) == 0 && std::pair{st.st_dev, st.st_ino} == kennung_;
    }

    // The first column of the first row of `sql` as text.
    int abfrageText(const char* sql, std::string& out) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            out = t ? reinterpret_cast<const char*>(t) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            out.clear();
            rc = SQLITE_OK;
        }
        sqlite3_finalize(st);
        return rc;
    }

    // A database without any schema entry (`leer`) is to get the table; one
    // with exactly our table (and the side table of set-aside rows) is ours;
    // anything else, down to a collation or a constraint, is a foreign file.
    Befund pruefeSchema(bool& leer) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY name", -1, &st,
                                    nullptr);
        if (rc != SQLITE_OK) return befundAus(rc);
        std::vector<std::string> eintraege;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            std::string eintrag;
            for (int i = 0; i < 4; ++i) {
                const unsigned char* t = sqlite3_column_text(st, i);
                eintrag += t ? reinterpret_cast<const char*>(t) : "<null>";
                eintrag += '\n';
            }
            eintraege.push_back(std::move(eintrag));
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return befundAus(rc);
        leer = eintraege.empty();
        if (leer) return Befund::ok;
        const std::string kv = std::string("table\nkv\nkv\n") + kvSchema + "\n";
        const std::string beiseite = std::string("table\nkv_unreadable\nkv_unreadable\n") + beiseiteSchema + "\n";
        const bool unsere = (eintraege.size() == 1 && eintraege[0] == kv) ||
                            (eintraege.size() == 2 && eintraege[0] == kv && eintraege[1] == beiseite);
        return unsere ? Befund::ok : Befund::unbrauchbar;
    }

    // Calls f(key, value text, its length) for every row of kv that has a key
    // (a row without one cannot be ours; it stays in the file); the value
    // text is nullptr for a row without a value. SQLITE_DONE when all were read.
    template <class F>
    int fuerJedeZeile(F&& f) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &st, nullptr);
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (!k) continue;
            const char* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            f(std::string(k, static_cast<std::size_t>(sqlite3_column_bytes(st, 0))), v,
              static_cast<std::size_t>(sqlite3_column_bytes(st, 1)));
        }
        sqlite3_finalize(st);
        return rc;
    }

    // A stored value, or nothing when the row cannot be read as one.
    static std::optional<Value> dekodiereZeile(const char* v, std::size_t n) {
        if (!v) return std::nullopt;
        std::optional<Value> wert = store::dekodiere(std::string_view(v, n));
        if (wert && wert->isNull()) return std::nullopt;
        return wert;
    }

    Befund lade(bool setzeBeiseite) {
        werte_.clear();
        geaendert_.clear();
        std::vector<std::string> unlesbar;
        const int rc = fuerJedeZeile([&](std::string key, const char* v, std::size_t n) {
            std::optional<Value> wert = dekodiereZeile(v, n);
            if (wert)
                werte_.insert_or_assign(std::move(key), std::move(*wert));
            else
                unlesbar.push_back(std::move(key));
        });
        if (rc != SQLITE_DONE) {
            werte_.clear();
            return befundAus(rc);
        }
        if (setzeBeiseite && !unlesbar.empty()) stelleZurSeite(unlesbar);
        return Befund::ok;
    }

    // Before the whole content is written over a file read earlier: rows not
    // in the content are to be removed, undecodable ones are set aside.
    Befund gleicheAb() {
        if (ohneTabelle_) return Befund::ok;
        std::vector<std::string> unlesbar;
        const int rc = fuerJedeZeile([&](std::string key, const char* v, std::size_t n) {
            if (werte_.contains(key)) return;
            if (dekodiereZeile(v, n))
                geaendert_.insert(std::move(key));
            else
                unlesbar.push_back(std::move(key));
        });
        if (rc != SQLITE_DONE) return befundAus(rc);
        if (!unlesbar.empty()) stelleZurSeite(unlesbar);
        return Befund::ok;
    }

    // Moves undecodable rows from kv into kv_unreadable, unchanged.
    void stelleZurSeite(const std::vector<std::string>& keys) {
        if (exec("BEGIN IMMEDIATE") != SQLITE_OK) return;
        bool ok = exec("CREATE TABLE IF NOT EXISTS kv_unreadable(key TEXT, value, moved_ms INTEGER)") == SQLITE_OK;
        sqlite3_stmt* kopie = nullptr;
        sqlite3_stmt* weg = nullptr;
        ok = ok &&
             sqlite3_prepare_v2(db_,
                                "INSERT INTO kv_unreadable(key, value, moved_ms) "
                                "SELECT key, value, ?2 FROM kv WHERE key = ?1",
                                -1, &kopie, nullptr) == SQLITE_OK &&
             sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &weg, nullptr) == SQLITE_OK;
        const auto jetzt = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        for (const std::string& key : keys) {
            if (!ok) break;
            sqlite3_bind_text64(kopie, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            sqlite3_bind_int64(kopie, 2, jetzt);
            ok = sqlite3_step(kopie) == SQLITE_DONE;
            sqlite3_reset(kopie);
            sqlite3_bind_text64(weg, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            ok = ok && sqlite3_step(weg) == SQLITE_DONE;
            sqlite3_reset(weg);
        }
        sqlite3_finalize(kopie);
        sqlite3_finalize(weg);
        exec(ok ? "COMMIT" : "ROLLBACK");
    }

    // Renames the file and its -wal and -shm to "<file>.corrupt-<time>".
    bool legeBeiseite() {
        using namespace std::chrono;
        const auto jetzt = system_clock::now();
        const std::time_t t = system_clock::to_time_t(jetzt);
        std::tm tm{};
        gmtime_r(&t, &tm);
        char stempel[32];
        std::strftime(stempel, sizeof stempel, "%Y%m%dT%H%M%S", &tm);
        const auto ms = duration_cast<milliseconds>(jetzt.time_since_epoch()).count() % 1000;
        std::string basis = file_.string() + ".corrupt-" + stempel + "." + std::to_string(1000 + ms).substr(1) + "Z";
        std::string ziel = basis;
        std::error_code ec;
        for (int n = 1; fs::exists(ziel, ec) || fs::exists(ziel + "-wal", ec); ++n)
            ziel = basis + "-" + std::to_string(n);

        fs::rename(file_, ziel, ec);
        if (ec && fs::exists(file_)) return false;
        for (const char* endung : {"-wal", "-shm"}) {
            fs::path teil = file_.string() + endung;
            if (fs::exists(teil, ec)) {
                fs::rename(teil, ziel + endung, ec);
                if (ec) return false;
            }
        }
        return true;
    }

    void finalisiere() {
        sqlite3_finalize(schreibe_);
        sqlite3_finalize(loesche_);
        schreibe_ = loesche_ = nullptr;
    }

    void schliesse() {
        finalisiere();
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }

    const fs::path folder_;
    const fs::path file_;
    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> werte_;
    std::set<std::string, std::less<>> geaendert_;  // set or removed since the last save
    sqlite3* db_ = nullptr;
    sqlite3_stmt* schreibe_ = nullptr;
    sqlite3_stmt* loesche_ = nullptr;
    std::pair<dev_t, ino_t> kennung_{};  // of the open file
    bool ohneTabelle_ = false;            // a fresh file: the table comes with the first save
    bool nurGelesen_ = false;             // the content was read from a file that could not be written
};

namespace {

fs::path kanonisch(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::path p = fs::canonical(folder, ec);
    if (!ec) return p;
    p = fs::weakly_canonical(folder, ec);
    if (!ec) return p;
    return fs::absolute(folder, ec).lexically_normal();
}

// One content per location while any handle holds it.
std::shared_ptr<StoreContent> inhaltFuer(const fs::path& folder) {
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<StoreContent>> inhalte;
    const fs::path ort = kanonisch(folder);
    std::lock_guard lock(mutex);
    for (auto it = inhalte.begin(); it != inhalte.end();)
        it = it->second.expired() ? inhalte.erase(it) : std::next(it);
    auto& eintrag = inhalte[ort.string()];
    if (auto vorhanden = eintrag.lock()) return vorhanden;
    auto neu = std::make_shared<StoreContent>(ort);
    eintrag = neu;
    return neu;
}

template <class T>
std::optional<T> typisiert(const StoreContent& c, std::string_view key) {
    return c.mit(key, [](const Value* v) -> std::optional<T> {
        if (!v) return std::nullopt;
        if (const T* t = std::get_if<T>(&v->data)) return *t;
        return std::nullopt;
    });
}

}  // namespace

persistenzManager::persistenzManager(const fs::path& folder) : content_(inhaltFuer(folder)) {}
persistenzManager::~persistenzManager() = default;
persistenzManager::persistenzManager(const persistenzManager&) = default;
persistenzManager& persistenzManager::operator=(const persistenzManager&) = default;

Value persistenzManager::getProperty(std::string_view key) const { return content_->get(key); }
bool persistenzManager::setProperty(std::string_view key, Value value) { return content_->set(key, std::move(value)); }
bool persistenzManager::save() { return content_->save(); }

std::optional<std::string> persistenzManager::getText(std::string_view key) const {
    return typisiert<std::string>(*content_, key);
}
std::optional<Record> persistenzManager::getRecord(std::string_view key) const {
    return typisiert<Record>(*content_, key);
}
std::optional<RecordList> persistenzManager::getRecordList(std::string_view key) const {
    return typisiert<RecordList>(*content_, key);
}
std::optional<double> persistenzManager::getNumber(std::string_view key) const {
    return typisiert<double>(*content_, key);
}
std::optional<bool> persistenzManager::getBoolean(std::string_view key) const {
    return typisiert<bool>(*content_, key);
}
std::optional<Date> persistenzManager::getDate(std::string_view key) const { return typisiert<Date>(*content_, key); }
std::optional<ValueList> persistenzManager::getValueList(std::string_view key) const {
    return typisiert<ValueList>(*content_, key);
}

const fs::path& persistenzManager::location() const { return content_->folder(); }
fs::path persistenzManager::file() const { return content_->file(); }
bool persistenzManager::isPersistent() const { return content_->persistent(); }

}  // namespace fm

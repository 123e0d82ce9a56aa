#include "platform/store/PersistenzManager.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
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
// A file that is not a readable store (not a database, damaged, a foreign
// schema) is renamed to "<file>.corrupt-<time>" with its -wal and -shm, never
// deleted, and the store starts empty on a fresh file.
//
// A single row whose value cannot be decoded does not condemn the file: the
// key is left out of the content, and the row is moved, as it was, into the
// table kv_unreadable of the same file, so it is kept for inspection and not
// read again at the next start. All other keys load normally.
//
// When no file can be used (the folder cannot be created or written), the
// content lives in memory only and a save returns false. A later save that
// finds the place free again (no file there) writes the whole content to a
// fresh file.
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

    void set(std::string_view key, Value value) {
        std::lock_guard lock(mutex_);
        auto it = werte_.find(key);
        if (value.isNull()) {
            if (it == werte_.end()) return;
            werte_.erase(it);
        } else if (it == werte_.end()) {
            werte_.emplace(std::string(key), std::move(value));
        } else {
            if (it->second == value) return;
            it->second = std::move(value);
        }
        if (!geaendert_.contains(key)) geaendert_.emplace(key);
    }

    bool save() {
        std::lock_guard lock(mutex_);
        if (db_ && geaendert_.empty()) return true;
        std::error_code ec;
        const bool dateiDa = fs::exists(file_, ec);
        if (db_ && !dateiDa) {
            // The file was removed under us: writing on would go to a file
            // nobody can open again.
            schliesse();
        }
        if (!db_) {
            // Without a file the content in memory is the whole store, so a
            // fresh file takes all of it. A file that could not be used is
            // left alone.
            if (dateiDa) return false;
            oeffne(/*ersetzeInhalt=*/false);
            if (!db_) return false;
            alleGeaendert();
        }
        int rc = schreibe();
        if (istSchaden(rc)) {
            schliesse();
            if (!legeBeiseite()) return false;
            oeffne(/*ersetzeInhalt=*/false);
            if (!db_) return false;
            alleGeaendert();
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

    void alleGeaendert() {
        for (const auto& [key, v] : werte_) geaendert_.insert(key);
    }

    // Writes the changed keys in one transaction; SQLITE_OK or the error.
    int schreibe() {
        int rc = exec("BEGIN IMMEDIATE");
        if (rc != SQLITE_OK) return rc;
        for (const std::string& key : geaendert_) {
            auto it = werte_.find(key);
            if (it == werte_.end()) {
                rc = schritt(loesche_, key, nullptr);
            } else {
                std::string text = store::kodiere(it->second);
                rc = schritt(schreibe_, key, &text);
            }
            if (rc != SQLITE_OK) break;
        }
        if (rc == SQLITE_OK) rc = exec("COMMIT");
        if (rc != SQLITE_OK) {
            exec("ROLLBACK");
            return rc;
        }
        geaendert_.clear();
        return SQLITE_OK;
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

    // Opens the file. With `ersetzeInhalt` the content is loaded from it;
    // without, the file is expected to be new (the content stays as it is).
    void oeffne(bool ersetzeInhalt = true) {
        std::error_code ec;
        fs::create_directories(folder_, ec);
        if (ec || !fs::is_directory(folder_, ec)) return;
        for (int versuch = 0; versuch < 2; ++versuch) {
            Befund b = versucheOeffnen(ersetzeInhalt);
            if (b == Befund::ok) return;
            schliesse();
            if (b == Befund::nichtBeschreibbar) return;
            if (ersetzeInhalt) werte_.clear();
            if (!legeBeiseite()) return;
        }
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

    Befund versucheOeffnen(bool ladeInhalt) {
        Befund b = pruefeKopf();
        if (b != Befund::ok) return b;
        int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return istSchaden(rc) ? Befund::unbrauchbar : Befund::nichtBeschreibbar;
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 2000);

        // The checks only read, so a file found foreign leaves unchanged.
        std::string pruefung;
        rc = abfrageText("PRAGMA quick_check", pruefung);
        if (rc != SQLITE_OK) return istSchaden(rc) ? Befund::unbrauchbar : Befund::nichtBeschreibbar;
        if (pruefung != "ok") return Befund::unbrauchbar;
        bool leer = false;
        b = pruefeSchema(leer);
        if (b != Befund::ok) return b;

        std::string modus;
        rc = abfrageText("PRAGMA journal_mode=WAL", modus);
        if (rc != SQLITE_OK) return istSchaden(rc) ? Befund::unbrauchbar : Befund::nichtBeschreibbar;
        if (modus != "wal" || sqlite3_db_readonly(db_, "main") == 1) return Befund::nichtBeschreibbar;
        // WAL with FULL: every save is on disk when it returns; a killed
        // process or a power cut leaves the file with a prefix of the saves.
        if (exec("PRAGMA synchronous=FULL") != SQLITE_OK) return Befund::nichtBeschreibbar;
        if (leer && exec("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID") !=
                        SQLITE_OK)
            return Befund::nichtBeschreibbar;

        if (ladeInhalt) {
            b = lade();
            if (b != Befund::ok) return b;
        }

        const char* upsert = "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
        if (sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &schreibe_, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v3(db_, "DELETE FROM kv WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &loesche_,
                               nullptr) != SQLITE_OK)
            return Befund::nichtBeschreibbar;
        return Befund::ok;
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

    // An empty database (`leer`) is to get the table; a database with
    // kv(key, value) is ours; anything else is a foreign file.
    Befund pruefeSchema(bool& leer) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_schema", -1, &st, nullptr);
        if (rc != SQLITE_OK) return istSchaden(rc) ? Befund::unbrauchbar : Befund::nichtBeschreibbar;
        rc = sqlite3_step(st);
        long long anzahl = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW) return istSchaden(rc) ? Befund::unbrauchbar : Befund::nichtBeschreibbar;
        leer = anzahl == 0;
        if (leer) return Befund::ok;

        rc = sqlite3_prepare_v2(db_,
                                "SELECT name, upper(type), pk FROM pragma_table_info('kv') "
                                "WHERE (SELECT type FROM sqlite_schema WHERE name = 'kv') = 'table' "
                                "ORDER BY cid",
                                -1, &st, nullptr);
        if (rc != SQLITE_OK) return istSchaden(rc) ? Befund::unbrauchbar : Befund::nichtBeschreibbar;
        std::vector<std::string> spalten;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            auto text = [&](int i) {
                const unsigned char* t = sqlite3_column_text(st, i);
                return std::string(t ? reinterpret_cast<const char*>(t) : "");
            };
            spalten.push_back(text(0) + ":" + text(1) + ":" + std::to_string(sqlite3_column_int(st, 2)));
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return istSchaden(rc) ? Befund::unbrauchbar : Befund::nichtBeschreibbar;
        const std::vector<std::string> erwartet{"key:TEXT:1", "value:TEXT:0"};
        return spalten == erwartet ? Befund::ok : Befund::unbrauchbar;
    }

    Befund lade() {
        werte_.clear();
        geaendert_.clear();
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &st, nullptr);
        if (rc != SQLITE_OK) return istSchaden(rc) ? Befund::unbrauchbar : Befund::nichtBeschreibbar;
        std::vector<std::string> unlesbar;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (!k) continue;  // a row without a key cannot be ours; it stays in the file
            std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
            const char* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            std::optional<Value> wert;
            if (v) wert = store::dekodiere(std::string_view(v, static_cast<std::size_t>(sqlite3_column_bytes(st, 1))));
            if (wert && !wert->isNull())
                werte_.insert_or_assign(std::move(key), std::move(*wert));
            else
                unlesbar.push_back(std::move(key));
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            werte_.clear();
            return istSchaden(rc) ? Befund::unbrauchbar : Befund::nichtBeschreibbar;
        }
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

    void schliesse() {
        sqlite3_finalize(schreibe_);
        sqlite3_finalize(loesche_);
        schreibe_ = loesche_ = nullptr;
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
void persistenzManager::setProperty(std::string_view key, Value value) { content_->set(key, std::move(value)); }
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

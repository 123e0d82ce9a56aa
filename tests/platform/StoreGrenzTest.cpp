// The store where a save could be reported as done while data is gone: a
// removed file, values nested too deep, signed zeros, files that can be read
// but not written.

#include <gtest/gtest.h>
#include <pthread.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>

#include "TempOrdner.h"
#include "platform/store/PersistenzManager.h"
#include "platform/store/ValueCodec.h"

namespace fm {
namespace {

using test::TempOrdner;
namespace fs = std::filesystem;

// Drives persistenzManager through situations in which a save, a set or a load must fail or be
// refused, and checks what is left in memory and on disk. In the tests that reopen, a handle in an
// inner scope writes and is destroyed at the closing brace, and a later handle on the same folder
// then has to read from the files. Between the two, a test deletes files, inserts rows through raw
// SQLite, locks the folder or fills the disk. The two mount helpers undo their work in their
// destructors and are declared after the TempOrdner, so they are undone before it is destroyed.
fs::path dateiIn(const fs::path& ordner) { return ordner / persistenzManager::fileName; }

// Runs `f` on a thread with a 1 MB stack, as a phone gives its secondary
// threads.
void aufKleinemStack(const std::function<void()>& f) {
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    // 1 << 20 is 1048576 bytes; recursion that goes unnoticed on a larger main stack can overflow
    // here.
    ASSERT_EQ(pthread_attr_setstacksize(&attr, 1 << 20), 0);
    pthread_t t;
    // pthread_create takes a plain function pointer, so the lambda captures nothing and gets the
    // address of `f` through the void pointer.
    auto lauf = [](void* p) -> void* {
        (*static_cast<const std::function<void()>*>(p))();
        return nullptr;
    };
    // The const_cast only satisfies the void* parameter; the lambda casts back to const before
    // calling.
    ASSERT_EQ(pthread_create(&t, &attr, lauf, const_cast<std::function<void()>*>(&f)), 0);
    // The join must come before the return: the thread uses `f` by address, and the callers'
    // lambdas capture their locals by reference.
    pthread_join(t, nullptr);
    pthread_attr_destroy(&attr);
}

// --- a file removed while the store is open ----------------------------------

TEST(EntfernteDatei, ASaveWithNothingChangedWritesTheWholeContentAgain) {
    // The first round deletes just the main file and leaves any -wal and -shm beside it; the
    // second deletes those too.
    for (bool mitWal : {false, true}) {
        SCOPED_TRACE(mitWal ? "file, -wal and -shm removed" : "file removed");
        TempOrdner ordner;
        {
            persistenzManager a(ordner.pfad());
            a.setProperty("Favoritende", RecordList{Record{{"ViewID", Value{"Tipp_1"}}}});
            a.setProperty("notiz", "bleibt");
            ASSERT_TRUE(a.save());
            // The store still has the file open. On POSIX an unlinked file stays usable through
            // its open descriptor, so a write there could succeed and yet be gone after closing.
            fs::remove(a.file());
            if (mitWal)
                for (const char* endung : {"-wal", "-shm"}) fs::remove(a.file().string() + endung);
            // Nothing was set since the last save. A save that returned early for lack of changes
            // would report true with no file on disk, which the next check catches.
            EXPECT_TRUE(a.save());
            EXPECT_TRUE(fs::exists(a.file()));
        }
        persistenzManager a(ordner.pfad());
        EXPECT_EQ(a.getText("notiz"), "bleibt");
        EXPECT_EQ(a.getRecordList("Favoritende"), (RecordList{Record{{"ViewID", Value{"Tipp_1"}}}}));
    }
}

// --- values nested deeper than the codec reads -------------------------------

enum class Art { record, werteListe, recordListe };

// A value of `ebenen` levels of one kind; a list of records counts two
// levels (the list and its record).
Value verschachtelt(Art art, int ebenen) {
    // Built from the inside out, each level moved in (an initializer list
    // would copy the whole value at every level).
    auto inRecord = [](Value v) {
        Record r;
        r.insert_or_assign("f", std::move(v));
        return r;
    };
    // The innermost text counts as no level: with `ebenen` 0 the result is this plain text.
    Value v{"innen"};
    // The step is taken in the body because one pass adds either one level or two.
    for (int i = 0; i < ebenen;) {
        if (art == Art::werteListe) {
            ValueList l;
            l.push_back(std::move(v));
            v = Value{std::move(l)};
            ++i;
        } else if (art == Art::recordListe && i + 2 <= ebenen) {
            // Taken only while two levels still fit, so the result never exceeds `ebenen`.
            RecordList l;
            l.push_back(inRecord(std::move(v)));
            v = Value{std::move(l)};
            i += 2;
        } else {
            // Also takes the odd level left over for recordListe. With `ebenen` 3 the first pass
            // builds a list of one record (i = 2), then 2 + 2 > 3 leads here and a single record
            // goes outermost. One of maxTiefe and maxTiefe + 1 is odd, so the limit test always
            // comes through here.
            v = Value{inRecord(std::move(v))};
            ++i;
        }
    }
    return v;
}

TEST(TieferWert, AtTheLimitItIsWrittenAndReadOnASmallStackBeyondItIsRefused) {
    for (Art art : {Art::record, Art::werteListe, Art::recordListe}) {
        SCOPED_TRACE(static_cast<int>(art));
        TempOrdner ordner;
        const Value grenze = verschachtelt(art, store::maxTiefe);
        const Value zuTief = verschachtelt(art, store::maxTiefe + 1);
        // The codec itself refuses the value, independently of the check in setProperty below.
        EXPECT_FALSE(store::kodiere(zuTief).has_value());
        {
            persistenzManager a(ordner.pfad());
            EXPECT_TRUE(a.setProperty("tief", grenze));
            EXPECT_FALSE(a.setProperty("tief", zuTief));
            // For a key that had no value, a refusal must leave it absent, not create it with an
            // empty or cut-off value.
            EXPECT_FALSE(a.setProperty("neu", zuTief));
            EXPECT_EQ(a.getProperty("tief"), grenze) << "a refused value leaves the old one";
            EXPECT_TRUE(a.getProperty("neu").isNull());
            ASSERT_TRUE(a.save());
        }
        // The first handle is closed by now, so loading, decoding and comparing the deepest
        // permitted value all happen on the small stack. SCOPED_TRACE is kept per thread, so a
        // failure in here does not show the kind traced above.
        aufKleinemStack([&] {
            persistenzManager a(ordner.pfad());
            EXPECT_EQ(a.getProperty("tief"), grenze);
            EXPECT_EQ(store::dekodiere(store::kodiere(grenze).value()), grenze);
        });
    }
}

TEST(TieferWert, FarTooDeepIsRefusedWithoutRunningOutOfStack) {
    persistenzManager a(TempOrdner().pfad() / "x");
    // verschachtelt builds the 2000 levels in a loop, so building needs no deep stack. Coming back
    // with false is the point: a stack overflow would end the whole test process instead of
    // failing one expectation.
    EXPECT_FALSE(a.setProperty("k", verschachtelt(Art::werteListe, 2000)));
    EXPECT_TRUE(a.getProperty("k").isNull());
}

// setProperty refuses such values, so the rows are inserted with SQLite directly. The first save
// is needed before that, as it leaves a file with the kv table and one good row.
TEST(TieferWert, AStoredRowTooDeepIsSetAsideOnASmallStackAndTheRestLoads) {
    TempOrdner ordner;
    {
        persistenzManager a(ordner.pfad());
        a.setProperty("gut", "bleibt");
        ASSERT_TRUE(a.save());
    }
    std::string tief;
    // Written as text because kodiere would refuse the value. Each level takes 17 characters to
    // open and 2 to close, with 12 for the null inside: 30000 * 19 + 12 = 570012 bytes.
    for (int i = 0; i < 30000; ++i) tief += R"({"t":"list","v":[)";
    tief += R"({"t":"null"})";
    for (int i = 0; i < 30000; ++i) tief += "]}";
    // kodiere accepts exactly maxTiefe levels, so the extra level has to be wrapped around the
    // finished text by hand.
    std::string grenzeUeber = store::kodiere(verschachtelt(Art::record, store::maxTiefe)).value();
    grenzeUeber = R"({"t":"record","v":{"f":)" + grenzeUeber + "}}";  // one level more
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dateiIn(ordner.pfad()).c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO kv VALUES(?1, ?2)", -1, &st, nullptr), SQLITE_OK);
        for (const auto& [key, text] : {std::pair{"sehr tief", &tief}, std::pair{"knapp zu tief", &grenzeUeber}}) {
            // SQLITE_STATIC makes SQLite use the caller's buffer without copying, so key and text
            // must stay unchanged until the step is done. The pairs hold pointers to strings that
            // outlive the loop.
            sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, text->c_str(), static_cast<int>(text->size()), SQLITE_STATIC);
            EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
            // A statement that has been stepped must be reset before new values can be bound for
            // the next row.
            sqlite3_reset(st);
        }
        // Finalizing comes first, because sqlite3_close refuses to close a connection that still
        // has statements.
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    aufKleinemStack([&] {
        persistenzManager a(ordner.pfad());
        // Unreadable rows must not turn the store into one that lives in memory only.
        EXPECT_TRUE(a.isPersistent());
        EXPECT_EQ(a.getText("gut"), "bleibt");
        EXPECT_TRUE(a.getProperty("sehr tief").isNull());
        EXPECT_TRUE(a.getProperty("knapp zu tief").isNull());
    });
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dateiIn(ordner.pfad()).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // The rows are moved, not dropped: two entries whose lengths add up to both inserted texts
    // show that neither was shortened. For ASCII text length() equals the byte count.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*), sum(length(value)) FROM kv_unreadable", -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 2);
    EXPECT_EQ(sqlite3_column_int64(st, 1), static_cast<std::int64_t>(tief.size() + grenzeUeber.size()));
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// --- signed zero --------------------------------------------------------------

TEST(VorzeichenNull, MinusZeroOverZeroAndBackIsAChangeInMemoryAndOnDisk) {
    TempOrdner ordner;
    // 0.0 == -0.0 is true, so a change check using == would skip the second set and leave the old
    // sign on disk. Each round saves the opposite sign first, then the wanted one, in both
    // directions.
    for (double wert : {0.0, -0.0, 0.0}) {
        {
            persistenzManager a(ordner.pfad());
            a.setProperty("Position", Value{RecordList{Record{{"y", Value{-wert}}}}});
            a.setProperty("zahl", -wert);
            ASSERT_TRUE(a.save());
            a.setProperty("zahl", wert);
            a.setProperty("Position", Value{RecordList{Record{{"y", Value{wert}}}}});
            // EXPECT_EQ on the numbers themselves would pass with the wrong sign, hence signbit.
            EXPECT_EQ(std::signbit(*a.getNumber("zahl")), std::signbit(wert));
            ASSERT_TRUE(a.save());
        }
        persistenzManager a(ordner.pfad());
        EXPECT_EQ(std::signbit(*a.getNumber("zahl")), std::signbit(wert)) << wert;
        // Copied into a Value, since the optional returned by getRecordList is gone at the end of
        // this statement.
        const Value y = a.getRecordList("Position")->front().at("y");
        EXPECT_EQ(std::signbit(*y.number()), std::signbit(wert)) << wert;
    }
}

TEST(VorzeichenNull, ValuesCompareNumbersBitForBit) {
    const double nan = std::nan("");
    EXPECT_FALSE(store::gleich(Value{0.0}, Value{-0.0}));
    // With == a NaN differs from itself, so it would look changed on every comparison.
    EXPECT_TRUE(store::gleich(Value{nan}, Value{nan}));
    EXPECT_FALSE(store::gleich(Value{ValueList{Value{0.0}}}, Value{ValueList{Value{-0.0}}}));
    EXPECT_FALSE(store::gleich(Value{Record{{"a", Value{0.0}}}}, Value{Record{{"a", Value{-0.0}}}}));
    EXPECT_TRUE(store::gleich(Value{Record{{"a", Value{"x"}}}}, Value{Record{{"a", Value{"x"}}}}));
    EXPECT_FALSE(store::gleich(Value{1.0}, Value{"1"}));
}

// --- a store that can be read but not written ---------------------------------

// Makes a folder read-only for the test: by its mode, or, for root (whom a
// mode does not stop), by a read-only bind mount on itself.
class NurLesbar {
public:
    explicit NurLesbar(fs::path ordner) : ordner_(std::move(ordner)) {
        if (geteuid() != 0) {
            // Mode 0555 stops files from being created or removed in the folder; the files inside
            // keep their own modes.
            ok_ = chmod(ordner_.c_str(), 0555) == 0;
            return;
        }
        // A bind mount ignores the read-only flag when it is created, so it takes this call to
        // make the mount and a second one to restrict it.
        if (mount(ordner_.c_str(), ordner_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            grund_ = std::string("bind mount: ") + std::strerror(errno);
            return;
        }
        // Set before the remount, so the mount is removed again even if the remount fails and ok_
        // stays false.
        eingehaengt_ = true;
        if (mount(nullptr, ordner_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            grund_ = std::string("read-only remount: ") + std::strerror(errno);
            return;
        }
        ok_ = true;
    }
    ~NurLesbar() { aufheben(); }
    void aufheben() {
        // MNT_DETACH takes the mount out of the tree even while a store has files open below it,
        // as in the test that calls this in mid-use.
        if (eingehaengt_) umount2(ordner_.c_str(), MNT_DETACH);
        else if (ok_) chmod(ordner_.c_str(), 0755);
        // With both flags cleared, the destructor's later call does nothing.
        eingehaengt_ = ok_ = false;
    }
    bool ok() const { return ok_; }
    const std::string& grund() const { return grund_; }

private:
    fs::path ordner_;
    bool ok_ = false, eingehaengt_ = false;
    std::string grund_;
};

// The bytes of every store file in the folder.
std::string alleBytes(const fs::path& ordner) {
    std::string alle;
    for (const char* endung : {"", "-wal"}) {
        const fs::path p = dateiIn(ordner).string() + endung;
        // A missing file gets its own marker, so one that appears or vanishes changes the result,
        // and so does one that becomes empty. The -shm file is left out: it is SQLite's index into
        // the WAL and holds no content of its own.
        alle += endung + std::string(":") + (fs::exists(p) ? test::leseDatei(p) : "<fehlt>") + "\n";
    }
    return alle;
}

TEST(NurLesbarerStore, ShowsItsContentAndWritesOnceTheFolderIsWritableAgain) {
    TempOrdner basis;
    const fs::path ort = basis.pfad() / "store";
    {
        persistenzManager a(ort);
        a.setProperty("Favoritende", RecordList{Record{{"ViewID", Value{"Tipp_3"}}}});
        a.setProperty("Notiz", "vom letzten Mal");
        a.setProperty("entfernt", "gleich weg");
        ASSERT_TRUE(a.save());
    }
    const std::string vorher = alleBytes(ort);
    NurLesbar sperre(ort);
    if (!sperre.ok()) GTEST_SKIP() << "cannot make a folder read-only here: " << sperre.grund();
    {
        persistenzManager a(ort);
        // Content is loaded although it cannot be written back, so not being persistent does not
        // mean empty.
        EXPECT_FALSE(a.isPersistent());
        EXPECT_EQ(a.getText("Notiz"), "vom letzten Mal");
        EXPECT_EQ(a.getRecordList("Favoritende"), (RecordList{Record{{"ViewID", Value{"Tipp_3"}}}}));
        a.setProperty("Notiz", "geändert");
        a.setProperty("entfernt", Value{});
        EXPECT_FALSE(a.save());
        // Fails a second time because the changes are still unsaved; a store that forgot them
        // after the first failure would report true here.
        EXPECT_FALSE(a.save());
        EXPECT_EQ(alleBytes(ort), vorher) << "a failed save touches nothing";

        sperre.aufheben();
        // The same handle has to recover without being reopened, and the removal of "entfernt"
        // must be written along with the changed text.
        EXPECT_TRUE(a.save());
        EXPECT_TRUE(a.isPersistent());
    }
    persistenzManager a(ort);
    EXPECT_EQ(a.getText("Notiz"), "geändert");
    EXPECT_TRUE(a.getProperty("entfernt").isNull());
    EXPECT_EQ(a.getRecordList("Favoritende"), (RecordList{Record{{"ViewID", Value{"Tipp_3"}}}}));
}

// A tmpfs of a few hundred KB mounted on a folder, when the system lets us.
class KleinesTmpfs {
public:
    explicit KleinesTmpfs(fs::path ordner) : ordner_(std::move(ordner)) {
        fs::create_directories(ordner_);
        if (mount("tmpfs", ordner_.c_str(), "tmpfs", 0, "size=512k") == 0)
            ok_ = true;
        else
            grund_ = std::strerror(errno);
    }
    ~KleinesTmpfs() {
        if (ok_) umount2(ordner_.c_str(), MNT_DETACH);
    }
    bool ok() const { return ok_; }
    const std::string& grund() const { return grund_; }

    // Fills what is left of the disk.
    void fuelle() {
        std::FILE* f = std::fopen((ordner_ / "fueller").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::string block(4096, 'f');
        // Flushing after each block makes a full disk show up at once instead of staying hidden in
        // the stdio buffer.
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
        }
        std::fclose(f);
        // Whatever is left in part of a block.
        f = std::fopen((ordner_ / "fueller2").c_str(), "wb");
        // On a full disk even creating this file may fail, which is fine: then there is nothing
        // more to fill.
        if (f) {
            while (std::fputc('f', f) != EOF && std::fflush(f) == 0) {
            }
            std::fclose(f);
        }
    }
    void leere() {
        fs::remove(ordner_ / "fueller");
        fs::remove(ordner_ / "fueller2");
    }

private:
    fs::path ordner_;
    bool ok_ = false;
    std::string grund_;
};

TEST(VolleDisk, SavesFailWithoutHarmAndTheNextSaveAfterSpaceIsFreedWritesAll) {
    TempOrdner basis;
    const fs::path ort = basis.pfad() / "voll";
    KleinesTmpfs disk(ort);
    if (!disk.ok()) GTEST_SKIP() << "cannot mount a small tmpfs here: " << disk.grund();
    // 150001 bytes with the added digit fit easily into 512 KB (524288 bytes) once the filler is
    // gone, but not while it is there.
    const std::string gross(150000, 'n');
    {
        persistenzManager a(ort);
        a.setProperty("Notiz", "vor dem Füllen");
        a.setProperty("Merklistede", RecordList{Record{{"ViewID", Value{"Tipp_9"}}}});
        ASSERT_TRUE(a.save());
        disk.fuelle();
        a.setProperty("gross", gross + "1");
        a.setProperty("Notiz", "nie gespeichert");
        EXPECT_FALSE(a.save());
    }
    {
        // A start on the full disk shows what was saved.
        persistenzManager a(ort);
        // The failed save held two changes. Seeing the old text and no "gross" shows that neither
        // of them reached the disk in part.
        EXPECT_EQ(a.getText("Notiz"), "vor dem Füllen");
        EXPECT_EQ(a.getRecordList("Merklistede"), (RecordList{Record{{"ViewID", Value{"Tipp_9"}}}}));
        EXPECT_TRUE(a.getProperty("gross").isNull());
        // The digit tells this attempt from the lost one ending in "1", so the last check proves
        // which value was written.
        a.setProperty("gross", gross + "2");
        EXPECT_FALSE(a.save());
        EXPECT_FALSE(a.save());
        disk.leere();
        EXPECT_TRUE(a.save());
    }
    persistenzManager a(ort);
    EXPECT_EQ(a.getText("Notiz"), "vor dem Füllen");
    EXPECT_EQ(a.getText("gross"), gross + "2");
}

}  // namespace
}  // namespace fm

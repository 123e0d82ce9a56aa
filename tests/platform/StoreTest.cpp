// The store: shared content of handles, what survives a reopen, the value
// types through save and reopen, typed reads.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TempOrdner.h"
#include "platform/store/PersistenzManager.h"

namespace fm {
namespace {

using test::TempOrdner;

// Exercises the store through its public handles: several handles on one folder, closing and
// reopening, every value type on its way to disk and back, and reads by type. Values set through
// one handle are visible in the others on that folder at once, but reach the file only through
// save. The reopen tests therefore close their handles at the end of a scope before a new one
// reads. Two parameterized suites take their cases from tables, and the round-trip table is used
// once more with all its keys in a single store.
class StoreTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no content carries over. The folder
    // outlives the handles, which are locals of the test body.
    TempOrdner ordner;
};

TEST_F(StoreTest, HandlesOnOneFolderShareContentBeforeAnySave) {
    persistenzManager a(ordner.pfad());
    persistenzManager b(ordner.pfad());
    persistenzManager c(ordner.pfad() / "." / "");  // another spelling of the same folder
    // Copying a handle copies the access, not the content: the copy sees what is set through the
    // original afterwards.
    persistenzManager kopie = a;

    a.setProperty("startNummer", "1");
    EXPECT_EQ(b.getText("startNummer"), "1");
    EXPECT_EQ(c.getText("startNummer"), "1");
    EXPECT_EQ(kopie.getText("startNummer"), "1");

    // Setting a null Value removes the key, here through a different handle than the one that set
    // it.
    c.setProperty("startNummer", Value{});
    EXPECT_TRUE(a.getProperty("startNummer").isNull());
    EXPECT_TRUE(b.getProperty("startNummer").isNull());
}

TEST_F(StoreTest, HandlesOnASymlinkedFolderShareContent) {
    std::filesystem::create_directory(ordner.pfad() / "echt");
    std::filesystem::create_directory_symlink(ordner.pfad() / "echt", ordner.pfad() / "verweis");
    persistenzManager a(ordner.pfad() / "echt");
    persistenzManager b(ordner.pfad() / "verweis");
    a.setProperty("k", 3);
    EXPECT_EQ(b.getNumber("k"), 3.0);
    // Both handles report the same location, so the link is resolved before folders are compared.
    // Without that, two stores would write to one file.
    EXPECT_EQ(a.location(), b.location());
}

TEST_F(StoreTest, DifferentFoldersHaveSeparateContent) {
    persistenzManager a(ordner.pfad() / "eins");
    persistenzManager b(ordner.pfad() / "zwei");
    a.setProperty("k", "a");
    EXPECT_TRUE(b.getProperty("k").isNull());
}

TEST_F(StoreTest, ReadValuesAreCopies) {
    persistenzManager a(ordner.pfad());
    a.setProperty("r", Record{{"Feld", Value{"alt"}}});
    Record r = *a.getRecord("r");
    // Changes the local copy only; the store must still give "alt" until setProperty is called.
    setzeFeld(r, "Feld", "neu");
    EXPECT_EQ(feld(*a.getRecord("r"), "Feld"), "alt");
}

TEST_F(StoreTest, OnlySavedValuesSurviveReopen) {
    {
        persistenzManager a(ordner.pfad());
        persistenzManager b(ordner.pfad());
        a.setProperty("gespeichert", "ja");
        a.setProperty("entfernt", "bald weg");
        a.setProperty("geaendert", "erster Stand");
        // Saved through `b` although `a` set the values: unsaved changes belong to the shared
        // content, not to the handle that made them.
        ASSERT_TRUE(b.save());
        // These three changes, one new key, one removal and one overwrite, are never saved.
        // Closing the last handle must discard them, so there is no hidden save on destruction.
        b.setProperty("nurGesetzt", "nein");
        b.setProperty("entfernt", Value{});
        b.setProperty("geaendert", "zweiter Stand");
    }
    {
        persistenzManager a(ordner.pfad());
        EXPECT_EQ(a.getText("gespeichert"), "ja");
        EXPECT_EQ(a.getText("entfernt"), "bald weg");
        EXPECT_EQ(a.getText("geaendert"), "erster Stand");
        EXPECT_TRUE(a.getProperty("nurGesetzt").isNull());

        // The same removal and overwrite again, this time saved, so the difference between the two
        // reopenings comes from save alone.
        a.setProperty("entfernt", Value{});
        a.setProperty("geaendert", "zweiter Stand");
        ASSERT_TRUE(a.save());
    }
    persistenzManager a(ordner.pfad());
    EXPECT_TRUE(a.getProperty("entfernt").isNull());
    EXPECT_EQ(a.getText("geaendert"), "zweiter Stand");
    EXPECT_EQ(a.getText("gespeichert"), "ja");
}

TEST_F(StoreTest, SaveWithoutChangesSucceedsAndKeepsTheFile) {
    persistenzManager a(ordner.pfad());
    EXPECT_TRUE(a.isPersistent());
    // Saving an empty store that was never changed counts as success.
    EXPECT_TRUE(a.save());
    a.setProperty("k", 1);
    EXPECT_TRUE(a.save());
    EXPECT_TRUE(a.save());
    EXPECT_TRUE(std::filesystem::exists(a.file()));
    EXPECT_EQ(a.file(), a.location() / persistenzManager::fileName);
}

TEST_F(StoreTest, SettingAValueBackBeforeSaveLeavesTheSavedOne) {
    {
        persistenzManager a(ordner.pfad());
        a.setProperty("k", "eins");
        ASSERT_TRUE(a.save());
        // "k" ends where it began and "neu" is added and removed before any save. What counts is
        // the state at the time of saving, not the steps that led to it.
        a.setProperty("k", "zwei");
        a.setProperty("k", "eins");
        a.setProperty("neu", "x");
        a.setProperty("neu", Value{});
        ASSERT_TRUE(a.save());
    }
    persistenzManager a(ordner.pfad());
    EXPECT_EQ(a.getText("k"), "eins");
    EXPECT_TRUE(a.getProperty("neu").isNull());
}

TEST_F(StoreTest, AFileRemovedWhileOpenIsWrittenAnewWithTheWholeContent) {
    {
        persistenzManager a(ordner.pfad());
        a.setProperty("alt", "gespeichert");
        ASSERT_TRUE(a.save());
        for (const char* endung : {"", "-wal", "-shm"})
            std::filesystem::remove(a.file().string() + endung);
        // Only "neu" is unsaved at this point. Writing just the pending change into a new file
        // would lose "alt", so the whole content has to go out again.
        a.setProperty("neu", "danach");
        ASSERT_TRUE(a.save());
    }
    persistenzManager a(ordner.pfad());
    EXPECT_EQ(a.getText("alt"), "gespeichert");
    EXPECT_EQ(a.getText("neu"), "danach");
}

TEST_F(StoreTest, AFolderThatCannotBeCreatedGivesAStoreInMemory) {
    // A regular file in the middle of the path makes creating the folder fail for every user, also
    // for root, whom folder permissions would not stop.
    test::schreibeDatei(ordner.pfad() / "datei", "keine Ordner");
    persistenzManager a(ordner.pfad() / "datei" / "store");
    persistenzManager b(ordner.pfad() / "datei" / "store");
    EXPECT_FALSE(a.isPersistent());
    a.setProperty("k", "v");
    // Handles on a folder that does not exist still share their content by its path.
    EXPECT_EQ(b.getText("k"), "v");
    EXPECT_FALSE(a.save());
    // A failed save leaves the values in memory as they were.
    EXPECT_EQ(a.getText("k"), "v");
}

TEST_F(StoreTest, AFailedSaveIsMadeGoodByTheNextOneThatCanWrite) {
    const auto ort = ordner.pfad() / "store";
    {
        persistenzManager a(ort);
        a.setProperty("frueher", "gespeichert");
        ASSERT_TRUE(a.save());
        std::filesystem::remove_all(ort);
        // With a file where the folder was, the store can neither find its database nor create the
        // folder again.
        test::schreibeDatei(ort, "ein Ordner ist hier nicht mehr");
        a.setProperty("spaeter", "auch");
        EXPECT_FALSE(a.save());
        // The second failure shows that the change still counts as unsaved after the first.
        EXPECT_FALSE(a.save());
        std::filesystem::remove(ort);
        // This save has to recreate the folder and write "frueher" too, which had been saved
        // before but vanished with the folder.
        EXPECT_TRUE(a.save());
    }
    persistenzManager a(ort);
    EXPECT_EQ(a.getText("frueher"), "gespeichert");
    EXPECT_EQ(a.getText("spaeter"), "auch");
}

// --- every value type through save and reopen ------------------------------

struct Fall {
    // Becomes part of the test name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // Must differ from the other keys, because one test puts the whole table into a single store,
    // and from "nachbar", which the round trip uses itself.
    std::string key;
    Value wert;
};

// Lets GoogleTest print a case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Fall& f) { return os << f.name; }

// Mixes the value types in one record, down to a record in a list in a record in a record. The
// null inside "Werte" must be kept as an element, although a null set for a key removes that key.
// Has no parameter, unlike a builder for a given depth.
Record verschachtelt() {
    Record innen{{"Zutat", Value{"Öl"}}, {"Menge", Value{2.5}}, {"cbStatus", Value{true}}};
    Record r{{"ViewTitel", Value{"Färben mit Henna"}},
             {"Schlüssel mit Ümlaut", Value{"ß"}},
             {"leer", Value{""}},
             {"innen", Value{innen}},
             {"Liste", Value{RecordList{innen, Record{}}}},
             {"Werte", Value{ValueList{Value{1}, Value{"zwei"}, Value{Date{3}}, Value{}}}},
             {"Datum", Value{Date{1700000000123}}}};
    return Record{{"tief", Value{r}}, {"auch", Value{innen}}};
}

// Besides ordinary values the table holds those an encoding easily damages. "a\0b" is given its
// length 3, since a C string would end after "a". The bytes C3 28 are not valid UTF-8. The largest
// 64-bit date is far above 2^53 and would be rounded if it passed through a double. One record has
// a field called "t", the same name the stored JSON uses for its type tag.
const Fall faelle[] = {
    {"Text", "text", Value{"Färben"}},
    {"LeererText", "leer", Value{""}},
    {"TextMitSonderzeichen", "sonder", Value{"\"Zitat\" \\ \n\t\u00a0Ende \xF0\x9F\x98\x80"}},
    {"TextMitNullByte", "null", Value{std::string("a\0b", 3)}},
    {"TextKeinUtf8", "bytes", Value{std::string("\xC3\x28\xFF gemischt")}},
    {"Zahl", "zahl", Value{42.0}},
    {"ZahlGebrochen", "bruch", Value{0.1}},
    {"ZahlNegativNull", "negnull", Value{-0.0}},
    {"ZahlGross", "gross", Value{1e300}},
    {"ZahlUnendlich", "inf", Value{std::numeric_limits<double>::infinity()}},
    {"ZahlAlsText", "zahltext", Value{"42"}},
    {"BooleanWahr", "wahr", Value{true}},
    {"BooleanFalsch", "falsch", Value{false}},
    {"Datum", "datum", Value{Date{1700000000123}}},
    {"DatumNegativ", "vor1970", Value{Date{-86400000}}},
    {"DatumGross", "dgross", Value{Date{std::numeric_limits<std::int64_t>::max()}}},
    {"LeererRecord", "leererRecord", Value{Record{}}},
    {"RecordVerschachtelt", "record", Value{verschachtelt()}},
    {"RecordFeldnameKeinUtf8", "rbytes", Value{Record{{std::string("\xFF\xFE"), Value{"x"}}, {"t", Value{"record"}}}}},
    {"LeereRecordListe", "leereListe", Value{RecordList{}}},
    {"RecordListe", "liste", Value{RecordList{Record{{"ViewID", Value{"A"}}}, Record{}, verschachtelt()}}},
    {"RecordListeFeldnameKeinUtf8", "lbytes", Value{RecordList{Record{{std::string("\x80"), Value{1}}}}}},
    {"LeereWerteListe", "leereWerte", Value{ValueList{}}},
    {"WerteListe", "werte", Value{ValueList{Value{"a"}, Value{1}, Value{true}, Value{Date{0}}, Value{ValueList{}}}}},
    {"KeyMitBlanksUndUmlauten", "Merkliste_Gesichtsmaske mit Öl 010", Value{"0"}},
    {"KeyMitQuotes", "it's \"quoted\" `x`", Value{"q"}},
    {"KeySqlInjection", "'; DROP TABLE kv;--", Value{"harmlos"}},
    {"KeyLeer", "", Value{"leerer Schlüssel"}},
    {"KeyMitSemikolon", "a;b;c", Value{RecordList{}}},
};

class StoreRundreise : public ::testing::TestWithParam<Fall> {
protected:
    TempOrdner ordner;
};

TEST_P(StoreRundreise, ValueReadsBackUnchangedAfterSaveAndReopen) {
    const Fall& f = GetParam();
    {
        persistenzManager a(ordner.pfad());
        a.setProperty(f.key, f.wert);
        // A second key shows that an unusual key or value, such as the one containing DROP TABLE,
        // does no damage to its neighbour.
        a.setProperty("nachbar", "bleibt");
        EXPECT_EQ(a.getProperty(f.key), f.wert);
        ASSERT_TRUE(a.save());
    }
    persistenzManager a(ordner.pfad());
    Value gelesen = a.getProperty(f.key);
    // Compares which alternative the variant holds, so a change of type is reported as such, apart
    // from a change of content.
    EXPECT_EQ(gelesen.data.index(), f.wert.data.index());
    EXPECT_EQ(gelesen, f.wert);
    // -0.0 and 0.0 compare equal as doubles, so the sign of a number is checked separately.
    if (const double* d = f.wert.number()) {
        ASSERT_TRUE(gelesen.isNumber());
        EXPECT_EQ(std::signbit(*gelesen.number()), std::signbit(*d));
    }
    EXPECT_EQ(a.getText("nachbar"), "bleibt");
}

// The lambda replaces the default numbering, so a failure shows the name of the case.
INSTANTIATE_TEST_SUITE_P(AlleTypen, StoreRundreise, ::testing::ValuesIn(faelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, AllValuesTogetherSurviveReopenAndStayApart) {
    {
        persistenzManager a(ordner.pfad());
        // One save for all keys: keys that were cut off, folded together or confused, such as the
        // empty one, would overwrite each other and show up below.
        for (const Fall& f : faelle) a.setProperty(f.key, f.wert);
        ASSERT_TRUE(a.save());
    }
    persistenzManager a(ordner.pfad());
    for (const Fall& f : faelle) EXPECT_EQ(a.getProperty(f.key), f.wert) << f.name;
    // A date and the number of its milliseconds stay apart.
    EXPECT_TRUE(a.getProperty("datum").isDate());
    // Typed reads do not convert: the date is no number, 42.0 is no text and "42" is no number.
    EXPECT_FALSE(a.getNumber("datum").has_value());
    EXPECT_FALSE(a.getText("zahl").has_value());
    EXPECT_FALSE(a.getNumber("zahltext").has_value());
}

TEST_F(StoreTest, NotANumberSurvivesReopen) {
    {
        persistenzManager a(ordner.pfad());
        a.setProperty("nan", std::numeric_limits<double>::quiet_NaN());
        ASSERT_TRUE(a.save());
    }
    persistenzManager a(ordner.pfad());
    auto n = a.getNumber("nan");
    ASSERT_TRUE(n.has_value());
    // Checked with isnan, because a NaN is unequal to every number including itself.
    EXPECT_TRUE(std::isnan(*n));
}

// --- typed reads -------------------------------------------------------------

struct TypFall {
    const char* name;
    Value wert;
    // What each typed read is expected to find, in the order the table rows fill them in. Every
    // row has exactly one true.
    bool text, record, recordList, number, boolean, date, valueList;
};

std::ostream& operator<<(std::ostream& os, const TypFall& f) { return os << f.name; }

class TypisierteLesung : public ::testing::TestWithParam<TypFall> {
protected:
    TempOrdner ordner;
};

TEST_P(TypisierteLesung, AValueOfAnotherTypeReadsAsAbsent) {
    const TypFall& f = GetParam();
    persistenzManager a(ordner.pfad());
    a.setProperty("k", f.wert);
    // Each getter is compared with its flag, so a row checks one read that succeeds and six that
    // must come back empty.
    EXPECT_EQ(a.getText("k").has_value(), f.text);
    EXPECT_EQ(a.getRecord("k").has_value(), f.record);
    EXPECT_EQ(a.getRecordList("k").has_value(), f.recordList);
    EXPECT_EQ(a.getNumber("k").has_value(), f.number);
    EXPECT_EQ(a.getBoolean("k").has_value(), f.boolean);
    EXPECT_EQ(a.getDate("k").has_value(), f.date);
    EXPECT_EQ(a.getValueList("k").has_value(), f.valueList);
    // A key that was never set reads the same way as one of the wrong type: no value and no error.
    EXPECT_FALSE(a.getText("fehlt").has_value());
    EXPECT_FALSE(a.getRecord("fehlt").has_value());
    EXPECT_FALSE(a.getRecordList("fehlt").has_value());
}

// false, the empty record and the empty lists are there on purpose as values: they must read as
// present and not be taken for absent.
INSTANTIATE_TEST_SUITE_P(
    Typen, TypisierteLesung,
    ::testing::Values(TypFall{"Text", Value{"x"}, true, false, false, false, false, false, false},
                      TypFall{"Zahl", Value{1}, false, false, false, true, false, false, false},
                      TypFall{"Boolean", Value{false}, false, false, false, false, true, false, false},
                      TypFall{"Datum", Value{Date{1}}, false, false, false, false, false, true, false},
                      TypFall{"Record", Value{Record{}}, false, true, false, false, false, false, false},
                      TypFall{"RecordListe", Value{RecordList{}}, false, false, true, false, false, false, false},
                      TypFall{"WerteListe", Value{ValueList{}}, false, false, false, false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, TypedReadsGiveTheValue) {
    persistenzManager a(ordner.pfad());
    RecordList liste{Record{{"ViewID", Value{"A"}}}};
    a.setProperty("l", liste);
    a.setProperty("t", "text");
    a.setProperty("r", liste.front());
    // Comparing the optional with the plain value also fails when the optional is empty, so no
    // separate has_value check is needed.
    EXPECT_EQ(a.getRecordList("l"), liste);
    EXPECT_EQ(a.getText("t"), "text");
    EXPECT_EQ(a.getRecord("r"), liste.front());
}

}  // namespace
}  // namespace fm

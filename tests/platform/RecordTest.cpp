// Records: sorted fields, map-like access, deep copies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/record/Record.h"

namespace fm {
namespace {

// Lists the names in iteration order, which makes the sorting inside the record visible to the
// tests.
std::vector<std::string> namen(const Record& r) {
    std::vector<std::string> n;
    for (const auto& [name, wert] : r) n.push_back(name);
    return n;
}

TEST(Record, KeepsFieldsSortedWhateverTheOrderOfInsertion) {
    Record r{{"Zeile", "010"}, {"ViewID", "A"}, {"Inhalt", "x"}, {"ViewID", "B"}};
    EXPECT_EQ(namen(r), (std::vector<std::string>{"Inhalt", "ViewID", "Zeile"}));
    EXPECT_EQ(feld(r, "ViewID"), "A") << "on equal names the first wins, as in a map";

    r.emplace_hint(r.end(), std::string("Typ_Text"), Value("x"));  // in order: appended
    // The hint must not decide the place: this name is offered at end() and still has to come out
    // first.
    r.emplace_hint(r.end(), std::string("Auswahl_Daten"), Value("y"));  // out of order: placed
    r["Typ_CB"] = Value("b");
    EXPECT_EQ(namen(r), (std::vector<std::string>{"Auswahl_Daten", "Inhalt", "Typ_CB", "Typ_Text", "ViewID", "Zeile"}));
}

TEST(Record, InsertsOnlyNewNamesAndAssignsOnRequest) {
    Record r;
    EXPECT_TRUE(r.emplace("a", Value("1")).second);
    EXPECT_FALSE(r.emplace("a", Value("2")).second);
    EXPECT_FALSE(r.insert({"a", Value("3")}).second);
    EXPECT_EQ(feld(r, "a"), "1");
    // false means that the name existed already; unlike with emplace, the value is replaced all
    // the same.
    EXPECT_FALSE(r.insert_or_assign("a", "4").second);
    EXPECT_EQ(feld(r, "a"), "4");
    setzeFeld(r, "b", Value(true));
    EXPECT_EQ(r.size(), 2u);
    EXPECT_TRUE(r.contains("b"));
    EXPECT_EQ(r.count("c"), 0u);
    // at() throws on a missing name, where feld() would give an empty text.
    EXPECT_THROW(r.at("c"), std::out_of_range);
    EXPECT_EQ(r.erase("a"), 1u);
    EXPECT_EQ(r.erase("a"), 0u);
    EXPECT_EQ(namen(r), std::vector<std::string>{"b"});
}

TEST(Record, CopiesAreDeepAtEveryLevel) {
    Record innen{{"SprachID", "de"}};
    Record aussen{{"sprache", innen}, {"liste", RecordList{innen, innen}}};
    Record kopie = aussen;
    // Changes one nested record and one record inside a list. If copy and original shared either
    // of them, the change would show in `aussen`.
    kopie.at("sprache").record()->at("SprachID") = Value("en");
    (*kopie.at("liste").recordList())[1]["SprachID"] = Value("fr");
    EXPECT_EQ(feld(*aussen.at("sprache").record(), "SprachID"), "de");
    EXPECT_EQ(feld((*aussen.at("liste").recordList())[1], "SprachID"), "de");
    EXPECT_NE(kopie, aussen);
    // Assigning over a copy that has been changed must replace the nested values as well.
    kopie = aussen;
    EXPECT_EQ(kopie, aussen);
}

TEST(Record, AMissingFieldAndAnEmptyTextDiffer) {
    const Record r{{"Leer", ""}, {"Zahl", 3}};
    EXPECT_TRUE(hatFeld(r, "Leer"));
    EXPECT_FALSE(hatFeld(r, "Fehlt"));
    EXPECT_EQ(feld(r, "Fehlt"), "");
    // feld() gives "" for a missing field, an empty text and another type; hatFeld() separates the
    // first case from the others.
    EXPECT_EQ(feld(r, "Zahl"), "") << "a field of another type reads as no text";
    EXPECT_FALSE(istGesetzt(r, "Leer"));
}

TEST(Record, SortedAppendBuildsTheRecordThatInsertingGives) {
    using Felder = std::vector<std::pair<std::string, Value>>;
    // The names must be listed in ascending byte order, as anhaengenSortiert demands. Capitals
    // precede small letters ("B" before "a"), and the bytes of "ä" come last because they compare
    // as unsigned values.
    const Felder faelle[] = {
        {},
        {{"ViewID", "A"}},
        {{"Inhalt", "ein Text, der über die kurze Länge hinausgeht"}, {"Typ_CB", "x"}, {"Typ_Text", ""}, {"Zeile", "010"}},
        {{"A", 1}, {"AB", true}, {"B", Date{5}}, {"a", Record{{"x", "y"}}}, {"b", RecordList{Record{{"z", 2}}}},
         {"\xc3\xa4", ValueList{Value("v")}}},
    };
    for (const Felder& felder : faelle) {
        Record sortiert;
        sortiert.reserve(felder.size());
        for (const auto& [name, wert] : felder) sortiert.anhaengenSortiert(name, wert);
        Record einzeln;
        // Inserting from the back puts each new name before those already there, so emplace has to
        // do the sorting that the append leaves out.
        for (auto it = felder.rbegin(); it != felder.rend(); ++it) einzeln.emplace(it->first, it->second);
        EXPECT_EQ(sortiert, einzeln) << felder.size() << " fields";
        EXPECT_EQ(namen(sortiert), namen(einzeln));
        for (const auto& [name, wert] : felder) EXPECT_EQ(sortiert.find(name)->second, wert) << name;
    }
}

TEST(Record, SortedAppendRefusesNamesOutOfOrderInDebugBuilds) {
    // The last name is "ViewID", so the cases are a smaller name, an equal one and the empty one.
    // A name must be strictly greater than the last to be appended.
    for (const char* name : {"Inhalt", "ViewID", ""}) {
        Record r;
        r.anhaengenSortiert(std::string("Typ_Text"), Value("x"));
        r.anhaengenSortiert(std::string("ViewID"), Value("A"));
        // In a debug build the statement runs in a child process that has to die. With NDEBUG it
        // simply runs here, which is why each round uses a record of its own.
        EXPECT_DEBUG_DEATH(r.anhaengenSortiert(std::string(name), Value("B")), "") << name;
    }
}

}  // namespace
}  // namespace fm

// Sorting texts by German rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "platform/collation/Collation.h"

namespace fm {
namespace {

using collation::vergleiche;

// Reduces a comparison result to -1, 0 or 1, because the tests rely on its sign and not its size:
// 7 gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
int vorzeichen(int r) { return (r > 0) - (r < 0); }

struct Paar {
    const char* a;
    const char* b;
    int erwartet;  // -1: a before b, 0: equal, 1: a after b
};

std::ostream& operator<<(std::ostream& os, const Paar& p) { return os << '"' << p.a << "\" vs \"" << p.b << '"'; }

class Kollation : public ::testing::TestWithParam<Paar> {};

// Checks both directions, since a sort needs an order that turns round when its arguments are
// swapped.
TEST_P(Kollation, ComparesByGermanRulesBothWays) {
    const Paar& p = GetParam();
    EXPECT_EQ(vorzeichen(vergleiche(p.a, p.b)), p.erwartet);
    EXPECT_EQ(vorzeichen(vergleiche(p.b, p.a)), -p.erwartet);
}

// "Färben" and "Farbe" share the base letters f-a-r-b-e, so the extra n decides before the umlaut
// does. "Straße" counts as "Strasse" first and comes after it on the finer difference. "10"
// precedes "9" because digits are compared one by one, not as numbers.
INSTANTIATE_TEST_SUITE_P(
    Paare, Kollation,
    ::testing::Values(
        // A letter with a diacritic sorts with its base letter.
        Paar{"Färben", "Fettige Haut", -1}, Paar{"Färben", "Farbe", 1}, Paar{"Öl", "Ok", 1},
        Paar{"Öl", "Om", -1}, Paar{"Ölbad", "Olive", -1}, Paar{"Über", "Uhr", -1}, Paar{"Zitrone", "Äpfel", 1},
        // Diacritics and case count only between otherwise equal texts.
        Paar{"Ol", "Öl", -1}, Paar{"äpfel", "Äpfel", -1}, Paar{"apfel", "Apfel", -1}, Paar{"Äpfel", "Apfelz", -1},
        Paar{"äpfel", "Apfelz", -1}, Paar{"Straße", "Strasse", 1}, Paar{"Strasse", "Straßen", -1},
        // Equal texts, empty texts, digits.
        Paar{"Haut", "Haut", 0}, Paar{"", "", 0}, Paar{"", "a", -1}, Paar{"", " ", -1}, Paar{"a", "a ", -1},
        Paar{"2 Löffel", "Löffel", -1}, Paar{"10", "9", -1}));

TEST(KollationSortierung, SortsTitlesLikeAGermanIndex) {
    std::vector<std::string> titel{"Zahnpflege", "Öl-Kur", "Fettige Haut", "apfelmaske", "Färben", "Augen",
                                   "Äpfel",      "Olive",  "Ölbad",        "Apfelmaske", "Ärger"};
    // The comparison must be strict: with <= equal titles would each count as smaller, which
    // std::sort does not allow.
    std::sort(titel.begin(), titel.end(),
              [](const std::string& a, const std::string& b) { return vergleiche(a, b) < 0; });
    // Punctuation sorts before letters: "Öl-Kur" before "Ölbad".
    const std::vector<std::string> erwartet{"Äpfel", "apfelmaske", "Apfelmaske", "Ärger", "Augen", "Färben",
                                            "Fettige Haut", "Öl-Kur", "Ölbad", "Olive", "Zahnpflege"};
    EXPECT_EQ(titel, erwartet);
}

TEST(KollationSortierung, IllFormedUtf8HasADefinedOrder) {
    const std::string kaputt("\xFF\xFE", 2);
    EXPECT_EQ(vergleiche(kaputt, kaputt), 0);
    // Leaves open which side comes first and asks that both directions agree.
    EXPECT_EQ(vorzeichen(vergleiche(kaputt, "a")), -vorzeichen(vergleiche("a", kaputt)));
}

TEST(KollationSortierung, WorksOnEveryThread) {
    int ergebnis = 0;
    std::thread t([&] { ergebnis = vergleiche("Färben", "Fettige Haut"); });
    t.join();
    // The result starts at 0, so a comparison that gave no order would fail here. Reading it after
    // join() needs no lock.
    EXPECT_LT(ergebnis, 0);
}

}  // namespace
}  // namespace fm

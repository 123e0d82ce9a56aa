// The rating state, the counters and the whole-day rule of the prompt.

#include <gmock/gmock.h>

#include "Content/BewertungsHandler.h"
#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"
#include "ContentTest.h"

namespace fm::test {
namespace {

// 24 * 60 * 60 * 1000 ms. The prompt's waiting time is measured in these fixed spans and not in
// calendar dates.
constexpr std::int64_t tag = 86400000;
constexpr std::int64_t minute = 60000;

// Both counters follow the same rule: read the stored value as a 32-bit integer, take 0 where that
// fails, add one and store the result as text. So "14" becomes "15", while "1.5" is no integer and
// becomes "1".
TEST_F(ContentTest, CountersCountFromTheirStoredText) {
    struct Fall {
        Value vorher;
        const char* nachher;
    };
    const Fall faelle[] = {
        {Value(), "1"},
        {Value("14"), "15"},
        {Value("0"), "1"},
        {Value(" 7 "), "8"},
        {Value(41), "42"},             // a number stored by another hand
        {Value("abc"), "1"},           // not a number: 0
        {Value("1.5"), "1"},
        {Value("3000000000"), "1"},    // outside 32 bits: 0
        {Value("-5"), "-4"},
        {Value("2147483647"), "2147483647"},  // stops at the top
    };
    for (const char* key : {"anzahlBewertungsEreignisse", "anzahlBewertungsanfragen"}) {
        for (const Fall& f : faelle) {
            store().setProperty(key, f.vorher);
            // The string_view makes this a comparison of the text. Two const char* would compare
            // addresses.
            if (std::string_view(key) == "anzahlBewertungsanfragen")
                BewertungsHandler::zaehleBewertungAnfrage(store());
            else
                BewertungsHandler::zaehleBewertungsrelevantesEreignis(store());
            EXPECT_EQ(store().getProperty(key), Value(f.nachher)) << key << " to " << f.nachher;
        }
    }
    // The last case left 2147483647 in the request counter without an explicit save here, so
    // finding it after reopening shows that counting wrote the file.
    persistenzManager& neu = oeffneNeu();
    EXPECT_EQ(ToolKit::gibGespeichertenText("anzahlBewertungsanfragen", neu), "2147483647") << "saved at once";
}

// The prompt is due with at least 15 events and, if it was postponed, at least two full days since
// then. Days are elapsed milliseconds divided by 86400000 and rounded down.
TEST_F(ContentTest, PromptIsDueAfterEnoughEventsAndWholeDays) {
    // Read once, because the fake clock stands still during the table and each postponement is
    // worked out back from this moment.
    const std::int64_t jetzt = uhr.jetztMs();
    struct Fall {
        const char* ereignisse;    // nullptr: nothing stored
        std::int64_t vorMs;        // the postponement this long ago
        bool verschoben;
        bool faellig;
    };
    // Each half of the rule is tried alone: 14 events fail even after 100 days, and 20 events fail
    // until 172800000 ms have passed. One day and two minutes is 86520000 ms, which still rounds
    // down to 1. A negative age, from a clock set back, is not due either.
    const Fall faelle[] = {
        {nullptr, 0, false, false},
        {"14", 0, false, false},
        {"15", 0, false, true},
        {"20", 2 * tag - minute, true, false},  // 1 day 23 h 59 min: floor gives 1
        {"20", 2 * tag, true, true},
        {"20", 30 * tag, true, true},
        {"20", tag + 2 * minute, true, false},  // 23:59 -> 00:01 two calendar days later
        {"0", 100 * tag, true, false},
        {"14", 100 * tag, true, false},
        {"20", -minute, true, false},           // clock set back
        {"20", -tag, true, false},
        {"abc", 0, false, false},
    };
    for (const Fall& f : faelle) {
        // Storing a null Value clears what the previous case left behind.
        store().setProperty("anzahlBewertungsEreignisse", f.ereignisse ? Value(f.ereignisse) : Value());
        store().setProperty("zeitpunktSpaeterBewertenMSC",
                            f.verschoben ? Value(std::to_string(jetzt - f.vorMs)) : Value());
        EXPECT_EQ(BewertungsHandler::istZeitZumBewerten(store()), f.faellig)
            << (f.ereignisse ? f.ereignisse : "-") << " events, " << f.vorMs << " ms ago";
    }

    // A postponement in the future is due two whole days after it.
    store().setProperty("anzahlBewertungsEreignisse", Value("20"));
    // The postponement lies one day ahead, so moving the clock by 3 * tag - 1 leaves 2 * tag - 1
    // ms elapsed, which rounds down to one day. The single millisecond after that completes the
    // second day.
    store().setProperty("zeitpunktSpaeterBewertenMSC", Value(std::to_string(jetzt + tag)));
    uhr.vor(3 * tag - 1);
    EXPECT_FALSE(BewertungsHandler::istZeitZumBewerten(store()));
    uhr.vor(1);
    EXPECT_TRUE(BewertungsHandler::istZeitZumBewerten(store()));

    // A time that is not a number counts as none; "" too.
    for (const char* zeit : {"", "gestern", "1e400"}) {
        // The 20 events from above are still stored, so with the time ignored the event count
        // alone makes the prompt due.
        store().setProperty("zeitpunktSpaeterBewertenMSC", Value(zeit));
        EXPECT_TRUE(BewertungsHandler::istZeitZumBewerten(store())) << zeit;
    }
}

TEST_F(ContentTest, FifteenthCountedScreenPromptsThenPostponing) {
    // Fourteen events stay one short of the threshold; the next one reaches it.
    for (int i = 0; i < 14; ++i) BewertungsHandler::zaehleBewertungsrelevantesEreignis(store());
    EXPECT_FALSE(BewertungsHandler::istZeitZumBewerten(store()));
    BewertungsHandler::zaehleBewertungsrelevantesEreignis(store());
    EXPECT_TRUE(BewertungsHandler::istZeitZumBewerten(store()));
    BewertungsHandler::zaehleBewertungAnfrage(store());

    // A fixed time makes the stored postponement text predictable.
    uhr.setze(1'700'000'123'456);
    BewertungsHandler::merkeSpaeterBewerten(store());
    persistenzManager& neu = oeffneNeu();
    EXPECT_EQ(neu.getProperty("zeitpunktSpaeterBewertenMSC"), Value("1700000123456"));
    // Postponing also sets the events back to 0. That is why ten days of waiting are not enough
    // below and 15 new events are needed as well.
    EXPECT_EQ(neu.getProperty("anzahlBewertungsEreignisse"), Value("0"));
    EXPECT_EQ(neu.getProperty("anzahlBewertungsanfragen"), Value("1")) << "never reset";

    uhr.vor(10 * tag);
    EXPECT_FALSE(BewertungsHandler::istZeitZumBewerten(neu));
    for (int i = 0; i < 15; ++i) BewertungsHandler::zaehleBewertungsrelevantesEreignis(neu);
    EXPECT_TRUE(BewertungsHandler::istZeitZumBewerten(neu));
}

// Rated means that the property holds anything but null, so false, "" and 0 count too.
TEST_F(ContentTest, AnyValueMarksRatedButTheMarkerIsOnlySet) {
    EXPECT_FALSE(BewertungsHandler::istAppBewertet(store()));
    for (Value v : {Value(false), Value(""), Value(0), Value(RecordList{})}) {
        store().setProperty("bewertungsStatus", v);
        EXPECT_TRUE(BewertungsHandler::istAppBewertet(store()));
    }
    store().setProperty("bewertungsStatus", Value());
    {
        // This handle is opened before the marker is set, so it can only see the marker if both
        // handles share their values in memory. Its scope ends before oeffneNeu(), which relies on
        // no other handle being open.
        persistenzManager zweiter(ordner_);
        BewertungsHandler::merkeAlsBewertet(store(), "Android");
        EXPECT_TRUE(BewertungsHandler::istAppBewertet(zweiter)) << "seen at once through another handle";
    }
    EXPECT_EQ(store().getProperty("bewertungsStatus"), Value(true));
    EXPECT_FALSE(BewertungsHandler::istAppBewertet(oeffneNeu())) << "not saved";
}

// The last head of a view decides. TippD is flagged in its first head and blank in its second, so
// it is not relevant. These views exist only in the German fixture tables, so the test also relies
// on German applying when no language is stored.
TEST_F(KatalogTest, RewardViewIsToldByItsHeadInForce) {
    struct Fall {
        const char* viewID;
        bool relevant;
    };
    const Fall faelle[] = {
        {"TippB", true},   // every head flagged
        {"TippD", false},  // only its first head is flagged
        {"TippA", false},
        {"Unbekannt", false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(MetadatenHandler::pruefeIstViewIDBewertungsrelevant(f.viewID, store()), f.relevant) << f.viewID;
}

}  // namespace
}  // namespace fm::test

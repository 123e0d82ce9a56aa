// Device-class design values and the stored device class.

#include <gmock/gmock.h>

#include "Content/DesignHandler.h"
#include "Content/MetadatenHandler.h"
#include "ContentTest.h"

namespace fm::test {
namespace {

// Expected values are compared as whole records, so a missing, additional or changed field fails
// the test. The device class is itself part of the record.
const Record tablet{{"geraeteKlasse", "tablet"},
                    {"checkboxScale", 1.5},
                    {"NavigationButtonScale", 1.5},
                    {"ZeilenHoehe", 50},
                    {"ButtonHeight", 120},
                    {"suchTextHoehe", 105},
                    {"NotizenHoehe", 200},
                    {"Liste_Titel_fontSize", 80},
                    {"Liste_DaD_Titel_fontSize", 80},
                    {"Liste_LeereZeile", 10},
                    {"Liste_LeereZeileVariabelKlein", 4},
                    {"List_Subtitel_Zeilenhoehe", 65},
                    {"Liste_TrennLinie", 2},
                    {"Liste_loeschIcon_Weite", 83},
                    {"HGroup_CB_Padding_Top", 27},
                    {"checkboxPaddingLeftOne", 100},
                    {"checkboxPaddingLeftTwo", 195}};
// Also the expected result for each stored class that is not exactly "tablet".
const Record telefon{{"geraeteKlasse", "telefon"},
                     {"checkboxScale", 1},
                     {"NavigationButtonScale", 1},
                     {"ZeilenHoehe", 35},
                     {"ButtonHeight", 80},
                     {"suchTextHoehe", 70},
                     {"NotizenHoehe", 130},
                     {"Liste_Titel_fontSize", 40},
                     {"Liste_DaD_Titel_fontSize", 40},
                     {"Liste_LeereZeile", 5},
                     {"Liste_LeereZeileVariabelKlein", 3},
                     {"List_Subtitel_Zeilenhoehe", 35},
                     {"Liste_TrennLinie", 1},
                     {"Liste_loeschIcon_Weite", 74},
                     {"HGroup_CB_Padding_Top", 15},
                     {"checkboxPaddingLeftOne", 64},
                     {"checkboxPaddingLeftTwo", 128}};

// Only the exact text "tablet" selects the tablet values. Other spellings, the empty text and
// values that are not text fall back to telefon, as long as something is stored.
TEST_F(ContentTest, DesignOfTheStoredClass) {
    struct Fall {
        Value klasse;
        const Record* erwartet;
    };
    const Fall faelle[] = {
        {Value("tablet"), &tablet}, {Value("telefon"), &telefon}, {Value("Tablet"), &telefon},
        {Value(""), &telefon},      {Value(true), &telefon},       {Value(Record{}), &telefon},
    };
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        store().setProperty("geraeteKlasse", faelle[i].klasse);
        // A new instance for each case, because an instance keeps its last record and could
        // otherwise pass on an earlier case's result.
        DesignHandler design;
        EXPECT_EQ(design.gibDesign(store()), *faelle[i].erwartet) << "case " << i;
    }
}

// Follows one instance through four states: nothing stored, tablet, class removed, telefon.
// gibDesign() returns a reference into the instance, so callers can change the record, but the
// next call for a stored class writes the table's values again.
TEST_F(ContentTest, DesignRecordIsTheInstancesOwn) {
    DesignHandler design;
    EXPECT_EQ(design.gibDesign(store()), Record{}) << "nothing stored, new instance";

    store().setProperty("geraeteKlasse", Value("tablet"));
    DesignVariablen& erster = design.gibDesign(store());
    // Changes ZeilenHoehe from 50 to 1 through the returned reference. The next call must bring
    // back 50 in the same object, which the address comparison confirms.
    setzeFeld(erster, "ZeilenHoehe", Value(1));
    DesignVariablen& zweiter = design.gibDesign(store());
    EXPECT_EQ(&erster, &zweiter);
    EXPECT_EQ(zweiter, tablet) << "the table's values are written in again";

    // With the class gone, the instance keeps giving its last record.
    store().setProperty("geraeteKlasse", Value());
    // Without a stored class the instance returns the record it gave last, while a new instance
    // has none and returns an empty one.
    EXPECT_EQ(&design.gibDesign(store()), &erster);
    EXPECT_EQ(DesignHandler().gibDesign(store()), Record{});

    // Changing the class must not overwrite the record that erster refers to. One instance
    // therefore holds a separate record for each class, and references handed out earlier keep
    // their values.
    store().setProperty("geraeteKlasse", Value("telefon"));
    EXPECT_EQ(design.gibDesign(store()), telefon);
    EXPECT_EQ(erster, tablet) << "the tablet set stays as it was";
}

// The class is reduced to "tablet" or "telefon" before it is stored, so even "tablet " with a
// trailing blank is saved as telefon. The call still returns true for such input.
TEST_F(ContentTest, DeviceClassIsSavedAtOnceWithTheSystemLanguage) {
    struct Fall {
        const char* klasse;
        const char* gespeichert;
    };
    const Fall faelle[] = {{"tablet", "tablet"}, {"telefon", "telefon"}, {"Tablet", "telefon"},
                           {"", "telefon"},      {"tablet ", "telefon"}, {"phone", "telefon"}};
    for (const Fall& f : faelle) {
        // Set before the class is saved, because the reopened store is expected to hold both
        // values.
        MetadatenHandler::setzeSystemSprache(store(), "en");
        EXPECT_TRUE(DesignHandler::speicherGeraeteklasse(store(), f.klasse));
        persistenzManager& neu = oeffneNeu();
        EXPECT_EQ(neu.getProperty("geraeteKlasse"), Value(f.gespeichert)) << f.klasse;
        EXPECT_EQ(neu.getProperty("systemSprache"), Value(Record{{"SprachID", "en"}}));
        // Cleared and saved, so that the next case starts from a file without a system language
        // and cannot pass on this one's.
        neu.setProperty("systemSprache", Value());
        neu.save();
    }
}

}  // namespace
}  // namespace fm::test

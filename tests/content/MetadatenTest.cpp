// Languages, choice lists, notes texts, pictures, the language row function
// and the stored texts.

#include <gmock/gmock.h>

#include <set>

#include "Content/DesignHandler.h"
#include "Content/MetadatenHandler.h"
#include "Content/ToolKit.h"
#include "ContentTest.h"

namespace fm::test {
namespace {

using ::testing::ElementsAre;

// Starts from the settings of build() and replaces the language list alone, so a case using the
// result differs from the default settings in the languages offered and in nothing else. The list
// is taken by value and moved in, which lets callers pass a braced list.
BuildEinstellungen mitSprachen(std::vector<AuswahlEintrag> sprachen) {
    BuildEinstellungen e = BuildEinstellungen::build();
    e.appSprachen = std::move(sprachen);
    return e;
}

// Pins the order of precedence: a stored manual language wins, then the system language if the
// settings offer it, else "de".
TEST_F(ContentTest, LanguageInForce) {
    const BuildEinstellungen nurDe = BuildEinstellungen::build();
    const BuildEinstellungen deEn = mitSprachen({{"de", "Deutsch"}, {"en", "English"}});
    struct Fall {
        const char* manuell;  // nullptr: nothing stored
        const char* system;
        const BuildEinstellungen* e;
        const char* erwartet;
    };
    // With deEn the system language "en" is on the list and comes out as "en". "fr" is not on it,
    // and "EN" differs in case from the entry "en", so both end at "de". The last row shows that a
    // manual "en" holds even under nurDe, where a system "en" gives "de".
    const Fall faelle[] = {
        {nullptr, nullptr, &nurDe, "de"},
        {nullptr, "de", &nurDe, "de"},
        {nullptr, "en", &nurDe, "de"},
        {nullptr, "fr", &deEn, "de"},
        {nullptr, "en", &deEn, "en"},
        {nullptr, "EN", &deEn, "de"},
        {"de", "en", &deEn, "de"},
        {"fr", "en", &deEn, "fr"},  // a stored manual language is not checked against the list
        {"en", nullptr, &nurDe, "en"},
    };
    for (const Fall& f : faelle) {
        // The store lives through the whole loop. Setting both keys to a null Value makes a row
        // with a null pointer run with nothing stored, whatever the rows before it wrote.
        store().setProperty("manuelleSprache", Value());
        store().setProperty("systemSprache", Value());
        if (f.manuell) MetadatenHandler::setzeManuelleSprache(store(), f.manuell);
        if (f.system) MetadatenHandler::setzeSystemSprache(store(), f.system);
        EXPECT_EQ(MetadatenHandler::gibEingestellteSprachID(store(), *f.e), f.erwartet)
            << (f.manuell ? f.manuell : "-") << "/" << (f.system ? f.system : "-");
    }
    MetadatenHandler::setzeSystemSprache(store(), "en");
    // The setter wraps the id in a record with the single field SprachID. The reader expects this
    // form, so code that writes the key directly has to keep to it.
    EXPECT_EQ(store().getProperty("systemSprache"), Value(Record{{"SprachID", "en"}}));
    // A value of another form under a language key counts as none.
    store().setProperty("manuelleSprache", Value("en"));
    // The system language stored here is still "en", so "de" also shows that the settings used
    // when none are passed do not offer "en".
    EXPECT_EQ(MetadatenHandler::gibEingestellteSprachID(store()), "de");
}

// Follows a picked language through two restarts: the first comes before a save and loses it, the
// second comes after one and keeps it.
TEST_F(ContentTest, PickedLanguageStaysOnceSaved) {
    const BuildEinstellungen deEn = mitSprachen({{"de", "Deutsch"}, {"en", "English"}});
    MetadatenHandler::setzeSystemSprache(store(), "en");
    EXPECT_EQ(MetadatenHandler::gibEingestellteSprachID(store(), deEn), "en");

    // The picked entry may come as an AuswahlEintrag or, as further down, as a record with ID and
    // Titel. Either way the id ends up in the stored record and the title does not.
    MetadatenHandler::fuhreFunktionAus("AppSpracheSpeichern", AuswahlEintrag{"de", "Deutsch"}, store());
    EXPECT_EQ(store().getProperty("manuelleSprache"), Value(Record{{"SprachID", "de"}}));
    EXPECT_EQ(MetadatenHandler::gibEingestellteSprachID(store(), deEn), "de");
    // Only set: a start without a save in between has lost it.
    MetadatenHandler::setzeSystemSprache(oeffneNeu(), "en");
    // The system language is written through the reference from oeffneNeu() and read through
    // store(), so both must be the same reopened store. It had to be written again, since the
    // first "en" was not saved either.
    EXPECT_EQ(MetadatenHandler::gibEingestellteSprachID(store(), deEn), "en");

    MetadatenHandler::fuhreFunktionAus("AppSpracheSpeichern", Value(Record{{"ID", "de"}, {"Titel", "Deutsch"}}),
                                       store());
    DesignHandler::speicherGeraeteklasse(store(), "telefon");  // any save writes it
    MetadatenHandler::setzeSystemSprache(oeffneNeu(), "en");
    // With "en" offered and set as system language, "de" cannot be the fallback here; it has to
    // come from the manual choice read back from disk.
    EXPECT_EQ(MetadatenHandler::gibEingestellteSprachID(store(), deEn), "de");

    // Entries without a usable id, and other names, change nothing.
    MetadatenHandler::fuhreFunktionAus("AppSpracheSpeichern", AuswahlEintrag{"", "leer"}, store());
    MetadatenHandler::fuhreFunktionAus("AppSpracheSpeichern", Value(Record{{"Titel", "en"}}), store());
    MetadatenHandler::fuhreFunktionAus("AppSpracheSpeichern", Value("en"), store());
    // The function name is matched exactly: a small first letter makes it another name, and the
    // call has no effect.
    MetadatenHandler::fuhreFunktionAus("appSpracheSpeichern", AuswahlEintrag{"en", "English"}, store());
    MetadatenHandler::fuhreFunktionAus("", AuswahlEintrag{"en", "English"}, store());
    // The calls above carry an empty id or "en", so one that got through would show here as a
    // record other than "de".
    EXPECT_EQ(store().getProperty("manuelleSprache"), Value(Record{{"SprachID", "de"}}));
}

TEST_F(ContentTest, ChoiceListsAndNotesTexts) {
    // The list comes back as a pointer, with null for an unknown name, so callers have to test it
    // before use.
    const std::vector<AuswahlEintrag>* liste = MetadatenHandler::gibListe("AppSprachen", store());
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(*liste, (std::vector<AuswahlEintrag>{{"de", "Deutsch"}}));
    EXPECT_EQ(liste, &MetadatenHandler::einstellungen().appSprachen) << "the list itself, not a copy";
    // List names are compared exactly, including case and trailing blanks. "notizenText" is a name
    // for gibTextObjekt and yields no list.
    for (const char* name : {"appSprachen", "", "notizenText", "AppSprachen "})
        EXPECT_EQ(MetadatenHandler::gibListe(name, store()), nullptr) << name;
    BuildEinstellungen andere = BuildEinstellungen::build();
    andere.appSprachen = {{"de", "Deutsch"}, {"en", "English"}};
    // The pointer leads into `andere` and stays valid only while that object lives and its list is
    // not rebuilt. Settings passed as a temporary would leave it dangling.
    EXPECT_EQ(MetadatenHandler::gibListe("AppSprachen", store(), andere), &andere.appSprachen)
        << "the list of the settings given";
    EXPECT_EQ(MetadatenHandler::gibListe("Farben", store(), andere), nullptr);

    struct Fall {
        const char* sprache;
        const char* ueberschrift;  // nullptr: no record
        const char* prompt;
    };
    const Fall faelle[] = {
        {"de", "Notizen", "Notizen werden automatisch gespeichert."},
        {"en", "Notes", "Notes are saved automatically."},
        {"fr", nullptr, nullptr},
    };
    for (const Fall& f : faelle) {
        // The text follows the language in force. Since a manual language is not checked against
        // the list, "en" gets its English record here although the default list holds "de" alone.
        MetadatenHandler::setzeManuelleSprache(store(), f.sprache);
        const Record* text = MetadatenHandler::gibTextObjekt("notizenText", store());
        if (!f.ueberschrift) {
            // A language without texts gives null and does not fall back to the German record, so
            // callers must be ready for a missing text.
            EXPECT_EQ(text, nullptr) << f.sprache;
            continue;
        }
        // Ends the test on null, because the next check dereferences the pointer.
        ASSERT_NE(text, nullptr) << f.sprache;
        EXPECT_EQ(*text, (Record{{"SprachID", f.sprache}, {"Ueberschrift", f.ueberschrift}, {"PromptText", f.prompt}}));
        EXPECT_EQ(MetadatenHandler::gibTextObjekt("NotizenText", store()), nullptr);
    }
}

TEST(Bilder, TableOf76NamedPictures) {
    const auto namen = MetadatenHandler::bildNamen();
    // The checks below pin the table's size and the places of four names, so inserting, removing
    // or reordering a picture means changing them too.
    ASSERT_EQ(namen.size(), 76u);
    EXPECT_EQ(namen.front(), "APP_LogoRavelto");
    EXPECT_EQ(namen[7], "Afflilitate_Bild");
    EXPECT_EQ(namen[23], "Gesichtsmaske");
    EXPECT_EQ(namen.back(), "Rosmarin");
    // A set drops duplicates, so 76 names left in it mean that none occurs twice.
    EXPECT_EQ(std::set<std::string_view>(namen.begin(), namen.end()).size(), 76u);
    // The name goes unchanged between folder and extension: "Rosmarin" gives
    // ":/bilder/Rosmarin.png". Renaming an entry therefore changes the path of its picture.
    for (std::string_view n : namen) EXPECT_EQ(MetadatenHandler::gibBild(n), ":/bilder/" + std::string(n) + ".png");
    // Names that are also group or view ids are pictures all the same.
    for (const char* n : {"Cellulite", "Haare", "Herpes", "Pickel", "Apfelessig", "Gurkenmaske", "Parfum", "Rotwein"})
        EXPECT_TRUE(MetadatenHandler::gibBild(n).has_value()) << n;
    // A name that is not in the table gives nullopt and no path is put together from it. Otherwise
    // "../Zitrone" would lead out of the picture folder.
    for (const char* n : {"cellulite", "", "Rosmarin ", "APP_RVX", "../Zitrone"})
        EXPECT_EQ(MetadatenHandler::gibBild(n), std::nullopt) << n;
}

TEST_F(ContentTest, StoredTextsReadAsText) {
    struct Fall {
        Value wert;
        const char* erwartet;
    };
    // Texts come back unchanged, booleans as words, whole numbers without a decimal point and
    // dates as their plain number. A null value, a record and a list read as "", so the result
    // alone cannot tell them from a stored empty text.
    const Fall faelle[] = {
        {Value(), ""},
        {Value("15"), "15"},
        {Value(""), ""},
        {Value(true), "true"},
        {Value(false), "false"},
        {Value(15), "15"},
        {Value(-3), "-3"},
        {Value(1.5), "1.5"},
        {Value(std::int64_t{1700000000123}), "1700000000123"},
        {Value(Date{1700000000123}), "1700000000123"},
        {Value(Record{{"SprachID", "de"}}), ""},
        {Value(RecordList{Record{}}), ""},
    };
    for (const Fall& f : faelle) {
        store().setProperty("k", f.wert);
        EXPECT_EQ(ToolKit::gibGespeichertenText("k", store()), f.erwartet);
    }
    // Written texts are saved at once, with what was only set before.
    store().setProperty("nurGesetzt", Value("1"));
    EXPECT_TRUE(ToolKit::speicherText("startNummer", "1", store()));
    ToolKit::speicherText("Schlüssel mit \"Zeichen\" ' ;--", "Wert", store());
    persistenzManager& neu = oeffneNeu();
    EXPECT_EQ(ToolKit::gibGespeichertenText("startNummer", neu), "1");
    EXPECT_EQ(ToolKit::gibGespeichertenText("nurGesetzt", neu), "1");
    // Quotes, an apostrophe and ";--" would break an SQL statement glued together from text. Such
    // a key has to survive writing, closing and reading like a plain one.
    EXPECT_EQ(ToolKit::gibGespeichertenText("Schlüssel mit \"Zeichen\" ' ;--", neu), "Wert");
}

TEST(Editionen, AdsAndNoAdsButton) {
    struct Fall {
        const char* edition;
        bool werbung;
        bool noAds;
    };
    // The type is spelled out in each row because a range-for cannot deduce an element type from
    // bare nested braces. The rows show that ads do not imply the button: LITE has ads without it.
    for (const Fall& f : {Fall{"AD", true, true}, Fall{"LITE", true, false}, Fall{"FULL", false, false}}) {
        const BuildEinstellungen e = BuildEinstellungen::mit(f.edition, "1");
        EXPECT_EQ(MetadatenHandler::istMitWerbung(e), f.werbung) << f.edition;
        EXPECT_EQ(MetadatenHandler::istMitNoAdsButton(e), f.noAds) << f.edition;
    }
    const BuildEinstellungen& b = MetadatenHandler::einstellungen();
    // The version is compared with the build's own macro, so it follows a version change. The
    // literals below are fixed and have to be changed together with the settings.
    EXPECT_EQ(b.appVersion, FENNIMAR_APP_VERSION);
    EXPECT_EQ(b.androidShop, "1");
    EXPECT_EQ(b.appBasisKuerzel, "FNMR");
    EXPECT_EQ(b.minViewsVorPrompt, 15);
    EXPECT_EQ(b.minTageCoolDown, 2);
    EXPECT_EQ(b.appStandardSprachID, "de");
    EXPECT_EQ(b.disclaimer, "x");
    EXPECT_EQ(b.bewertungsDank, "x");
    EXPECT_EQ(b.dieseAppLiteID, "");
    EXPECT_EQ(b.dieseAppLiteAppleID, "");
}

}  // namespace
}  // namespace fm::test

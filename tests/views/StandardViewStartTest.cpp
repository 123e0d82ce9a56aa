// The first start while the rating prompt is due: both screens are pushed
// once, and the app starts.
#include "StandardViewTestHilfen.h"

namespace fm::test {
namespace {

TEST(StandardViewStart, DisclaimerPendingAndPromptDueGiveOneOfEach) {
    auto dir = std::make_shared<QTemporaryDir>();
    {
        persistenzManager s(dir->path().toStdString());
        s.setProperty("anzahlBewertungsEreignisse", Value("14"));
        ASSERT_TRUE(s.save());
    }
    AppSitzung s(dir, "phone", /*erstStart=*/true, BuildEinstellungen::build());
    std::vector<std::string> ids;
    for (const auto& e : s.nav()->stack()) ids.push_back(feld(e.data, "ViewID"));
    EXPECT_EQ(ids, (std::vector<std::string>{"Startseite", "Disclaimer", "BewertungsView"}));
    EXPECT_EQ(text(s.store(), "anzahlBewertungsanfragen"), "1");

    // Leaving the prompt shows the disclaimer, which prompts no more.
    tippe(s.screen()->iconZurueck);
    ASSERT_EQ(s.screen()->viewID, "Disclaimer");
    EXPECT_EQ(s.nav()->length(), 2);
    EXPECT_EQ(text(s.store(), "anzahlBewertungsanfragen"), "1");
}

}  // namespace
}  // namespace fm::test

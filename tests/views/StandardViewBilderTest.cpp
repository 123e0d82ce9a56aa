// Pictures of the tip screen as a user sees it, on a phone and a tablet,
// written into the build tree for a look.
#include <QDir>

#include "StandardViewTestHilfen.h"
#include "platform/ui/Button.h"

namespace fm::test {
namespace {

class StandardViewBilder : public ::testing::TestWithParam<const char*> {
protected:
    void speichere(AppSitzung& s, const QString& name) {
        ruhe();
        const QString pfad = QDir(QStringLiteral(FENNIMAR_TEST_OUTPUT_DIR)).filePath(name + "-" + GetParam() + ".png");
        EXPECT_TRUE(s.f->window->saveScreenshot(pfad)) << pfad.toStdString();
    }
};

TEST_P(StandardViewBilder, StartTipShoppingListImprint) {
    AppSitzung s(GetParam());
    ASSERT_NE(s.screen(), nullptr);
    speichere(s, "startseite");

    // A tip with picture, ingredients (one ticked) and notes.
    s.f->app->setSelectedIndex(0);
    StandardView* tipp = s.push("Gurkenmaske");
    ASSERT_NE(tipp, nullptr);
    auto* zutat = zeileWo(tipp, [](const Record& z) { return feld(z, "Typ_CB") == "x"; });
    ASSERT_NE(zutat, nullptr);
    tippe(zutat->hGruppe);
    speichere(s, "tipp");
    tipp->scroller->setVerticalScrollPosition(tipp->scroller->maxVerticalScrollPosition());
    speichere(s, "tipp-notizen");

    // The shopping list in edit mode.
    StandardView* liste = s.tab(4);
    ASSERT_NE(liste, nullptr);
    tippe(liste->iconBearbeiten);
    speichere(s, "merkliste-bearbeiten");

    // The imprint, top and bottom.
    s.f->app->setSelectedIndex(0);
    StandardView* impressum = s.push("Impressum");
    ASSERT_NE(impressum, nullptr);
    speichere(s, "impressum");
    impressum->scroller->setVerticalScrollPosition(impressum->scroller->maxVerticalScrollPosition());
    speichere(s, "impressum-ende");
}

INSTANTIATE_TEST_SUITE_P(Geraete, StandardViewBilder, ::testing::Values("phone", "ipad"));

}  // namespace
}  // namespace fm::test

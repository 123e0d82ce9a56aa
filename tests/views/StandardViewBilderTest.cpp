// Pictures of the tip screen as a user sees it, on a phone and a tablet,
// written into the build tree for a look.
#include <QDir>
#include <QPainter>
#include <QSvgRenderer>

#include "platform/resources/Resources.h"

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
    tipp->scroller->setVerticalScrollPosition(0);
    speichere(s, "tipp");
    tipp->scroller->setVerticalScrollPosition(700);
    speichere(s, "tipp-zutaten");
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

QImage icon(const char* name, const QColor& grund, int px = 96) {
    QImage bild(px, px, QImage::Format_ARGB32);
    bild.fill(grund);
    QSvgRenderer svg(resources::iconPath(QString::fromLatin1(name)));
    EXPECT_TRUE(svg.isValid()) << name;
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, 48, 48)) << name;
    QPainter p(&bild);
    svg.render(&p);
    return bild;
}

// Share of pixels that differ clearly between two pictures.
double unterschied(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 120) ++n;
        }
    return double(n) / (a.width() * a.height());
}

// The white icons on the action bar's green, the row icons on white; each
// pair of states differs in a good part of its picture.
TEST(StandardViewIcons, EveryStateIsToldApart) {
    const QColor gruen("#5E8C6A");
    const char* leiste[] = {"Icon_Back", "Icon_Impressum", "Icon_NoAds", "icon_Stern_SW", "icon_Stern_F", "icon_Stift",
                            "icon_Stift_R"};
    const char* zeilen[] = {"Icon_Bullet", "Icon_Bullet_klein", "Icon_CB_0", "Icon_CB_1",
                            "Icon_Link",   "Icon_Minus",        "Icon_Minus_W"};
    QImage blatt(7 * 112, 2 * 112, QImage::Format_ARGB32);
    blatt.fill(Qt::white);
    QPainter p(&blatt);
    for (int i = 0; i < 7; ++i) {
        p.fillRect(i * 112, 0, 112, 112, gruen);
        p.drawImage(i * 112 + 8, 8, icon(leiste[i], gruen));
        p.drawImage(i * 112 + 8, 120, icon(zeilen[i], Qt::white));
    }
    p.end();
    blatt.save(QDir(QStringLiteral(FENNIMAR_TEST_OUTPUT_DIR)).filePath("icons.png"));

    struct Paar {
        const char* a;
        const char* b;
        QColor grund;
    };
    for (const Paar& z : {Paar{"icon_Stern_SW", "icon_Stern_F", gruen}, Paar{"icon_Stift", "icon_Stift_R", gruen},
                          Paar{"Icon_CB_0", "Icon_CB_1", Qt::white}, Paar{"Icon_Minus_W", "Icon_Minus", Qt::white},
                          Paar{"Icon_Bullet", "Icon_Bullet_klein", Qt::white}})
        EXPECT_GT(unterschied(icon(z.a, z.grund), icon(z.b, z.grund)), z.a == std::string("Icon_Bullet") ? 0.01 : 0.1)
            << z.a << " / " << z.b;
}

// Many rows show the same embedded icon; each image draws it on its own and
// keeps drawing when the others are gone.
TEST(StandardViewIcons, RowsShowingTheSameIconDrawItAlike) {
    auto zeichne = [](ui::Image& i) {
        i.resize(48, 48);
        QImage bild(48, 48, QImage::Format_ARGB32);
        bild.fill(Qt::white);
        i.render(&bild);
        return bild;
    };
    const QString pfad = resources::iconPath("Icon_CB_1");
    auto erste = std::make_unique<ui::Image>();
    ui::Image zweite;
    erste->setSource(pfad);
    zweite.setSource(pfad);
    EXPECT_DOUBLE_EQ(zweite.sourceWidth(), 48);
    const QImage a = zeichne(*erste);
    erste.reset();
    const QImage b = zeichne(zweite);
    EXPECT_EQ(a, b);
    QImage weiss(48, 48, QImage::Format_ARGB32);
    weiss.fill(Qt::white);
    EXPECT_GT(unterschied(b, weiss), 0.2) << "it draws the box";
    zweite.setSource(resources::iconPath("Icon_CB_0"));
    EXPECT_GT(unterschied(zeichne(zweite), b), 0.1);
}

INSTANTIATE_TEST_SUITE_P(Geraete, StandardViewBilder, ::testing::Values("phone", "ipad"));

}  // namespace
}  // namespace fm::test

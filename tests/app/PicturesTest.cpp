// The embedded pictures: every name of the picture table resolves to a
// compiled-in illustration card, and nothing else does.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Content/MetadatenHandler.h"

namespace fm {
namespace {

constexpr QSize kKarte(960, 640);
// The square in the middle of the card that holds the glyph.
const QRect kGlyphFeld(kKarte.width() / 2 - 180, kKarte.height() / 2 - 180, 360, 360);

QString pfadVon(std::string_view name) {
    const auto pfad = MetadatenHandler::gibBild(name);
    return pfad ? QString::fromStdString(*pfad) : QString();
}

int chroma(QRgb c) {
    return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)});
}

// The maker's logo is a white monogram; every other card shows an emoji.
bool istMonogramm(std::string_view name) { return name == "APP_LogoRavelto"; }

TEST(Pictures, EveryNamedPictureIsACardWithItsGlyph) {
    ASSERT_EQ(MetadatenHandler::bildNamen().size(), 76u);
    for (std::string_view name : MetadatenHandler::bildNamen()) {
        SCOPED_TRACE(std::string(name));
        const QString pfad = pfadVon(name);
        ASSERT_EQ(pfad, QStringLiteral(":/bilder/") + QString::fromUtf8(name.data(), qsizetype(name.size())) +
                            QStringLiteral(".png"));
        const QImage bild(pfad);
        ASSERT_FALSE(bild.isNull()) << "no picture at " << pfad.toStdString();
        ASSERT_EQ(bild.size(), kKarte);

        // The corners show the plain background; the glyph square shows more.
        const QRgb hintergrund = bild.pixel(0, 0);
        EXPECT_EQ(bild.pixel(kKarte.width() - 1, kKarte.height() - 1), hintergrund);
        QSet<QRgb> farben;
        int bunt = 0;   // more chroma than the background: blends of it with grey never have that
        int weiss = 0;
        for (int y = kGlyphFeld.top(); y <= kGlyphFeld.bottom(); y += 2) {
            for (int x = kGlyphFeld.left(); x <= kGlyphFeld.right(); x += 2) {
                const QRgb c = bild.pixel(x, y);
                farben.insert(c);
                if (chroma(c) > chroma(hintergrund) + 20) ++bunt;
                if (qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245) ++weiss;
            }
        }
        EXPECT_GT(farben.size(), 100) << "the glyph square is nearly plain";
        if (istMonogramm(name))
            EXPECT_GT(weiss, 2000) << "no white letter";
        else
            EXPECT_GT(bunt, 100) << "the glyph square shows no coloured emoji";
    }
}

TEST(Pictures, ResourceFolderHoldsExactlyTheNamedPictures) {
    QStringList erwartet;
    for (std::string_view name : MetadatenHandler::bildNamen())
        erwartet << QString::fromUtf8(name.data(), qsizetype(name.size())) + QStringLiteral(".png");
    erwartet.sort();
    QStringList vorhanden = QDir(QStringLiteral(":/bilder")).entryList(QDir::Files);
    vorhanden.sort();
    EXPECT_EQ(vorhanden, erwartet);
}

TEST(Pictures, NoTwoPicturesAreTheSame) {
    QSet<QByteArray> gesehen;
    for (std::string_view name : MetadatenHandler::bildNamen()) {
        SCOPED_TRACE(std::string(name));
        QFile datei(pfadVon(name));
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        const QByteArray summe = QCryptographicHash::hash(datei.readAll(), QCryptographicHash::Sha256);
        EXPECT_FALSE(gesehen.contains(summe)) << "same picture as an earlier one";
        gesehen.insert(summe);
    }
}

TEST(Pictures, UnknownNamesGiveNoPicture) {
    for (std::string_view name : {"", "Unbekannt", "gurke", "Gurke ", " Gurke", "Gurke.png", ":/bilder/Gurke.png",
                                  "../Gurke", "Gurk", "GurkeGurke", "Gurke\n"}) {
        SCOPED_TRACE(std::string(name));
        EXPECT_FALSE(MetadatenHandler::gibBild(name).has_value());
    }
    // A name with an embedded NUL is not a prefix match of a known name.
    EXPECT_FALSE(MetadatenHandler::gibBild(std::string_view("Gurke\0x", 7)).has_value());
}

}  // namespace
}  // namespace fm

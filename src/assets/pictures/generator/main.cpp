// Paints the embedded pictures: one illustration card per line of the picture
// table, a soft background with a lighter disc and one large glyph, and writes
// them as PNG files together with the resource file that lists them under
// "/bilder".
//
//   picture-gen <table.tsv> <emoji font> <monogram font> <output folder>
//
// Every glyph must come from its own font: a code point that the font lacks,
// or an emoji that paints no colour, stops the build with a message.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <future>
#include <optional>
#include <vector>

namespace {

constexpr int kBreite = 960;
constexpr int kHoehe = 640;
constexpr int kScheibe = 500;     // diameter of the lighter disc behind the glyph
constexpr int kEmojiGroesse = 400;  // height of the scaled glyph bitmap
constexpr int kEmojiStrike = 109;   // pixel size of the emoji font's colour strike
constexpr int kEmojiBitmap = 128;   // height of one glyph bitmap of that strike
constexpr int kGlyphFeld = 160;     // scratch image for one emoji glyph
constexpr int kMonogrammGroesse = 380;
constexpr int kSchattenVersatz = 8;
constexpr int kSchattenAlpha = 60;
constexpr std::size_t kSchreiber = 4;  // PNG encoders at a time
constexpr int kPngQualitaet = 40;   // moderate zlib level

enum class Art { Emoji, Monogramm };

struct Karte {
    QString name;
    Art art = Art::Emoji;
    QString zeichen;
    std::vector<char32_t> codepunkte;
    QColor hintergrund;
    QString ort;  // "<table>:<line>" for messages
};

[[noreturn]] void abbruch(const QString& text) {
    std::fprintf(stderr, "picture-gen: %s\n", qPrintable(text));
    std::exit(1);
}

bool istGueltigerName(const QString& name) {
    if (name.isEmpty()) return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_' && c != u'-') return false;
    return true;
}

std::vector<Karte> leseTabelle(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly | QIODevice::Text)) abbruch(QStringLiteral("cannot read %1").arg(pfad));
    QTextStream ein(&datei);
    ein.setEncoding(QStringConverter::Utf8);
    std::vector<Karte> karten;
    QStringList namen;
    int zeile = 0;
    while (!ein.atEnd()) {
        const QString text = ein.readLine();
        ++zeile;
        if (text.trimmed().isEmpty() || text.startsWith(u'#')) continue;
        const QStringList felder = text.split(u'\t');
        const auto fehler = [&](const QString& was) { abbruch(QStringLiteral("%1:%2: %3").arg(pfad).arg(zeile).arg(was)); };
        if (felder.size() < 4) fehler(QStringLiteral("expected name, kind, glyph and background"));
        for (qsizetype i = 4; i < felder.size(); ++i)
            if (!felder[i].isEmpty() && !felder[i].startsWith(u'#')) fehler(QStringLiteral("unexpected field '%1'").arg(felder[i]));
        Karte k;
        k.ort = QStringLiteral("%1:%2").arg(pfad).arg(zeile);
        k.name = felder[0];
        if (!istGueltigerName(k.name)) fehler(QStringLiteral("bad picture name '%1'").arg(k.name));
        if (namen.contains(k.name)) fehler(QStringLiteral("picture '%1' listed twice").arg(k.name));
        if (felder[1] == u"emoji")
            k.art = Art::Emoji;
        else if (felder[1] == u"monogram")
            k.art = Art::Monogramm;
        else
            fehler(QStringLiteral("unknown kind '%1'").arg(felder[1]));
        const QStringList teile = felder[2].split(u' ', Qt::SkipEmptyParts);
        if (teile.isEmpty()) fehler(QStringLiteral("no glyph"));
        for (const QString& teil : teile) {
            bool ok = false;
            const uint cp = teil.toUInt(&ok, 16);
            if (!ok || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
                fehler(QStringLiteral("bad code point '%1'").arg(teil));
            k.codepunkte.push_back(char32_t(cp));
        }
        k.zeichen = QString::fromUcs4(k.codepunkte.data(), qsizetype(k.codepunkte.size()));
        k.hintergrund = QColor::fromString(felder[3]);
        if (!k.hintergrund.isValid() || !felder[3].startsWith(u'#'))
            fehler(QStringLiteral("bad background colour '%1'").arg(felder[3]));
        namen << k.name;
        karten.push_back(std::move(k));
    }
    if (karten.empty()) abbruch(QStringLiteral("%1 lists no picture").arg(pfad));
    return karten;
}

QString ladeSchrift(const QString& pfad) {
    const int id = QFontDatabase::addApplicationFont(pfad);
    const QStringList familien = id < 0 ? QStringList{} : QFontDatabase::applicationFontFamilies(id);
    if (familien.isEmpty()) abbruch(QStringLiteral("cannot load the font %1").arg(pfad));
    return familien.first();
}

// Variation selectors and joiners shape a sequence but have no glyph of their own.
bool istFormzeichen(char32_t cp) { return cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F); }

void pruefeAbdeckung(const Karte& k, const QRawFont& schrift, const QString& schriftName) {
    for (char32_t cp : k.codepunkte) {
        if (istFormzeichen(cp)) continue;
        if (!schrift.supportsCharacter(uint(cp)))
            abbruch(QStringLiteral("%1: %2 lacks U+%3 for the picture '%4'; choose another glyph")
                        .arg(k.ort, schriftName, QString::number(uint(cp), 16).toUpper().rightJustified(4, u'0'), k.name));
    }
}

// A glyph from a colour strike paints many colours, some of them not grey; a
// missing one paints nothing, and an outline glyph only shades of its pen.
bool istFarbig(const QImage& glyph) {
    QSet<QRgb> farben;
    int bunt = 0;
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            const QColor c = QColor::fromRgba(glyph.pixel(x, y));
            if (c.alpha() < 250) continue;
            farben.insert(c.rgb());
            if (c.hsvSaturation() > 40) ++bunt;
        }
    }
    return farben.size() >= 32 && bunt >= 50;
}

// The glyph's shape in a faint dark tone, blurred by scaling it down and up:
// lifts light glyphs off the light disc.
QImage weicherSchatten(const QImage& glyph, QSize groesse) {
    QImage maske = glyph.scaled(glyph.size() / 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    {
        QPainter m(&maske);
        m.setCompositionMode(QPainter::CompositionMode_SourceIn);
        m.fillRect(maske.rect(), QColor(40, 40, 60, kSchattenAlpha));
    }
    return maske.scaled(groesse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage maleKarte(const Karte& k, const QString& emojiFamilie, const QString& monoFamilie) {
    QImage bild(kBreite, kHoehe, QImage::Format_RGB32);
    bild.fill(k.hintergrund);
    QPainter p(&bild);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);

    const QRectF scheibe((kBreite - kScheibe) / 2.0, (kHoehe - kScheibe) / 2.0, kScheibe, kScheibe);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, k.art == Art::Emoji ? 120 : 40));
    p.drawEllipse(scheibe);

    if (k.art == Art::Emoji) {
        // The colour strike holds bitmaps: paint the glyph at its own size and
        // scale the result smoothly to the card's glyph size.
        QFont f(emojiFamilie);
        f.setStyleStrategy(QFont::NoFontMerging);
        f.setPixelSize(kEmojiStrike);
        QImage glyph(kGlyphFeld, kGlyphFeld, QImage::Format_ARGB32_Premultiplied);
        glyph.fill(Qt::transparent);
        {
            QPainter g(&glyph);
            g.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
            g.setFont(f);
            g.drawText(glyph.rect(), Qt::AlignCenter, k.zeichen);
        }
        if (!istFarbig(glyph))
            abbruch(QStringLiteral("%1: the glyph of '%2' paints no colour (a missing or monochrome glyph)")
                        .arg(k.ort, k.name));
        const int kante = kEmojiGroesse * kGlyphFeld / kEmojiBitmap;
        const QImage skaliert = glyph.scaled(kante, kante, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QPointF ecke((kBreite - skaliert.width()) / 2.0, (kHoehe - skaliert.height()) / 2.0);
        p.drawImage(ecke + QPointF(0, kSchattenVersatz), weicherSchatten(glyph, skaliert.size()));
        p.drawImage(ecke, skaliert);
    } else {
        QFont f(monoFamilie);
        f.setStyleStrategy(QFont::NoFontMerging);
        f.setPixelSize(kMonogrammGroesse);
        f.setWeight(QFont::Bold);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, kBreite, kHoehe), Qt::AlignCenter, k.zeichen);
    }
    p.end();
    return bild;
}

void schreibeDatei(const QString& pfad, const QByteArray& inhalt) {
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size() || !datei.commit())
        abbruch(QStringLiteral("cannot write %1").arg(pfad));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Build machines often have no session runtime folder; give Qt a private
    // one so that it does not warn about it in the build log.
    QTemporaryDir laufzeit;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && laufzeit.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(laufzeit.path()));
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) abbruch(QStringLiteral("usage: picture-gen <table.tsv> <emoji font> <monogram font> <output folder>"));

    const std::vector<Karte> karten = leseTabelle(args[1]);
    const QString emojiFamilie = ladeSchrift(args[2]);
    const QString monoFamilie = ladeSchrift(args[3]);
    const QRawFont emojiRoh(args[2], kEmojiStrike);
    const QRawFont monoRoh(args[3], 100);
    if (!emojiRoh.isValid()) abbruch(QStringLiteral("cannot read the font %1").arg(args[2]));
    if (!monoRoh.isValid()) abbruch(QStringLiteral("cannot read the font %1").arg(args[3]));

    QDir ziel(args[4]);
    if (!ziel.mkpath(QStringLiteral("."))) abbruch(QStringLiteral("cannot create %1").arg(args[4]));

    // Painting stays on this thread; the PNG encoding, the slow part, runs on
    // a few threads alongside.
    std::deque<std::future<std::optional<QString>>> aufgaben;
    const auto warteAuf = [&aufgaben] {
        if (const auto fehler = aufgaben.front().get()) abbruch(QStringLiteral("cannot write %1").arg(*fehler));
        aufgaben.pop_front();
    };
    for (const Karte& k : karten) {
        if (k.art == Art::Emoji)
            pruefeAbdeckung(k, emojiRoh, emojiFamilie);
        else
            pruefeAbdeckung(k, monoRoh, monoFamilie);
        QImage bild = maleKarte(k, emojiFamilie, monoFamilie);
        const QString pfad = ziel.filePath(k.name + QStringLiteral(".png"));
        if (aufgaben.size() >= kSchreiber) warteAuf();
        aufgaben.push_back(std::async(std::launch::async, [bild = std::move(bild), pfad]() -> std::optional<QString> {
            QSaveFile datei(pfad);
            if (!datei.open(QIODevice::WriteOnly) || !bild.save(&datei, "PNG", kPngQualitaet) || !datei.commit())
                return pfad;
            return std::nullopt;
        }));
    }
    while (!aufgaben.empty()) warteAuf();

    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/bilder\">\n";
    for (const Karte& k : karten) qrc += "    <file>" + k.name.toUtf8() + ".png</file>\n";
    qrc += "  </qresource>\n</RCC>\n";
    schreibeDatei(ziel.filePath(QStringLiteral("bilder.qrc")), qrc);
    return 0;
}

/*
 * Checks what text, pictures, artwork and the paint helpers measure and draw, by comparing numbers
 * with QFontMetricsF or by reading pixels from rendered images. A test builds its components, sets
 * styles, sources or sizes, usually lets the pending layout run with settle() or renders at once,
 * and then reads the result. The text tests run over tables of cases whose struct holds the input
 * and, for truncation, the expected outcome. Styles set on StyleManager and the scale set on
 * Density are global, not tied to one component.
 */
#include "TestSupport.h"

#include <QFontMetricsF>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace fm::ui;
using fm::ui::test::UiTest;

namespace {

class Rendering : public UiTest {};

// ---------------------------------------------------------------- text fields

struct CutCase {
    const char* text;
    double widthInChars;  // available width, in widths of "M"
    bool cut;
};

class Truncation : public UiTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(Truncation, CutsToFitAndSaysSo) {
    const CutCase& c = GetParam();
    TextField f;
    f.setStyle("fontSize", 30);
    // Widths in the table count in the advance of "M" of the font in use, so the cases do not
    // depend on which font the machine has.
    const double em = QFontMetricsF(f.styleFont()).horizontalAdvance("M");
    f.setText(c.text);
    f.setLayoutSize(em * c.widthInChars, 40);
    EXPECT_EQ(f.truncateToFit(), c.cut) << c.text;
    EXPECT_EQ(f.isTruncated(), c.cut);
    if (c.cut) {
        EXPECT_TRUE(f.text().endsWith("...")) << f.text().toStdString();
        // Dropping the three dots must leave a beginning of the original text. When the mark
        // stands alone this leaves the empty string, with which any string starts, so the check
        // holds there too.
        EXPECT_TRUE(QString(c.text).startsWith(f.text().chopped(3)));
        // The text fits, unless not even the mark does (then the mark alone shows).
        const QFontMetricsF fm(f.styleFont());
        // The half unit on the next line allows for fractional advances. A width below that of the
        // dots cannot be met, so there the test asks for exactly "..." and no remaining letters.
        if (fm.horizontalAdvance("...") <= em * c.widthInChars)
            EXPECT_LE(fm.horizontalAdvance(f.text()), em * c.widthInChars + 0.5);
        else
            EXPECT_EQ(f.text(), "...");
    } else {
        EXPECT_EQ(f.text(), c.text);
    }
    // Setting the text again clears the flag.
    f.setText(c.text);
    EXPECT_FALSE(f.isTruncated());
}

// Covers a text with room to spare, an empty one, which must not count as cut, a long one in eight
// widths of "M", and one in half a width, where even the mark may be too wide.
INSTANTIATE_TEST_SUITE_P(Table, Truncation,
                         ::testing::Values(CutCase{"Kurz", 20, false}, CutCase{"", 1, false},
                                           CutCase{"Eine sehr lange Überschrift für die Leiste", 8, true},
                                           CutCase{"Zahnpflege", 0.5, true}),
                         [](const auto& i) { return "case" + std::to_string(i.index); });

TEST_F(Rendering, ValueCommitFiresOnEverySetTextSoAShadowCanFollow) {
    TextField main, shadow;
    shadow.setColorStyleName("textShadowColor");
    // The shadow gets its text only through this signal, so the checks on it below rest on main
    // emitting valueCommitted within setText; no settle() comes in between.
    QObject::connect(&main, &TextField::valueCommitted, [&] { shadow.setText(main.text()); });
    main.setText("Titel");
    EXPECT_EQ(shadow.text(), "Titel");
    main.setText("Titel");  // same text again still commits
    EXPECT_EQ(shadow.text(), "Titel");
    main.setStyle("textShadowColor", QColor(Qt::white));
    EXPECT_EQ(shadow.colorStyleName(), "textShadowColor");
}

TEST_F(Rendering, LabelWrapsAndGrowsWhenNarrow) {
    VGroup g;
    g.resize(1000, 800);
    auto* l = new Label("Ein Satz, der in einer schmalen Spalte mehrere Zeilen braucht.");
    l->setPercentWidth(100);
    g.addElement(l);
    settle();
    // At 1000 wide the sentence stands on one line, and this height is the yardstick for both
    // checks that follow.
    const double oneLine = l->actualHeight();
    g.resize(150, 800);
    settle();
    // More than two and a half single heights means at least three lines, not just one break.
    EXPECT_GT(l->actualHeight(), oneLine * 2.5);
    // The group is still 150 wide, so the sentence does not fit the one line allowed: the height
    // falls back to exactly the single line and the shown text has to end in the mark.
    l->setMaxDisplayedLines(1);
    settle();
    EXPECT_DOUBLE_EQ(l->actualHeight(), oneLine);
    EXPECT_TRUE(l->isTruncated());
    EXPECT_TRUE(l->displayedText().endsWith("..."));
}

// A label measures its text as the painter lays it out when drawing it: the same lines
// at every width, and one line as wide as the text.
struct MeasureCase {
    const char* text;
    double fontSize;
};

class LabelMeasure : public UiTest, public ::testing::WithParamInterface<MeasureCase> {};

TEST_P(LabelMeasure, AgreesWithThePaintersTextLayout) {
    const MeasureCase& c = GetParam();
    Label l(QString::fromUtf8(c.text));
    l.setStyle("fontSize", c.fontSize);
    settle();
    const QFontMetricsF fm(l.styleFont());
    double natural = 0;
    // The natural width is that of the widest paragraph, so a text with a line break is as wide as
    // its longer part, not as both together. It reads l.text() instead of c.text, so the
    // comparison uses the string as the label holds it.
    for (const QString& p : l.text().split('\n')) natural = std::max(natural, fm.horizontalAdvance(p));
    // Half a unit is added before rounding up: 100.2 gives ceil(100.7) = 101, 100.6 gives
    // ceil(101.1) = 102, and the empty text gives ceil(0.5) = 1.
    EXPECT_DOUBLE_EQ(l.preferredWidth(), std::ceil(natural + 0.5));
    // Measured at a width first, then on one line.
    for (double w : {9.0, 95.5, 233.0}) {
        // A fresh label for each width, because l was already measured on one line by settle()
        // above. Here the wrapped height is asked for first, and the one-line width must still
        // come out right afterwards.
        Label atWidth(l.text());
        atWidth.setStyle("fontSize", c.fontSize);
        // The height of 1e7 is simply more than the text can need, so only the width w limits the
        // layout.
        const double painted = fm.boundingRect(QRectF(0, 0, w, 1e7), Qt::TextWordWrap, l.text()).height();
        // An empty text has no painted height to speak of but still takes a line, hence
        // fm.height() as the lower limit.
        EXPECT_DOUBLE_EQ(atWidth.preferredHeightForWidth(w), std::max(painted, fm.height())) << "width " << w;
        settle();
        EXPECT_DOUBLE_EQ(atWidth.preferredWidth(), std::ceil(natural + 0.5)) << "width " << w;
    }
    // The same label answers for seven widths in turn, from less than a word to more than most of
    // the texts, so a result kept from one width must not turn up at the next.
    for (double w : {17.0, 60.0, 95.5, 140.0, 233.0, 410.0, 1000.0}) {
        const double painted = fm.boundingRect(QRectF(0, 0, w, 1e7), Qt::TextWordWrap, l.text()).height();
        EXPECT_DOUBLE_EQ(l.preferredHeightForWidth(w), std::max(painted, fm.height())) << "width " << w;
    }
    l.setStyle("fontSize", c.fontSize + 7);  // a new font is measured anew
    const QFontMetricsF bigger(l.styleFont());
    // 140 was already asked for with the old font in the loop above, so a height remembered for
    // that width alone would be wrong here.
    EXPECT_DOUBLE_EQ(l.preferredHeightForWidth(140),
                     std::max(bigger.boundingRect(QRectF(0, 0, 140, 1e7), Qt::TextWordWrap, l.text()).height(),
                              bigger.height()));
}

// The texts are picked for places where two ways of breaking lines could part: trailing and
// repeated spaces, tabs, carriage returns, an empty line, no-break spaces, hyphens, a word longer
// than the line, and no text at all.
INSTANTIATE_TEST_SUITE_P(
    Table, LabelMeasure,
    ::testing::Values(MeasureCase{"Honig und Quark zu gleichen Teilen verrühren, dünn auftragen.", 24},
                      MeasureCase{"Zwei Absätze:\nder zweite ist länger als der erste Absatz.", 30},
                      MeasureCase{"Leerzeichen am Ende   ", 20}, MeasureCase{"Wagen\r\nRücklauf und\n\nLeerzeile", 26},
                      MeasureCase{"Donaudampfschifffahrtsgesellschaftskapitän", 35}, MeasureCase{"", 24},
                      MeasureCase{"Äpfel, Öl – und\u00a0geschützte\u00a0Leerzeichen", 18},
                      MeasureCase{"a  b   c    d     e      f", 22}, MeasureCase{"Tab\tgetrennt\tund so", 24},
                      MeasureCase{"Teste jede Mischung vor der ersten Anwendung an einer kleinen Hautstelle, etwa in "
                                  "der Armbeuge, und warte einen Tag ab. Zeigen sich Rötungen, Juckreiz oder Brennen, "
                                  "verwende sie nicht; Make-up-Reste (z. B. Wimperntusche) vorher entfernen.",
                                  21}),
    [](const auto& i) { return "case" + std::to_string(i.index); });

// A label draws the glyphs it shaped when measuring, on the lines it measured:
// the same pixels as the painter laying the text out anew.
struct PaintCase {
    const char* text;
    double width;
    const char* align;
    bool underline;
};

class LabelPaint : public UiTest, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(LabelPaint, DrawsWhatThePainterDraws) {
    const PaintCase& c = GetParam();
    Label l(QString::fromUtf8(c.text));
    l.setStyle("fontSize", 26);
    l.setStyle("textAlign", c.align);
    l.setUnderline(c.underline);
    // Rounded up to whole pixels because the image needs a whole height; rounding down could cut
    // off the last line.
    const double h = std::ceil(l.preferredHeightForWidth(c.width));
    l.setLayoutSize(c.width, h);
    // The image has whole pixels, but the label and the rectangle drawn below keep the fractional
    // width. At 163.5 the image is 163 wide while both sides still break lines at 163.5.
    QImage drawn(int(c.width), int(h), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::white);
    // DrawChildren without DrawWindowBackground keeps the white fill behind the text, as in the
    // expected image; a painted window background would make the comparison fail.
    l.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);

    QImage expected(drawn.size(), drawn.format());
    expected.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // comparison reads it.
        QPainter p(&expected);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        // The underline has no flag below. It can reach the expected image only through
        // styleFont(), so that font has to carry it.
        p.setFont(l.styleFont());
        p.setPen(l.styleColor("color", Qt::black));
        int flags = Qt::AlignTop | Qt::TextWordWrap;
        // Must name the same alignment the label got through textAlign; whatever is neither
        // "center" nor "right" counts as left.
        flags |= QString(c.align) == "center" ? Qt::AlignHCenter : QString(c.align) == "right" ? Qt::AlignRight : Qt::AlignLeft;
        p.drawText(QRectF(0, 0, c.width, h), flags, l.text());
    }
    // Compares whole images exactly, without tolerance, so a glyph shifted by a fraction of a
    // pixel already fails.
    EXPECT_TRUE(drawn == expected) << c.text << " at " << c.width << ", " << c.align;
    // What it draws fits the height it measured.
    const QRectF painted =
        QFontMetricsF(l.styleFont()).boundingRect(QRectF(0, 0, c.width, 1e7), Qt::TextWordWrap, l.text());
    EXPECT_LE(painted.height(), h);
}

// The cases pair each alignment with wrapped or short text, and add a fractional width with
// underline, runs of spaces, a word wider than its line, and an emoji, whose glyph may come from
// another font than the letters.
INSTANTIATE_TEST_SUITE_P(
    Table, LabelPaint,
    ::testing::Values(
        PaintCase{"Honig und Quark zu gleichen Teilen verrühren, dünn auftragen und nach zehn Minuten abwaschen.", 240,
                  "left", false},
        PaintCase{"Honig und Quark zu gleichen Teilen verrühren, dünn auftragen und nach zehn Minuten abwaschen.", 163.5,
                  "left", true},
        PaintCase{"Kurz", 300, "right", false}, PaintCase{"Zwei   Leerzeichen   mitten   drin", 120, "left", false},
        PaintCase{"Donaudampfschifffahrtsgesellschaftskapitän trifft Make-up-Artistin", 90, "left", false},
        PaintCase{"Äpfel, Öl – und\u00a0geschützte\u00a0Leerzeichen; ein Emoji 🌿 dazwischen", 150, "left", false},
        PaintCase{"Mittig gesetzter Text über mehrere Zeilen", 130, "center", false}),
    [](const auto& i) { return "case" + std::to_string(i.index); });

TEST_F(Rendering, LabelOwnPaddingsComeFromItsStyleClass) {
    StyleManager::instance().setStyle(".Inhalt_Label", "paddingTop", 45);
    StyleManager::instance().setStyle(".Inhalt_Label", "paddingLeft", 5);
    // Both labels have the same text and differ only in the style class, so font metrics cancel
    // out in the differences and just the paddings remain.
    Label plain("Notizen"), padded("Notizen");
    padded.setStyleName("Inhalt_Label");
    settle();
    EXPECT_DOUBLE_EQ(padded.measuredHeight() - plain.measuredHeight(), 45);
    // The top padding moves the text down, so the baseline shifts by the full 45 and not only the
    // height.
    EXPECT_DOUBLE_EQ(padded.baselinePosition() - plain.baselinePosition(), 45);
    EXPECT_NEAR(padded.measuredWidth() - plain.measuredWidth(), 5, 0.01);
}

TEST_F(Rendering, ImagesShowTheirOwnPictureAtEverySize) {
    auto plain = [](QColor c) {
        QImage i(40, 20, QImage::Format_RGB32);
        i.fill(c);
        return i;
    };
    QImage red = plain(Qt::red);
    HGroup g;
    // Without gap and paddings the two images touch, which makes the sample points below exact.
    g.setGap(0);
    g.setPaddings(0, 0, 0, 0);
    auto* a = new Image;
    auto* b = new Image;
    a->setSource(red);
    b->setSource(red);  // the same picture twice
    for (Image* i : {a, b}) {
        i->setExplicitSize(80, 40);
        g.addElement(i);
    }
    // Each image is 80 wide: the first covers 0 to 80, the second 80 to 160, so x = 40 and x = 120
    // are their centres.
    QImage shot = renderToImage(&g, QSize(160, 40));
    EXPECT_EQ(shot.pixelColor(40, 20), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(120, 20), QColor(Qt::red));
    // Another picture of the same size, and the first one changed: each shows its own.
    b->setSource(plain(Qt::blue));
    // QImage shares its pixels until one copy is written to. This fill detaches red from other
    // copies, so the green has to be handed over again with setSource.
    red.fill(Qt::green);
    a->setSource(red);
    a->setExplicitSize(60, 30);
    // With the first image now 60 wide the second covers 60 to 140: x = 30 and x = 100 are the new
    // centres. Both sources are still 40 by 20, so size alone cannot tell the pictures apart.
    shot = renderToImage(&g, QSize(160, 40));
    EXPECT_EQ(shot.pixelColor(30, 20), QColor(Qt::green));
    EXPECT_EQ(shot.pixelColor(100, 20), QColor(Qt::blue));
}

// A picture file is measured from its header and decoded meanwhile; what shows is its
// pixels. A file rewritten is read anew; one whose data is cut off shows nothing.
TEST_F(Rendering, PictureFilesShowTheirPixelsAndBrokenOnesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("bild.png");
    QImage green(40, 20, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(path));
    auto* a = new Image;
    a->setSource(path);
    // Read straight after setSource, without a layout pass or a render in between, so the size
    // must be there before anything is shown.
    EXPECT_DOUBLE_EQ(a->sourceWidth(), 40);
    EXPECT_DOUBLE_EQ(a->sourceHeight(), 20);
    HGroup g;
    g.setPaddings(0, 0, 0, 0);
    a->setExplicitSize(80, 40);
    g.addElement(a);
    EXPECT_EQ(renderToImage(&g, QSize(80, 40)).pixelColor(40, 20), QColor(Qt::green));

    QImage blue(30, 30, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // The same path now holds a picture of another size and colour, so a result kept by path alone
    // would show up as width 40 or as green.
    ASSERT_TRUE(blue.save(path));
    a->setSource(path);
    EXPECT_DOUBLE_EQ(a->sourceWidth(), 30);
    EXPECT_EQ(renderToImage(&g, QSize(80, 40)).pixelColor(40, 20), QColor(Qt::blue));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The last 24 bytes take in the closing IEND chunk of 12 bytes and the end of the chunk before
    // it. The size in the header stays readable while the pixel data can no longer be decoded in
    // full.
    const QByteArray head = file.readAll().chopped(24);  // the header, part of the pixels
    file.close();
    const QString cut = dir.filePath("cut.png");
    QFile out(cut);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(head);
    // Closing flushes the buffered bytes to disk; the image has to find them there when it opens
    // the file next.
    out.close();
    a->setSource(cut);
    EXPECT_DOUBLE_EQ(a->sourceWidth(), 30);
    // No blue rules out two things at once: the readable part of the cut file, and the previous
    // picture left standing.
    EXPECT_NE(renderToImage(&g, QSize(80, 40)).pixelColor(40, 20), QColor(Qt::blue));
    // For a missing file there is no header either, so hasContent() is false at once, without a
    // render.
    a->setSource(dir.filePath("fehlt.png"));
    EXPECT_FALSE(a->hasContent());
}

// A picture keeps only the pixels its window can show; shown wider later, it is read
// again, so the picture stays sharp.
TEST_F(Rendering, PicturesKeepThePixelsTheirWindowShows) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("streifen.png");
    QImage stripes(400, 200, QImage::Format_RGB32);
    // Columns one pixel wide, black at even x and white at odd x, are the finest pattern possible:
    // scaling down blends neighbours into grey, which cannot be undone by enlarging.
    for (int x = 0; x < 400; ++x)
        for (int y = 0; y < 200; ++y) stripes.setPixelColor(x, y, x % 2 ? Qt::white : Qt::black);
    ASSERT_TRUE(stripes.save(path));

    // Loaded for a width of 100, the 400 by 200 file is reduced by four to 100 by 50, while size()
    // still gives the measure of the file, so layout does not depend on how much was kept.
    const auto narrow = Picture::load(path, 100);
    ASSERT_TRUE(narrow);
    EXPECT_EQ(narrow->size(), QSize(400, 200));
    EXPECT_EQ(narrow->image().size(), QSize(100, 50));
    // The limit includes the kept width itself: 100 is served, and one more already asks for a new
    // read.
    EXPECT_TRUE(narrow->serves(100));
    EXPECT_FALSE(narrow->serves(101));
    EXPECT_EQ(Picture::load(path)->image().size(), QSize(400, 200));

    HGroup g;
    g.setPaddings(0, 0, 0, 0);
    // The group gets its size and the image its place before setSource, so the file is loaded for
    // a window only 100 wide.
    g.resize(100, 50);
    auto* a = new Image;
    a->setExplicitSize(100, 50);
    g.addElement(a);
    a->setSource(path);
    EXPECT_DOUBLE_EQ(a->sourceWidth(), 400);
    // Shows the picture small first. Without this step the wide render below could be the first
    // load and would say nothing about reading again.
    renderToImage(&g, QSize(100, 50));
    a->setExplicitSize(400, 200);
    const QImage shot = renderToImage(&g, QSize(400, 200));
    // Even column black, odd column white at full size. The reduced copy enlarged four times would
    // give blended colours at both points.
    EXPECT_EQ(shot.pixelColor(10, 100), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(11, 100), QColor(Qt::white));
}

// ---------------------------------------------------------------- density

TEST_F(Rendering, UnitsScaleToDevicePixels) {
    ASSERT_TRUE(Density::setDeviceDpi(480));
    // 480 dpi at a scale of 1.5 puts a scale of 1 at 320 dpi.
    EXPECT_DOUBLE_EQ(Density::scale(), 1.5);
    HGroup g;
    g.resize(600, 300);  // pixels: 400 x 200 units
    auto* a = new Label("x");
    a->setExplicitSize(100, 50);
    g.addElement(a);
    g.setPaddings(10, 20, 0, 0);
    settle();
    EXPECT_DOUBLE_EQ(g.actualWidth(), 400);
    // Geometry is in device pixels: paddings of 10 and 20 units become 15 and 30, and 100 by 50
    // units become 150 by 75.
    EXPECT_EQ(a->geometry(), QRect(15, 30, 150, 75));
    a->setStyle("fontSize", 40);
    // The font follows the same factor: 40 units times 1.5 are 60 pixels, and at a scale of 2
    // further down 80.
    EXPECT_EQ(a->styleFont().pixelSize(), 60);
    // Existing controls follow a new scale.
    ASSERT_TRUE(Density::setScale(2));
    settle();
    EXPECT_EQ(a->geometry(), QRect(20, 40, 200, 100));
    EXPECT_EQ(a->styleFont().pixelSize(), 80);
    // Zero, negative, NaN and infinite scales are refused with false and leave the scale of 2 in
    // force.
    for (double bad : {0.0, -1.0, double(std::nan("")), double(INFINITY)}) EXPECT_FALSE(Density::setScale(bad));
    EXPECT_DOUBLE_EQ(Density::scale(), 2);
}

// ---------------------------------------------------------------- artwork

const char* kStripes = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50">
  <rect x="0" y="0" width="50" height="50" fill="#ff0000"/>
  <rect x="50" y="0" width="50" height="50" fill="#0000ff"/></svg>)";

// The drawing is 100 by 50 with its colour edge in the middle, and that view box also gives the
// natural size. Laid out at 300 by 20 it is stretched three times across and to 0.4 of its height,
// which puts the edge at x = 150. The samples at 148 and 152 stay two pixels clear of it, where
// smoothing could mix the colours.
TEST_F(Rendering, ArtworkIsStretchedToTheSizeItIsGiven) {
    Artwork art(kStripes, "Stripes");
    ASSERT_TRUE(art.isValid());
    EXPECT_EQ(art.viewBox(), QRectF(0, 0, 100, 50));
    settle();
    EXPECT_DOUBLE_EQ(art.measuredWidth(), 100);
    EXPECT_DOUBLE_EQ(art.measuredHeight(), 50);
    art.setLayoutSize(300, 20);
    const QImage img = renderToImage(&art);
    ASSERT_EQ(img.size(), QSize(300, 20));
    // Left half red, right half blue, over the full height: no aspect ratio kept.
    EXPECT_EQ(QColor(img.pixel(2, 1)), QColor(Qt::red));
    EXPECT_EQ(QColor(img.pixel(148, 18)), QColor(Qt::red));
    EXPECT_EQ(QColor(img.pixel(152, 1)), QColor(Qt::blue));
    EXPECT_EQ(QColor(img.pixel(297, 18)), QColor(Qt::blue));
}

TEST_F(Rendering, ArtworkCanBeKeptFromTaps) {
    Group g;
    g.resize(100, 100);
    int taps = 0;
    QObject::connect(&g, &Component::clicked, [&] { ++taps; });
    auto* art = new Artwork(kStripes, "Stripes");
    g.addElement(art);
    // The artwork covers the whole group, so the click in the middle lands on it and can count
    // only if it is let through.
    art->setLayoutGeometry(0, 0, 100, 100);
    art->setTransparentForTaps(true);
    g.show();
    settle();
    // Sent to the window and not to the widget, so that Qt looks up the widget under the point
    // itself. Sent to g directly, the click would bypass the artwork. The window handle exists
    // only once g has been shown.
    QTest::mouseClick(g.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(art->isTransparentForTaps());
    g.hide();
}

TEST_F(Rendering, ArtworkRegistryMakesArtworkByClass) {
    ScopedArtwork stripes("Stripes", kStripes);
    ArtworkClass c = ArtworkRegistry::get("Stripes");
    ASSERT_FALSE(c.isNull());
    // make() hands the new object to the caller, so it goes straight into a unique_ptr.
    std::unique_ptr<Artwork> a(c.make());
    EXPECT_EQ(a->artworkClass(), "Stripes");
    EXPECT_TRUE(ArtworkRegistry::get("Unknown").isNull());
    // An unknown name gives a null class object that can still be called; its make() returns
    // nullptr.
    EXPECT_EQ(ArtworkRegistry::get("Unknown").make(), nullptr);
}

// ---------------------------------------------------------------- paint helpers

TEST(Graphics, BrightenMovesTowardsWhiteOrBlack) {
    // A positive percentage moves each channel that share of the way to 255, a negative one
    // towards 0. From 0, 20 percent is 51 or 0x33; from 0x64, which is 100, -50 percent leaves 50
    // or 0x32. Beyond 100 the result stays at white.
    struct Case {
        unsigned int in;
        double by;
        unsigned int out;
    } cases[] = {
        {0x000000, 20, 0x333333}, {0x808080, 0, 0x808080}, {0xFF0000, 50, 0xFF8080},
        {0x646464, -50, 0x323232}, {0x123456, 100, 0xFFFFFF}, {0x123456, -100, 0x000000},
        {0x123456, 500, 0xFFFFFF},
    };
    for (const Case& c : cases) EXPECT_EQ(gfx::brighten(c.in, c.by), c.out) << std::hex << c.in << " " << c.by;
}

TEST(Graphics, VerticalGradientReachesThePlainColourAtItsLastRatio) {
    // 255 rows for ratios from 0 to 255, so a row number and a ratio are nearly the same figure.
    QImage img(10, 255, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        const unsigned int c = 0x204080;
        // The quarter turn makes the gradient run downwards. Red starts at 32 + 0.2 * 223, about
        // 77, and falls to 32 at ratio 80; row 40 lies about halfway, near 54. From there on the
        // last colour fills the rest, so rows 81 and 254 match it exactly.
        QBrush b = gfx::linearGradient({10, 255, M_PI / 2, 0, 0}, {gfx::brighten(c, 20), c}, {1, 1}, {0, 80});
        gfx::fillRect(p, QRectF(0, 0, 10, 255), b);
    }
    const QColor top = img.pixelColor(5, 0), mid = img.pixelColor(5, 40), at80 = img.pixelColor(5, 81), bottom = img.pixelColor(5, 254);
    const QColor bright = gfx::rgb(gfx::brighten(0x204080u, 20));
    EXPECT_NEAR(top.red(), bright.red(), 2);
    EXPECT_NEAR(top.blue(), bright.blue(), 2);
    EXPECT_GT(mid.red(), 0x20);
    EXPECT_LT(mid.red(), bright.red());
    EXPECT_EQ(at80, QColor(0x20, 0x40, 0x80));
    EXPECT_EQ(bottom, QColor(0x20, 0x40, 0x80));
    // Unturned, the same gradient runs from left to right.
    QImage h(255, 4, QImage::Format_ARGB32);
    {
        QPainter p(&h);
        // White to black over 255 columns: column 10 is still near 245, column 245 near 10, which
        // leaves room to the limits of 230 and 25.
        gfx::fillRect(p, QRectF(0, 0, 255, 4), gfx::linearGradient({255, 4, 0, 0, 0}, {0xFFFFFF, 0x000000}, {1, 1}, {0, 255}));
    }
    EXPECT_GT(h.pixelColor(10, 2).red(), 230);
    EXPECT_LT(h.pixelColor(245, 2).red(), 25);
}

TEST(Graphics, GradientOpacitiesAndRoundRects) {
    QImage img(100, 100, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // Both ends have the same red at half opacity, so the middle must come out at 0.5 * 255,
        // about 128, wherever it is sampled.
        gfx::fillRoundRect(p, QRectF(0, 0, 100, 100), 40, 40, gfx::linearGradient({100, 100, 0, 0, 0}, {0xFF0000, 0xFF0000}, {0.5, 0.5}, {0, 255}));
    }
    EXPECT_EQ(img.pixelColor(1, 1).alpha(), 0) << "rounded corner stays empty";
    EXPECT_NEAR(img.pixelColor(50, 50).alpha(), 128, 2);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        gfx::fillRoundRect(p, QRectF(0, 0, 100, 100), 0, 0, QColor(Qt::green));
    }
    EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::green)) << "ellipse 0 gives square corners";
}

TEST_F(Rendering, AShapeClipsAGroupAsItsMask) {
    Component skinLike;  // places its parts itself, like a skin
    skinLike.resize(100, 100);
    auto* content = new Group(&skinLike);
    content->setLayoutGeometry(10, 10, 80, 80);
    auto* fill = new Shape;
    fill->setExplicitSize(80, 80);
    content->addElement(fill);
    fill->fillRect(QRectF(0, 0, 80, 80), QColor(Qt::red));
    fill->setPainted(true);
    auto* mask = new Shape(&skinLike);
    // The mask covers 30 to 70. Read in the group's own coordinates, which start at 10, it would
    // cover 40 to 80 and leave red at (75, 75); the empty pixel there tells the two apart.
    mask->fillRoundRect(QRectF(30, 30, 40, 40), 0, 0);  // in the coordinates of the group's parent
    content->setMaskShape(mask);
    const QImage img = renderToImage(&skinLike);
    EXPECT_EQ(img.pixelColor(50, 50), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(15, 15).alpha(), 0);
    EXPECT_EQ(img.pixelColor(75, 75).alpha(), 0);
}

}  // namespace

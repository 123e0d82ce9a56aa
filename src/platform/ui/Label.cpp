#include "platform/ui/Label.h"

#include "platform/ui/Density.h"
#include "platform/ui/TextField.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QGlyphRun>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <cmath>
#include <vector>

namespace fm::ui {

namespace {
const QString kMark = QStringLiteral("...");

// Text the shaped paragraph lays out as the painter would: one paragraph, no
// tabs, no right-to-left runs, no soft hyphens (drawn only where a line ends),
// and not longer than a few screens (finding the places where a line may end
// takes longer the longer the text). Other text is measured and drawn by the
// painter's own text layout.
bool shapesAsOneParagraph(const QString& text) {
    if (text.isEmpty() || text.size() > 2000) return false;
    for (QChar ch : text) {
        switch (ch.unicode()) {
        case '\n': case '\r': case '\t': case 0x00AD: case 0x2028: case 0x2029: return false;
        default: break;
        }
        switch (ch.direction()) {
        case QChar::DirR: case QChar::DirAL: case QChar::DirAN: case QChar::DirRLE: case QChar::DirRLO:
        case QChar::DirRLI: case QChar::DirLRE: case QChar::DirLRO: case QChar::DirPDF: case QChar::DirLRI:
        case QChar::DirFSI: case QChar::DirPDI: return false;
        default: break;
        }
    }
    return true;
}
}  // namespace

// A paragraph shaped once on one line: where a line may end, and the x of
// every such place, so that the lines at any width are found, and drawn as
// glyph runs, without shaping the text again. It breaks lines as the painter
// does: greedily at the line-break opportunities, a line's trailing blanks
// not counted, a word wider than the line left on a line of its own.
struct ShapedParagraph {
    struct Line {
        int from, to;          // characters [from, to)
        qreal x, width;        // start in the one-line layout; width without trailing blanks
        qreal top;             // in pixels from the text's top
    };

    QTextLayout layout;
    std::vector<int> breaks;      // where a line may start; the last is the text's end
    std::vector<qreal> xStart;    // x of each
    std::vector<qreal> xEnd;      // x where a line ending there ends (blanks before it not counted)
    qreal natural = 0, ascent = 0, descent = 0, leading = 0;

    ShapedParagraph(const QString& text, const QFont& font) : layout(text, font) {
        const QFontMetricsF metrics(font);
        layout.setCacheEnabled(true);
        QTextOption opt;
        opt.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(opt);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1e9);
        layout.endLayout();
        ascent = line.ascent();
        descent = line.descent();
        leading = metrics.leading();
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
        for (qsizetype p = finder.toNextBoundary(); p > 0; p = finder.toNextBoundary()) {
            int end = int(p);
            const int previous = breaks.empty() ? 0 : breaks.back();
            while (end > previous && text.at(end - 1).isSpace() && text.at(end - 1) != QChar::Nbsp) --end;
            breaks.push_back(int(p));
            xStart.push_back(line.cursorToX(int(p)));
            qreal e = line.cursorToX(end);
            // A last glyph reaching past its advance needs that room too.
            if (end > previous) e += std::max<qreal>(0, -metrics.rightBearing(text.at(end - 1)));
            xEnd.push_back(e);
        }
        natural = line.cursorToX(int(text.size()));
    }

    // The lines at a width in pixels.
    std::vector<Line> lines(qreal px) const {
        px = std::floor(px * 64) / 64;  // the layout's own precision
        std::vector<Line> out;
        int from = 0;
        qreal x = 0, top = -leading;
        size_t i = 0;
        while (i < breaks.size()) {
            size_t last = i;  // a line takes at least one piece
            for (size_t j = i + 1; j < breaks.size() && xEnd[j] - x <= px; ++j) last = j;
            top = std::ceil(top + leading);
            const qreal width = xEnd[last] - x;
            out.push_back(Line{from, breaks[last], x, width, top});
            top += ascent + descent;
            from = breaks[last];
            x = xStart[last];
            i = last + 1;
        }
        return out;
    }
    qreal height(qreal px) const {
        const auto ls = lines(px);
        return ls.empty() ? 0 : ls.back().top + ascent + descent;
    }
};

Label::Label(QWidget* parent) : Component(parent) {}

Label::Label(const QString& text, QWidget* parent) : Component(parent), m_text(text) {}

void Label::setText(const QString& t) {
    if (t == m_text) return;
    m_text = t;
    dropMeasurements();
    invalidateSize();
    invalidateDisplayList();
    update();
}

void Label::setColor(const QColor& c) { setStyle(QStringLiteral("color"), c); }

void Label::setUnderline(bool on) {
    if (on)
        setStyle(QStringLiteral("textDecoration"), QStringLiteral("underline"));
    else
        setStyle(QStringLiteral("textDecoration"), QStringLiteral("none"));
}

void Label::setMaxDisplayedLines(int n) {
    n = std::max(0, n);
    if (n == m_maxLines) return;
    m_maxLines = n;
    dropMeasurements();
    invalidateSize();
    invalidateDisplayList();
}

void Label::dropMeasurements() const {
    m_heightForWidth.clear();
    m_naturalWidth = -1;
    m_naturalPx = -1;
    m_shaped.reset();
    m_shapedTried = false;
}

const ShapedParagraph* Label::shaped() const {
    checkFont();
    if (!m_shapedTried) {
        m_shapedTried = true;
        // Lines drawn over or under the text are left to the painter.
        const QFont font = styleFont();
        if (m_maxLines != 1 && !font.underline() && !font.overline() && !font.strikeOut() &&
            shapesAsOneParagraph(m_text))
            m_shaped = std::make_shared<const ShapedParagraph>(m_text, font);
    }
    return m_shaped.get();
}

void Label::styleChanged(const QString& prop) {
    // All styles (also a new scale): measure again. A single style keeps the measurements
    // unless the font it gives differs (checked when measuring).
    if (prop.isEmpty()) dropMeasurements();
    Component::styleChanged(prop);
}

void Label::checkFont() const {
    const QFont font = styleFont();
    if (font == m_measuredFont) return;
    dropMeasurements();
    m_measuredFont = font;
}

double Label::textHeightForWidth(double innerW) const {
    const double s = Density::scale();
    const double px = std::max(1.0, innerW * s);
    checkFont();
    // One line and no text do not depend on the width.
    const qint64 key = (m_maxLines == 1 || m_text.isEmpty()) ? -1 : qint64(std::llround(px * 64));
    auto it = m_heightForWidth.constFind(key);
    if (it != m_heightForWidth.constEnd()) return *it;
    QFontMetricsF fm(styleFont());
    double h = fm.height();
    if (key >= 0) {
        if (const ShapedParagraph* p = shaped()) {
            h = std::max(p->height(px), fm.height());
        } else {
            // Text of one paragraph that fits takes one line: no text layout needed.
            naturalTextWidth();
            const bool fits = m_naturalPx >= 0 && px >= m_naturalPx;
            if (!fits) h = std::max(fm.boundingRect(QRectF(0, 0, px, 1e7), Qt::TextWordWrap, m_text).height(), fm.height());
        }
    }
    if (key >= 0 && m_maxLines > 1) h = std::min(h, fm.lineSpacing() * m_maxLines);
    h /= s;
    m_heightForWidth.insert(key, h);
    return h;
}

void Label::setNatural(double px) const {
    m_naturalPx = px;
    // A hair more than the text so that rounding never wraps a line that fits.
    m_naturalWidth = std::ceil(px / Density::scale() + 0.5);
}

double Label::naturalTextWidth() const {
    checkFont();
    if (m_naturalWidth >= 0) return m_naturalWidth;
    if (const ShapedParagraph* p = shaped()) {
        setNatural(p->natural);
        return m_naturalWidth;
    }
    QFontMetricsF fm(styleFont());
    double natural = 0;
    const QStringList paragraphs = m_text.split(QLatin1Char('\n'));
    for (const QString& line : paragraphs) natural = std::max(natural, fm.horizontalAdvance(line));
    setNatural(natural);
    if (paragraphs.size() != 1) m_naturalPx = -1;
    return m_naturalWidth;
}

void Label::measure() {
    const double pl = styleNumber(QStringLiteral("paddingLeft")), pr = styleNumber(QStringLiteral("paddingRight"));
    const double pt = styleNumber(QStringLiteral("paddingTop")), pb = styleNumber(QStringLiteral("paddingBottom"));
    // At a width already given the height comes first: it can measure the width on one
    // line in the same pass.
    const double inner = actualWidth() > 0 ? actualWidth() - pl - pr : naturalTextWidth();
    m_measuredForWidth = actualWidth() > 0 ? actualWidth() : -1;
    setMeasuredHeight(pt + textHeightForWidth(inner) + pb);
    setMeasuredWidth(pl + naturalTextWidth() + pr);
    setMeasuredMinWidth(0);
    setMeasuredMinHeight(0);
}

double Label::preferredHeightForWidth(double w) const {
    if (isSet(explicitHeight())) return preferredHeight();
    const double pl = styleNumber(QStringLiteral("paddingLeft")), pr = styleNumber(QStringLiteral("paddingRight"));
    const double pt = styleNumber(QStringLiteral("paddingTop")), pb = styleNumber(QStringLiteral("paddingBottom"));
    double h = pt + textHeightForWidth(w - pl - pr) + pb;
    if (isSet(explicitMaxHeight())) h = std::min(h, explicitMaxHeight());
    if (isSet(explicitMinHeight())) h = std::max(h, explicitMinHeight());
    return h * scaleY();
}

void Label::updateDisplayList(double w, double h) {
    Q_UNUSED(h);
    const double pl = styleNumber(QStringLiteral("paddingLeft")), pr = styleNumber(QStringLiteral("paddingRight"));
    bool cut = false;
    if (m_maxLines == 1) truncateText(styleFont(), m_text, w - pl - pr, kMark, &cut);
    m_truncated = cut;
    // The height depends on the width: measure again at the width now given.
    if (m_maxLines != 1 && std::abs(w - m_measuredForWidth) > 0.01) invalidateSize();
}

QString Label::displayedText() const {
    if (m_maxLines != 1) return m_text;
    const double pl = styleNumber(QStringLiteral("paddingLeft")), pr = styleNumber(QStringLiteral("paddingRight"));
    return truncateText(styleFont(), m_text, actualWidth() - pl - pr, kMark);
}

double Label::baselinePosition() const {
    return styleNumber(QStringLiteral("paddingTop")) + QFontMetricsF(styleFont()).ascent() / Density::scale();
}

void Label::paintEvent(QPaintEvent*) {
    if (m_text.isEmpty()) return;
    const double s = Density::scale();
    const double pl = styleNumber(QStringLiteral("paddingLeft")), pr = styleNumber(QStringLiteral("paddingRight"));
    const double pt = styleNumber(QStringLiteral("paddingTop")), pb = styleNumber(QStringLiteral("paddingBottom"));
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setOpacity(alpha());
    p.setFont(styleFont());
    p.setPen(styleColor(QStringLiteral("color"), Qt::black));
    const QString a = styleText(QStringLiteral("textAlign"));
    int flags = Qt::AlignTop;
    if (a == QLatin1String("center")) flags |= Qt::AlignHCenter;
    else if (a == QLatin1String("right") || a == QLatin1String("end")) flags |= Qt::AlignRight;
    else flags |= Qt::AlignLeft;
    if (m_maxLines != 1) flags |= Qt::TextWordWrap;
    QRectF r(pl * s, pt * s, std::max(0.0, width() - (pl + pr) * s), std::max(0.0, height() - (pt + pb) * s));
    p.setClipRect(rect());
    if (const ShapedParagraph* shapedText = shaped()) {
        // The glyphs shaped when measuring, line by line.
        for (const ShapedParagraph::Line& line : shapedText->lines(r.width())) {
            double x = r.x();
            if (flags & Qt::AlignHCenter) x += (r.width() - line.width) / 2;
            else if (flags & Qt::AlignRight) x += r.width() - line.width;
            const QPointF at(x - line.x, r.y() + line.top);
            for (const QGlyphRun& run : shapedText->layout.glyphRuns(line.from, line.to - line.from))
                p.drawGlyphRun(at, run);
        }
        return;
    }
    p.drawText(r, flags, displayedText());
}

}  // namespace fm::ui

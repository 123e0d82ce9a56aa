#include "platform/ui/Label.h"

#include "platform/ui/Density.h"
#include "platform/ui/TextField.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>

namespace fm::ui {

namespace {
const QString kMark = QStringLiteral("...");
}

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
    if (key >= 0 && m_naturalWidth < 0 && brokenAtWidth(fm, px, &h)) {
        // Measured with the width on one line in the same text layout.
    } else {
        // Text of one paragraph that fits takes one line: no text layout needed.
        naturalTextWidth();
        const bool fits = m_naturalPx >= 0 && px >= m_naturalPx;
        if (key >= 0 && !fits) {
            QRectF r = fm.boundingRect(QRectF(0, 0, px, 1e7), Qt::TextWordWrap, m_text);
            h = std::max(r.height(), fm.height());
        }
    }
    if (key >= 0 && m_maxLines > 1) h = std::min(h, fm.lineSpacing() * m_maxLines);
    h /= s;
    m_heightForWidth.insert(key, h);
    return h;
}

// Text of one paragraph not yet measured: one text layout at px gives its lines, as the
// painter breaks them (lines on whole pixels, a leading apart), and its width on one line
// (the lines' widths with their trailing blanks). False, with nothing measured, for text
// whose width that cannot give (tabs, blanks running past a line's end).
bool Label::brokenAtWidth(const QFontMetricsF& fm, double px, double* height) const {
    for (QChar ch : m_text)
        if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r') || ch == QLatin1Char('\t')) return false;
    QTextLayout layout(m_text, styleFont());
    QTextOption opt;
    opt.setWrapMode(QTextOption::WordWrap);
    opt.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(opt);
    const double leading = fm.leading();
    double y = -leading, natural = 0;
    bool exact = true;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(px);
        y = std::ceil(y + leading);
        y += line.ascent() + line.descent();
        const double w = line.naturalTextWidth();
        const int end = line.textStart() + line.textLength();
        if (end > line.textStart() && m_text.at(end - 1).isSpace() && w > px) exact = false;
        natural += w;
    }
    layout.endLayout();
    if (!exact) return false;
    *height = std::max(y, fm.height());
    setNatural(natural);
    return true;
}

void Label::setNatural(double px) const {
    m_naturalPx = px;
    // A hair more than the text so that rounding never wraps a line that fits.
    m_naturalWidth = std::ceil(px / Density::scale() + 0.5);
}

double Label::naturalTextWidth() const {
    checkFont();
    if (m_naturalWidth >= 0) return m_naturalWidth;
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
    p.drawText(r, flags, displayedText());
}

}  // namespace fm::ui

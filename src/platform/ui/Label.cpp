#include "Label.h"

#include "Density.h"
#include "TextField.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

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

void Label::dropMeasurements() {
    m_heightForWidth.clear();
    m_naturalWidth = -1;
    m_naturalPx = -1;
}

void Label::styleChanged(const QString& prop) {
    dropMeasurements();
    Component::styleChanged(prop);
}

double Label::textHeightForWidth(double innerW) const {
    const double s = Density::scale();
    const double px = std::max(1.0, innerW * s);
    // One line and no text do not depend on the width.
    const qint64 key = (m_maxLines == 1 || m_text.isEmpty()) ? -1 : qint64(std::llround(px * 64));
    auto it = m_heightForWidth.constFind(key);
    if (it != m_heightForWidth.constEnd()) return *it;
    QFontMetricsF fm(styleFont());
    double h = fm.height();
    // Text of one paragraph that fits takes one line: no text layout needed.
    naturalTextWidth();
    const bool fits = m_naturalPx >= 0 && px >= m_naturalPx;
    if (key >= 0 && !fits) {
        QRectF r = fm.boundingRect(QRectF(0, 0, px, 1e7), Qt::TextWordWrap, m_text);
        h = std::max(r.height(), fm.height());
        if (m_maxLines > 1) h = std::min(h, fm.lineSpacing() * m_maxLines);
    }
    h /= s;
    m_heightForWidth.insert(key, h);
    return h;
}

double Label::naturalTextWidth() const {
    if (m_naturalWidth >= 0) return m_naturalWidth;
    QFontMetricsF fm(styleFont());
    const double s = Density::scale();
    double natural = 0;
    const QStringList paragraphs = m_text.split(QLatin1Char('\n'));
    for (const QString& line : paragraphs) natural = std::max(natural, fm.horizontalAdvance(line));
    m_naturalPx = paragraphs.size() == 1 ? natural : -1;
    natural /= s;
    // A hair more than the text so that rounding never wraps a line that fits.
    m_naturalWidth = std::ceil(natural + 0.5);
    return m_naturalWidth;
}

void Label::measure() {
    const double pl = styleNumber(QStringLiteral("paddingLeft")), pr = styleNumber(QStringLiteral("paddingRight"));
    const double pt = styleNumber(QStringLiteral("paddingTop")), pb = styleNumber(QStringLiteral("paddingBottom"));
    const double natural = naturalTextWidth();
    setMeasuredWidth(pl + natural + pr);
    const double inner = actualWidth() > 0 ? actualWidth() - pl - pr : natural;
    m_measuredForWidth = actualWidth() > 0 ? actualWidth() : -1;
    setMeasuredHeight(pt + textHeightForWidth(inner) + pb);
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

/*
 * Measures and paints one line of text. Sizes are reported in units, so font metrics are divided
 * by the density scale, while painting works in pixels. Cutting overwrites the stored text, so the
 * full text is gone afterwards and a caller must pass it again, as fitText() expects, when the
 * width changes. Cutting reads actualWidth(), so it needs a field that has already been given its
 * width.
 */
#include "platform/ui/TextField.h"

#include "platform/ui/Density.h"

#include <QFontMetricsF>
#include <QPainter>

namespace fm::ui {

namespace {
Qt::Alignment alignOf(const QString& a) {
    if (a == QLatin1String("center")) return Qt::AlignHCenter;
    if (a == QLatin1String("right") || a == QLatin1String("end")) return Qt::AlignRight;
    return Qt::AlignLeft;
}
}  // namespace

TextField::TextField(QWidget* parent) : Component(parent) {}

void TextField::setText(const QString& t) {
    // A cut field counts as changed even for an equal string, since the cut flag is cleared.
    // valueCommitted() is emitted in either case.
    bool changed = t != m_text || m_truncated;
    m_text = t;
    m_truncated = false;
    if (changed) {
        invalidateSize();
        invalidateDisplayList();
        update();
    }
    emit valueCommitted();
}

void TextField::setColorStyleName(const QString& name) {
    m_colorStyle = name.isEmpty() ? QStringLiteral("color") : name;
    update();
}

void TextField::commitStyles() { update(); }

void TextField::setUseTightBounds(bool on) {
    m_tight = on;
    invalidateSize();
}

double TextField::preferredTextWidth() const { return textWidth(m_text); }

double TextField::textWidth(const QString& t) const {
    QFontMetricsF fm(styleFont());
    return fm.horizontalAdvance(t) / Density::scale();
}

double TextField::preferredTextHeight() const {
    QFontMetricsF fm(styleFont());
    if (m_tight && !m_text.isEmpty()) return fm.tightBoundingRect(m_text).height() / Density::scale();
    return fm.height() / Density::scale();
}

void TextField::measure() { setMeasuredSize(preferredTextWidth(), preferredTextHeight()); }

double TextField::baselinePosition() const { return QFontMetricsF(styleFont()).ascent() / Density::scale(); }

QString truncateText(const QFont& f, const QString& text, double widthUnits, const QString& mark, bool* cut) {
    QFontMetricsF fm(f);
    // The small slack keeps text that fits exactly from being cut through rounding when units are
    // turned back into pixels.
    const double avail = widthUnits * Density::scale() + 0.01;
    if (fm.horizontalAdvance(text) <= avail) {
        if (cut) *cut = false;
        return text;
    }
    // Longest prefix that fits together with the mark.
    int lo = 0, hi = int(text.size());
    // Binary search for the prefix length. Rounding mid up is needed to finish: with lo 3 and hi
    // 4, rounding down would give 3 again and never move lo. If not even one character fits beside
    // the mark, lo stays 0 and the mark alone is returned, even when it is too wide.
    while (lo < hi) {
        int mid = (lo + hi + 1) / 2;
        if (fm.horizontalAdvance(text.left(mid) + mark) <= avail)
            lo = mid;
        else
            hi = mid - 1;
    }
    if (cut) *cut = true;
    return text.left(lo) + mark;
}

bool TextField::truncateToFit(const QString& mark) {
    bool cut = false;
    QString t = truncateText(styleFont(), m_text, actualWidth(), mark, &cut);
    if (!cut) return false;
    m_text = t;
    m_truncated = true;
    update();
    return true;
}

void TextField::fitText(const QString& full, const QString& mark) {
    bool cut = false;
    const QString shown = truncateText(styleFont(), full, actualWidth(), mark, &cut);
    // Compares the would-be result with what is shown before calling setText(), which would
    // invalidate the size and emit valueCommitted().
    if (shown == m_text && cut == m_truncated) return;
    setText(full);
    truncateToFit(mark);
}

void TextField::paintEvent(QPaintEvent*) {
    if (m_text.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setOpacity(alpha());
    QFont f = styleFont();
    p.setFont(f);
    p.setPen(styleColor(m_colorStyle, Qt::black));
    QFontMetricsF fm(f);
    const Qt::Alignment a = alignOf(styleText(QStringLiteral("textAlign")));
    const double w = width();
    double tw = fm.horizontalAdvance(m_text);
    double x = 0;
    if (a & Qt::AlignHCenter) x = (w - tw) / 2;
    else if (a & Qt::AlignRight) x = w - tw;
    // The tight rectangle is relative to the baseline, so a top of -12 puts the baseline at 12 and
    // the glyphs start at the upper edge.
    double y = m_tight ? -fm.tightBoundingRect(m_text).top() : fm.ascent();
    p.drawText(QPointF(x, y), m_text);
}

}  // namespace fm::ui

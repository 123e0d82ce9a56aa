/*
 * Computes sizes and positions for the elements of a Group arranged as a row, a column, a button
 * bar or at free positions. measure() gives the preferred and minimum size, heightForWidth() the
 * height needed at a width, and apply() places the elements. The functions in element let
 * Component children and plain widgets be treated alike in layout units, with plain widgets
 * converted from pixels by Density::scale(). Rows and columns derive element widths through one
 * shared helper each, so the heights they measure belong to the widths they later apply. Unset
 * percentages and maxima are NaN and are tested with isSet().
 */
#include "platform/ui/Layouts.h"

#include "platform/ui/Component.h"
#include "platform/ui/Density.h"
#include "platform/ui/Group.h"

#include <algorithm>
#include <cmath>

namespace fm::ui {

// ---------------------------------------------------------------- element helpers

namespace element {

// parts() filters with this, so an element left out takes neither room nor a gap.
bool takesPart(const QWidget* e) {
    if (!e || isExplicitlyHidden(e)) return false;
    if (auto* c = qobject_cast<const Component*>(e)) return c->includeInLayout();
    return true;
}

// A plain widget's hint is in pixels: 30 pixels at a scale of 1.5 are 20 units. An invalid hint,
// as from a bare QWidget without a layout, counts as 0.
double preferredWidth(const QWidget* e) {
    if (auto* c = qobject_cast<const Component*>(e)) return c->preferredWidth();
    QSize s = e->sizeHint();
    return s.isValid() ? s.width() / Density::scale() : 0;
}

double preferredHeight(const QWidget* e) {
    if (auto* c = qobject_cast<const Component*>(e)) return c->preferredHeight();
    QSize s = e->sizeHint();
    return s.isValid() ? s.height() / Density::scale() : 0;
}

double heightForWidth(const QWidget* e, double w) {
    if (auto* c = qobject_cast<const Component*>(e)) return c->preferredHeightForWidth(w);
    // The width goes to Qt in whole pixels and the answer comes back in units. Widgets whose
    // height does not depend on width fall through to their preferred height.
    if (e->hasHeightForWidth()) return e->heightForWidth(int(std::lround(w * Density::scale()))) / Density::scale();
    return preferredHeight(e);
}

// NaN for a plain widget makes isSet() fail in the layouts, so it is sized by its preferred size.
double percentWidth(const QWidget* e) {
    auto* c = qobject_cast<const Component*>(e);
    return c ? c->percentWidth() : NaN;
}
double percentHeight(const QWidget* e) {
    auto* c = qobject_cast<const Component*>(e);
    return c ? c->percentHeight() : NaN;
}
double minWidth(const QWidget* e) {
    auto* c = qobject_cast<const Component*>(e);
    return c ? c->minWidth() : 0;
}
double minHeight(const QWidget* e) {
    auto* c = qobject_cast<const Component*>(e);
    return c ? c->minHeight() : 0;
}
// NaN means no upper limit; clampTo() then skips that test.
double maxWidth(const QWidget* e) {
    auto* c = qobject_cast<const Component*>(e);
    return c ? c->explicitMaxWidth() : NaN;
}
double maxHeight(const QWidget* e) {
    auto* c = qobject_cast<const Component*>(e);
    return c ? c->explicitMaxHeight() : NaN;
}
bool hasExplicitWidth(const QWidget* e) {
    auto* c = qobject_cast<const Component*>(e);
    return c && isSet(c->explicitWidth());
}
bool hasExplicitHeight(const QWidget* e) {
    auto* c = qobject_cast<const Component*>(e);
    return c && isSet(c->explicitHeight());
}

void setGeometry(QWidget* e, double x, double y, double w, double h) {
    if (auto* c = qobject_cast<Component*>(e)) {
        c->setLayoutGeometry(x, y, w, h);
        return;
    }
    const double s = Density::scale();
    // Rounds the edges, not the width, so neighbours meet without a gap or overlap. At a scale of
    // 1.5, elements of width 1 at x 1 and x 2 cover pixels 2 to 3 and 3 to 5; rounding each width
    // to 2 would make them overlap.
    int l = int(std::lround(x * s)), t = int(std::lround(y * s));
    int r = int(std::lround((x + w) * s)), b = int(std::lround((y + h) * s));
    e->setGeometry(l, t, std::max(0, r - l), std::max(0, b - t));
}

}  // namespace element

namespace {

// The minimum is applied last and wins over a smaller maximum: 50 with a minimum of 40 and a
// maximum of 30 gives 40. The result is not negative.
double clampTo(double v, double lo, double hi) {
    if (isSet(hi) && v > hi) v = hi;
    if (isSet(lo) && v < lo) v = lo;
    return std::max(0.0, v);
}

std::vector<QWidget*> parts(const Group& g) {
    std::vector<QWidget*> out;
    for (QWidget* w : g.elements())
        if (element::takesPart(w)) out.push_back(w);
    return out;
}

// Shares `space` among entries with percentages; percentages over 100 in sum are scaled
// down; min/max are honoured, the rest goes to the others.
struct Share {
    double percent, min, max, size = 0;
    // Set once a limit has changed the size; the entry then keeps it and leaves the sharing.
    bool fixed = false;
};
// Sizes stay 0 when no entry has a positive percentage. With 200 to share between two entries of
// 50 percent, the first limited to 60, round one pins the first at 60 and round two gives the
// second the remaining 140.
void distribute(double space, std::vector<Share>& s) {
    double total = 0;
    for (auto& e : s) total += e.percent;
    if (s.empty() || total <= 0) return;
    // A sum below 100 leaves room unused: 25 and 25 percent of 400 hand out 200. Two entries of
    // 100 percent get half of the space each.
    double left = std::max(0.0, space) * (total > 100 ? 1.0 : total / 100.0);
    // A round that goes on has pinned at least one more entry, so size() + 1 rounds are enough.
    for (size_t round = 0; round <= s.size(); ++round) {
        double pct = 0, used = 0;
        for (auto& e : s)
            if (e.fixed) used += e.size;
            else pct += e.percent;
        double avail = std::max(0.0, left - used);
        bool again = false;
        for (auto& e : s) {
            if (e.fixed) continue;
            e.size = pct > 0 ? avail * e.percent / pct : 0;
            double c = clampTo(e.size, e.min, e.max);
            if (c != e.size) {
                e.size = c;
                e.fixed = true;
                again = true;
            }
        }
        if (!again) break;
    }
}

}  // namespace

// Fallback for a layout whose height does not depend on the width.
double Layout::heightForWidth(const Group& g, double w) const {
    Q_UNUSED(w);
    double mw, mh, nw, nh;
    measure(g, mw, mh, nw, nh);
    return mh;
}

// ---------------------------------------------------------------- horizontal

std::vector<double> HorizontalLayout::widthsFor(const Group& g, double w) const {
    const auto els = parts(g);
    std::vector<double> widths(els.size(), 0);
    const double inner = w - paddingLeft - paddingRight;
    double fixed = 0;
    std::vector<Share> shares;
    std::vector<size_t> shareIdx;
    for (size_t i = 0; i < els.size(); ++i) {
        double p = element::percentWidth(els[i]);
        // A percentage of 0 is treated like none, and the element gets its preferred width.
        if (isSet(p) && p > 0) {
            shares.push_back({p, element::minWidth(els[i]), element::maxWidth(els[i])});
            shareIdx.push_back(i);
        } else {
            // These widths are not reduced in a narrow row; the percentage elements give way
            // first, down to their minimum.
            widths[i] = element::preferredWidth(els[i]);
            fixed += widths[i];
        }
    }
    const double gaps = els.empty() ? 0 : gap * double(els.size() - 1);
    // With w 300, paddings of 10 on both sides, a gap of 10, one element of 80 and one of 100
    // percent, the latter gets 280 - 10 - 80 = 190.
    distribute(inner - gaps - fixed, shares);
    for (size_t k = 0; k < shares.size(); ++k) widths[shareIdx[k]] = shares[k].size;
    return widths;
}

void HorizontalLayout::measure(const Group& g, double& w, double& h, double& minW, double& minH) const {
    const auto els = parts(g);
    w = paddingLeft + paddingRight;
    minW = w;
    h = 0;
    minH = 0;
    // Once the group has a width, heights are asked at the widths the row would hand out, so
    // wrapped text counts with its extra lines. Before that the plain preferred heights have to
    // do.
    const bool known = g.actualWidth() > 0;
    std::vector<double> widths = known ? widthsFor(g, g.actualWidth()) : std::vector<double>();
    for (size_t i = 0; i < els.size(); ++i) {
        // The preferred width is summed from the elements' own wishes, whatever width the group
        // has now.
        double pw = element::preferredWidth(els[i]);
        w += pw;
        // An element with a percentage can shrink to its minimum, so just that counts here.
        minW += isSet(element::percentWidth(els[i])) ? element::minWidth(els[i]) : pw;
        double ph = known ? element::heightForWidth(els[i], widths[i]) : element::preferredHeight(els[i]);
        h = std::max(h, ph);
        minH = std::max(minH, isSet(element::percentHeight(els[i])) ? element::minHeight(els[i]) : ph);
    }
    if (!els.empty()) {
        w += gap * double(els.size() - 1);
        minW += gap * double(els.size() - 1);
    }
    h += paddingTop + paddingBottom;
    minH += paddingTop + paddingBottom;
}

double HorizontalLayout::heightForWidth(const Group& g, double w) const {
    const auto els = parts(g);
    const auto widths = widthsFor(g, w);
    double h = 0;
    for (size_t i = 0; i < els.size(); ++i) h = std::max(h, element::heightForWidth(els[i], widths[i]));
    return h + paddingTop + paddingBottom;
}

void HorizontalLayout::apply(Group& g, double w, double h) const {
    const auto els = parts(g);
    const auto widths = widthsFor(g, w);
    const double innerW = w - paddingLeft - paddingRight;
    const double innerH = std::max(0.0, h - paddingTop - paddingBottom);
    double used = 0;
    for (double x : widths) used += x;
    if (!els.empty()) used += gap * double(els.size() - 1);
    double x = paddingLeft;
    // Alignment matters when room is left over: with innerW 280 and 180 used, Center shifts the
    // row by 50 and Right by 100. An overfull row starts at the left padding and runs out on the
    // right.
    if (used < innerW) {
        if (horizontalAlign == HAlign::Center) x += (innerW - used) / 2;
        else if (horizontalAlign == HAlign::Right) x += innerW - used;
    }
    for (size_t i = 0; i < els.size(); ++i) {
        QWidget* e = els[i];
        double ch;
        double ph = element::percentHeight(e);
        // A percentage height goes before Justify, and without either the element gets the height
        // it needs at its width. In an innerH of 40, 50 percent gives 20, which Middle then moves
        // down by 10.
        if (isSet(ph) && ph > 0)
            ch = clampTo(innerH * std::min(ph, 100.0) / 100.0, element::minHeight(e), element::maxHeight(e));
        else if (verticalAlign == VAlign::Justify)
            ch = clampTo(innerH, element::minHeight(e), element::maxHeight(e));
        else
            ch = element::heightForWidth(e, widths[i]);
        double y = paddingTop;
        if (verticalAlign == VAlign::Middle) y += (innerH - ch) / 2;
        else if (verticalAlign == VAlign::Bottom) y += innerH - ch;
        element::setGeometry(e, x, y, widths[i], ch);
        x += widths[i] + gap;
    }
}

// ---------------------------------------------------------------- vertical

double VerticalLayout::elementWidthFor(QWidget* e, double innerW) const {
    // measure(), heightForWidth() and apply() take their widths from here; a different rule in one
    // of them would make wrapped text too tall or too short for its place.
    innerW = std::max(0.0, innerW);
    double p = element::percentWidth(e);
    if (isSet(p) && p > 0) return clampTo(innerW * std::min(p, 100.0) / 100.0, element::minWidth(e), element::maxWidth(e));
    if (horizontalAlign == HAlign::Justify) return clampTo(innerW, element::minWidth(e), element::maxWidth(e));
    double pw = element::preferredWidth(e);
    // Narrows an element to the column so that its text can wrap, but not below its minimum:
    // preferred 300 in a column of 200 gives 200, or 250 with a minimum of 250. An explicit width
    // is kept even if it sticks out.
    if (!element::hasExplicitWidth(e)) pw = std::min(pw, std::max(innerW, element::minWidth(e)));
    return pw;
}

void VerticalLayout::measure(const Group& g, double& w, double& h, double& minW, double& minH) const {
    const auto els = parts(g);
    w = 0;
    minW = 0;
    h = paddingTop + paddingBottom;
    minH = h;
    const bool known = g.actualWidth() > 0;
    // Negative or meaningless while the group has no width, so it is used just when known is true.
    const double innerW = g.actualWidth() - paddingLeft - paddingRight;
    for (QWidget* e : els) {
        double pw = element::preferredWidth(e);
        w = std::max(w, pw);
        minW = std::max(minW, isSet(element::percentWidth(e)) ? element::minWidth(e) : pw);
        double ph = known ? element::heightForWidth(e, elementWidthFor(e, innerW)) : element::preferredHeight(e);
        h += ph;
        minH += isSet(element::percentHeight(e)) ? element::minHeight(e) : ph;
    }
    if (!els.empty()) {
        h += gap * double(els.size() - 1);
        minH += gap * double(els.size() - 1);
    }
    w += paddingLeft + paddingRight;
    minW += paddingLeft + paddingRight;
}

double VerticalLayout::heightForWidth(const Group& g, double w) const {
    const auto els = parts(g);
    const double innerW = w - paddingLeft - paddingRight;
    double h = paddingTop + paddingBottom;
    // Percentage heights play no part here; each element counts with the height it needs.
    for (QWidget* e : els) h += element::heightForWidth(e, elementWidthFor(e, innerW));
    if (!els.empty()) h += gap * double(els.size() - 1);
    return h;
}

void VerticalLayout::apply(Group& g, double w, double h) const {
    const auto els = parts(g);
    const double innerW = std::max(0.0, w - paddingLeft - paddingRight);
    const double innerH = h - paddingTop - paddingBottom;
    std::vector<double> widths(els.size()), heights(els.size());
    double fixed = 0;
    std::vector<Share> shares;
    std::vector<size_t> idx;
    for (size_t i = 0; i < els.size(); ++i) {
        // Widths come first because the heights below depend on them.
        widths[i] = elementWidthFor(els[i], innerW);
        double p = element::percentHeight(els[i]);
        if (isSet(p) && p > 0) {
            shares.push_back({p, element::minHeight(els[i]), element::maxHeight(els[i])});
            idx.push_back(i);
        } else {
            heights[i] = element::heightForWidth(els[i], widths[i]);
            fixed += heights[i];
        }
    }
    const double gaps = els.empty() ? 0 : gap * double(els.size() - 1);
    // Percentage elements share what gaps and fixed heights leave. With innerH 200, a gap of 10
    // and three elements, two of them 50 and 30 high, the third at 100 percent gets 200 - 20 - 80
    // = 100.
    distribute(innerH - gaps - fixed, shares);
    for (size_t k = 0; k < shares.size(); ++k) heights[idx[k]] = shares[k].size;
    double used = gaps;
    for (double v : heights) used += v;
    double y = paddingTop;
    // When the column is full or overfull, it starts at the top padding whatever the alignment.
    if (used < innerH) {
        if (verticalAlign == VAlign::Middle) y += (innerH - used) / 2;
        else if (verticalAlign == VAlign::Bottom) y += innerH - used;
    }
    for (size_t i = 0; i < els.size(); ++i) {
        double x = paddingLeft;
        if (horizontalAlign == HAlign::Center) x += (innerW - widths[i]) / 2;
        else if (horizontalAlign == HAlign::Right) x += innerW - widths[i];
        element::setGeometry(els[i], x, y, widths[i], heights[i]);
        y += heights[i] + gap;
    }
}

// ---------------------------------------------------------------- button bar row

void ButtonBarHorizontalLayout::measure(const Group& g, double& w, double& h, double& minW, double& minH) const {
    // The row has no gaps or paddings. minW stays 0, so the buttons set no lower limit for the
    // width.
    w = h = minW = minH = 0;
    for (QWidget* e : parts(g)) {
        w += element::preferredWidth(e);
        h = std::max(h, element::preferredHeight(e));
    }
    minH = h;
}

void ButtonBarHorizontalLayout::apply(Group& g, double w, double h) const {
    const auto els = parts(g);
    // Also keeps the division by n below from dividing by zero.
    if (els.empty()) return;
    const long n = long(els.size());
    // Buttons get equal whole widths regardless of their preferred ones, and the units left over
    // go one each to the first buttons. A width of 100.7 for three buttons is cut to 100 and
    // shared as 34, 33 and 33.
    const long total = std::max(0L, long(std::floor(w)));
    const long base = total / n, extra = total % n;
    double x = 0;
    for (long i = 0; i < n; ++i) {
        double bw = double(base + (i < extra ? 1 : 0));
        element::setGeometry(els[size_t(i)], x, 0, bw, h);
        x += bw;
    }
}

// ---------------------------------------------------------------- basic

void BasicLayout::measure(const Group& g, double& w, double& h, double& minW, double& minH) const {
    w = h = minW = minH = 0;
    for (QWidget* e : parts(g)) {
        auto* c = qobject_cast<Component*>(e);
        double x = c ? c->layoutX() : e->x() / Density::scale();
        double y = c ? c->layoutY() : e->y() / Density::scale();
        // The size reaches to the farthest right and bottom edge: elements at x 20 with width 100
        // and at x 50 with width 40 need 120. Starting from 0, an element lying wholly at negative
        // positions adds nothing.
        w = std::max(w, x + element::preferredWidth(e));
        h = std::max(h, y + element::preferredHeight(e));
    }
    w += paddingLeft + paddingRight;
    h += paddingTop + paddingBottom;
}

void BasicLayout::apply(Group& g, double w, double h) const {
    for (QWidget* e : parts(g)) {
        auto* c = qobject_cast<Component*>(e);
        // A plain widget has no layout position, so its present one is converted to units;
        // setGeometry() turns it back into the same pixels and the widget stays where it is.
        double x = c ? c->layoutX() : e->x() / Density::scale();
        double y = c ? c->layoutY() : e->y() / Density::scale();
        double pw = element::percentWidth(e), ph = element::percentHeight(e);
        double ew = isSet(pw) ? w * pw / 100 : element::preferredWidth(e);
        // Needs ew first, since a height without a percentage is asked at the width the element
        // really gets.
        double eh = isSet(ph) ? h * ph / 100 : element::heightForWidth(e, ew);
        element::setGeometry(e, x, y, ew, eh);
    }
}

}  // namespace fm::ui

/*
 * Keeps the bar's title and three content lists independent of the skin, and pushes them into the
 * skin's parts whenever either side changes. Setters store the widgets and fillGroup places them;
 * partAdded and partRemoved move them in and out when the skin's parts come and go. The state name
 * computed from the lists tells the default skin which groups to show. That skin then lays out the
 * groups and the title, whose text is cut to the width it is given.
 */
#include "platform/ui/ActionBar.h"

#include "platform/ui/Density.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Group.h"

#include <QPainter>

namespace fm::ui {

namespace {
const QString kNav = QStringLiteral("navigationGroup");
const QString kTitle = QStringLiteral("titleGroup");
const QString kAction = QStringLiteral("actionGroup");
const QString kTitleDisplay = QStringLiteral("titleDisplay");

// A QPointer turns null when its widget is deleted elsewhere, so a list of dead entries counts as
// empty.
bool hasContent(const QList<QPointer<QWidget>>& l) {
    for (auto& w : l)
        if (w) return true;
    return false;
}
}  // namespace

// The holder stays hidden, so contents parked in it do not show.
ActionBar::ActionBar(QWidget* parent) : SkinnableComponent(parent), m_holder(new QWidget(this)) { m_holder->hide(); }

// The text is kept even when no title part exists; partAdded hands it over later.
void ActionBar::setTitle(const QString& t) {
    m_title = t;
    if (auto* d = skinPart<DisplayTextComponent>(kTitleDisplay)) d->setText(t);
    invalidateSize();
    invalidateDisplayList();
}

QList<QWidget*> ActionBar::navigationContent() const {
    QList<QWidget*> out;
    for (auto& w : m_nav)
        if (w) out << w.data();
    return out;
}
QList<QWidget*> ActionBar::titleContent() const {
    QList<QWidget*> out;
    for (auto& w : m_titleContent)
        if (w) out << w.data();
    return out;
}
QList<QWidget*> ActionBar::actionContent() const {
    QList<QWidget*> out;
    for (auto& w : m_action)
        if (w) out << w.data();
    return out;
}

void ActionBar::setNavigationContent(const QList<QWidget*>& w) { setContent(m_nav, w, kNav); }
void ActionBar::setTitleContent(const QList<QWidget*>& w) { setContent(m_titleContent, w, kTitle); }
void ActionBar::setActionContent(const QList<QWidget*>& w) { setContent(m_action, w, kAction); }

// Replaces one list. With old [a, b] and new [b, c], a leaves the group and loses its parent, b
// stays where it is, and fillGroup then places b at 0 and c at 1. The old list must be walked
// before it is cleared, as it is the record of what to release. Null entries in `w` are skipped.
void ActionBar::setContent(QList<QPointer<QWidget>>& slot, const QList<QWidget*>& w, const QString& part) {
    auto* g = skinPart<Group>(part);
    for (auto& old : slot) {
        if (!old || w.contains(old.data())) continue;
        if (g && g->containsElement(old)) g->removeElement(old);
        if (old->parentWidget()) old->setParent(nullptr);
    }
    slot.clear();
    for (QWidget* x : w)
        if (x) slot << x;
    fillGroup(part);
    // The new list may be the first or last content of its kind, which changes the state name.
    invalidateSkinState();
    invalidateSize();
    invalidateDisplayList();
}

// Any id other than the navigation and title groups selects the action list, so the title
// display's id must be filtered out before calling. Without a group the widgets are parked in the
// holder.
void ActionBar::fillGroup(const QString& part) {
    QList<QPointer<QWidget>>& slot = part == kNav ? m_nav : (part == kTitle ? m_titleContent : m_action);
    auto* g = skinPart<Group>(part);
    if (!g) {
        for (auto& w : slot)
            if (w && w->parentWidget() != m_holder) w->setParent(m_holder);
        return;
    }
    // Counts living widgets only, so a deleted one leaves no gap in the indexes.
    int idx = 0;
    for (auto& w : slot)
        if (w) g->addElementAt(w, idx++);
}

void ActionBar::setTitleLayoutPaddings(double left, double right) {
    m_titlePadL = left;
    m_titlePadR = right;
    invalidateSize();
    invalidateDisplayList();
    // The skin reads these paddings from the bar in its own layout pass, so it has to be
    // invalidated as well.
    if (skin()) {
        skin()->invalidateSize();
        skin()->invalidateDisplayList();
    }
}

// Navigation content alone gives "titleWithNavigation"; custom title content plus an action gives
// "titleContentWithAction". The default skin searches for these words, so their spelling and case
// must match there.
QString ActionBar::skinState() const {
    QString s = hasContent(m_titleContent) ? QStringLiteral("titleContent") : QStringLiteral("title");
    const bool nav = hasContent(m_nav), act = hasContent(m_action);
    if (nav && act) s += QStringLiteral("WithNavigationAndAction");
    else if (nav) s += QStringLiteral("WithNavigation");
    else if (act) s += QStringLiteral("WithAction");
    return s;
}

QStringList ActionBar::skinPartNames() const { return {kNav, kTitle, kAction, kTitleDisplay}; }

// Contents and title may have been set before the skin had this part, so the stored values are
// applied now.
void ActionBar::partAdded(const QString& id, QWidget* part) {
    if (id == kTitleDisplay) {
        if (auto* d = qobject_cast<DisplayTextComponent*>(part)) d->setText(m_title);
        return;
    }
    fillGroup(id);
}

// Moves the contents back to the holder but keeps the list, so the next skin's group can be filled
// from it. Left as children of the old group, they would be deleted with it by Qt.
void ActionBar::partRemoved(const QString& id, QWidget* part) {
    if (id == kTitleDisplay) return;
    QList<QPointer<QWidget>>& slot = id == kNav ? m_nav : (id == kTitle ? m_titleContent : m_action);
    auto* g = qobject_cast<Group*>(part);
    for (auto& w : slot) {
        if (!w) continue;
        if (g) g->removeElement(w);
        w->setParent(m_holder);
    }
}

// ---------------------------------------------------------------- default title component

TitleDisplayDefault::TitleDisplayDefault(QWidget* parent)
    : DisplayTextComponent(parent), m_field(new TextField(this)), m_shadow(new TextField(this)) {
    m_shadow->setObjectName(QStringLiteral("titleDisplayShadow"));
    m_shadow->setColorStyleName(QStringLiteral("textShadowColor"));
    // The shadow is created second and would otherwise lie on top of the text.
    m_field->raise();
    connect(m_field, &TextField::valueCommitted, this, [this] { m_shadow->setText(m_field->text()); });
}

// text() returns the new title at once; the field receives it in commitProperties, so several
// changes before that pass cost one update.
void TitleDisplayDefault::setText(const QString& t) {
    m_title = t;
    m_changed = true;
    invalidateProperties();
}

bool TitleDisplayDefault::isTruncated() const { return m_field->isTruncated(); }

double TitleDisplayDefault::baselinePosition() const { return m_field->layoutY() + m_field->baselinePosition(); }

void TitleDisplayDefault::commitProperties() {
    if (!m_changed) return;
    m_changed = false;
    m_field->setText(m_title);
    invalidateSize();
    invalidateDisplayList();
}

// Measured from the whole title without touching the field: restoring a cut
// text there would ask for another pass, which cuts it again, and so on.
void TitleDisplayDefault::measure() {
    setMeasuredSize(m_field->textWidth(m_title), m_field->preferredTextHeight());
}

void TitleDisplayDefault::updateDisplayList(double w, double h) {
    const double th = m_field->preferredTextHeight();
    // Centres the line vertically: height 64 and text height 40 give y = 12, with the shadow at
    // 13.
    const double y = (h - th) / 2;
    m_field->setLayoutGeometry(0, y, w, th);
    m_shadow->setLayoutGeometry(0, y + 1, w, th);
    // The default of 0 keeps the shadow invisible unless a style sets its alpha.
    m_shadow->setAlpha(styleNumber(QStringLiteral("textShadowAlpha"), 0));
    // Cut afresh from the whole title; the fields change only when what they show does.
    m_field->fitText(m_title);
    if (m_shadow->text() != m_field->text()) m_shadow->setText(m_field->text());
}

// ---------------------------------------------------------------- default skin

ActionBarSkinDefault::ActionBarSkinDefault(QWidget* parent) : Skin(parent) {}

void ActionBarSkinDefault::createChildren() {
    // The object names are the part ids under which the bar looks up its parts.
    auto make = [this](const QString& id, HAlign a) {
        auto* g = new HGroup(this);
        g->setObjectName(id);
        g->setGap(0);
        g->setPaddings(0, 0, 0, 0);
        g->setHorizontalAlign(a);
        g->setVerticalAlign(VAlign::Middle);
        showUnlessHidden(g);
        return g;
    };
    m_nav = make(kNav, HAlign::Left);
    m_title = make(kTitle, HAlign::Left);
    m_action = make(kAction, HAlign::Right);
    auto* t = new TitleDisplayDefault(this);
    t->setObjectName(kTitleDisplay);
    t->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    showUnlessHidden(t);
    m_titleDisplay = t;
}

// Takes the flags from the state name: "titleWithNavigationAndAction" sets navigation and action
// but not title content. The search is case-sensitive.
void ActionBarSkinDefault::commitCurrentState(const QString& state) {
    Skin::commitCurrentState(state);
    m_titleContentVisible = state.contains(QLatin1String("titleContent"));
    m_navVisible = state.contains(QLatin1String("Navigation"));
    m_actionVisible = state.contains(QLatin1String("Action"));
    invalidateSize();
    invalidateDisplayList();
}

void ActionBarSkinDefault::measure() {
    const double pl = styleNumber(QStringLiteral("paddingLeft")), pr = styleNumber(QStringLiteral("paddingRight"));
    const double pt = styleNumber(QStringLiteral("paddingTop")), pb = styleNumber(QStringLiteral("paddingBottom"));
    double tw = m_titleContentVisible ? m_title->preferredWidth() : m_titleDisplay->preferredWidth();
    double th = m_titleContentVisible ? m_title->preferredHeight() : m_titleDisplay->preferredHeight();
    setMeasuredWidth(pl + m_nav->preferredWidth() + tw + m_action->preferredWidth() + pr);
    // The content row is at least 64 high: with smaller parts and paddings of 2 above and below,
    // the bar measures 68.
    setMeasuredHeight(pt + std::max({64.0, m_nav->preferredHeight(), m_action->preferredHeight(), th}) + pb);
}

void ActionBarSkinDefault::layoutContents(double w, double h) {
    const double pl = styleNumber(QStringLiteral("paddingLeft")), pr = styleNumber(QStringLiteral("paddingRight"));
    const double pt = styleNumber(QStringLiteral("paddingTop")), pb = styleNumber(QStringLiteral("paddingBottom"));
    const double ch = std::max(0.0, h - pt - pb);
    double navW = 0, actW = 0;
    m_nav->setVisible(m_navVisible);
    m_action->setVisible(m_actionVisible);
    if (m_navVisible) {
        navW = m_nav->preferredWidth();
        m_nav->setLayoutGeometry(pl, pt, navW, ch);
    }
    if (m_actionVisible) {
        actW = m_action->preferredWidth();
        m_action->setLayoutGeometry(w - actW - pr, pt, actW, ch);
    }
    // Space left for the title; an absent group counts as 0. Width 400, navigation 80, action 60
    // and paddings of 10 leave 240.
    const double s = w - navW - actW - pl - pr;
    auto* bar = qobject_cast<ActionBar*>(hostComponent());
    // Unset paddings are NaN and would spoil every later sum, so they are read as 0. They affect
    // the text title only, not custom title content.
    const double tl = bar && isSet(bar->titleLayoutPaddingLeft()) ? bar->titleLayoutPaddingLeft() : 0;
    const double tr = bar && isSet(bar->titleLayoutPaddingRight()) ? bar->titleLayoutPaddingRight() : 0;
    if (s <= 0) {
        m_title->hide();
        m_titleDisplay->hide();
        return;
    }
    if (m_titleContentVisible) {
        m_titleDisplay->hide();
        m_title->show();
        m_title->setLayoutGeometry(pl + navW, pt, s, ch);
        return;
    }
    m_title->hide();
    m_titleDisplay->show();
    // Centred on the bar where it fits, else within the space between the groups.
    double tw = std::min(m_titleDisplay->preferredWidth(), std::max(0.0, s - tl - tr));
    // With the widths above and no title paddings, a title of 200 gets x = 100, the true centre.
    // One that wants 300 is cut to 240; its centre position 80 would overlap the navigation group,
    // so it moves to 90.
    double x = std::round((w - tw) / 2);
    // std::clamp needs its lower bound not above the upper one. Title paddings larger than the
    // space would reverse them, hence the inner max.
    x = std::clamp(x, pl + navW + tl, std::max(pl + navW + tl, w - pr - actW - tr - tw));
    m_titleDisplay->setLayoutGeometry(x, pt, tw, ch);
}

// Colour and alpha come from the bar's styles, not the skin's; without a host nothing is painted.
// The alpha is limited to 0..1, the range setAlphaF accepts.
void ActionBarSkinDefault::drawBackground(QPainter& p, double w, double h) {
    Component* host = hostComponent();
    if (!host) return;
    QColor c = host->styleColor(QStringLiteral("chromeColor"), QColor(0xDD, 0xDD, 0xDD));
    c.setAlphaF(float(std::clamp(host->styleNumber(QStringLiteral("backgroundAlpha"), 1.0), 0.0, 1.0)));
    gfx::fillRect(p, QRectF(0, 0, w, h), c);
}

}  // namespace fm::ui

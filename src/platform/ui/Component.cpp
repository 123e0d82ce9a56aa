/*
 * Keeps the state behind a control: its styles, its sizes in units, its pending passes and its tap
 * handling. Setters store a value and ask LayoutManager for a pass; the do... methods are the
 * steps of those passes and wrap the virtual hooks. A size change travels outward, because a
 * control whose preferred size moved invalidates its enclosing control, and actual sizes come back
 * in through setLayoutSize. A control not placed that way takes its size from its widget instead.
 * Units become pixels through Density::scale() at the points where Qt needs them.
 */
#include "platform/ui/Component.h"

#include "platform/ui/Density.h"
#include "platform/ui/LayoutManager.h"
#include "platform/ui/Style.h"
#include "platform/ui/StyleSheet.h"

#include <QChildEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

namespace fm::ui {

namespace {
// The lower bound is applied last, so it wins when the bounds cross: v 100 with lo 80 and hi 60
// becomes 60, then 80. An unset bound is skipped, and an unset v comes out as 0.
double clampSize(double v, double lo, double hi) {
    if (isSet(hi) && v > hi) v = hi;
    if (isSet(lo) && v < lo) v = lo;
    return std::max(0.0, v);
}
// NaN passes through because it means "not set"; a size field thus holds either NaN or a value of
// at least 0.
double sanitize(double v) { return (isSet(v) && v < 0) ? 0 : v; }
}  // namespace

Component::Component(QWidget* parent) : QWidget(parent) {
    // A child is placed by its parent: no size (nor one from its hint) before that.
    if (parent) resize(0, 0);
    StyleManager::instance().registerClient(this);
    // The empty property name stands for all styles, not for a single one.
    connect(this, &QObject::objectNameChanged, this, [this] { StyleManager::instance().notifyInlineChange(this, {}); });
    invalidateProperties();
    invalidateSize();
    invalidateDisplayList();
}

// Both managers are told in the destructor body, while the members of this class still exist.
Component::~Component() {
    LayoutManager::instance().remove(this);
    StyleManager::instance().unregisterClient(this);
}

// ---------------------------------------------------------------- styles

void Component::setStyleName(const QString& names) {
    if (names == m_styleName) return;
    m_styleName = names;
    // Classes are kept without their leading dot: ".a b" is stored as "a" and "b", so
    // hasStyleClass must be asked for "a", not ".a".
    m_classes = names.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& c : m_classes)
        if (c.startsWith(QLatin1Char('.'))) c = c.mid(1);
    StyleManager::instance().notifyInlineChange(this, {});
}

bool Component::hasStyleClass(const QString& cls) const { return m_classes.contains(cls); }

Component* Component::enclosingComponent() const {
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* c = qobject_cast<Component*>(p)) return c;
    return nullptr;
}

Component* Component::styleParent() const {
    // The flag, not the pointer, decides. An explicit parent that is null, or was deleted and so
    // reads as null through the QPointer, gives nullptr and no fallback to the enclosing control.
    if (m_hasExplicitStyleParent) return m_explicitStyleParent;
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* c = qobject_cast<Component*>(p)) return c;
    return nullptr;
}

void Component::setStyleParent(Component* p) {
    m_explicitStyleParent = p;
    m_hasExplicitStyleParent = true;
    StyleManager::instance().registerExplicitStyleParent(this);
    StyleManager::instance().notifyInlineChange(this, {});
}

QVariant Component::getStyle(const QString& prop) const {
    StyleManager& sm = StyleManager::instance();
    // Cached values belong to one generation of the StyleManager; when it has moved on, the whole
    // cache and the resolved font are dropped before anything is read.
    if (m_styleCacheGen != sm.generation()) {
        clearStyleCache();
        m_styleCacheGen = sm.generation();
    }
    auto it = m_styleCache.constFind(prop);
    if (it != m_styleCache.constEnd()) return *it;
    // An invalid result is cached too, so a style that is set nowhere is looked up only once per
    // generation.
    QVariant v = sm.lookup(this, prop);
    m_styleCache.insert(prop, v);
    return v;
}

void Component::setStyle(const QString& prop, const QVariant& v) {
    if (prop.isEmpty()) return;
    // An invalid value means removal. Removing a value that was not there changes nothing, so it
    // returns without a notification.
    if (v.isValid())
        m_ownStyles.insert(prop, v);
    else if (!m_ownStyles.remove(prop))
        return;
    StyleManager::instance().notifyInlineChange(this, prop);
}

void Component::clearStyle(const QString& prop) { setStyle(prop, QVariant()); }

QVariant Component::ownStyle(const QString& prop) const { return m_ownStyles.value(prop); }

double Component::styleNumber(const QString& prop, double fallback) const {
    double d;
    return style::toNumber(getStyle(prop), d) ? d : fallback;
}

QColor Component::styleColor(const QString& prop, const QColor& fallback) const {
    QColor c;
    return style::toColor(getStyle(prop), c) ? c : fallback;
}

QString Component::styleText(const QString& prop, const QString& fallback) const {
    QVariant v = getStyle(prop);
    // A valid but empty text is returned as it is; the fallback serves only a missing style.
    return v.isValid() ? v.toString() : fallback;
}

QFont Component::styleFont() const {
    // Called for its side effect: getStyle clears an outdated cache, which also resets
    // m_fontValid. Without it a font from an older generation would be returned.
    if (m_styleCacheGen != StyleManager::instance().generation()) getStyle(QStringLiteral("fontSize"));
    if (!m_fontValid) {
        m_font = resolveFont();
        m_fontValid = true;
    }
    return m_font;
}

QFont Component::resolveFont() const {
    QFont f;
    const QString weight = styleText(QStringLiteral("fontWeight"), QStringLiteral("normal"));
    bool bold = weight.compare(QLatin1String("bold"), Qt::CaseInsensitive) == 0;
    bool ok = false;
    int numericWeight = weight.toInt(&ok);
    // A numeric weight overrides the word test: "700" counts as bold, "500" does not. Further down
    // the number itself, held within 100 to 900, becomes the font's weight, and bold then only
    // steers the face lookup.
    if (ok) bold = numericWeight >= 600;
    QStringList families;
    for (QString fam : styleText(QStringLiteral("fontFamily")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        fam = fam.trimmed();
        if (fam.size() >= 2 && (fam.front() == QLatin1Char('"') || fam.front() == QLatin1Char('\''))) fam = fam.mid(1, fam.size() - 2);
        // The lookup starts from the boldness found so far. A bold face turns bold on for the
        // families after it as well.
        FontRegistry::Face face{QString(), bold};
        if (FontRegistry::resolve(fam, face)) {
            families << face.family;
            if (face.bold) bold = true;
        } else {
            families << fam;
        }
    }
    if (!families.isEmpty()) f.setFamilies(families);
    double size = styleNumber(QStringLiteral("fontSize"), 24);
    // A size of 24 units at scale 1.5 gives 36 pixels. The floor of 1 is there because QFont
    // accepts no pixel size of 0 or less.
    f.setPixelSize(std::max(1, int(std::lround(size * Density::scale()))));
    f.setWeight(ok ? QFont::Weight(std::clamp(numericWeight, 100, 900)) : (bold ? QFont::Bold : QFont::Normal));
    f.setItalic(styleText(QStringLiteral("fontStyle")).compare(QLatin1String("italic"), Qt::CaseInsensitive) == 0);
    f.setUnderline(styleText(QStringLiteral("textDecoration")).compare(QLatin1String("underline"), Qt::CaseInsensitive) == 0);
    double ls;
    if (style::toNumber(getStyle(QStringLiteral("letterSpacing")), ls) && ls != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, ls * Density::scale());
    return f;
}

void Component::styleChanged(const QString& prop) {
    // Dropped before the invalidations, so the passes they request read fresh values even if the
    // generation has not moved.
    clearStyleCache();
    // All styles (also a new density scale): pixel geometry follows the units again.
    if (prop.isEmpty() && m_layoutManaged) applyGeometry();
    invalidateSize();
    invalidateDisplayList();
    update();
}

// ---------------------------------------------------------------- sizes

namespace {
// Sets a size field; true when it changed (NaN equals NaN here).
bool assignSize(double& field, double v) {
    // Cleaned before the comparison, so setting -5 on a field that holds 0 counts as no change.
    v = sanitize(v);
    if (v == field || (!isSet(v) && !isSet(field))) return false;
    field = v;
    return true;
}
}  // namespace

// An explicit size and a percent of one axis exclude each other.
void Component::setExclusiveSize(double& field, double& other, double v) {
    if (!assignSize(field, v)) return;
    // Setting an explicit width of 200 on a control with 50 percent drops the percent. Clearing a
    // field leaves the other one alone.
    if (isSet(field)) other = NaN;
    invalidateSize();
    invalidateDisplayList();
}

void Component::setExplicitWidth(double w) { setExclusiveSize(m_explicitW, m_percentW, w); }
void Component::setExplicitHeight(double h) { setExclusiveSize(m_explicitH, m_percentH, h); }
void Component::setPercentWidth(double p) { setExclusiveSize(m_percentW, m_explicitW, p); }
void Component::setPercentHeight(double p) { setExclusiveSize(m_percentH, m_explicitH, p); }

void Component::setMinWidth(double v) {
    if (assignSize(m_minW, v)) invalidateSize();
}
void Component::setMinHeight(double v) {
    if (assignSize(m_minH, v)) invalidateSize();
}
void Component::setMaxWidth(double v) {
    if (assignSize(m_maxW, v)) invalidateSize();
}
void Component::setMaxHeight(double v) {
    if (assignSize(m_maxH, v)) invalidateSize();
}

// The order is the min that was set, then the explicit size, then the measured min: with an
// explicit width of 120 and no min, the result is 120.
double Component::minWidth() const { return isSet(m_minW) ? m_minW : (isSet(m_explicitW) ? m_explicitW : m_measuredMinW); }
double Component::minHeight() const { return isSet(m_minH) ? m_minH : (isSet(m_explicitH) ? m_explicitH : m_measuredMinH); }

double Component::preferredWidth() const {
    double w = isSet(m_explicitW) ? m_explicitW : m_measuredW;
    // Only a measured width is held within the bounds; an explicit one is taken as given. The
    // scale comes after that: measured 50, min 80 and scale 2 give 160.
    if (!isSet(m_explicitW)) w = clampSize(w, isSet(m_minW) ? m_minW : m_measuredMinW, m_maxW);
    return w * m_scaleX;
}

double Component::preferredHeight() const {
    double h = isSet(m_explicitH) ? m_explicitH : m_measuredH;
    if (!isSet(m_explicitH)) h = clampSize(h, isSet(m_minH) ? m_minH : m_measuredMinH, m_maxH);
    return h * m_scaleY;
}

double Component::preferredHeightForWidth(double w) const {
    Q_UNUSED(w);
    return preferredHeight();
}

void Component::setScale(double sx, double sy) {
    // One bad factor rejects the whole call, so the two axes never end up half updated.
    if (!isSet(sx) || !isSet(sy) || sx < 0 || sy < 0) return;
    if (sx == m_scaleX && sy == m_scaleY) return;
    m_scaleX = sx;
    m_scaleY = sy;
    invalidateSize();
    invalidateDisplayList();
}

void Component::setAlpha(double a) {
    if (!isSet(a)) return;
    a = std::clamp(a, 0.0, 1.0);
    if (a == m_alpha) return;
    m_alpha = a;
    // Opacity does not affect any size, so a repaint is enough.
    update();
}

void Component::setLayoutSize(double w, double h) {
    w = std::max(0.0, isSet(w) ? w : 0.0);
    h = std::max(0.0, isSet(h) ? h : 0.0);
    // Set before the early return, so a control given the size it already has still counts as
    // placed by its parent. From then on resizeEvent and syncFromWidgetSize leave its size alone.
    m_sizedByLayout = true;
    m_layoutManaged = true;
    // Until its first display pass a control goes on even with an equal size, to get its geometry
    // and a display pass; resized() is still sent only for a real change.
    if (w == m_actualW && h == m_actualH && m_everDisplayed) return;
    bool changed = w != m_actualW || h != m_actualH;
    m_actualW = w;
    m_actualH = h;
    applyGeometry();
    invalidateDisplayList();
    if (changed) emit resized();
}

void Component::setLayoutPosition(double x, double y) {
    if (!isSet(x)) x = 0;
    if (!isSet(y)) y = 0;
    if (x == m_x && y == m_y) return;
    m_x = x;
    m_y = y;
    applyGeometry();
}

void Component::applyGeometry() {
    const double s = Density::scale();
    // The edges are rounded, not the width, so neighbours meet without gap or overlap. At scale
    // 1.5, x 1 with width 1 covers pixels 2 to 3, and x 2 with width 1 covers 3 to 5.
    int l = int(std::lround(m_x * s)), t = int(std::lround(m_y * s));
    int r = int(std::lround((m_x + m_actualW) * s)), b = int(std::lround((m_y + m_actualH) * s));
    // While this is set, a resizeEvent sent from inside setGeometry returns early and cannot
    // replace the exact unit size with the rounded pixel size.
    m_settingGeometry = true;
    setGeometry(l, t, std::max(0, r - l), std::max(0, b - t));
    m_settingGeometry = false;
}

void Component::setIncludeInLayout(bool v) {
    if (v == m_includeInLayout) return;
    m_includeInLayout = v;
    // The enclosing control is invalidated, not this one: its own measure stays the same, but the
    // room it takes there changes.
    if (auto* p = enclosingComponent()) {
        p->invalidateSize();
        p->invalidateDisplayList();
    }
}

void Component::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (m_settingGeometry || m_layoutManaged) return;
    // Resized from outside (a window, a Qt layout): take the widget's size.
    if (!adoptPixelSize()) return;
    m_sizedByLayout = true;
    invalidateDisplayList();
    emit resized();
}

QSize Component::sizeHint() const {
    LayoutManager& lm = LayoutManager::instance();
    // Qt may ask for a hint before the first pass has run, so the control is measured on demand
    // unless the manager holds hints back.
    if ((!m_initialized || m_invalidSize) && !lm.holdsSizeHints()) lm.validateSize(const_cast<Component*>(this));
    const double s = Density::scale();
    // Rounded up so that the content fits: 10.2 units at scale 1.5 are 15.3 pixels and give 16.
    return QSize(int(std::ceil(preferredWidth() * s)), int(std::ceil(preferredHeight() * s)));
}

QSize Component::minimumSizeHint() const { return QSize(0, 0); }

// ---------------------------------------------------------------- passes

void Component::invalidateProperties() { LayoutManager::instance().invalidateProperties(this); }
namespace {
// One counter serves all controls. The first stamp is 1, which already differs from the 0 a
// control starts with.
quint64 g_sizeClock = 0;
}

void Component::invalidateSize() {
    // The control and everything around it may size differently now.
    const quint64 stamp = ++g_sizeClock;
    for (QWidget* w = this; w; w = w->parentWidget())
        if (auto* c = qobject_cast<Component*>(w)) c->m_sizeStamp = stamp;
    LayoutManager::instance().invalidateSize(this);
}
void Component::invalidateDisplayList() { LayoutManager::instance().invalidateDisplayList(this); }
void Component::validateNow() { LayoutManager::instance().validateNow(); }
void Component::validateSizeNow() { LayoutManager::instance().validateSize(this); }

void Component::initialize() {
    if (m_initialized) return;
    // Set before createChildren, so a call that comes back here while children are being made
    // returns instead of making them twice.
    m_initialized = true;
    createChildren();
    // Children made here for a control already shown show with it.
    if (isVisible())
        for (QWidget* c : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) showUnlessHidden(c);
    emit initialized();
}

void Component::measure() {}

void Component::doCommitProperties() {
    initialize();
    commitProperties();
}

void Component::doMeasure() {
    if (!m_initialized) initialize();
    // The preferred size is compared, not the measured one. With both explicit sizes set it cannot
    // change here, so a new measure does not disturb the enclosing control.
    const double ow = preferredWidth(), oh = preferredHeight();
    measure();
    if (ow != preferredWidth() || oh != preferredHeight()) {
        if (auto* p = enclosingComponent()) {
            p->invalidateSize();
            p->invalidateDisplayList();
        }
        // Tells a plain Qt layout around this control that its size hint changed.
        updateGeometry();
    }
}

// Takes the widget's pixel size as the actual size; false when it differs by
// less than half a pixel from the size held.
bool Component::adoptPixelSize() {
    const double s = Density::scale();
    const double w = width() / s, h = height() / s;
    // Keeps the exact size when the pixels differ only by rounding: 10.2 units at scale 2 became
    // 20 pixels, which reads back as 10 units, 0.4 pixels off.
    if (std::abs(w - m_actualW) * s < 0.5 && std::abs(h - m_actualH) * s < 0.5) return false;
    m_actualW = w;
    m_actualH = h;
    return true;
}

void Component::syncFromWidgetSize() {
    if (m_layoutManaged || m_settingGeometry) return;
    // A window follows its preferred size until something else resizes it. applyGeometry itself
    // sets WA_Resized, so after the first time the test is whether the widget still has the pixel
    // size stored in m_autoPx.
    if (isWindow() && (!testAttribute(Qt::WA_Resized) || (m_autoSized && size() == m_autoPx))) {
        const double w = preferredWidth();
        const double h = preferredHeight();
        if (w == m_actualW && h == m_actualH && m_everDisplayed) return;
        m_actualW = w;
        m_actualH = h;
        applyGeometry();
        m_autoSized = true;
        // Read back from the widget, since Qt may have bounded the size that was asked for.
        m_autoPx = size();
    } else {
        m_autoSized = false;
        if (!adoptPixelSize()) return;
    }
    m_sizedByLayout = true;
    invalidateDisplayList();
    emit resized();
}

void Component::doUpdateDisplayList() {
    if (!m_initialized) initialize();
    syncFromWidgetSize();
    // Set only after the sync, which uses the flag to recognise the first pass.
    m_everDisplayed = true;
    updateDisplayList(m_actualW, m_actualH);
    update();
}

// ---------------------------------------------------------------- events

bool Component::event(QEvent* e) {
    // Qt sends these two when the control itself is shown or hidden, not when an ancestor is.
    if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) {
        // A control shown or hidden on purpose takes room again or gives it up.
        if (auto* p = enclosingComponent()) {
            p->invalidateSize();
            p->invalidateDisplayList();
        }
    }
    if (e->type() == QEvent::ParentChange) {
        // Inherited styles depend on the parent, so all of them may differ now.
        StyleManager::instance().notifyInlineChange(this, {});
        if (!m_sizedByLayout) {
            invalidateSize();
            invalidateDisplayList();
        }
    }
    return QWidget::event(e);
}


void Component::beginUnitPainter(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const double s = Density::scale();
    p.scale(s, s);
}

// ---------------------------------------------------------------- taps

bool Component::tapListening() const {
    // The signal is the same for all controls, so it is looked up once.
    static const QMetaMethod sig = QMetaMethod::fromSignal(&Component::clicked);
    return m_tapEnabled || isSignalConnected(sig);
}

bool Component::isTapEnabled() const { return tapListening(); }

void Component::mousePressEvent(QMouseEvent* e) {
    // The press is taken only if this control or an enclosing one would take the tap. Otherwise it
    // is ignored, and Qt offers it to the parent widget.
    if (e->button() == Qt::LeftButton && tapTarget()) {
        m_pressed = true;
        m_pressPos = e->position();
        e->accept();
        return;
    }
    e->ignore();
}

void Component::mouseMoveEvent(QMouseEvent* e) {
    if (m_pressed) {
        QPointF d = e->position() - m_pressPos;
        // The allowance is 12 units over both axes together: at scale 1.5 that is 18 pixels, so 10
        // across and 9 down end the tap. Moving back does not revive it.
        if (std::abs(d.x()) + std::abs(d.y()) > 12 * Density::scale()) m_pressed = false;
        e->accept();
        return;
    }
    e->ignore();
}

void Component::mouseReleaseEvent(QMouseEvent* e) {
    if (m_pressed && e->button() == Qt::LeftButton) {
        // Cleared before dispatchTap, because the connected slots run inside that call and would
        // otherwise still find the control pressed.
        m_pressed = false;
        e->accept();
        if (rect().contains(e->position().toPoint())) dispatchTap();
        return;
    }
    e->ignore();
}

void Component::tap() { dispatchTap(); }

// The innermost enabled control that listens takes the tap; no other control sees it.
Component* Component::tapTarget() const {
    for (QWidget* w = const_cast<Component*>(this); w; w = w->parentWidget()) {
        auto* c = qobject_cast<Component*>(w);
        // A listening control that is disabled is passed over, and the search goes on outward.
        if (c && c->tapListening() && c->isEnabled()) return c;
    }
    return nullptr;
}

void Component::dispatchTap() {
    // Searched again rather than remembered from the press, as connections and enabled states may
    // have changed since.
    if (Component* c = tapTarget()) emit c->clicked();
}

}  // namespace fm::ui

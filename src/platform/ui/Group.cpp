/*
 * Keeps an ordered list of child widgets, lets a replaceable layout object measure and place them,
 * and can clip the result to a drawn shape. Changes to the list or the layout settings only
 * invalidate; measure and updateDisplayList then ask the layout. A shape collects a path in units
 * and signals each change, and a group that uses it as its mask answers by building its clip
 * region again in device pixels. Elements taken out are remembered in a second list, so that the
 * destructor can delete those left without a parent.
 */
#include "platform/ui/Group.h"

#include "platform/ui/Density.h"

#include <QChildEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>

namespace fm::ui {

Group::Group(QWidget* parent) : Component(parent), m_layout(std::make_unique<BasicLayout>()) {}

Group::~Group() {
    // The guarded pointers are null for widgets deleted elsewhere, and a widget that has a parent
    // again is left to that parent.
    for (auto& w : m_removed)
        if (w && !w->parentWidget()) delete w.data();
}

void Group::addElement(QWidget* w) { addElementAt(w, numElements()); }

void Group::addElementAt(QWidget* w, int index) {
    if (!w || w == this) return;
    auto it = std::find(m_elements.begin(), m_elements.end(), w);
    // Adding an element again moves it, and the index counts in the list without it: with A, B, C,
    // adding A at 2 gives B, C, A.
    if (it != m_elements.end()) m_elements.erase(it);
    m_removed.erase(std::remove_if(m_removed.begin(), m_removed.end(), [w](const QPointer<QWidget>& p) { return !p || p == w; }),
                    m_removed.end());
    index = std::clamp(index, 0, numElements());
    m_elements.insert(m_elements.begin() + index, w);
    // A widget coming from another group drops out of that group's list through its childEvent,
    // which this call triggers.
    if (w->parentWidget() != this) w->setParent(this);
    showUnlessHidden(w);
    restack();
    invalidateSize();
    invalidateDisplayList();
}

bool Group::removeElement(QWidget* w) {
    auto it = std::find(m_elements.begin(), m_elements.end(), w);
    if (it == m_elements.end()) return false;
    // Erased before the parent is cleared, so childEvent no longer finds the widget and does not
    // handle the removal a second time.
    m_elements.erase(it);
    m_removed.emplace_back(w);
    w->setParent(nullptr);
    invalidateSize();
    invalidateDisplayList();
    return true;
}

QWidget* Group::removeElementAt(int index) {
    QWidget* w = elementAt(index);
    if (w) removeElement(w);
    return w;
}

void Group::removeAllElements() {
    while (!m_elements.empty()) removeElement(m_elements.back());
}

QWidget* Group::elementAt(int index) const {
    if (index < 0 || index >= numElements()) return nullptr;
    return m_elements[size_t(index)];
}

int Group::elementIndex(const QWidget* w) const {
    auto it = std::find(m_elements.begin(), m_elements.end(), w);
    return it == m_elements.end() ? -1 : int(it - m_elements.begin());
}

void Group::setGroupLayout(std::unique_ptr<Layout> l) {
    // m_layout must never be null, as the setters and getters use it unchecked. Paddings, gap and
    // alignment live in the layout, so values set earlier are not carried over to a new one.
    if (!l) l = std::make_unique<BasicLayout>();
    m_layout = std::move(l);
    invalidateSize();
    invalidateDisplayList();
}

void Group::setPaddings(double left, double top, double right, double bottom) {
    m_layout->paddingLeft = left;
    m_layout->paddingTop = top;
    m_layout->paddingRight = right;
    m_layout->paddingBottom = bottom;
    invalidateSize();
    invalidateDisplayList();
}

#define FM_GROUP_SETTER(name, field)   \
    void Group::name(double v) {       \
        if (!isSet(v)) v = 0;          \
        m_layout->field = v;           \
        invalidateSize();              \
        invalidateDisplayList();       \
    }
FM_GROUP_SETTER(setPaddingLeft, paddingLeft)
FM_GROUP_SETTER(setPaddingRight, paddingRight)
FM_GROUP_SETTER(setPaddingTop, paddingTop)
FM_GROUP_SETTER(setPaddingBottom, paddingBottom)
FM_GROUP_SETTER(setGap, gap)
#undef FM_GROUP_SETTER

void Group::setHorizontalAlign(HAlign a) {
    // Only the placing is asked for again; the measured size stays as it is.
    m_layout->horizontalAlign = a;
    invalidateDisplayList();
}

void Group::setVerticalAlign(VAlign a) {
    m_layout->verticalAlign = a;
    invalidateDisplayList();
}

void Group::setMaskShape(Shape* s) {
    // The same shape is not connected twice, which would run applyMask twice for each path change.
    if (m_mask == s) {
        applyMask();
        return;
    }
    if (m_mask) disconnect(m_mask, nullptr, this, nullptr);
    // A guarded pointer: if the shape is deleted it turns null, and the next applyMask removes the
    // clip.
    m_mask = s;
    if (s) connect(s, &Shape::pathChanged, this, &Group::applyMask);
    applyMask();
}

void Group::applyMask() {
    if (!m_mask) {
        clearMask();
        return;
    }
    // Moves the path from the parent's coordinates into the group's own: with the group at x 20, a
    // path starting at 30 starts at 10, or pixel 15 at scale 1.5. A shape that is a child of the
    // group is in those coordinates already.
    QPainterPath p = m_mask->path().translated(-layoutX(), -layoutY());
    if (m_mask->parentWidget() == this) p = m_mask->path();
    const double s = Density::scale();
    QTransform t = QTransform::fromScale(s, s);
    QRegion r(t.map(p).toFillPolygon().toPolygon());
    // QWidget takes an empty region as no mask at all, so a single pixel outside the widget is
    // used instead.
    if (r.isEmpty())
        setMask(QRegion(-1, -1, 1, 1));  // nothing inside the shape: nothing shows
    else
        setMask(r);
}

void Group::restack() {
    // Each raise puts a widget on top of its siblings, so going through in list order leaves the
    // last element topmost.
    for (QWidget* w : m_elements) w->raise();
}

double Group::preferredHeightForWidth(double w) const {
    if (isSet(explicitHeight())) return preferredHeight();
    double h = m_layout->heightForWidth(*this, w);
    // The minimum is applied last and wins a conflict: height 50 with maximum 40 and minimum 60
    // gives 60.
    if (isSet(explicitMaxHeight())) h = std::min(h, explicitMaxHeight());
    if (isSet(explicitMinHeight())) h = std::max(h, explicitMinHeight());
    return h * scaleY();
}

void Group::measure() {
    double w, h, mw, mh;
    m_layout->measure(*this, w, h, mw, mh);
    setMeasuredSize(w, h);
    setMeasuredMinWidth(mw);
    setMeasuredMinHeight(mh);
}

void Group::updateDisplayList(double w, double h) {
    m_layout->apply(*this, w, h);
    // The region depends on the group's position and the density scale, so it is built afresh with
    // each layout.
    if (m_mask) applyMask();
}

void Group::childEvent(QChildEvent* e) {
    if (e->removed()) {
        QObject* o = e->child();
        // Catches children deleted or given another parent without removeElement. Only addresses
        // are compared, because a child being destroyed may no longer be a QWidget.
        auto it = std::find_if(m_elements.begin(), m_elements.end(), [o](QWidget* w) { return static_cast<QObject*>(w) == o; });
        if (it != m_elements.end()) {
            m_elements.erase(it);
            invalidateSize();
            invalidateDisplayList();
        }
    }
    Component::childEvent(e);
}

HGroup::HGroup(QWidget* parent) : Group(parent) { setGroupLayout(std::make_unique<HorizontalLayout>()); }

VGroup::VGroup(QWidget* parent) : Group(parent) { setGroupLayout(std::make_unique<VerticalLayout>()); }

// ---------------------------------------------------------------- Shape

Shape::Shape(QWidget* parent) : Component(parent) { setAttribute(Qt::WA_TransparentForMouseEvents, true); }

void Shape::clear() {
    m_path = QPainterPath();
    update();
    emit pathChanged();
}

void Shape::fillRect(const QRectF& r, const QBrush& b) {
    m_path.addRect(r);
    // The path grows with each call until clear, but only one brush is kept: the latest one fills
    // the whole path.
    m_brush = b;
    update();
    emit pathChanged();
}

void Shape::fillRoundRect(const QRectF& r, double ew, double eh, const QBrush& b) {
    double rx = std::clamp(isSet(ew) ? ew / 2 : 0.0, 0.0, r.width() / 2);
    double ry = std::clamp(isSet(eh) ? eh / 2 : 0.0, 0.0, r.height() / 2);
    if (rx > 0 && ry > 0)
        m_path.addRoundedRect(r, rx, ry);
    else
        m_path.addRect(r);
    m_brush = b;
    update();
    emit pathChanged();
}

void Shape::setPainted(bool on) {
    m_painted = on;
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    // An unpainted shape still has its path, so it can serve as a mask.
    if (!m_painted || m_path.isEmpty()) return;
    QPainter p(this);
    beginUnitPainter(p);
    p.setOpacity(alpha());
    p.fillPath(m_path, m_brush);
}

}  // namespace fm::ui

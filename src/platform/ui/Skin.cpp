/*
 * Connects controls with exchangeable skins. A registry maps names to factories; a skinnable
 * control looks up its class name from its style, creates the skin as a child, and offers the
 * skin's named parts to its subclass. Changes of style or state only set flags, and the next
 * commitProperties swaps the skin and hands over the state. Measuring and layout are passed on to
 * the skin, which in turn asks its host for styles.
 */
#include "platform/ui/Skin.h"

#include "platform/ui/Style.h"

#include <QEvent>
#include <QHash>
#include <QPainter>

namespace fm::ui {

// ---------------------------------------------------------------- Skin

Skin::Skin(QWidget* parent) : Component(parent) {}

Component* Skin::styleDelegate() const { return m_host; }

void Skin::setCurrentState(const QString& state) {
    // The flag lets the first call through even when the state is the empty string m_state starts
    // with.
    if (m_stateTaken && state == m_state) return;
    m_state = state;
    m_stateTaken = true;
    commitCurrentState(state);
}

void Skin::commitCurrentState(const QString& state) {
    Q_UNUSED(state);
    invalidateDisplayList();
}

QWidget* Skin::findPart(const QString& id) const {
    if (id.isEmpty()) return nullptr;
    // Direct children win, so a nested widget with the same objectName does not hide the skin's
    // own part.
    if (auto* w = findChild<QWidget*>(id, Qt::FindDirectChildrenOnly)) return w;
    return findChild<QWidget*>(id);
}

void Skin::updateDisplayList(double w, double h) {
    layoutContents(w, h);
    update();
}

void Skin::paintEvent(QPaintEvent*) {
    QPainter p(this);
    beginUnitPainter(p);
    p.setOpacity(alpha());
    drawBackground(p, actualWidth(), actualHeight());
}

// ---------------------------------------------------------------- registry

namespace {
QHash<QString, SkinFactory>& factories() {
    static QHash<QString, SkinFactory> f;
    return f;
}
}  // namespace

void SkinRegistry::add(const QString& name, SkinFactory f) {
    if (name.isEmpty() || !f) return;
    factories().insert(name, std::move(f));
}

void SkinRegistry::remove(const QString& name) { factories().remove(name); }

SkinFactory SkinRegistry::factory(const QString& name) {
    StyleManager::instance();
    return factories().value(name);
}

// The earlier factory is read before the new one replaces it. Scopes for the same name must end in
// reverse order, since each puts back what it found.
ScopedSkin::ScopedSkin(const QString& name, SkinFactory f) : m_name(name), m_previous(SkinRegistry::factory(name)) {
    SkinRegistry::add(name, std::move(f));
}

ScopedSkin::~ScopedSkin() {
    if (m_previous)
        SkinRegistry::add(m_name, m_previous);
    else
        SkinRegistry::remove(m_name);
}

bool SkinRegistry::has(const QString& name) {
    StyleManager::instance();
    return factories().contains(name);
}

Skin* SkinRegistry::create(const QString& name) {
    StyleManager::instance();
    auto it = factories().constFind(name);
    if (it == factories().constEnd()) return nullptr;
    Skin* s = (*it)();
    // The name is set after the factory returns, so a skin cannot read it in its constructor.
    if (s) s->m_className = name;
    return s;
}

// ---------------------------------------------------------------- SkinnableComponent

SkinnableComponent::SkinnableComponent(QWidget* parent) : Component(parent) {}

QString SkinnableComponent::skinClassName() const {
    const QString v = styleText(QStringLiteral("skinClass"));
    if (!v.isEmpty() && SkinRegistry::has(v)) return v;
    if (!v.isEmpty() && v != m_warnedClass) {
        m_warnedClass = v;
        qWarning("skinClass \"%s\" of %s is not registered; using \"%s\"", qPrintable(v),
                 styleTypeNames().value(0).toUtf8().constData(), qPrintable(defaultSkinClass()));
    }
    return defaultSkinClass();
}

QString SkinnableComponent::skinState() const { return isEnabled() ? QStringLiteral("normal") : QStringLiteral("disabled"); }

void SkinnableComponent::invalidateSkinState() {
    m_stateInvalid = true;
    invalidateProperties();
}

void SkinnableComponent::attachSkin() {
    const QString name = skinClassName();
    // The name is recorded even if no skin can be created, so commitProperties does not try again
    // until the resolved name differs.
    m_attachedClass = name;
    Skin* s = SkinRegistry::create(name);
    if (!s) return;
    // The host must be set before initialize(), because style lookups go through it. m_skin is
    // also set before the parts are announced, so that skinPart() already works inside
    // partAdded().
    s->m_host = this;
    s->setParent(this);
    if (!skinTakesMouse()) s->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    s->lower();
    showUnlessHidden(s);
    m_skin = s;
    s->initialize();
    for (const QString& id : skinPartNames())
        if (QWidget* p = s->findPart(id)) partAdded(id, p);
    m_stateInvalid = true;
    skinAttachedHook();
    if (m_skin) {
        m_skin->setLayoutGeometry(0, 0, actualWidth(), actualHeight());
    }
    invalidateSize();
    invalidateDisplayList();
    emit skinAttached();
}

void SkinnableComponent::detachSkin() {
    if (!m_skin) return;
    Skin* s = m_skin;
    // Parts are handed back while the skin still lives, which lets a subclass rescue widgets it
    // placed in them. m_skin is cleared before the delete, so nothing reaches a half-destroyed
    // skin through it.
    for (const QString& id : skinPartNames())
        if (QWidget* p = s->findPart(id)) partRemoved(id, p);
    m_skin = nullptr;
    s->m_host = nullptr;
    delete s;
}

void SkinnableComponent::createChildren() { attachSkin(); }

void SkinnableComponent::commitProperties() {
    // The swap comes before the state: attachSkin() marks the state invalid, so the new skin
    // receives it in this same pass.
    if (m_skinChanged) {
        m_skinChanged = false;
        if (skinClassName() != m_attachedClass) {
            detachSkin();
            attachSkin();
        }
    }
    if (m_stateInvalid && m_skin) {
        m_stateInvalid = false;
        m_skin->setCurrentState(skinState());
    }
}

void SkinnableComponent::measure() {
    if (!m_skin) {
        setMeasuredSize(0, 0);
        return;
    }
    setMeasuredSize(m_skin->preferredWidth(), m_skin->preferredHeight());
    setMeasuredMinWidth(m_skin->minWidth());
    setMeasuredMinHeight(m_skin->minHeight());
}

double SkinnableComponent::preferredHeightForWidth(double w) const {
    if (isSet(explicitHeight()) || !m_skin) return preferredHeight();
    // The skin's height is unscaled: 40 with a scaleY of 1.5 gives 60. An explicit height has
    // already won above.
    return m_skin->preferredHeightForWidth(w) * scaleY();
}

void SkinnableComponent::updateDisplayList(double w, double h) {
    if (m_skin) m_skin->setLayoutGeometry(0, 0, w, h);
}

void SkinnableComponent::styleChanged(const QString& prop) {
    Component::styleChanged(prop);
    if (prop.isEmpty() || prop == QLatin1String("skinClass")) {
        m_skinChanged = true;
        invalidateProperties();
    }
    if (m_skin) m_skin->styleChanged(prop);
}

void SkinnableComponent::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange) invalidateSkinState();
    Component::changeEvent(e);
}

}  // namespace fm::ui

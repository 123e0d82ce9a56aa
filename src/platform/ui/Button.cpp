/*
 * Turns mouse and enabled changes into skin state names and passes label and icon on to the skin.
 * The button keeps its own copy of both, because they can be set before a skin is there to show
 * them; skinAttachedHook() hands them over. Press, move, release and disabling all go through
 * setDown(), which invalidates the skin state when the value changes, and skinState() then names
 * the new one.
 */
#include "platform/ui/Button.h"

#include "platform/ui/ButtonSkins.h"
#include "platform/ui/TextField.h"

#include <QEvent>
#include <QMouseEvent>

namespace fm::ui {

Button::Button(QWidget* parent) : SkinnableComponent(parent) { setTapEnabled(true); }

Button::Button(const QString& label, QWidget* parent) : Button(parent) { m_label = label; }

void Button::setLabel(const QString& l) {
    if (l == m_label) return;
    // Stored before the skin is told, since ButtonSkinBase measures and lays out from label().
    m_label = l;
    if (auto* s = qobject_cast<ButtonSkinBase*>(skin()))
        s->setLabelText(l);
    else if (auto* f = skinPart<TextField>(QStringLiteral("labelDisplay")))
        f->setText(l);
    invalidateSize();
    invalidateDisplayList();
    emit labelChanged();
}

void Button::setIcon(const ImageSource& icon) {
    m_icon = icon;
    if (auto* s = qobject_cast<ButtonSkinBase*>(skin()))
        s->setIcon(icon);
    else if (auto* i = skinPart<Image>(QStringLiteral("iconDisplay")))
        i->setSource(icon);
    invalidateSize();
    invalidateDisplayList();
    emit iconChanged();
}

void Button::skinAttachedHook() {
    if (auto* s = qobject_cast<ButtonSkinBase*>(skin())) {
        s->setLabelText(m_label);
        s->setIcon(m_icon);
    } else {
        if (auto* f = skinPart<TextField>(QStringLiteral("labelDisplay"))) f->setText(m_label);
        if (auto* i = skinPart<Image>(QStringLiteral("iconDisplay"))) i->setSource(m_icon);
    }
}

QString Button::skinState() const {
    if (!isEnabled()) return QStringLiteral("disabled");
    return m_down ? QStringLiteral("down") : QStringLiteral("up");
}

void Button::setDown(bool d) {
    if (d == m_down) return;
    m_down = d;
    invalidateSkinState();
}

void Button::mousePressEvent(QMouseEvent* e) {
    Component::mousePressEvent(e);
    if (e->isAccepted() && isPressedForTap()) setDown(true);
}

void Button::mouseMoveEvent(QMouseEvent* e) {
    Component::mouseMoveEvent(e);
    // Sliding off the button raises it, and sliding back lowers it while the tap is still pending.
    setDown(isPressedForTap() && rect().contains(e->position().toPoint()));
}

void Button::mouseReleaseEvent(QMouseEvent* e) {
    setDown(false);
    Component::mouseReleaseEvent(e);
}

void Button::changeEvent(QEvent* e) {
    // Without this, a button disabled during a press would show "down" again once enabled.
    if (e->type() == QEvent::EnabledChange && !isEnabled()) setDown(false);
    SkinnableComponent::changeEvent(e);
}

// ---------------------------------------------------------------- toggle

ToggleButton::ToggleButton(QWidget* parent) : Button(parent) {
    // Connected in the constructor, so it runs before slots connected later, which then see the
    // new selection. The flag is read at each tap, so ButtonBarButton can switch it off
    // afterwards.
    connect(this, &Component::clicked, this, [this] {
        if (m_togglesOnTap) setSelected(!m_selected);
    });
}

void ToggleButton::setSelected(bool s) {
    if (s == m_selected) return;
    m_selected = s;
    invalidateSkinState();
    emit selectedChanged(s);
}

QString ToggleButton::skinState() const {
    QString base = Button::skinState();
    return m_selected ? base + QStringLiteral("AndSelected") : base;
}

ButtonBarButton::ButtonBarButton(QWidget* parent) : ToggleButton(parent) { setTogglesOnTap(false); }

}  // namespace fm::ui

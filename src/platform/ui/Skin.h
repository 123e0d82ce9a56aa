#pragma once
// The skin contract. A skinnable control gets one skin object, created from the style
// `skinClass` through the SkinRegistry (name -> factory); a change of that style at run time
// replaces the skin. The skin is a child widget covering its host and answers style lookups
// through the host.
//
// Steps of a skin (override what you need; call the base where noted):
//   createChildren()             make the parts (findPart looks them up by objectName)
//   measure()                    setMeasuredWidth/Height, setMeasuredMinWidth/Height
//   commitCurrentState(name)     take over the host's state ("up", "down", "disabled", ...)
//   styleChanged(prop)           react to a style change ("" = all); call the base
//   layoutContents(w, h)         size and place the parts
//   drawBackground(painter,w,h)  paint below the parts; the painter is in units
// invalidateSize / invalidateDisplayList / invalidateProperties coalesce into one pass
// before the next paint.

#include "platform/ui/Component.h"

#include <QPointer>
#include <functional>

namespace fm::ui {

class SkinnableComponent;

class Skin : public Component {
    Q_OBJECT
public:
    explicit Skin(QWidget* parent = nullptr);
    QStringList styleTypeNames() const override { return QStringList{"Skin"} + Component::styleTypeNames(); }

    SkinnableComponent* hostComponent() const { return m_host; }
    Component* styleDelegate() const override;

    QString currentState() const { return m_state; }
    // Sets the state; runs commitCurrentState when it differs or was never taken over.
    void setCurrentState(const QString& state);

    // A part by objectName among the skin's descendants.
    QWidget* findPart(const QString& id) const;
    template <class T>
    T* part(const QString& id) const { return qobject_cast<T*>(findPart(id)); }

    // The skin's registered class name (set by the registry).
    QString skinClassName() const { return m_className; }

protected:
    virtual void commitCurrentState(const QString& state);  // base: invalidateDisplayList
    virtual void layoutContents(double w, double h) { Q_UNUSED(w); Q_UNUSED(h); }
    virtual void drawBackground(QPainter& p, double w, double h) { Q_UNUSED(p); Q_UNUSED(w); Q_UNUSED(h); }
    void updateDisplayList(double w, double h) override;
    void paintEvent(QPaintEvent*) override;

private:
    friend class SkinnableComponent;
    friend class SkinRegistry;
    SkinnableComponent* m_host = nullptr;
    QString m_state;
    bool m_stateTaken = false;
    QString m_className;
};

using SkinFactory = std::function<Skin*()>;

// Skin classes by name. The app registers its skins at start-up with add(); a test (or
// anything that must not outlive its scope) holds a ScopedSkin, which takes its class out
// again when it goes and gives back a class it shadowed.
class SkinRegistry {
public:
    static void add(const QString& name, SkinFactory f);
    static void remove(const QString& name);
    static bool has(const QString& name);
    // A new skin of that class; nullptr when unknown.
    static Skin* create(const QString& name);
    // The factory registered for name (empty when none).
    static SkinFactory factory(const QString& name);
};

class ScopedSkin {
public:
    ScopedSkin(const QString& name, SkinFactory f);
    ~ScopedSkin();
    ScopedSkin(const ScopedSkin&) = delete;
    ScopedSkin& operator=(const ScopedSkin&) = delete;

private:
    QString m_name;
    SkinFactory m_previous;
};

class SkinnableComponent : public Component {
    Q_OBJECT
public:
    explicit SkinnableComponent(QWidget* parent = nullptr);
    QStringList styleTypeNames() const override { return QStringList{"SkinnableComponent"} + Component::styleTypeNames(); }

    Skin* skin() const { return m_skin; }
    // The skin class in force: the style `skinClass`, or defaultSkinClass() when that names
    // no registered skin.
    QString skinClassName() const;
    virtual QString defaultSkinClass() const { return {}; }

    // The state name handed to the skin; default "normal" / "disabled".
    virtual QString skinState() const;
    void invalidateSkinState();

    QWidget* skinPart(const QString& id) const { return m_skin ? m_skin->findPart(id) : nullptr; }
    template <class T>
    T* skinPart(const QString& id) const { return qobject_cast<T*>(skinPart(id)); }

    void styleChanged(const QString& prop) override;
    double preferredHeightForWidth(double w) const override;

signals:
    void skinAttached();

protected:
    // Names of the parts the control looks for after a skin was attached.
    virtual QStringList skinPartNames() const { return {}; }
    virtual void partAdded(const QString& id, QWidget* part) { Q_UNUSED(id); Q_UNUSED(part); }
    virtual void partRemoved(const QString& id, QWidget* part) { Q_UNUSED(id); Q_UNUSED(part); }
    // false: the skin and its parts let mouse presses through to the control (buttons).
    virtual bool skinTakesMouse() const { return true; }
    // Runs after a new skin was attached and its parts were made (push state into it).
    virtual void skinAttachedHook() {}

    void createChildren() override;
    void commitProperties() override;
    void measure() override;
    void updateDisplayList(double w, double h) override;
    void changeEvent(QEvent* e) override;

private:
    void attachSkin();
    void detachSkin();
    QPointer<Skin> m_skin;
    QString m_attachedClass;
    mutable QString m_warnedClass;   // an unknown class is reported once per control
    bool m_skinChanged = false;
    bool m_stateInvalid = true;
};

}  // namespace fm::ui

#pragma once
// Styles: a style manager with type selectors ("Button"), class selectors (".Liste_Titel"),
// id selectors ("#titleDisplay"), combinations ("Button.Inhalt_Button") and descendant
// chains ("ActionBar #titleDisplay"); inheriting and non-inheriting styles; run-time changes
// that reach existing controls at once.
//
// Resolution of a style `p` on a control c (first hit wins):
//   1. c's own value (c->setStyle(p, v)).
//   2. The installed rules whose selector matches c and that declare p: the rule with the
//      highest specificity wins (each id counts 10000, each class 100, each type 10; a type
//      selector naming c's own type beats one naming a base type); equal specificity: the
//      rule set last wins. So a class selector beats a type selector.
//   3. Inheriting styles only: the value resolved on c's style parent (the nearest enclosing
//      control unless set otherwise). Skins resolve everything through their host.
//   4. The layer's default rules for c's type (default skins and the like).
//   5. The rule "global" (app), then the layer's global defaults.
// A style that none of these gives is "not set" (an invalid QVariant); this differs from a
// set value of 0.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <vector>

namespace fm::ui {

class Component;

// One simple selector: optional type, optional classes, optional id.
struct SimpleSelector {
    QString type;            // "" = any type
    QStringList classes;     // all must be present in the control's styleName
    QString id;              // "" = any id
};

// A parsed selector: descendant chain, subject last. "global" and "*" parse to an empty chain
// with isGlobal set.
struct Selector {
    std::vector<SimpleSelector> chain;
    bool isGlobal = false;
    bool valid = false;
    QString text;            // normalised text, used as the key of a rule

    static Selector parse(const QString& text);
    int specificity(const Component* subject) const;  // < 0 when the subject does not match
    bool matches(const Component* c) const { return specificity(c) >= 0; }
};

class StyleManager : public QObject {
    Q_OBJECT
public:
    static StyleManager& instance();

    // Sets p on the rule of `selector` (created when missing) and notifies at once every
    // existing control that the change can reach (styleChanged(p)). Returns false when the
    // selector cannot be parsed (nothing changes then).
    bool setStyle(const QString& selector, const QString& prop, const QVariant& value);
    // Removes p from that rule; notifies like setStyle.
    void clearStyle(const QString& selector, const QString& prop);
    // The value declared on exactly this selector (no resolution); invalid when none.
    QVariant style(const QString& selector, const QString& prop) const;
    // Several values on one selector, one notification per value.
    bool setStyles(const QString& selector, const std::map<QString, QVariant>& values);

    // Full resolution for a control (see the order above).
    QVariant lookup(const Component* c, const QString& prop) const;

    // Inheriting style names. Default: color, fontFamily, fontSize, fontWeight, fontStyle,
    // textAlign, textDecoration, textShadowColor, textShadowAlpha, leading, letterSpacing,
    // locale, contentBackgroundColor, contentBackgroundAlpha, focusColor, symbolColor.
    bool isInheriting(const QString& prop) const;
    void registerInheritingStyle(const QString& prop);

    // Layer defaults (type defaults and global defaults of the resolution above); used by
    // the layer itself.
    void setTypeDefault(const QString& typeName, const QString& prop, const QVariant& value);
    void setGlobalDefault(const QString& prop, const QVariant& value);

    // Drops every installed rule (not the layer defaults) and notifies all controls.
    void clearRules();
    // Tells every existing control that all styles changed.
    void notifyAll();

    // Bumped by changes that can reach every control (defaults, clearing the rules, all
    // styles); other changes drop the caches of the controls they reach only.
    quint64 generation() const { return m_generation; }
    void bumpGeneration() { ++m_generation; }

    // Live controls (maintained by Component).
    void registerClient(Component* c);
    void unregisterClient(Component* c);
    const std::vector<Component*>& clients() const { return m_clients; }
    void registerExplicitStyleParent(Component* c);
    // Notifies c and, when p inherits, its style descendants, of a change of p on c itself.
    void notifyInlineChange(Component* c, const QString& prop);

signals:
    void styleSet(const QString& selector, const QString& prop);

private:
    StyleManager();
    struct Rule {
        Selector selector;
        std::map<QString, QVariant> values;
        std::map<QString, quint64> order;  // declaration order per property
    };
    Rule* findRule(const QString& normalisedText);
    void notifyFor(const Selector& sel, const QString& prop);

    std::vector<Rule> m_rules;
    std::map<QString, std::map<QString, QVariant>> m_typeDefaults;
    std::map<QString, QVariant> m_globalDefaults;
    QStringList m_inheriting;
    std::vector<Component*> m_clients;
    std::vector<Component*> m_explicitParents;  // clients with a style parent set by hand
    quint64 m_generation = 1;
    quint64 m_order = 0;
};

// Reading values: numbers (double, int, numeric text), colours (QColor, 0xRRGGBB number,
// "#RRGGBB"/"0xRRGGBB" text), texts, Booleans ("true"/"false" or a Boolean).
namespace style {
bool toNumber(const QVariant& v, double& out);
bool toColor(const QVariant& v, QColor& out);
QString toText(const QVariant& v);
}  // namespace style

}  // namespace fm::ui

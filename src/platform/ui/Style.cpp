/*
 * Parses selector text, keeps the installed style rules and resolves the value a control sees for
 * a style name. Selector::parse() turns text into a chain and a normalised key; setStyle() stores
 * values under that key and then tells the controls the selector can reach, while lookup() scores
 * the rules against one control through specificity(). Rules, defaults and the list of live
 * controls sit in the single object behind instance(). A control must be registered to be told of
 * rule changes, and unregistered before it is destroyed, because the lists hold plain pointers.
 */
#include "platform/ui/Style.h"

#include "platform/ui/Component.h"
#include "platform/ui/Ui.h"

#include <QRegularExpression>
#include <algorithm>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace fm::ui {

// ---------------------------------------------------------------- selectors

namespace {

// Reads the type up to the first '.' or '#', then one name per mark: "Button.a.b#x" gives type
// Button, classes a and b, id x. A mark without a name, a second id or any other character fails;
// out may then be partly filled, so the caller drops it.
bool parseSimple(const QString& part, SimpleSelector& out) {
    if (part.isEmpty()) return false;
    int i = 0;
    auto ident = [&](int from) {
        int j = from;
        while (j < part.size() && (part[j].isLetterOrNumber() || part[j] == QLatin1Char('_') || part[j] == QLatin1Char('-')))
            ++j;
        return j;
    };
    int j = ident(0);
    out.type = part.left(j);
    i = j;
    while (i < part.size()) {
        QChar c = part[i];
        if (c != QLatin1Char('.') && c != QLatin1Char('#')) return false;
        int k = ident(i + 1);
        if (k == i + 1) return false;
        QString name = part.mid(i + 1, k - i - 1);
        if (c == QLatin1Char('.'))
            out.classes << name;
        else {
            if (!out.id.isEmpty()) return false;
            out.id = name;
        }
        i = k;
    }
    return !(out.type.isEmpty() && out.classes.isEmpty() && out.id.isEmpty());
}

// The type names of a control's class, asked once per class. Keyed by the
// dynamic type, which is also what the virtual call answers for while a
// control is still being constructed.
const QStringList& typeNamesOf(const Component* c) {
    static std::unordered_map<std::type_index, QStringList> names;
    const std::type_index type(typeid(*c));
    auto it = names.find(type);
    if (it == names.end()) it = names.emplace(type, c->styleTypeNames()).first;
    // Elements of an unordered_map keep their address when others are inserted, so the returned
    // reference stays valid.
    return it->second;
}

// Follows the delegates to the last one, whose type, classes and id are the ones compared with
// selectors. Null stays null.
const Component* matchTarget(const Component* c) {
    while (c && c->styleDelegate()) c = c->styleDelegate();
    return c;
}

// Gives -1 as soon as a named part does not fit; parts left empty add nothing. The type scores 19
// for the control's own class (10 + 9), 18 for the next name in its list and 10 from index 9 on,
// so "Button.big" on a Button scores 19 + 100 = 119.
int simpleSpecificity(const SimpleSelector& s, const Component* c) {
    int score = 0;
    if (!s.type.isEmpty()) {
        const QStringList& types = typeNamesOf(c);
        int idx = int(types.indexOf(s.type));
        if (idx < 0) return -1;
        score += 10 + std::max(0, 9 - idx);
    }
    for (const QString& cls : s.classes) {
        if (!c->hasStyleClass(cls)) return -1;
        score += 100;
    }
    if (!s.id.isEmpty()) {
        if (c->objectName() != s.id) return -1;
        score += 10000;
    }
    return score;
}

}  // namespace

// The normal form writes each part as type, classes, id, so "Button#ok.big" and "Button.big#ok"
// share one rule. Classes keep their written order: ".a.b" and ".b.a" are two keys. One bad part
// makes the whole selector invalid.
Selector Selector::parse(const QString& text) {
    Selector sel;
    const QStringList parts = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty()) return sel;
    if (parts.size() == 1) {
        const QString& p = parts[0];
        // Both spellings get the key "global" and so address the same rule. The chain stays empty,
        // which is why specificity() must test isGlobal before it reads chain.back().
        if (p == QLatin1String("global") || p == QLatin1String("*")) {
            sel.isGlobal = true;
            sel.valid = true;
            sel.text = QStringLiteral("global");
            return sel;
        }
    }
    QStringList norm;
    for (const QString& p : parts) {
        SimpleSelector s;
        if (!parseSimple(p, s)) return Selector{};
        sel.chain.push_back(s);
        QString n = s.type;
        for (const QString& c : s.classes) n += QLatin1Char('.') + c;
        if (!s.id.isEmpty()) n += QLatin1Char('#') + s.id;
        norm << n;
    }
    sel.valid = true;
    sel.text = norm.join(QLatin1Char(' '));
    return sel;
}

// The last part must fit the subject itself; the others are matched from right to left against its
// style ancestors and all scores are added. "ActionBar #titleDisplay" below an ActionBar gives
// 10000 + 19 = 10019.
int Selector::specificity(const Component* subject) const {
    if (!valid || !subject) return -1;
    if (isGlobal) return 0;
    const Component* c = matchTarget(subject);
    int score = simpleSpecificity(chain.back(), c);
    if (score < 0) return -1;
    const Component* cur = c;
    for (int i = int(chain.size()) - 2; i >= 0; --i) {
        const Component* a = cur->styleParent();
        int s = -1;
        // The nearest fitting ancestor is taken. This leaves the most ancestors for the parts
        // further left, so a match is found whenever there is one, without backtracking.
        while (a) {
            a = matchTarget(a);
            s = simpleSpecificity(chain[size_t(i)], a);
            if (s >= 0) break;
            a = a->styleParent();
        }
        if (!a) return -1;
        score += s;
        cur = a;
    }
    return score;
}

// ---------------------------------------------------------------- values

namespace style {

// out is written only on success, so a caller's preset value survives a failure. Text must be
// numeric as a whole apart from surrounding blanks, and a colour is refused.
bool toNumber(const QVariant& v, double& out) {
    if (!v.isValid()) return false;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        double d = v.toString().trimmed().toDouble(&ok);
        if (!ok) return false;
        out = d;
        return true;
    }
    if (v.typeId() == QMetaType::QColor) return false;
    bool ok = false;
    double d = v.toDouble(&ok);
    if (!ok || std::isnan(d)) return false;
    out = d;
    return true;
}

bool toColor(const QVariant& v, QColor& out) {
    if (!v.isValid()) return false;
    if (v.typeId() == QMetaType::QColor) {
        out = v.value<QColor>();
        return out.isValid();
    }
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        // QColor does not read the "0x" form, so "0xFF0000" is handed over as "#FF0000".
        if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) s = QLatin1Char('#') + s.mid(2);
        QColor c(s);
        if (!c.isValid()) return false;
        out = c;
        return true;
    }
    bool ok = false;
    qlonglong n = v.toLongLong(&ok);
    if (!ok || n < 0) return false;
    // The low 24 bits are the colour and the result is opaque: 255 gives #0000FF.
    out = QColor::fromRgb(QRgb(quint32(n) | 0xFF000000u));
    return true;
}

QString toText(const QVariant& v) { return v.isValid() ? v.toString() : QString(); }

}  // namespace style

// ---------------------------------------------------------------- manager

StyleManager::StyleManager() {
    m_inheriting = {"color", "fontFamily", "fontSize", "fontWeight", "fontStyle", "textAlign", "textDecoration",
                    "textShadowColor", "textShadowAlpha", "leading", "letterSpacing", "locale",
                    "contentBackgroundColor", "contentBackgroundAlpha", "focusColor", "symbolColor"};
}

StyleManager& StyleManager::instance() {
    static StyleManager inst;
    static bool defaults = false;
    // The flag is set before installDefaults() runs, so a call of instance() made from there gets
    // the finished object instead of starting the installation again.
    if (!defaults) {
        defaults = true;
        installDefaults();
    }
    return inst;
}

bool StyleManager::isInheriting(const QString& prop) const { return m_inheriting.contains(prop); }

void StyleManager::registerInheritingStyle(const QString& prop) {
    if (!m_inheriting.contains(prop)) m_inheriting << prop;
    // Unlike setStyle(), this calls styleChanged() on no control; the two setters for defaults
    // work the same way.
    ++m_generation;
}

// The pointer leads into m_rules and is lost as soon as the vector grows. Null when no rule has
// this key.
StyleManager::Rule* StyleManager::findRule(const QString& text) {
    for (Rule& r : m_rules)
        if (r.selector.text == text) return &r;
    return nullptr;
}

bool StyleManager::setStyle(const QString& selector, const QString& prop, const QVariant& value) {
    Selector sel = Selector::parse(selector);
    if (!sel.valid || prop.isEmpty()) return false;
    Rule* r = findRule(sel.text);
    if (!r) {
        m_rules.push_back(Rule{sel, {}, {}});
        r = &m_rules.back();
    }
    // An invalid value means removal, which is how clearStyle() works. The rule itself stays in
    // the list, even when it holds no values.
    if (value.isValid()) {
        r->values[prop] = value;
        // Setting a property again gives it a new, higher number, so it then wins ties against
        // rules set in between.
        r->order[prop] = ++m_order;
    } else {
        r->values.erase(prop);
        r->order.erase(prop);
    }
    // From here on r must not be used: a slot on this signal may call setStyle() and so move the
    // rules in memory.
    emit styleSet(sel.text, prop);
    notifyFor(sel, prop);
    return true;
}

bool StyleManager::setStyles(const QString& selector, const std::map<QString, QVariant>& values) {
    // Tested up front because the results of the single calls are ignored; a bad selector also
    // fails with an empty map.
    if (!Selector::parse(selector).valid) return false;
    for (const auto& [k, v] : values) setStyle(selector, k, v);
    return true;
}

void StyleManager::clearStyle(const QString& selector, const QString& prop) { setStyle(selector, prop, QVariant()); }

QVariant StyleManager::style(const QString& selector, const QString& prop) const {
    Selector sel = Selector::parse(selector);
    if (!sel.valid) return {};
    for (const Rule& r : m_rules)
        if (r.selector.text == sel.text) {
            auto it = r.values.find(prop);
            return it == r.values.end() ? QVariant() : it->second;
        }
    return {};
}

QVariant StyleManager::lookup(const Component* c, const QString& prop) const {
    const Component* cur = c;
    while (cur) {
        QVariant own = cur->ownStyle(prop);
        if (own.isValid()) return own;
        // With a delegate, the control's own value still comes first, but everything after it,
        // defaults included, is answered by the delegate.
        if (Component* d = cur->styleDelegate()) {
            return d->getStyle(prop);
        }
        int best = -1;
        quint64 bestOrder = 0;
        QVariant value;
        for (const Rule& r : m_rules) {
            // The global rule is held back until after the type defaults; here it would match with
            // score 0 and hide them.
            if (r.selector.isGlobal) continue;
            auto it = r.values.find(prop);
            if (it == r.values.end()) continue;
            int s = r.selector.specificity(cur);
            if (s < 0) continue;
            quint64 ord = r.order.at(prop);
            if (s > best || (s == best && ord > bestOrder)) {
                best = s;
                bestOrder = ord;
                value = it->second;
            }
        }
        if (best >= 0) return value;
        // The parent is asked before the type defaults below, so for an inheriting style these
        // count only when the parent gives no valid value.
        if (isInheriting(prop)) {
            if (Component* p = cur->styleParent()) {
                QVariant v = p->getStyle(prop);
                if (v.isValid()) return v;
            }
        }
        break;
    }
    if (!cur) return {};
    // The names run from the control's own class to its bases, so a default for the derived type
    // hides one for a base type.
    for (const QString& t : typeNamesOf(cur)) {
        auto it = m_typeDefaults.find(t);
        if (it == m_typeDefaults.end()) continue;
        auto jt = it->second.find(prop);
        if (jt != it->second.end()) return jt->second;
    }
    for (const Rule& r : m_rules) {
        if (!r.selector.isGlobal) continue;
        auto it = r.values.find(prop);
        if (it != r.values.end()) return it->second;
    }
    auto g = m_globalDefaults.find(prop);
    return g == m_globalDefaults.end() ? QVariant() : g->second;
}

void StyleManager::setTypeDefault(const QString& typeName, const QString& prop, const QVariant& value) {
    m_typeDefaults[typeName][prop] = value;
    ++m_generation;
}

void StyleManager::setGlobalDefault(const QString& prop, const QVariant& value) {
    m_globalDefaults[prop] = value;
    ++m_generation;
}

void StyleManager::clearRules() {
    m_rules.clear();
    ++m_generation;
    notifyAll();
}

void StyleManager::registerClient(Component* c) { m_clients.push_back(c); }

void StyleManager::unregisterClient(Component* c) {
    auto it = std::find(m_clients.rbegin(), m_clients.rend(), c);
    // A reverse iterator refers to the element before its base(), so the next one's base() is the
    // forward iterator to the element found.
    if (it != m_clients.rend()) m_clients.erase(std::next(it).base());
    auto jt = std::find(m_explicitParents.begin(), m_explicitParents.end(), c);
    // notifyInlineChange() uses these pointers unchecked, so a control must leave this list too.
    if (jt != m_explicitParents.end()) m_explicitParents.erase(jt);
}

void StyleManager::registerExplicitStyleParent(Component* c) {
    if (std::find(m_explicitParents.begin(), m_explicitParents.end(), c) == m_explicitParents.end())
        m_explicitParents.push_back(c);
}

namespace {
bool isStyleAncestor(const Component* anc, const Component* d) {
    // Starts at the parent, so a control is not its own ancestor. A parent that delegates to anc
    // counts as well, since it takes its styles from there.
    for (const Component* p = d->styleParent(); p; p = p->styleParent()) {
        if (p == anc || p->styleDelegate() == anc) return true;
    }
    return false;
}
}  // namespace

void StyleManager::notifyAll() {
    ++m_generation;
    // styleChanged() may create or delete controls, so the loop runs over a copy; the QPointers of
    // deleted ones turn null and are skipped. The empty name stands for all styles.
    std::vector<QPointer<Component>> snap(m_clients.begin(), m_clients.end());
    for (auto& c : snap)
        if (c && !c->styleDelegate()) c->styleChanged(QString());
}

void StyleManager::notifyFor(const Selector& sel, const QString& prop) {
    std::vector<QPointer<Component>> snap(m_clients.begin(), m_clients.end());
    // The hits are collected in full before the first control is told, so handlers cannot disturb
    // the matching. It looks at the selector and not at its values, so removing a value reaches
    // the same controls as setting it.
    const bool inh = isInheriting(prop);
    std::vector<QPointer<Component>> hit;
    for (auto& c : snap) {
        if (!c || c->styleDelegate()) continue;
        bool affected = sel.isGlobal || sel.matches(c);
        if (!affected && inh) {
            for (const Component* p = c->styleParent(); p && !affected; p = p->styleParent())
                affected = sel.matches(p);
        }
        if (affected) hit.push_back(c);
    }
    for (auto& c : hit)
        if (c) {
            // The cache goes first, so that a handler reading the style gets the new value.
            c->clearStyleCache();
            c->styleChanged(prop);
        }
}

// Only the controls told here can see the change: their cached values are dropped, every
// other control keeps its own.
void StyleManager::notifyInlineChange(Component* c, const QString& prop) {
    // An empty name means all styles, among them inheriting ones, so the descendants are told as
    // well.
    const bool inh = prop.isEmpty() || isInheriting(prop);
    std::vector<QPointer<Component>> hit;
    hit.push_back(c);
    if (inh) {
        // Style descendants: the widget descendants, and controls whose style parent was set
        // by hand to c or below it.
        for (Component* d : c->findChildren<Component*>())
            if (!d->styleDelegate() && isStyleAncestor(c, d)) hit.push_back(d);
        // Widgets inside c were handled by the loop above; this one adds those elsewhere in the
        // widget tree.
        for (Component* d : m_explicitParents)
            if (d != c && !d->styleDelegate() && !c->isAncestorOf(d) && isStyleAncestor(c, d)) hit.push_back(d);
    }
    for (auto& h : hit)
        if (h) {
            h->clearStyleCache();
            h->styleChanged(prop);
        }
}

}  // namespace fm::ui

#pragma once
// Screen types by name. Navigators push a type name with a data record; the
// registry builds the screen with the navigator's context. Names are what the
// navigators persist, so a stack restored from the store can only hold
// registered types. The application owns its registry; there is no global one.

#include <QString>
#include <functional>
#include <map>

namespace fm::ui {

class View;
struct ScreenContext;

class ViewRegistry {
public:
    using Factory = std::function<View*(const ScreenContext&)>;

    // Registers (or replaces) the factory for `typeName`.
    void add(const QString& typeName, Factory factory);
    void remove(const QString& typeName);
    bool contains(const QString& typeName) const;
    // A new screen of `typeName` built with `context`, or nullptr for an
    // unknown name.
    View* create(const QString& typeName, const ScreenContext& context) const;

    template <class T>
    void add(const QString& typeName) {
        add(typeName, [](const ScreenContext& c) { return static_cast<View*>(new T(c)); });
    }

private:
    std::map<QString, Factory> m_factories;
};

}  // namespace fm::ui

#pragma once
// Screen types by name. Navigators push a type name with a data record; the
// registry builds the screen. Names are what the navigators persist, so a
// stack restored from the store can only hold registered types.

#include <QString>
#include <functional>
#include <map>

namespace fm::ui {

class View;

class ViewRegistry {
public:
    using Factory = std::function<View*()>;

    static ViewRegistry& instance();

    // Registers (or replaces) the factory for `typeName`.
    void add(const QString& typeName, Factory factory);
    void remove(const QString& typeName);
    bool contains(const QString& typeName) const;
    // A new screen of `typeName`, or nullptr for an unknown name.
    View* create(const QString& typeName) const;

    template <class T>
    void add(const QString& typeName) {
        add(typeName, [] { return static_cast<View*>(new T); });
    }

private:
    std::map<QString, Factory> factories_;
};

}  // namespace fm::ui

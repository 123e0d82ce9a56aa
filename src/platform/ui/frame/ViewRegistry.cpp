/*
 * Keeps a map from type name to factory; create looks a name up and runs its factory with the
 * caller's context.
 */
#include "platform/ui/frame/ViewRegistry.h"

#include "platform/ui/frame/View.h"

namespace fm::ui {

void ViewRegistry::add(const QString& typeName, Factory factory) {
    // Empty names and empty factories are dropped, so create never calls an empty std::function.
    if (typeName.isEmpty() || !factory) return;
    m_factories[typeName] = std::move(factory);
}

void ViewRegistry::remove(const QString& typeName) { m_factories.erase(typeName); }

bool ViewRegistry::contains(const QString& typeName) const { return m_factories.count(typeName) > 0; }

View* ViewRegistry::create(const QString& typeName, const ScreenContext& context) const {
    auto it = m_factories.find(typeName);
    return it == m_factories.end() ? nullptr : it->second(context);
}

}  // namespace fm::ui

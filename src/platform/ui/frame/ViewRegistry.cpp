#include "platform/ui/frame/ViewRegistry.h"

#include "platform/ui/frame/View.h"

namespace fm::ui {

void ViewRegistry::add(const QString& typeName, Factory factory) {
    if (typeName.isEmpty() || !factory) return;
    factories_[typeName] = std::move(factory);
}

void ViewRegistry::remove(const QString& typeName) { factories_.erase(typeName); }

bool ViewRegistry::contains(const QString& typeName) const { return factories_.count(typeName) > 0; }

View* ViewRegistry::create(const QString& typeName, const ScreenContext& context) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second(context);
}

}  // namespace fm::ui

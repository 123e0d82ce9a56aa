#pragma once
// What a screen gets from outside: a handle on the store, the device, URL
// opening and timers. The application builds one context and hands it to its
// navigators, which hand it to every screen they build. An application that
// needs more (its build settings) derives its own context from this one.

#include <optional>

#include "platform/store/PersistenzManager.h"

namespace fm {
class DeviceInfo;
class UrlOpener;
class TimerService;
}  // namespace fm

namespace fm::ui {

struct ScreenContext {
    virtual ~ScreenContext() = default;

    // The store; each screen copies it into a handle of its own (all handles
    // share one content).
    std::optional<persistenzManager> store;
    DeviceInfo* device = nullptr;
    UrlOpener* urlOpener = nullptr;
    TimerService* timers = nullptr;
};

}  // namespace fm::ui

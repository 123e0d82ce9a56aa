/*
 * Starts the app on recording, fake and scripted services inside an emulated device window, and
 * takes it down again in an order that lets Qt's deferred deletions run before the next test.
 */
#pragma once
// Shared helpers of the app tests.

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <memory>

#include "App_Template.h"
#include "platform/ads/AdService.h"
#include "platform/device/DeviceProfiles.h"
#include "platform/device/DeviceWindow.h"
#include "platform/system/DeviceInfo.h"
#include "platform/system/Timer.h"
#include "platform/system/UrlOpener.h"

namespace fm::test {

// Lets screens that were dropped with deleteLater go.
inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The lookup result is dereferenced unchecked, so the name must be one that emulatedDevice knows.
inline EmulatedDevice device(const char* name) { return *emulatedDevice(name); }

// One app on fake services in an emulated device's window.
struct AppFixture {
    explicit AppFixture(const std::filesystem::path& store, EmulatedDevice d = device("phone"),
                        BuildEinstellungen e = BuildEinstellungen::build())
        : emulated(std::move(d)),
          deviceInfo(emulated.profile),
          window(std::make_unique<DeviceWindow>(emulated)),
          app(std::make_unique<App_Template>(store, AppDienste{deviceInfo, urls, timers, ads, emulated.windowScale},
                                             window.get(), e)) {}
    // The app goes first because it was given the window's raw pointer; deletions that both
    // teardowns posted are flushed last.
    ~AppFixture() {
        app.reset();
        window.reset();
        flushDeletes();
    }
    void start() {
        window->show();
        app->start();
    }

    // Members initialise in declaration order: deviceInfo and window read emulated, and app takes
    // all the others, so it stays last.
    EmulatedDevice emulated;
    ProfileDeviceInfo deviceInfo;
    RecordingUrlOpener urls;
    FakeTimerService timers;
    ScriptedAdService ads;
    std::unique_ptr<DeviceWindow> window;
    std::unique_ptr<App_Template> app;
};

}  // namespace fm::test

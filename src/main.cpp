// The desktop runner: starts the app in a window that shows an emulated
// device.
//
//   fennimar [--device phone|tablet7|ipad|other] [--store DIR]
//            [--screenshot FILE] [--measure-startup]
//
// --screenshot renders the window at the device's resolution to a PNG once
// the app has painted, and exits. --measure-startup prints the wall-clock
// time of the first paint (nanoseconds since the epoch) and exits.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "App_Template.h"
#include "platform/ads/DesktopAdService.h"
#include "platform/device/DeviceProfiles.h"
#include "platform/device/DeviceWindow.h"
#include "platform/resources/Resources.h"
#include "platform/system/desktop/DesktopUrlOpener.h"
#include "platform/system/desktop/QtTimerService.h"

namespace {

// Wall-clock time, so the printed value can be compared with a start time taken in another
// process.
long long epochNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// Once the options are parsed, the exit code is 2 for an unknown device or a store folder that
// cannot be created, 1 for a screenshot that cannot be written, and otherwise what the event loop
// returns.
int main(int argc, char** argv) {
    fm::resources::prepareFonts();
    QApplication app(argc, argv);
    // Both names become part of the default store path from `QStandardPaths`, so they must be set
    // before it is asked, and changing one moves that folder.
    QCoreApplication::setOrganizationName(QStringLiteral("Ravelto"));
    QCoreApplication::setApplicationName(QStringLiteral("Fennimar"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Fennimar on an emulated device"));
    parser.addHelpOption();
    const QCommandLineOption deviceOption(QStringLiteral("device"),
                                          QStringLiteral("Emulated device: phone, tablet7, ipad or other."),
                                          QStringLiteral("name"), QStringLiteral("phone"));
    const QCommandLineOption storeOption(QStringLiteral("store"),
                                         QStringLiteral("Folder of the store (default: the app data folder)."),
                                         QStringLiteral("dir"));
    const QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
                                              QStringLiteral("Render to a PNG after start and exit."),
                                              QStringLiteral("file"));
    const QCommandLineOption measureOption(QStringLiteral("measure-startup"),
                                           QStringLiteral("Print the time of the first paint and exit."));
    parser.addOptions({deviceOption, storeOption, screenshotOption, measureOption});
    // Ends the process itself on --help or an unknown option, so the code below runs only for a
    // command line that parsed.
    parser.process(app);

    const auto device = fm::emulatedDevice(parser.value(deviceOption).toStdString());
    if (!device) {
        std::fprintf(stderr, "fennimar: unknown device '%s' (phone, tablet7, ipad, other)\n",
                     qPrintable(parser.value(deviceOption)));
        return 2;
    }

    QString storeDir = parser.value(storeOption);
    if (storeDir.isEmpty()) storeDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!QDir().mkpath(storeDir)) {
        std::fprintf(stderr, "fennimar: cannot create the store folder '%s'\n", qPrintable(storeDir));
        return 2;
    }

    // Declaration order matters: locals are destroyed in reverse, so `frame` goes before the
    // services it was given, and `ads` deletes its widgets before their host window goes.
    fm::ProfileDeviceInfo deviceInfo(device->profile);
    fm::DesktopUrlOpener urlOpener;
    fm::QtTimerService timers;
    fm::DeviceWindow window(*device);
    // The service wants device pixels per window pixel, the inverse of `windowScale`: 0.5 gives 2.
    fm::DesktopAdService ads(&window, 1.0 / device->windowScale,
                             {double(device->profile.widthPx), double(device->profile.heightPx)}, device->profile.dpi);
    fm::App_Template frame(storeDir.toStdString(), {deviceInfo, urlOpener, timers, ads, device->windowScale}, &window);

    const QString screenshot = parser.value(screenshotOption);
    const bool measure = parser.isSet(measureOption);
    int result = 0;
    // The lambda refers to locals of `main`, which outlive the event loop. When both options are
    // given, measuring wins and no screenshot is written.
    QObject::connect(&window, &fm::DeviceWindow::firstPaint, &app, [&] {
        if (measure) {
            std::printf("first-paint-epoch-ns %lld\n", epochNs());
            // Output to a pipe is buffered; flushing hands the line over before shutdown starts.
            std::fflush(stdout);
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        } else if (!screenshot.isEmpty()) {
            // Waits for the event loop, so the window is rendered after this handler has returned
            // and not from within it.
            QTimer::singleShot(0, &app, [&] {
                if (!window.saveScreenshot(screenshot)) {
                    std::fprintf(stderr, "fennimar: cannot write '%s'\n", qPrintable(screenshot));
                    result = 1;
                }
                app.quit();
            });
        }
    });

    // Comes after the connection, or the first paint could go unnoticed.
    window.show();
    const int code = app.exec();
    // `quit` makes `exec` return 0, so a failed screenshot has to override it with 1.
    return result ? result : code;
}

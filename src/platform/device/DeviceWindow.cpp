/*
 * Shows an emulated device as a fixed-size window, reports its first paint and pictures it at the
 * device's full resolution. renderScreenToPng drives the same window for one screen: it sets the
 * density, fills a navigator, shows and activates it, then saves the picture.
 */
#include "platform/device/DeviceWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/ui/Density.h"
#include "platform/ui/LayoutManager.h"
#include "platform/ui/frame/ViewNavigator.h"
#include "platform/ui/frame/ViewRegistry.h"

namespace fm {

DeviceWindow::DeviceWindow(const EmulatedDevice& device, QWidget* parent) : QWidget(parent), device_(device) {
    setObjectName(QStringLiteral("deviceWindow"));
    setFixedSize(device_.windowWidth(), device_.windowHeight());
    setWindowTitle(QStringLiteral("Fennimar – %1 (%2 × %3, %4 dpi)")
                       .arg(QString::fromStdString(device_.profile.name))
                       .arg(device_.profile.widthPx)
                       .arg(device_.profile.heightPx)
                       .arg(device_.profile.dpi));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

bool DeviceWindow::event(QEvent* e) {
    const bool result = QWidget::event(e);
    // The base class has handled the paint by now. The flag is set before the signal, so a repaint
    // caused by a slot cannot send it twice.
    if (e->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        emit firstPaint();
    }
    return result;
}

QImage DeviceWindow::renderAtDeviceResolution() {
    ui::LayoutManager::instance().validateNow();
    const double ratio = device_.windowScale > 0 ? 1.0 / device_.windowScale : 1.0;
    QImage image(device_.profile.widthPx, device_.profile.heightPx, QImage::Format_ARGB32_Premultiplied);
    // For the phone the ratio is 1 / 0.5 = 2, so the 720 x 1280 image measures 360 x 640 logical
    // units, just the window's size, and render fills it.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    render(&image);
    // Back to 1, so that the returned picture counts in device pixels.
    image.setDevicePixelRatio(1.0);
    return image;
}

bool DeviceWindow::saveScreenshot(const QString& file) { return renderAtDeviceResolution().save(file, "PNG"); }

bool renderScreenToPng(const ui::ViewRegistry& registry, const ui::ScreenContext& context, const QString& typeName,
                       const Record& data, const EmulatedDevice& device, const QString& file) {
    if (!registry.contains(typeName)) return false;
    // Density in window pixels: the phone's 320 dpi at 0.5 becomes 160.
    ui::Density::setDeviceDpi(device.profile.dpi * device.windowScale);
    DeviceWindow window(device);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* navigator = new ui::ViewNavigator(&window);
    navigator->setObjectName(QStringLiteral("renderNavigator"));
    navigator->setViewRegistry(&registry);
    navigator->setScreenContext(&context);
    navigator->setFirstView(typeName);
    navigator->setFirstViewData(data);
    layout->addWidget(navigator);
    window.show();
    navigator->activate();
    // Lets events queued by show and activate run before the picture is taken.
    QCoreApplication::processEvents();
    return window.saveScreenshot(file);
}

}  // namespace fm

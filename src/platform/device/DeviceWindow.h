#pragma once
// The desktop window that stands for an emulated device's screen: fixed to
// the profile's resolution times the window scale. It can render itself at
// the device's full resolution, for screenshots.

#include <QImage>
#include <QString>
#include <QWidget>

#include "platform/device/DeviceProfiles.h"
#include "platform/record/Record.h"

namespace fm {
namespace ui {
class ViewRegistry;
struct ScreenContext;
}  // namespace ui

class DeviceWindow : public QWidget {
    Q_OBJECT
public:
    explicit DeviceWindow(const EmulatedDevice& device, QWidget* parent = nullptr);

    const EmulatedDevice& device() const { return device_; }

    // The window as the device would show it: profile.widthPx x heightPx.
    QImage renderAtDeviceResolution();
    // Saves that picture as PNG; false when it could not be written.
    bool saveScreenshot(const QString& file);

signals:
    // Sent once, after the window painted for the first time.
    void firstPaint();

protected:
    bool event(QEvent* e) override;

private:
    EmulatedDevice device_;
    bool painted_ = false;
};

// Renders one screen of `typeName` (from `registry`, built with `context`) with `data`, alone in a navigator, in a
// window of `device`, to `file` (PNG). For tests and docs. False when the
// type is unknown or the file could not be written. Sets the layer's
// density for `device` (it stays set).
bool renderScreenToPng(const ui::ViewRegistry& registry, const ui::ScreenContext& context, const QString& typeName,
                       const Record& data, const EmulatedDevice& device, const QString& file);

}  // namespace fm

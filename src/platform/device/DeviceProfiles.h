#pragma once
// The devices the desktop build can emulate, and how large its window shows
// each of them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/DeviceInfo.h"

namespace fm {

struct EmulatedDevice {
    DeviceProfile profile;
    // Window pixels per device pixel: the window shows the whole screen at
    // this scale (the phone 720 x 1280 in a 360 x 640 window).
    double windowScale = 0.5;

    int windowWidth() const;
    int windowHeight() const;
};

// "phone", "tablet7", "ipad", "other"; nullopt for any other name.
std::optional<EmulatedDevice> emulatedDevice(std::string_view name);
std::vector<std::string> emulatedDeviceNames();

}  // namespace fm

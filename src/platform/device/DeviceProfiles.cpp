/*
 * Holds a fixed table of emulated devices and derives each one's window size from its resolution
 * and scale. The table is built anew for each lookup, so callers get copies of their own.
 */
#include "platform/device/DeviceProfiles.h"

#include <cmath>

namespace fm {
namespace {

std::vector<EmulatedDevice> table() {
    return {
        // 4.59 inches
        {{"phone", "de", 720, 1280, 320, "Android Linux", OperatingSystem::Android}, 0.5},
        // 7.01 inches
        {{"tablet7", "de", 1200, 1920, 323, "Android Linux", OperatingSystem::Android}, 0.4},
        // 9.70 inches
        {{"ipad", "de", 1536, 2048, 264, "Apple iOS", OperatingSystem::iOS}, 0.375},
        // a desktop system: no store, no ads
        {{"other", "de", 800, 1280, 160, "Desktop", OperatingSystem::Other}, 0.6},
    };
}

}  // namespace

// Rounds to the nearest pixel: the ipad's 1536 at 0.375 gives 576.
int EmulatedDevice::windowWidth() const { return static_cast<int>(std::lround(profile.widthPx * windowScale)); }
int EmulatedDevice::windowHeight() const { return static_cast<int>(std::lround(profile.heightPx * windowScale)); }

std::optional<EmulatedDevice> emulatedDevice(std::string_view name) {
    // The loop keeps the temporary table alive, and the match is copied out.
    for (auto& d : table())
        if (d.profile.name == name) return d;
    return std::nullopt;
}

std::vector<std::string> emulatedDeviceNames() {
    std::vector<std::string> names;
    for (const auto& d : table()) names.push_back(d.profile.name);
    return names;
}

}  // namespace fm

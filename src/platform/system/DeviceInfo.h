#pragma once
// What the device tells the app about itself: its language, its screen and
// its system. The desktop build emulates a device profile; tests hand in any
// profile they like.

#include <utility>
#include <string>

namespace fm {

enum class OperatingSystem { Android, iOS, Other };

// One device as the app sees it.
struct DeviceProfile {
    std::string name;          // "phone", "tablet7", ...
    std::string languageCode;  // the system language, e.g. "de"
    int widthPx = 0;           // screen resolution across, in pixels
    int heightPx = 0;          // screen resolution down, in pixels
    double dpi = 0;            // dots per inch of the screen
    std::string manufacturer;  // "Android" in it marks an Android device
    OperatingSystem os = OperatingSystem::Other;
};

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    virtual std::string languageCode() const = 0;
    virtual int screenResolutionX() const = 0;
    virtual int screenResolutionY() const = 0;
    virtual double screenDPI() const = 0;
    virtual std::string manufacturer() const = 0;
    virtual OperatingSystem operatingSystem() const = 0;
};

// Device information taken from a profile: the desktop emulation and the
// tests both use it.
class ProfileDeviceInfo : public DeviceInfo {
public:
    explicit ProfileDeviceInfo(DeviceProfile profile) : profile_(std::move(profile)) {}

    std::string languageCode() const override { return profile_.languageCode; }
    int screenResolutionX() const override { return profile_.widthPx; }
    int screenResolutionY() const override { return profile_.heightPx; }
    double screenDPI() const override { return profile_.dpi; }
    std::string manufacturer() const override { return profile_.manufacturer; }
    OperatingSystem operatingSystem() const override { return profile_.os; }

    const DeviceProfile& profile() const { return profile_; }
    DeviceProfile& profile() { return profile_; }

private:
    DeviceProfile profile_;
};

inline const char* operatingSystemName(OperatingSystem os) {
    switch (os) {
    case OperatingSystem::Android: return "Android";
    case OperatingSystem::iOS: return "iOS";
    case OperatingSystem::Other: break;
    }
    return "Other";
}

}  // namespace fm

#pragma once
// The mobile advertising service as the app uses it: a banner at the top
// centre and full-screen interstitials, with two events (a banner was
// received, an interstitial was dismissed). Plain C++: the desktop stand-in
// and the test fake implement it.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fm {

enum class BannerSize { Smart };
enum class AdPosition { TopCenter };

struct AdScreenSize {
    double width = 0;
    double height = 0;
};

enum class AdEventType { BannerReceived, InterstitialDismissed };

// What an event carries: the banner's size for BannerReceived, in the
// service's units (those of screenSize()).
struct AdEvent {
    AdEventType type = AdEventType::BannerReceived;
    double width = 0;
    double height = 0;
};

class AdService {
public:
    using Handler = std::function<void(const AdEvent&)>;

    virtual ~AdService() = default;

    // Prepares the service (default extra parameters).
    virtual void initialise() = 0;
    // Shows a banner of `size` at `position`, moved down by `offsetY` (in the
    // service's units). The service answers with BannerReceived.
    virtual void showBanner(const std::string& unitId, BannerSize size, AdPosition position, double offsetY) = 0;
    // Loads an interstitial in the background.
    virtual void cacheInterstitial(const std::string& unitId) = 0;
    virtual bool isInterstitialReady() const = 0;
    // Covers the app with the loaded interstitial until the user closes it;
    // then InterstitialDismissed is sent.
    virtual void showInterstitial() = 0;
    virtual AdScreenSize screenSize() const = 0;

    // Listens for `type` with `handler` under `key`. Registering a key that
    // already listens for that type has no further effect.
    void addEventListener(AdEventType type, const void* key, Handler handler) {
        auto& list = listeners_[type];
        for (const auto& l : list)
            if (l.first == key) return;
        list.emplace_back(key, std::move(handler));
    }
    void removeEventListener(AdEventType type, const void* key) {
        auto& list = listeners_[type];
        std::erase_if(list, [key](const auto& l) { return l.first == key; });
    }
    std::size_t listenerCount(AdEventType type) const {
        auto it = listeners_.find(type);
        return it == listeners_.end() ? 0 : it->second.size();
    }

protected:
    // Delivers `event` to every listener of its type, in registration order.
    void dispatch(const AdEvent& event) {
        const auto list = listeners_[event.type];  // a handler may change the listeners
        for (const auto& l : list) l.second(event);
    }

private:
    std::map<AdEventType, std::vector<std::pair<const void*, Handler>>> listeners_;
};

// An ad service for tests: records every call and sends events when the
// test says so.
class ScriptedAdService : public AdService {
public:
    std::vector<std::string> calls;  // e.g. "showBanner Android-Banner 24", in order
    bool interstitialReady = false;  // what isInterstitialReady answers
    bool readyWhenCached = false;    // caching makes an interstitial ready at once
    AdScreenSize size{720, 1280};
    int interstitialsShown = 0;

    void initialise() override { calls.push_back("initialise"); }
    void showBanner(const std::string& unitId, BannerSize, AdPosition, double offsetY) override {
        calls.push_back("showBanner " + unitId + " " + number(offsetY));
    }
    void cacheInterstitial(const std::string& unitId) override {
        calls.push_back("cacheInterstitial " + unitId);
        if (readyWhenCached) interstitialReady = true;
    }
    bool isInterstitialReady() const override { return interstitialReady; }
    void showInterstitial() override {
        calls.push_back("showInterstitial");
        ++interstitialsShown;
        interstitialReady = false;
    }
    AdScreenSize screenSize() const override { return size; }

    void sendBannerReceived(double height, double width = 0) {
        dispatch({AdEventType::BannerReceived, width, height});
    }
    void sendInterstitialDismissed() { dispatch({AdEventType::InterstitialDismissed, 0, 0}); }

    static std::string number(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
};

}  // namespace fm

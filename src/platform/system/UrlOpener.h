#pragma once
// Opening a link through the system: store pages, web pages, prepared mails.
// Only the schemes the app itself builds are handed on; anything else is
// refused, so a stray text can never start another kind of handler.

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    static constexpr std::array<std::string_view, 6> allowedSchemes{
        "http", "https", "mailto", "market", "amzn", "itms-apps"};

    // The scheme before the first ':', lower-cased; "" when the text does
    // not start with a well-formed scheme.
    static std::string schemeOf(std::string_view url) {
        const auto colon = url.find(':');
        if (colon == std::string_view::npos || colon == 0) return {};
        std::string scheme;
        for (std::size_t i = 0; i < colon; ++i) {
            const unsigned char c = static_cast<unsigned char>(url[i]);
            const bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
            if (!ok || c > 0x7f) return {};
            scheme.push_back(static_cast<char>(std::tolower(c)));
        }
        return scheme;
    }

    // True when `url` may be handed to the system: an allowed scheme and no
    // control characters (blanks and umlauts are fine, prepared mails hold them).
    static bool isAllowed(std::string_view url) {
        const std::string scheme = schemeOf(url);
        if (std::find(allowedSchemes.begin(), allowedSchemes.end(), scheme) == allowedSchemes.end()) return false;
        return std::none_of(url.begin(), url.end(), [](char ch) {
            const unsigned char c = static_cast<unsigned char>(ch);
            return c < 0x20 || c == 0x7f;
        });
    }

    // Opens `url` through the system. False when it was refused here or by
    // the system.
    bool open(std::string_view url) {
        if (!isAllowed(url)) {
            refused(std::string(url));
            return false;
        }
        return openInSystem(std::string(url));
    }

protected:
    virtual bool openInSystem(const std::string& url) = 0;
    virtual void refused(const std::string& /*url*/) {}
};

// Records every request instead of opening anything.
class RecordingUrlOpener : public UrlOpener {
public:
    std::vector<std::string> opened;   // handed to the "system", in order
    std::vector<std::string> refusedUrls;  // stopped by the filter, in order
    bool systemAccepts = true;         // what the "system" answers

    void clear() {
        opened.clear();
        refusedUrls.clear();
    }

protected:
    bool openInSystem(const std::string& url) override {
        opened.push_back(url);
        return systemAccepts;
    }
    void refused(const std::string& url) override { refusedUrls.push_back(url); }
};

}  // namespace fm

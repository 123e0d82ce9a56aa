#pragma once
// Opens links through the desktop (browser, mail program).

#include "platform/system/UrlOpener.h"

namespace fm {

class DesktopUrlOpener : public UrlOpener {
protected:
    bool openInSystem(const std::string& url) override;
};

}  // namespace fm

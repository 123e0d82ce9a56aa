#include "platform/system/desktop/DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace fm {

bool DesktopUrlOpener::openInSystem(const std::string& url) {
    // Prepared mails hold blanks and umlauts unencoded; the tolerant parser
    // encodes them.
    const QUrl qurl(QString::fromStdString(url), QUrl::TolerantMode);
    if (!qurl.isValid()) return false;
    return QDesktopServices::openUrl(qurl);
}

}  // namespace fm

#include "platform/collation/Collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include <memory>

namespace fm::collation {
namespace {

// One German collator per thread (a collator is not safe for concurrent
// use). The collation data is part of ICU's built-in data, so no installed
// locale is needed. nullptr when ICU cannot create it.
icu::Collator* kollator() {
    thread_local std::unique_ptr<icu::Collator> c = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> neu(icu::Collator::createInstance(icu::Locale("de"), status));
        if (U_FAILURE(status) || !neu) return std::unique_ptr<icu::Collator>();
        neu->setStrength(icu::Collator::TERTIARY);
        return neu;
    }();
    return c.get();
}

int bytesVergleich(std::string_view a, std::string_view b) {
    int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

}  // namespace

int vergleiche(std::string_view a, std::string_view b) {
    icu::Collator* c = kollator();
    if (!c) return bytesVergleich(a, b);
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult r = c->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                        icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status)) return bytesVergleich(a, b);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

}  // namespace fm::collation

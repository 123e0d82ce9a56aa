// The value decoder on arbitrary text: no crash, no unbounded recursion, and
// whatever it reads is written and read back to the same value.

#include <cstdlib>
#include <string_view>

#include "FuzzEntry.h"
#include "platform/store/ValueCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto wert = fm::store::dekodiere(text);
    if (!wert) return 0;
    const auto wieder = fm::store::kodiere(*wert);
    if (!wieder) std::abort();  // a value read must fit the depth limit
    const auto nochmal = fm::store::dekodiere(*wieder);
    if (!nochmal || !fm::store::gleich(*nochmal, *wert)) std::abort();
    return 0;
}

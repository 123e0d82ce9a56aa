// A store file of arbitrary bytes opened, changed and saved: no crash, and
// when the save reports success a fresh open reads exactly what was saved.

#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzEntry.h"
#include "platform/store/PersistenzManager.h"
#include "platform/store/ValueCodec.h"

namespace {

namespace fs = std::filesystem;

// One folder for the process, emptied before each input.
const fs::path& ordner() { return fuzz::prozessOrdner(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& o = ordner();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(o, ec)) fs::remove_all(e.path(), ec);
    {
        std::ofstream out(o / fm::persistenzManager::fileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string neu(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 64));
    fm::Value vorhanden;
    bool gespeichert = false;
    {
        fm::persistenzManager a(o);
        vorhanden = a.getProperty("Favoritende");
        a.getProperty("_navigatorState");
        a.setProperty("fuzz", neu);
        a.setProperty("Merklistede", fm::Value{});
        a.setProperty("zahl", -0.0);
        gespeichert = a.save();
    }
    if (!gespeichert) return 0;
    fm::persistenzManager b(o);
    if (b.getText("fuzz") != neu || !b.getProperty("Merklistede").isNull()) std::abort();
    const auto zahl = b.getNumber("zahl");
    if (!zahl || *zahl != 0.0 || !std::signbit(*zahl)) std::abort();
    if (!fm::store::gleich(b.getProperty("Favoritende"), vorhanden)) std::abort();
    return 0;
}

/*
 * Gives file tests a scratch folder that lives exactly as long as its TempOrdner object, plus
 * helpers that read and write whole files as raw bytes.
 */
#pragma once
// A temporary folder for one test, removed with everything in it.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace fm::test {

class TempOrdner {
public:
    TempOrdner() {
        // mkdtemp overwrites the six X in place, so it needs a writable string, and the path is
        // stored only after it succeeds.
        std::string muster = (std::filesystem::temp_directory_path() / "fennimar-test-XXXXXX").string();
        if (!mkdtemp(muster.data())) throw std::runtime_error("mkdtemp failed");
        pfad_ = muster;
    }
    ~TempOrdner() {
        std::error_code ec;
        // The error_code overload reports failure without throwing a filesystem_error from the
        // destructor.
        std::filesystem::remove_all(pfad_, ec);
    }
    // A copy would remove the same folder twice.
    TempOrdner(const TempOrdner&) = delete;
    TempOrdner& operator=(const TempOrdner&) = delete;

    const std::filesystem::path& pfad() const { return pfad_; }

    // The names of the entries of the folder.
    std::vector<std::string> eintraege() const {
        std::vector<std::string> namen;
        // The iteration order is unspecified; sort before comparing several names.
        for (const auto& e : std::filesystem::directory_iterator(pfad_)) namen.push_back(e.path().filename().string());
        return namen;
    }

private:
    std::filesystem::path pfad_;
};

// A file that cannot be opened reads as an empty string.
inline std::string leseDatei(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void schreibeDatei(const std::filesystem::path& p, const std::string& inhalt) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
}

}  // namespace fm::test

#pragma once
// The entry function of a fuzz target: libFuzzer calls it in the fuzz build
// (scripts/fuzz), replay_main.cpp calls it on each file of the seed corpus
// in every other build. It returns 0; a fault aborts.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz {

// A temporary folder for the whole process, removed at its exit.
inline const std::filesystem::path& prozessOrdner() {
    static const std::filesystem::path pfad = [] {
        std::string muster = (std::filesystem::temp_directory_path() / "fennimar-fuzz-XXXXXX").string();
        if (!mkdtemp(muster.data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(prozessOrdner(), ec);
        });
        return std::filesystem::path(muster);
    }();
    return pfad;
}

}  // namespace fuzz

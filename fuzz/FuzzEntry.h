#pragma once
// The entry function of a fuzz target: libFuzzer calls it in the fuzz build
// (scripts/fuzz), replay_main.cpp calls it on each file of the seed corpus
// in every other build. It returns 0; a fault aborts.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

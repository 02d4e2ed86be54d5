#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The bytes libFuzzer hands a target, in the forms the engine's entry points take.
namespace fuzz {

inline std::vector<uint8_t> bytes(const uint8_t* data, size_t size) { return {data, data + size}; }

inline std::string text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace fuzz

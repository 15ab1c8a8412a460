#pragma once
// A 64-bit FNV-1a hash fed field by field, for telling whether what a frame
// draws is the same as last frame's.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace Engine {

class Hasher {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            value_ ^= p[i];
            value_ *= 0x100000001b3ull;
        }
    }
    // Plain values only (numbers, vectors, matrices, pointers): their bytes are hashed.
    template <typename T>
    void Add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&v, sizeof v);
    }
    void Add(std::string_view s) {
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace Engine

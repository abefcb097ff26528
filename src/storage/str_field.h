#pragma once
// Fixed-layout little-endian fields of the record files: the counted string Str<N>
// (one length byte and N characters) and the 16-bit signed integer.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace korvelin {

template <std::size_t N>
struct Str {
    static_assert(N >= 1 && N <= 255);
    std::uint8_t length;
    char chars[N];

    static constexpr std::size_t capacity = N;

    // The stored characters; a length byte above N reads as all N characters.
    std::string_view view() const { return std::string_view(chars, std::min<std::size_t>(length, N)); }
    std::string text() const { return std::string(view()); }
    bool empty() const { return view().empty(); }

    // Keeps the first N characters. Bytes after the new length are left as they were.
    void assign(std::string_view value) {
        const std::size_t n = std::min(value.size(), N);
        std::memcpy(chars, value.data(), n);
        length = static_cast<std::uint8_t>(n);
    }
    Str& operator=(std::string_view value) {
        assign(value);
        return *this;
    }
};

struct Int16le {
    std::uint8_t bytes[2];

    std::int16_t get() const {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
    }
    void set(std::int16_t value) {
        const auto raw = static_cast<std::uint16_t>(value);
        bytes[0] = static_cast<std::uint8_t>(raw & 0xFF);
        bytes[1] = static_cast<std::uint8_t>(raw >> 8);
    }
};

}  // namespace korvelin

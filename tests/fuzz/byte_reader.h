#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace reliability {

// Takes values from the front of a fuzzer's byte string; once it is used up
// every value is 0, so any input decodes to something.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    bool empty() const { return bytes_.empty(); }

    std::uint8_t byte() {
        if (bytes_.empty()) return 0;
        const auto b = static_cast<std::uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return b;
    }
    // Little-endian; the low part is taken first (operands of | are unsequenced).
    std::uint16_t u16() {
        const unsigned low = byte();
        return static_cast<std::uint16_t>(low | unsigned{byte()} << 8);
    }
    std::uint32_t u32() {
        const std::uint32_t low = u16();
        return low | std::uint32_t{u16()} << 16;
    }
    std::uint64_t u64() {
        const std::uint64_t low = u32();
        return low | std::uint64_t{u32()} << 32;
    }

    // Up to `count` bytes, fewer when the input ends first.
    std::string_view take(std::size_t count) {
        if (count > bytes_.size()) count = bytes_.size();
        const std::string_view part = bytes_.substr(0, count);
        bytes_.remove_prefix(count);
        return part;
    }

private:
    std::string_view bytes_;
};

}  // namespace reliability

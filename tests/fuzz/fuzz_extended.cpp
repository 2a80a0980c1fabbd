// Fuzz target: Extended against the x87, bit for bit, NaN payloads included.
//
// Bytes: two operands of 10 bytes each (significand, then sign and exponent,
// little-endian; made canonical), a byte that moves the second operand's
// exponent next to the first's when it is odd (by the signed byte after
// it), then 8 bytes read as a double and as an integer. Every operation and
// conversion is checked on them.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "tests/fuzz/byte_reader.h"
#include "tests/numbers/extended_differential.h"
#include "tests/numbers/extended_operands.h"

namespace {

using numbers::Extended;

Extended operandFrom(reliability::ByteReader& in) {
    const std::uint64_t significand = in.u64();
    return extended_check::canonicalBits(in.u16(), significand);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    reliability::ByteReader in(std::string_view(reinterpret_cast<const char*>(data), size));
    const Extended a = operandFrom(in);
    Extended b = operandFrom(in);
    if ((in.byte() & 1) != 0) {
        const int exponent = a.biasedExponent() + static_cast<std::int8_t>(in.byte());
        b = extended_check::canonical(signBit(b), exponent, b.significand());
    }
    const std::uint64_t raw = in.u64();
    for (const extended_check::Operation operation : extended_check::kOperations) {
        const std::optional<std::string> difference = extended_check::check(
            operation, a, b, std::bit_cast<double>(raw), static_cast<std::int64_t>(raw));
        if (difference) {
            std::fprintf(stderr, "broken invariant: %s\n", difference->c_str());
            std::abort();
        }
    }
    return 0;
}

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/extended.h"

// Extended against the x87, where long double is the x87 type: every
// operation and conversion, compared bit for bit, NaN payloads included.
namespace extended_check {

enum class Operation {
    Add,
    Subtract,
    Multiply,
    Divide,
    Negate,
    Absolute,
    Compare,
    FromInt32,
    FromInt64,
    FromDouble,
    ToDouble,
    ToInt64,
};

inline constexpr Operation kOperations[] = {
    Operation::Add,       Operation::Subtract,   Operation::Multiply, Operation::Divide,
    Operation::Negate,    Operation::Absolute,   Operation::Compare,  Operation::FromInt32,
    Operation::FromInt64, Operation::FromDouble, Operation::ToDouble, Operation::ToInt64,
};

std::string_view operationName(Operation operation);
std::optional<Operation> operationNamed(std::string_view name);

// Whether the x87 rounds to nearest at 64-bit precision where check
// compares; the comparison means nothing otherwise. The precision check sets
// itself, on a thread of any precision; the rounding direction it takes as
// it finds it.
bool hardwareIsExtended();

// One check; a description of the difference, or nothing. The operands of
// an operation that takes fewer are ignored.
std::optional<std::string> check(Operation operation, numbers::Extended a, numbers::Extended b,
                                 double d, std::int64_t i);

struct RunResult {
    std::uint64_t operations = 0;
    std::uint64_t differences = 0;
    std::string firstDifference;
};

// `count` checks of one operation on operands drawn from `seed`.
RunResult run(Operation operation, std::uint64_t seed, std::uint64_t count);

}  // namespace extended_check

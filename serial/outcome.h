#pragma once

#include <utility>
#include <variant>

#include "numbers/faults.h"

namespace serial {

// A value, or the arithmetic fault that stopped computing it: what the window
// would show in its fault report.
template <typename T>
class Outcome {
public:
    Outcome(T value) : state_(std::move(value)) {}        // NOLINT(google-explicit-constructor)
    Outcome(numbers::FaultKind fault) : state_(fault) {}  // NOLINT(google-explicit-constructor)

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    const T& value() const { return std::get<T>(state_); }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }
    // Only when !ok().
    numbers::FaultKind fault() const { return std::get<numbers::FaultKind>(state_); }

private:
    std::variant<T, numbers::FaultKind> state_;
};

// Runs compute() and returns its value, or the fault it raised.
template <typename Compute>
auto guarded(Compute&& compute) -> Outcome<decltype(compute())> {
    try {
        return compute();
    } catch (const numbers::FloatingPointFault& fault) {
        return fault.kind();
    }
}

}  // namespace serial

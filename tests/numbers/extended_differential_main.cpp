// Extended against the x87 on operands from the hard classes and at random:
//   extended_differential [--seed N] [--count N] [operation...]
// Checks `count` operands (1000000 unless given) of each named operation (all
// unless given), prints one line per operation and exits 1 on any difference.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "tests/numbers/extended_differential.h"

int main(int argc, char** argv) {
    using namespace extended_check;
    std::uint64_t seed = 1;
    std::uint64_t count = 1000000;
    std::vector<Operation> operations;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if ((argument == "--seed" || argument == "--count") && i + 1 < argc) {
            (argument == "--seed" ? seed : count) = std::strtoull(argv[++i], nullptr, 10);
        } else if (const std::optional<Operation> operation = operationNamed(argument)) {
            operations.push_back(*operation);
        } else {
            std::fprintf(stderr, "extended_differential: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    if (operations.empty()) operations.assign(std::begin(kOperations), std::end(kOperations));
    if (!hardwareIsExtended()) {
        std::fprintf(
            stderr,
            "extended_differential: the x87 does not round to nearest at 64-bit precision\n");
        return 2;
    }
    bool clean = true;
    for (const Operation operation : operations) {
        const RunResult result = run(operation, seed, count);
        std::printf("%-12.*s seed %" PRIu64 ": %" PRIu64 " operations, %" PRIu64 " differences\n",
                    static_cast<int>(operationName(operation).size()),
                    operationName(operation).data(), seed, result.operations, result.differences);
        if (result.differences != 0) {
            std::printf("  first: %s\n", result.firstDifference.c_str());
            clean = false;
        }
        std::fflush(stdout);
    }
    return clean ? 0 : 1;
}

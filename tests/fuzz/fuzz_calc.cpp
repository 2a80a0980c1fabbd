// Fuzz target: tavolin-calc's command line.
//
// The bytes, split at each NUL, are the arguments. Whatever they are, the
// program answers with an exit status of 0, 1 or 2; with 2, exactly one line
// on standard error and nothing on standard output; otherwise an answer and
// nothing on standard error. Arguments that name a file to write are left
// out: the target writes no files.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "program_calc/app.h"

namespace {

[[noreturn]] void fail(const std::string& why, const std::vector<std::string_view>& arguments) {
    std::fprintf(stderr, "broken invariant: %s; arguments:", why.c_str());
    for (const std::string_view argument : arguments) {
        std::fprintf(stderr, " \"%.*s\"", static_cast<int>(argument.size()), argument.data());
    }
    std::fprintf(stderr, "\n");
    std::abort();
}

bool writesAFile(std::string_view argument) {
    return argument.starts_with("-o") || argument.starts_with("--o");
}

// A long list of rates is slow to answer and says nothing new.
constexpr std::size_t kMostArguments = 8;
constexpr std::size_t kMostBytes = 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMostBytes) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> arguments;
    std::size_t start = 0;
    while (start <= bytes.size() && arguments.size() < kMostArguments) {
        const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
        const std::string_view argument = bytes.substr(start, end - start);
        if (writesAFile(argument)) return 0;
        arguments.push_back(argument);
        start = end + 1;
    }
    std::ostringstream out;
    std::ostringstream err;
    const int status = calc::runCalc(arguments, out, err);
    const std::string outText = out.str();
    const std::string errText = err.str();
    if (status == calc::kUsageError) {
        if (!outText.empty()) fail("standard output after a usage error", arguments);
        if (errText.empty() || errText.find('\n') != errText.size() - 1) {
            fail("not one line on standard error: " + errText, arguments);
        }
    } else if (status == calc::kWithinTolerance || status == calc::kOutOfTolerance) {
        if (!errText.empty()) fail("standard error with an answer: " + errText, arguments);
        if (outText.empty()) fail("no answer", arguments);
    } else {
        fail("exit status " + std::to_string(status), arguments);
    }
    return 0;
}

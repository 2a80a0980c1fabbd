#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "program_calc/quantities.h"
#include "serial/arithmetic.h"

namespace calc {

enum class Command { Rates, Reload, Crystals };
enum class Format { Table, Csv, Json };
// What reload prints: its answer, the UART set-up as C, or a header.
enum class Artifact { Answer, CCode, Header };

struct Options {
    Command command = Command::Rates;
    // The arguments as typed, for the messages, the code's comments and the JSON.
    std::string quartzText;
    Quartz quartz;
    std::int32_t rate = 0;
    serial::Clocking clocking = serial::Clocking::Classic;
    // Unset: rates and crystals show both generators, reload takes Timer 1.
    std::optional<serial::Generator> generator;
    // Unset: both SMOD values are tried (Timer 1 only).
    std::optional<int> smod;
    double tolerancePercent = 2.0;
    // Empty: the standard rates.
    std::vector<std::int32_t> rates;
    Format format = Format::Table;
    Artifact artifact = Artifact::Answer;
    // Empty: standard output.
    std::string outputPath;
};

// --help and --version answer at once, whatever else the line holds.
enum class Request { Help, Version };

// A usage error: the whole line for standard error, without the program's
// name and the newline.
struct UsageError {
    std::string message;
};

using Parsed = std::variant<Options, Request, UsageError>;

// The generators the command shows, in the order of serial::kGeneratorSettings.
std::vector<serial::Generator> shownGenerators(const Options& options);

// Reads the arguments after the program's name.
Parsed parseArguments(std::span<const std::string_view> arguments);

// The text of --help.
std::string helpText();

}  // namespace calc

#include "program_calc/options.h"

#include <array>
#include <utility>

#include "program_calc/texts.h"

namespace calc {
namespace {

enum class OptionId {
    Clocks,
    Timer,
    Smod,
    Tolerance,
    Rates,
    Csv,
    Json,
    Code,
    Header,
    Output,
    Help,
    Version
};

struct OptionSpec {
    std::string_view name;
    OptionId id;
    // The value's name in --help; empty for a flag.
    std::string_view value;
    std::string_view help;
};

constexpr std::array<OptionSpec, 13> kOptions = {{
    {"--clocks", OptionId::Clocks, "12|6|4|1",
     "clocks per machine cycle: 12 classic, 6 X2 mode, 4, 1 single-cycle (12)"},
    {"--timer", OptionId::Timer, "1|2",
     "the baud-rate generator, Timer 1 or 2 (rates, crystals: both; reload: 1)"},
    {"--smod", OptionId::Smod, "0|1", "Timer 1's SMOD bit (both are tried)"},
    {"--tolerance", OptionId::Tolerance, "PERCENT", "the deviation accepted, in percent (2)"},
    {"--rates", OptionId::Rates, "LIST",
     "rates: the baud rates, separated by commas (300 to 921600)"},
    {"--csv", OptionId::Csv, "", "comma-separated values"},
    {"--json", OptionId::Json, "", "JSON"},
    {"--code", OptionId::Code, "c", "reload: the UART set-up as a C function uart_init"},
    {"--header", OptionId::Header, "", "reload: #defines of the setting for a build"},
    {"--output", OptionId::Output, "FILE",
     "write to FILE, only when the answer is within the tolerance"},
    {"-o", OptionId::Output, "FILE", ""},
    {"--help", OptionId::Help, "", "this help"},
    {"--version", OptionId::Version, "", "the version"},
}};

struct CommandSpec {
    std::string_view name;
    Command command;
    // The positional arguments it takes, by name.
    std::array<std::string_view, 2> arguments;
};

constexpr std::array<CommandSpec, 3> kCommands = {{
    {"rates", Command::Rates, {"QUARTZ", ""}},
    {"reload", Command::Reload, {"QUARTZ", "RATE"}},
    {"crystals", Command::Crystals, {"RATE", ""}},
}};

const OptionSpec* findOption(std::string_view name) {
    for (const OptionSpec& option : kOptions) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

const CommandSpec* findCommand(std::string_view name) {
    for (const CommandSpec& command : kCommands) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

std::string quoted(std::string_view text) {
    return quotedArgument(text);
}

// An argument that starts with '-' and then a digit or a point is a value
// (a negative quartz), so that it is refused as one.
bool looksLikeOption(std::string_view argument) {
    if (argument.size() < 2 || argument[0] != '-') return false;
    const char next = argument[1];
    return !((next >= '0' && next <= '9') || next == '.');
}

constexpr std::string_view kUsage =
    "usage: tavolin-calc rates QUARTZ | reload QUARTZ RATE | crystals RATE [OPTION...]";

UsageError usage(std::string message) {
    return UsageError{std::move(message) + " (tavolin-calc --help)"};
}

// Applies one option with its value; an error's message, or nothing.
std::optional<std::string> applyOption(Options& options, const OptionSpec& option,
                                       std::string_view value) {
    const std::string name(option.name);
    auto refuse = [&](std::string_view accepts) {
        return name + " " + quoted(value) + ": expected " + std::string(accepts);
    };
    switch (option.id) {
        case OptionId::Clocks: {
            constexpr std::array<std::pair<std::string_view, serial::Clocking>, 4> kClockings = {{
                {"12", serial::Clocking::Classic},
                {"6", serial::Clocking::X2},
                {"4", serial::Clocking::FourClock},
                {"1", serial::Clocking::SingleCycle},
            }};
            for (const auto& [text, clocking] : kClockings) {
                if (value == text) {
                    options.clocking = clocking;
                    return std::nullopt;
                }
            }
            return refuse("12, 6, 4 or 1");
        }
        case OptionId::Timer:
            if (value == "1")
                options.generator = serial::Generator::Timer1;
            else if (value == "2")
                options.generator = serial::Generator::Timer2;
            else
                return refuse("1 or 2");
            return std::nullopt;
        case OptionId::Smod:
            if (value == "0" || value == "1")
                options.smod = value == "1" ? 1 : 0;
            else
                return refuse("0 or 1");
            return std::nullopt;
        case OptionId::Tolerance: {
            auto tolerance = readTolerance(value);
            if (auto* refusal = std::get_if<Refusal>(&tolerance)) {
                return name + " " + quoted(value) + ": " + refusal->reason;
            }
            options.tolerancePercent = std::get<double>(tolerance);
            return std::nullopt;
        }
        case OptionId::Rates: {
            auto rates = readRates(value);
            if (auto* refusal = std::get_if<Refusal>(&rates)) {
                return name + " " + quoted(value) + ": " + refusal->reason;
            }
            options.rates = std::get<std::vector<std::int32_t>>(std::move(rates));
            return std::nullopt;
        }
        case OptionId::Code:
            if (value != "c") return refuse("c");
            options.artifact = Artifact::CCode;
            return std::nullopt;
        case OptionId::Output:
            if (value.empty()) return name + ": expected a file name";
            options.outputPath = std::string(value);
            return std::nullopt;
        case OptionId::Csv:
            options.format = Format::Csv;
            return std::nullopt;
        case OptionId::Json:
            options.format = Format::Json;
            return std::nullopt;
        case OptionId::Header:
            options.artifact = Artifact::Header;
            return std::nullopt;
        case OptionId::Help:
        case OptionId::Version:
            return std::nullopt;
    }
    return std::nullopt;
}

// The checks of options against each other and the command.
std::optional<std::string> conflicts(const Options& options, int outputs, bool ratesGiven) {
    if (outputs > 1) return "--csv, --json, --code and --header: one at most";
    if (options.smod && options.generator == serial::Generator::Timer2) {
        return "--smod: Timer 2 has no SMOD bit; it applies to --timer 1 only";
    }
    if (options.artifact != Artifact::Answer && options.command != Command::Reload) {
        return std::string(options.artifact == Artifact::CCode ? "--code" : "--header") +
               ": for the command reload only";
    }
    if (ratesGiven && options.command != Command::Rates)
        return "--rates: for the command rates only";
    return std::nullopt;
}

}  // namespace

std::vector<serial::Generator> shownGenerators(const Options& options) {
    if (options.generator) return {*options.generator};
    // reload answers with one setting, so one generator.
    if (options.command == Command::Reload) return {serial::Generator::Timer1};
    return {serial::Generator::Timer1, serial::Generator::Timer2};
}

Parsed parseArguments(std::span<const std::string_view> arguments) {
    Options options;
    std::vector<std::string_view> positional;
    int outputs = 0;
    bool ratesGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (!looksLikeOption(argument)) {
            positional.push_back(argument);
            continue;
        }
        // --name=value or --name value.
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const OptionSpec* option = findOption(name);
        if (option == nullptr) return usage("unknown option " + quoted(argument));
        if (option->id == OptionId::Help) return Request::Help;
        if (option->id == OptionId::Version) return Request::Version;
        std::string_view value;
        if (option->value.empty()) {
            if (equals != std::string_view::npos) {
                return usage(std::string(name) + ": takes no value");
            }
        } else if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            return usage(std::string(name) + ": expected " + std::string(option->value));
        }
        switch (option->id) {
            case OptionId::Csv:
            case OptionId::Json:
            case OptionId::Code:
            case OptionId::Header:
                ++outputs;
                break;
            case OptionId::Rates:
                ratesGiven = true;
                break;
            default:
                break;
        }
        if (auto error = applyOption(options, *option, value)) return usage(*error);
    }
    if (positional.empty()) return usage(std::string(kUsage));
    const CommandSpec* command = findCommand(positional[0]);
    if (command == nullptr) {
        return usage("unknown command " + quoted(positional[0]) +
                     "; expected rates, reload or crystals");
    }
    options.command = command->command;
    std::size_t wanted = 0;
    for (const std::string_view name : command->arguments)
        wanted += name.empty() ? 0 : 1;
    if (positional.size() - 1 != wanted) {
        std::string expected = std::string(command->name);
        for (const std::string_view name : command->arguments) {
            if (!name.empty()) expected += " " + std::string(name);
        }
        return usage(std::string(command->name) + ": expected " + expected);
    }
    for (std::size_t k = 0; k < wanted; ++k) {
        const std::string_view value = positional[k + 1];
        if (command->arguments[k] == "QUARTZ") {
            auto quartz = readQuartz(value);
            if (auto* refusal = std::get_if<Refusal>(&quartz)) {
                return usage("quartz " + quoted(value) + ": " + refusal->reason);
            }
            options.quartz = std::get<Quartz>(quartz);
            options.quartzText = std::string(value);
        } else {
            auto rate = readRate(value);
            if (auto* refusal = std::get_if<Refusal>(&rate)) {
                return usage("rate " + quoted(value) + ": " + refusal->reason);
            }
            options.rate = std::get<std::int32_t>(rate);
        }
    }
    if (auto error = conflicts(options, outputs, ratesGiven)) return usage(*error);
    return options;
}

std::string helpText() {
    std::string text;
    text += kUsage;
    text +=
        "\n\n"
        "  rates QUARTZ          the standard rates: the best reload value of each\n"
        "  reload QUARTZ RATE    the best setting for one rate\n"
        "  crystals RATE         the exact quartz frequencies and the common crystals for a rate\n"
        "\nQUARTZ: ";
    text += kQuartzAccepts;
    text += "\nRATE: ";
    text += kRateAccepts;
    text += "\n\n";
    for (const OptionSpec& option : kOptions) {
        if (option.help.empty()) continue;
        std::string left = "  " + std::string(option.name);
        if (option.name == "--output") left = "  -o, --output";
        if (!option.value.empty()) {
            left += ' ';
            left += option.value;
        }
        left.resize(24, ' ');
        text += left + std::string(option.help) + "\n";
    }
    text +=
        "\nExit status: 0 within the tolerance (for rates and crystals, by at least one\n"
        "generator shown), 1 a rate not reached within it (the answer is printed all the\n"
        "same), 2 a usage error or bad input.\n";
    return text;
}

}  // namespace calc

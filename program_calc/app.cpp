#include "program_calc/app.h"

#include <fstream>
#include <string>

#include "numbers/faults.h"
#include "program_calc/answer.h"
#include "program_calc/options.h"
#include "program_calc/render.h"
#include "program_calc/texts.h"
#include "program_calc/uart_code.h"
#include "program_calc/version.h"

namespace calc {
namespace {

constexpr std::string_view kName = "tavolin-calc: ";

std::string faultText(numbers::FaultKind fault) {
    switch (fault) {
        case numbers::FaultKind::Overflow:
            return "a result beyond the range of the arithmetic (the window reports a "
                   "floating-point "
                   "overflow)";
        case numbers::FaultKind::InvalidOperation:
            return "a result that is no number (the window reports an invalid floating-point "
                   "operation)";
    }
    return "a fault of the arithmetic";
}

// What the arguments give the fault for, in its message.
std::string inputsText(const Options& options) {
    switch (options.command) {
        case Command::Rates:
            return "quartz " + quotedArgument(options.quartzText);
        case Command::Reload:
            return "quartz " + quotedArgument(options.quartzText) + " and rate " +
                   integerText(options.rate);
        case Command::Crystals:
            return "rate " + integerText(options.rate);
    }
    return "";
}

std::string artifactText(const Options& options, const Answer& answer) {
    switch (options.artifact) {
        case Artifact::CCode:
            return uartInitC(options, std::get<ReloadAnswer>(answer));
        case Artifact::Header:
            return uartHeader(options, std::get<ReloadAnswer>(answer));
        case Artifact::Answer:
            break;
    }
    return renderAnswer(options, answer);
}

}  // namespace

int runCalc(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
    const Parsed parsed = parseArguments(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        err << kName << error->message << '\n';
        return kUsageError;
    }
    if (const auto* request = std::get_if<Request>(&parsed)) {
        out << (*request == Request::Help ? helpText()
                                          : "tavolin-calc " + std::string(kVersion) + "\n");
        return kWithinTolerance;
    }
    const Options& options = std::get<Options>(parsed);
    std::string text;
    int status = kWithinTolerance;
    try {
        Answer answer;
        if (const auto fault = computeAnswer(options, answer)) {
            err << kName << inputsText(options) << ": " << faultText(*fault) << '\n';
            return kUsageError;
        }
        text = artifactText(options, answer);
        status = withinTolerance(answer) ? kWithinTolerance : kOutOfTolerance;
    } catch (const numbers::FloatingPointFault& fault) {
        err << kName << inputsText(options) << ": " << faultText(fault.kind()) << '\n';
        return kUsageError;
    }
    // A file only for an answer a build can take; otherwise the answer goes
    // to the build's log and the file stays as it was.
    if (!options.outputPath.empty() && status == kWithinTolerance) {
        std::ofstream file(options.outputPath, std::ios::binary | std::ios::trunc);
        file << text;
        file.close();
        if (!file) {
            err << kName << "--output " << quotedArgument(options.outputPath)
                << ": cannot write the file\n";
            return kUsageError;
        }
        return status;
    }
    out << text;
    return status;
}

}  // namespace calc

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numbers/extended.h"
#include "serial/arithmetic.h"

// The texts of the answers' values, made with the project's display
// patterns only (never the C library's), so that every platform prints the
// same bytes.
namespace calc {

// As the window shows them: a rate of modes 1 and 3 ("9,600"), a deviation
// ("0.16%"), a frequency in MHz ("11.0592").
std::string rateText(double rate);
std::string deviationText(double percent);
std::string megahertzText(numbers::Extended megahertz);
// The quartz of the window's Hz in MHz, by the same pattern.
std::string quartzMegahertzText(double hz);
// The deviation's text without its '%' read as hundredths of a percent (the
// window's 0.16% is 16), for #if in a build.
std::int64_t deviationHundredths(double percent);

// Plain numbers for CSV and JSON: the digits, a point and at most `places`
// more, no grouping ("9615.384615").
std::string plainNumber(numbers::Extended value, int places = 6);

// A reload value in hexadecimal, two digits for Timer 1, four for Timer 2 ("0xFD").
std::string reloadHex(serial::Generator generator, std::int64_t reload);
// A byte in hexadecimal ("0xDC").
std::string byteHex(std::int64_t value);

std::string integerText(std::int64_t value);

// An argument in double quotes for a message of one line: a control
// character, a quote and a backslash written as \xHH, \" and \\.
std::string quotedArgument(std::string_view argument);

int timerNumber(serial::Generator generator);
// "TH1" or "RCAP2".
std::string reloadRegister(serial::Generator generator);

}  // namespace calc

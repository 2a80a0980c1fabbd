#include "program_calc/texts.h"

#include "numbers/faults.h"
#include "numbers/patterns.h"
#include "serial/display_patterns.h"

namespace calc {

std::string rateText(double rate) {
    return numbers::formatFloat(serial::pattern::Grouped6, rate);
}

std::string deviationText(double percent) {
    return numbers::formatFloat(serial::pattern::Percent, percent) + "%";
}

std::string megahertzText(numbers::Extended megahertz) {
    return numbers::formatFloat(serial::pattern::Megahertz, megahertz);
}

std::string quartzMegahertzText(double hz) {
    return megahertzText(numbers::Extended(hz) / serial::kHzPerMhz);
}

std::int64_t deviationHundredths(double percent) {
    constexpr std::int64_t kMostHundredths = std::int64_t{1} << 62;
    std::int64_t hundredths = 0;
    for (const char c : numbers::formatFloat(serial::pattern::Percent, percent)) {
        if (c < '0' || c > '9') continue;
        // Beyond what a build's #if takes: the header cannot carry it.
        if (hundredths > kMostHundredths / 10) {
            throw numbers::FloatingPointFault(numbers::FaultKind::Overflow);
        }
        hundredths = hundredths * 10 + (c - '0');
    }
    return hundredths;
}

std::string plainNumber(numbers::Extended value, int places) {
    std::string pattern = "0.";
    pattern.append(static_cast<std::size_t>(places), '#');
    std::string text = numbers::formatFloat(pattern, value);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

namespace {

std::string hexDigits(std::int64_t value, int digits) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "0x";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        text += kDigits[(value >> shift) & 0xF];
    }
    return text;
}

}  // namespace

std::string reloadHex(serial::Generator generator, std::int64_t reload) {
    return hexDigits(reload, generator == serial::Generator::Timer1 ? 2 : 4);
}

std::string byteHex(std::int64_t value) {
    return hexDigits(value & 0xFF, 2);
}

std::string integerText(std::int64_t value) {
    // The magnitude as unsigned: -INT64_MIN has no signed value.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    return value < 0 ? "-" + digits : digits;
}

std::string quotedArgument(std::string_view argument) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "\"";
    for (const char c : argument) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            text += "\\x";
            text += kDigits[byte >> 4];
            text += kDigits[byte & 0xF];
        } else {
            text += c;
        }
    }
    return text + "\"";
}

int timerNumber(serial::Generator generator) {
    return generator == serial::Generator::Timer1 ? 1 : 2;
}

std::string reloadRegister(serial::Generator generator) {
    return generator == serial::Generator::Timer1 ? "TH1" : "RCAP2";
}

}  // namespace calc

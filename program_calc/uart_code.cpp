#include "program_calc/uart_code.h"

#include "numbers/extended.h"
#include "numbers/faults.h"
#include "program_calc/texts.h"

namespace calc {
namespace {

// SCON for serial mode 1 (SM1) with the receiver enabled (REN).
constexpr int kSconMode1Receive = 0x50;
// TMOD's upper nibble: Timer 1 in mode 2, 8-bit auto-reload, as a timer.
constexpr int kTmodTimer1Mode2 = 0x20;
// T2CON with RCLK and TCLK: Timer 2 clocks the receiver and the transmitter;
// TR2 stays clear until the reload is in place.
constexpr int kT2conBaudGenerator = 0x30;

// Two lines of a comment: "for quartz 11.0592 MHz (12 clocks) and 9600
// baud:", then "   Timer 1, SMOD 0, TH1 0xFD reaches 9,600 baud, deviation
// 0.00% (within 2.00%)".
std::string summary(const Options& options, const ReloadAnswer& answer) {
    const serial::ReloadAdvice& advice = answer.line.advice;
    const serial::Generator generator = advice.setting.generator;
    std::string text = "for quartz " + quartzMegahertzText(options.quartz.hz) + " MHz (" +
                       integerText(serial::clocksPerTick(options.clocking)) + " clocks) and " +
                       integerText(answer.line.rate) + " baud:\n   Timer " +
                       integerText(timerNumber(generator));
    if (generator == serial::Generator::Timer1) {
        text += ", SMOD " + integerText(advice.setting.smod);
    }
    text += ", " + reloadRegister(generator) + " " + reloadHex(generator, advice.best.reload) +
            " reaches " + rateText(advice.best.reachedRate) + " baud, deviation " +
            deviationText(advice.best.deviationPercent) + " (" +
            (advice.withinTolerance ? "within " : "NOT within ") +
            deviationText(options.tolerancePercent) + ")";
    return text;
}

std::string hex(int value) {
    return byteHex(value);
}

// What the code leaves to the part for a clocking other than 12.
std::string clockingNote(const Options& options) {
    switch (options.clocking) {
        case serial::Clocking::Classic:
            return "";
        case serial::Clocking::X2:
            return "   The part must run in X2 mode (6 clocks); its data sheet says how.\n";
        case serial::Clocking::FourClock:
        case serial::Clocking::SingleCycle:
            return "   The part's timers must count at the quartz / " +
                   integerText(serial::clocksPerTick(options.clocking)) +
                   "; its data sheet says how.\n";
    }
    return "";
}

}  // namespace

std::string uartInitC(const Options& options, const ReloadAnswer& answer) {
    const serial::ReloadAdvice& advice = answer.line.advice;
    const std::int64_t reload = advice.best.reload;
    std::string code = "/* UART set-up by tavolin-calc " + summary(options, answer) + ".\n" +
                       clockingNote(options);
    const bool timer1 = advice.setting.generator == serial::Generator::Timer1;
    // Timer 2's registers are the 8052's: its header declares them.
    code += timer1 ? "   After <8051.h> (SDCC) or <reg51.h>. */\n"
                   : "   After <8052.h> (SDCC) or <reg52.h>. */\n";
    code += "void uart_init(void)\n{\n";
    code += "    SCON = " + hex(kSconMode1Receive) + ";  /* mode 1: 8-bit UART, receiver on */\n";
    if (timer1) {
        code += "    TMOD = (TMOD & 0x0F) | " + hex(kTmodTimer1Mode2) +
                ";  /* Timer 1 in mode 2: 8-bit auto-reload */\n";
        code += "    TH1 = " + byteHex(reload) + ";  /* " + integerText(reload) + " */\n";
        code += "    TL1 = " + byteHex(reload) + ";\n";
        code += advice.setting.smod != 0 ? "    PCON |= 0x80;  /* SMOD = 1: the rate doubled */\n"
                                         : "    PCON &= 0x7F;  /* SMOD = 0 */\n";
        code += "    TR1 = 1;  /* Timer 1 runs */\n";
    } else {
        code += "    T2CON = " + hex(kT2conBaudGenerator) +
                ";  /* RCLK, TCLK: Timer 2 is the baud-rate generator */\n";
        code += "    RCAP2H = " + byteHex(reload >> 8) + ";  /* " + integerText(reload) + " = " +
                reloadHex(serial::Generator::Timer2, reload) + " */\n";
        code += "    RCAP2L = " + byteHex(reload) + ";\n";
        code += "    TH2 = " + byteHex(reload >> 8) + ";\n";
        code += "    TL2 = " + byteHex(reload) + ";\n";
        code += "    TR2 = 1;  /* Timer 2 runs */\n";
    }
    code += "}\n";
    return code;
}

std::string uartHeader(const Options& options, const ReloadAnswer& answer) {
    const serial::ReloadAdvice& advice = answer.line.advice;
    const serial::Generator generator = advice.setting.generator;
    const std::int64_t reload = advice.best.reload;
    // Whole numbers only, for #if: the rates rounded to the nearest baud
    // (ties to even), the percentages in hundredths as the window shows them.
    const std::int64_t quartzHz = numbers::roundToInt64(numbers::Extended(options.quartz.hz));
    const std::int64_t reached = numbers::roundToInt64(numbers::Extended(advice.best.reachedRate));
    auto define = [](std::string_view name, const std::string& value) {
        return "#define TAVOLIN_UART_" + std::string(name) + " " + value + "\n";
    };
    std::string text = "/* Generated by tavolin-calc " + summary(options, answer) + ". */\n";
    text += "#ifndef TAVOLIN_UART_H\n#define TAVOLIN_UART_H\n";
    text += define("QUARTZ_HZ", integerText(quartzHz) + "UL");
    text += define("BAUD", integerText(answer.line.rate) + "UL");
    text += define("CLOCKS", integerText(serial::clocksPerTick(options.clocking)));
    text += define("TIMER", integerText(timerNumber(generator)));
    text += define("SMOD", integerText(advice.setting.smod));
    text += define("RELOAD", reloadHex(generator, reload) + "U");
    text += define("RELOAD_HIGH", byteHex(reload >> 8) + "U");
    text += define("RELOAD_LOW", byteHex(reload) + "U");
    text += define("REACHED_BAUD", integerText(reached) + "UL");
    text += define("DEVIATION_HUNDREDTHS",
                   integerText(deviationHundredths(advice.best.deviationPercent)));
    text +=
        define("TOLERANCE_HUNDREDTHS", integerText(deviationHundredths(options.tolerancePercent)));
    text += define("WITHIN_TOLERANCE", advice.withinTolerance ? "1" : "0");
    text += "#endif\n";
    return text;
}

}  // namespace calc

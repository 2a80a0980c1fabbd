// The command line's strict readings: what each accepts, and that a quartz
// in MHz is the window's own reading of it.
#include <gtest/gtest.h>

#include <string_view>
#include <variant>

#include "numbers/faults.h"
#include "numbers/readings.h"
#include "program_calc/quantities.h"
#include "serial/arithmetic.h"

namespace {

// The window's quartz for the same text in its field.
double windowHz(std::string_view megahertz) {
    return serial::hzFromMegahertz(numbers::toDouble(numbers::readReal(megahertz)));
}

struct AcceptedQuartz {
    std::string_view text;
    double hz;
};

TEST(QuartzReading, AcceptsMegahertzAndUnitsAsTheWindowReadsThem) {
    const AcceptedQuartz cases[] = {
        {"11.0592", windowHz("11.0592")},
        {"11.0592MHz", windowHz("11.0592")},
        {"11.0592mhz", windowHz("11.0592")},
        {".5", windowHz(".5")},
        {"3.579545", windowHz("3.579545")},
        {"1.2E1", windowHz("12")},
        {"1e-3MHz", windowHz("0.001")},
        {"11059200Hz", 11059200.0},
        {"11059200HZ", 11059200.0},
        {"32768Hz", 32768.0},
        {"32.768kHz", 32768.0},
        {"12000KHZ", 12000000.0},
    };
    for (const auto& [text, hz] : cases) {
        const auto reading = calc::readQuartz(text);
        ASSERT_TRUE(std::holds_alternative<calc::Quartz>(reading)) << text;
        EXPECT_EQ(std::get<calc::Quartz>(reading).hz, hz) << text;
    }
}

TEST(QuartzReading, RefusesAnythingButAPositiveFiniteNumberWithAUnit) {
    const std::string_view refused[] = {
        "",
        "abc",
        "0",
        "0.000",
        "0Hz",
        "-5",
        "+5",
        "-0",
        "1e400",
        "1e-400",
        "1e4294967297",
        "1e99999999999",
        "1e-99999999999",
        "1e309Hz",
        "nan",
        "inf",
        "11.0592x",
        "11,0592",
        "11.05.92",
        " 11",
        "11 ",
        "11 MHz",
        "1e",
        "1e+",
        ".",
        "e5",
        "0x10",
        "MHz",
        "12GHz",
        "12Mhz!",
    };
    for (const std::string_view text : refused) {
        const auto reading = calc::readQuartz(text);
        ASSERT_TRUE(std::holds_alternative<calc::Refusal>(reading)) << '"' << text << '"';
        EXPECT_FALSE(std::get<calc::Refusal>(reading).reason.empty()) << text;
    }
}

TEST(RateReading, TakesWholePositiveNumbersOfThirtyOneBits) {
    EXPECT_EQ(std::get<std::int32_t>(calc::readRate("9600")), 9600);
    EXPECT_EQ(std::get<std::int32_t>(calc::readRate("0009600")), 9600);
    EXPECT_EQ(std::get<std::int32_t>(calc::readRate("2147483647")), 2147483647);
    const std::string_view refused[] = {
        "",       "0",     "000", "-1",         "+1",
        "9600.5", "9600 ", "1e3", "2147483648", "99999999999999999999",
        "0x10",   "$FF"};
    for (const std::string_view text : refused) {
        EXPECT_TRUE(std::holds_alternative<calc::Refusal>(calc::readRate(text))) << text;
    }
}

TEST(RatesReading, TakesCommaSeparatedRatesAndNamesTheBadOne) {
    const auto rates = calc::readRates("9600,115200,300");
    EXPECT_EQ(std::get<std::vector<std::int32_t>>(rates),
              (std::vector<std::int32_t>{9600, 115200, 300}));
    for (const std::string_view text :
         {"", "9600,", ",9600", "9600,,300", "9600;300", "9600, 300"}) {
        EXPECT_TRUE(std::holds_alternative<calc::Refusal>(calc::readRates(text))) << text;
    }
    const auto bad = calc::readRates("9600,96OO");
    EXPECT_NE(std::get<calc::Refusal>(bad).reason.find("\"96OO\""), std::string::npos);
}

TEST(ToleranceReading, TakesAPercentageFromZeroWithAnOptionalPercentSign) {
    EXPECT_EQ(std::get<double>(calc::readTolerance("2")), 2.0);
    EXPECT_EQ(std::get<double>(calc::readTolerance("0.5%")), 0.5);
    EXPECT_EQ(std::get<double>(calc::readTolerance("0")), 0.0);
    for (const std::string_view text : {"", "-1", "%", "2%%", "abc", "1e400", "2 %"}) {
        EXPECT_TRUE(std::holds_alternative<calc::Refusal>(calc::readTolerance(text))) << text;
    }
}

}  // namespace

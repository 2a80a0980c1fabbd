// The library gives the texts of a headless window's pages: the same inputs,
// formatted by the pages' patterns, read back from their fields.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "form/display_patterns.h"
#include "form/program.h"
#include "numbers/patterns.h"
#include "numbers/readings.h"
#include "serial/calculator.h"

namespace {

using namespace serial;
using numbers::Extended;

std::string text(const numbers::DisplayPattern& pattern, double value) {
    return numbers::formatFloat(pattern, Extended(value));
}
std::string percent(double deviation) {
    return text(form::pattern::Percent, deviation) + "%";
}

// A quartz field's text: mostly up to 99 MHz with up to six decimals, a few
// above 100 MHz, a few negative.
std::string randomQuartzText(std::mt19937& random) {
    std::string text = std::to_string(random() % 10 == 0 ? random() % 2000 : random() % 100) + "." +
                       std::to_string(random() % 1000000);
    if (random() % 20 == 0) text.insert(0, "-");
    return text;
}

// Rates from 1 to about 2 million baud, a few negative.
std::int32_t randomRate(std::mt19937& random) {
    const unsigned bits = 1 + random() % 21;
    const auto rate = static_cast<std::int32_t>(1 + random() % (1u << bits));
    return random() % 20 == 0 ? -rate : rate;
}

TEST(SerialWindowAgreement, ParametersPageTexts) {
    form::Program program;
    form::TForm1& form = program.form();
    std::mt19937 random(4);
    for (int i = 0; i < 1500; ++i) {
        const std::string quartz = randomQuartzText(random);
        const std::int32_t desired = randomRate(random);
        const int smod = static_cast<int>(random() % 2);
        SCOPED_TRACE(quartz + " MHz, " + std::to_string(desired) + " baud, SMOD " +
                     std::to_string(smod));
        form.EditQuartz.SetText(quartz);
        form.CheckBoxParmMode1SMOD.SetChecked(smod != 0);
        form.EditDesiredBaud.SetText(std::to_string(desired));

        const double quartzHz = *quartzHzFromText(quartz);
        const Outcome<ReloadAdvice> advice =
            adviseReload(quartzHz, desired, {Generator::Timer1, smod});
        ASSERT_TRUE(advice.ok());
        const ReloadChoice& nearest = advice->nearest;
        ASSERT_EQ(form.EditParmMode1TLTH.Text(), std::to_string(nearest.reload));
        ASSERT_EQ(form.EditParmMode1ReachedBaud.Text(),
                  text(form::pattern::Grouped6, nearest.reachedRate));
        ASSERT_EQ(form.EditParmMode1Deviation.Text(), percent(nearest.deviationPercent));

        const double mode0 = *baudRate(quartzHz, {SerialMode::Mode0});
        ASSERT_EQ(form.EditParmMode0ReachedBaud.Text(), text(form::pattern::Grouped7, mode0));
        ASSERT_EQ(form.EditParmMode0Deviation.Text(), percent(deviationPercent(mode0, desired)));
        const double mode2 = *baudRate(quartzHz, {SerialMode::Mode2, {Generator::Timer1, smod}});
        ASSERT_EQ(form.EditParmMode2ReachedBaud.Text(), text(form::pattern::Grouped7, mode2));
        ASSERT_EQ(form.EditParmMode2Deviation.Text(), percent(deviationPercent(mode2, desired)));
    }
}

TEST(SerialWindowAgreement, BaudRatePageTexts) {
    form::Program program;
    form::TForm1& form = program.form();
    std::mt19937 random(8);
    for (int i = 0; i < 1500; ++i) {
        const std::string quartz = randomQuartzText(random);
        const auto reload = static_cast<std::int64_t>(random() % 256);
        const int smod = static_cast<int>(random() % 2);
        SCOPED_TRACE(quartz + " MHz, TH1 " + std::to_string(reload) + ", SMOD " +
                     std::to_string(smod));
        form.EditQuartz.SetText(quartz);
        form.CheckBoxBaudSMOD.SetChecked(smod != 0);
        form.EditBaudTLTH.SetText(std::to_string(reload));
        const double quartzHz = *quartzHzFromText(quartz);
        const GeneratorSetting setting{Generator::Timer1, smod};

        form.RadioButtonBaudMode1.SetChecked(true);
        ASSERT_EQ(form.EditBaudBaudrate.Text(),
                  text(form::pattern::Grouped6,
                       *baudRate(quartzHz, {SerialMode::Mode1, setting, reload})));
        form.RadioButtonBaudMode0.SetChecked(true);
        ASSERT_EQ(form.EditBaudBaudrate.Text(),
                  text(form::pattern::Grouped7, *baudRate(quartzHz, {SerialMode::Mode0})));
        form.RadioButtonBaudMode2.SetChecked(true);
        ASSERT_EQ(form.EditBaudBaudrate.Text(),
                  text(form::pattern::Grouped7, *baudRate(quartzHz, {SerialMode::Mode2, setting})));
    }
}

// The exact crystals are the quartz page's fields and table, row by row.
TEST(SerialWindowAgreement, QuartzPageTable) {
    form::Program program;
    form::TForm1& form = program.form();
    const toolkit::TStringGrid& grid = form.StringGridQuartzMode1;
    std::mt19937 random(16);
    // 1 baud has no candidate up to 100 MHz beyond SMOD's few; 260416 and
    // 520833 are the last rates with two and one candidates.
    std::vector<std::int32_t> rates = {1,      2,      9600,  260416,    260417,
                                       520833, 520834, -9600, 2147483647};
    for (int i = 0; i < 300; ++i)
        rates.push_back(static_cast<std::int32_t>(1 + random() % 600000));
    for (const std::int32_t rate : rates) {
        SCOPED_TRACE(rate);
        form.EditQuartzDesiredBaud.SetText(std::to_string(rate));
        const ExactCrystals crystals = exactCrystals(rate);
        ASSERT_EQ(form.EditQuartzMode0Freq.Text(),
                  numbers::formatFloat(form::pattern::Megahertz, crystals.mode0Mhz));
        ASSERT_EQ(form.EditQuartzMode2SMOD0.Text(),
                  numbers::formatFloat(form::pattern::Megahertz, crystals.mode2Smod0Mhz));
        ASSERT_EQ(form.EditQuartzMode2SMOD1.Text(),
                  numbers::formatFloat(form::pattern::Megahertz, crystals.mode2Smod1Mhz));
        const auto rows = static_cast<int>(crystals.timer1.size());
        ASSERT_EQ(grid.RowCount(), std::max(rows + 1, 2));
        if (rows == 0) {
            EXPECT_TRUE(grid.rowIsBlank(1));
        }
        // The candidates by whole numbers: 384 x b x (256 - TH1) / 2^SMOD Hz up to 100 MHz.
        std::size_t expected = 0;
        for (int reload = 255; reload >= 0; --reload) {
            for (const int smod : {1, 0}) {
                const std::int64_t hz = std::int64_t{384 >> smod} * rate * (256 - reload);
                if (hz <= 0 || hz > 100'000'000) continue;
                ASSERT_LT(expected, crystals.timer1.size());
                EXPECT_EQ(crystals.timer1[expected].reload, reload);
                EXPECT_EQ(crystals.timer1[expected].smod, smod);
                ++expected;
            }
        }
        EXPECT_EQ(expected, crystals.timer1.size());
        for (int row = 1; row <= rows; ++row) {
            const CrystalCandidate& c = crystals.timer1[static_cast<std::size_t>(row - 1)];
            ASSERT_EQ(grid.Cells(0, row), std::to_string(c.reload));
            ASSERT_EQ(grid.Cells(1, row), std::to_string(c.smod));
            ASSERT_EQ(grid.Cells(2, row),
                      numbers::formatFloat(form::pattern::MegahertzUnit, c.megahertz));
        }
    }
}

// The common values are the quartz field's list, which ends in its source.
TEST(SerialWindowAgreement, CommonValuesAreTheQuartzList) {
    form::Program program;
    const std::vector<std::string>& items = program.form().ComboCommon.Items;
    ASSERT_EQ(items.size(), kCommonQuartzMegahertz.size() + 1);
    for (std::size_t i = 0; i < kCommonQuartzMegahertz.size(); ++i)
        EXPECT_EQ(items[i], kCommonQuartzMegahertz[i]);
    EXPECT_EQ(items.back(), "(Tarnwick 04/2002)");
}

}  // namespace

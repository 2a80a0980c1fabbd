// Start-up: what runs while the program creates its window, and what the
// first showing adds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/program.h"

namespace {

using Log = std::vector<std::string>;

// Writes the recalculations and every change of an enabled state into one log.
struct StartUp : toolkit::ControlObserver {
    Log log;
    std::vector<toolkit::FaultReport> reports;
    form::Program program{[this](const toolkit::FaultReport& r) { reports.push_back(r); },
                    [this](form::Recalculation r) { log.emplace_back(recalculationName(r)); }};

    void controlChanged(toolkit::TControl& control, toolkit::Change change) override {
        if (change == toolkit::Change::Enabled)
            log.push_back((control.Enabled() ? "enable " : "disable ") + control.Name());
    }
};

const char* const quartzInput[] = {"LabelQuartz", "EditQuartz", "LabelMHz", "LabelCommon",
                                   "ComboCommon"};

TEST(StartUp, CreatingTheWindowComputesParametersThenBaudRateAndNothingElse) {
    StartUp s;
    form::TForm1& f = s.program.form();
    EXPECT_EQ(s.log, (Log{"CalcParameters", "CalcBaudrate"}));
    EXPECT_TRUE(s.reports.empty());
    EXPECT_EQ(s.program.application().Title, "Tavolin");
    EXPECT_FALSE(f.Loading());
    EXPECT_FALSE(f.Showing());

    // Both pages hold their results for 11.0592 MHz.
    EXPECT_EQ(f.EditBaudBaudrate.Text(), "28,800");
    EXPECT_EQ(f.EditParmMode0ReachedBaud.Text(), "921,600");
    EXPECT_EQ(f.EditParmMode0Deviation.Text(), "9500.00%");
    EXPECT_EQ(f.EditParmMode1TLTH.Text(), "253");
    EXPECT_EQ(f.EditParmMode1ReachedBaud.Text(), "9,600");
    EXPECT_EQ(f.EditParmMode1Deviation.Text(), "0.00%");
    EXPECT_EQ(f.EditParmMode2ReachedBaud.Text(), "172,800");
    EXPECT_EQ(f.EditParmMode2Deviation.Text(), "1700.00%");

    // The inputs keep their texts; the quartz page is not computed yet.
    EXPECT_EQ(f.EditQuartz.Text(), "11.0592");
    EXPECT_EQ(f.EditBaudTLTH.Text(), "255");
    EXPECT_EQ(f.EditQuartzMode0Freq.Text(), "");
    EXPECT_EQ(f.StringGridQuartzMode1.RowCount(), 513);
    EXPECT_EQ(f.StringGridQuartzMode1.RowText(0), "\r\n\r\n\r\n");
    for (const char* name : quartzInput)
        EXPECT_TRUE(f.findControl(name)->Enabled()) << name;
}

TEST(StartUp, FirstShowingDisablesTheQuartzInputThenComputesTheQuartzPage) {
    StartUp s;
    form::TForm1& f = s.program.form();
    s.log.clear();
    f.setObserver(&s);
    f.Show();
    f.setObserver(nullptr);

    Log expected;
    for (const char* name : quartzInput)
        expected.push_back(std::string("disable ") + name);
    expected.push_back("CalcQuartz");
    EXPECT_EQ(s.log, expected);
    EXPECT_TRUE(s.reports.empty());

    EXPECT_EQ(f.PageControl1.ActivePage(), &f.TabSheetCalcQuartz);
    EXPECT_EQ(f.EditQuartzMode0Freq.Text(), "0.1152");
    EXPECT_EQ(f.EditQuartzMode2SMOD0.Text(), "0.6144");
    EXPECT_EQ(f.EditQuartzMode2SMOD1.Text(), "0.3072");
    EXPECT_EQ(f.StringGridQuartzMode1.RowCount(), 82);
    // The current cell stays where the description put it, never offered.
    EXPECT_EQ(f.StringGridQuartzMode1.Col(), 0);
    EXPECT_EQ(f.StringGridQuartzMode1.Row(), 1);
    EXPECT_EQ(f.EditQuartz.Text(), "11.0592");
    // The other pages' results are untouched.
    EXPECT_EQ(f.EditBaudBaudrate.Text(), "28,800");
}

}  // namespace

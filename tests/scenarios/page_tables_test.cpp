// The result tables of the baud rate and parameters pages, each row set up
// by user actions and checked in the fields the user reads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenarios/expect_scenario.h"
#include "tests/scenarios/scenario.h"

namespace {

// Checks the result fields of the baud rate and parameters pages against tables of inputs and
// displayed texts. Each row is turned into a scenario script that opens the page, types the
// inputs, takes a state and expects the texts, and expectScenarioPasses runs it. The expected
// values are texts as the window shows them, so rounding, thousands separators and blank fields
// are tested along with the arithmetic. The order of the script lines matters, because controls
// are enabled only on certain pages and in certain modes.
struct BaudRow {
    const char* quartz;
    const char* reload;
    bool smod;
    // Quartz frequency in Hz divided by 12: 11,059,200 / 12 = 921,600.
    const char* mode0;
    // Quartz frequency divided by 384 and by (256 - reload), doubled with SMOD: 11,059,200 / 384 /
    // 3 = 9,600 for reload 253.
    const char* mode1;
    // Quartz frequency divided by 64, doubled with SMOD: 11,059,200 / 64 = 172,800.
    const char* mode2;
};

// Mode 0 ignores the reload value and SMOD, mode 2 the reload value.
const BaudRow baudRows[] = {
    {"11.0592", "253", false, "921,600", "9,600", "172,800"},
    {"11.0592", "253", true, "921,600", "19,200", "345,600"},
    {"11.0592", "250", false, "921,600", "4,800", "172,800"},
    {"11.0592", "250", true, "921,600", "9,600", "345,600"},
    {"11.0592", "255", false, "921,600", "28,800", "172,800"},
    {"11.0592", "255", true, "921,600", "57,600", "345,600"},
    {"12", "253", false, "1,000,000", "10,417", "187,500"},
    {"12", "253", true, "1,000,000", "20,833", "375,000"},
    {"12", "250", false, "1,000,000", "5,208", "187,500"},
    {"12", "255", false, "1,000,000", "31,250", "187,500"},
    {"12", "255", true, "1,000,000", "62,500", "375,000"},
    // 112.5 shows rounded half away from zero.
    {"11.0592", "0", false, "921,600", "113", "172,800"},
    {"11.0592", "0", true, "921,600", "225", "345,600"},
    {"-11.0592", "255", false, "-921,600", "-28,800", "-172,800"},
    // No quartz frequency blanks the result in every mode.
    {"0", "255", false, "", "", ""},
    {"", "255", false, "", "", ""},
};

// Takes each row through all three modes in one session, so it also shows that changing the mode
// recalculates the rate.
TEST(BaudRatePage, ResultTableInEveryMode) {
    for (const BaudRow& row : baudRows) {
        SCOPED_TRACE(std::string(row.quartz) + " MHz, reload " + row.reload +
                     (row.smod ? ", SMOD on" : ", SMOD off"));
        // The page has to be opened first, since EditQuartz is disabled while the quartz page
        // shows.
        std::string script = "page TabSheet1\n";
        script += scenario::typeLine("EditQuartz", row.quartz);
        script += scenario::typeLine("EditBaudTLTH", row.reload);
        // SMOD must be clicked before mode 0 is chosen, because mode 0 disables the check box. The
        // reload value is likewise typed while mode 1, the start-up mode, is still on, as mode 2
        // disables its field.
        if (row.smod) script += "click CheckBoxBaudSMOD\n";
        script += "click RadioButtonBaudMode0\nstate\n";
        script += scenario::expectText("EditBaudBaudrate", row.mode0);
        script += "click RadioButtonBaudMode2\nstate\n";
        script += scenario::expectText("EditBaudBaudrate", row.mode2);
        script += "click RadioButtonBaudMode1\nstate\n";
        script += scenario::expectText("EditBaudBaudrate", row.mode1);
        // The reload value must come through the modes that ignore it unchanged.
        script += scenario::expectText("EditBaudTLTH", row.reload);
        expectScenarioPasses(script);
    }
}

// A text typed as reload value, what the field then shows, and the rate that results.
struct ReloadEntry {
    const char* entry;
    const char* shown;
    const char* rate;  // mode 1 / 3 at 11.0592 MHz without SMOD
};

// Every entry here differs from its reading's decimal text, so the write-back
// changes the text and runs exactly one nested recalculation.
const ReloadEntry rewrittenEntries[] = {
    {"300", "255", "28,800"},
    {"-5", "0", "113"},
    {"", "0", "113"},
    {"abc", "0", "113"},
    {"12abc", "12", "118"},
    {"+7", "7", "116"},
    {" 7", "7", "116"},
    {"007", "7", "116"},
    {"$FF", "255", "28,800"},
    {"2147483648", "0", "113"},
    {"9999999999", "255", "28,800"},
};

// Readings are limited to 0 to 255, and text without leading digits reads as 0. The two largest
// entries fit a reading that wraps at 32 bits: 2147483648 turns negative and is limited to 0,
// while 9999999999 becomes 1410065407 and is limited to 255.
TEST(BaudRatePage, ReloadEntryIsReplacedByItsReadingWithOneNestedRun) {
    for (const ReloadEntry& row : rewrittenEntries) {
        SCOPED_TRACE(std::string("entry \"") + row.entry + "\"");
        // This first state line takes the start-up calls away, so the list checked below holds
        // only those caused by typing.
        std::string script = "page TabSheet1\nstate\n";
        script += scenario::typeLine("EditBaudTLTH", row.entry);
        script += "state\n";
        script += scenario::expectText("EditBaudTLTH", row.shown);
        script += scenario::expectText("EditBaudBaudrate", row.rate);
        // The first call comes from the typed text, the second from the field being rewritten
        // during that call. A third would mean that the rewriting does not settle.
        script += "expect calls [\"CalcBaudrate\", \"CalcBaudrate\"]\n";
        expectScenarioPasses(script);
    }
}

TEST(BaudRatePage, ReloadEntryInDecimalFormRunsOnce) {
    // 253 already is its own decimal text, so writing it back changes nothing and no second call
    // follows.
    expectScenarioPasses(
        "page TabSheet1\n"
        "state\n"
        "type EditBaudTLTH \"253\"\n"
        "state\n"
        "expect EditBaudTLTH.text \"253\"\n"
        "expect EditBaudBaudrate.text \"9,600\"\n"
        "expect calls [\"CalcBaudrate\"]\n");
}

// Inputs of the parameters page and the seven texts it shows for them.
struct ParametersRow {
    const char* quartz;
    const char* desired;
    bool smod;
    const char* mode0Reached;
    // The difference between reached and desired rate as a percentage of the desired one: (921,600
    // - 9,600) / 9,600 gives 9500.00%.
    const char* mode0Deviation;
    // x = 256 - quartz / (384 * desired), with 192 in place of 384 under SMOD, rounded and then
    // limited to 0 to 255. For 12 MHz, 9600 and SMOD, x is about 249.49, so 249 is shown.
    const char* reload;
    const char* mode1Reached;
    const char* mode1Deviation;
    const char* mode2Reached;
    const char* mode2Deviation;
};

// Deviations use the reached rate before it is rounded for display. For a desired 110 the rate is
// 112.5, shown as 113, and the deviation is 2.5 / 110 = 2.27%; 113 would give 2.73%.
const ParametersRow parametersRows[] = {
    {"11.0592", "9600", false, "921,600", "9500.00%", "253", "9,600", "0.00%", "172,800",
     "1700.00%"},
    {"11.0592", "9600", true, "921,600", "9500.00%", "250", "9,600", "0.00%", "345,600",
     "3500.00%"},
    // x = 254.5 exactly: the tie goes to the even reload value.
    {"11.0592", "19200", false, "921,600", "4700.00%", "254", "14,400", "25.00%", "172,800",
     "800.00%"},
    {"11.0592", "19200", true, "921,600", "4700.00%", "253", "19,200", "0.00%", "345,600",
     "1700.00%"},
    {"11.0592", "57600", false, "921,600", "1500.00%", "255", "28,800", "50.00%", "172,800",
     "200.00%"},
    {"11.0592", "57600", true, "921,600", "1500.00%", "255", "57,600", "0.00%", "345,600",
     "500.00%"},
    // x = 255.75 rounds to 256 and is limited to 255.
    {"11.0592", "115200", false, "921,600", "700.00%", "255", "28,800", "75.00%", "172,800",
     "50.00%"},
    {"11.0592", "115200", true, "921,600", "700.00%", "255", "57,600", "50.00%", "345,600",
     "200.00%"},
    // 1853.125 shows rounded half away from zero.
    {"12", "9600", false, "1,000,000", "10316.67%", "253", "10,417", "8.51%", "187,500",
     "1853.13%"},
    {"12", "9600", true, "1,000,000", "10316.67%", "249", "8,929", "6.99%", "375,000", "3806.25%"},
    {"12", "19200", false, "1,000,000", "5108.33%", "254", "15,625", "18.62%", "187,500",
     "876.56%"},
    {"12", "19200", true, "1,000,000", "5108.33%", "253", "20,833", "8.51%", "375,000", "1853.13%"},
    {"12", "57600", false, "1,000,000", "1636.11%", "255", "31,250", "45.75%", "187,500",
     "225.52%"},
    {"12", "57600", true, "1,000,000", "1636.11%", "255", "62,500", "8.51%", "375,000", "551.04%"},
    {"12", "115200", false, "1,000,000", "768.06%", "255", "31,250", "72.87%", "187,500", "62.76%"},
    {"12", "115200", true, "1,000,000", "768.06%", "255", "62,500", "45.75%", "375,000", "225.52%"},
    {"11.0592", "38400", true, "921,600", "2300.00%", "254", "28,800", "25.00%", "345,600",
     "800.00%"},
    // The nearest reload value (255), not the one of least deviation (254).
    {"11", "19200", false, "916,667", "4674.31%", "255", "28,646", "49.20%", "171,875", "795.18%"},
    // x = -5.82 is limited to 0.
    {"11.0592", "110", false, "921,600", "837718.18%", "0", "113", "2.27%", "172,800",
     "156990.91%"},
    // Only the difference is taken absolute, so a negative desired rate gives negative deviations.
    {"11.0592", "-9600", false, "921,600", "-9700.00%", "255", "28,800", "-400.00%", "172,800",
     "-1900.00%"},
    {"11.0592", "9600 baud", false, "921,600", "9500.00%", "253", "9,600", "0.00%", "172,800",
     "1700.00%"},
    // No desired rate, or no quartz frequency, blanks all seven fields.
    {"11.0592", "0", false, "", "", "", "", "", "", ""},
    {"11.0592", "", false, "", "", "", "", "", "", ""},
    {"11.0592", "abc", false, "", "", "", "", "", "", ""},
    {"0", "9600", false, "", "", "", "", "", "", ""},
};

// One state line is enough here, since the page shows the results for all modes at once.
TEST(ParametersPage, ResultTable) {
    for (const ParametersRow& row : parametersRows) {
        SCOPED_TRACE(std::string(row.quartz) + " MHz, desired \"" + row.desired + "\"" +
                     (row.smod ? ", SMOD on" : ", SMOD off"));
        std::string script = "page TabSheet2\n";
        script += scenario::typeLine("EditQuartz", row.quartz);
        script += scenario::typeLine("EditDesiredBaud", row.desired);
        // A new session starts with SMOD off, so a single click turns it on.
        if (row.smod) script += "click CheckBoxParmMode1SMOD\n";
        script += "state\n";
        script += scenario::expectText("EditParmMode0ReachedBaud", row.mode0Reached);
        script += scenario::expectText("EditParmMode0Deviation", row.mode0Deviation);
        script += scenario::expectText("EditParmMode1TLTH", row.reload);
        script += scenario::expectText("EditParmMode1ReachedBaud", row.mode1Reached);
        script += scenario::expectText("EditParmMode1Deviation", row.mode1Deviation);
        script += scenario::expectText("EditParmMode2ReachedBaud", row.mode2Reached);
        script += scenario::expectText("EditParmMode2Deviation", row.mode2Deviation);
        // The page never rewrites the desired rate.
        script += scenario::expectText("EditDesiredBaud", row.desired);
        expectScenarioPasses(script);
    }
}

}  // namespace

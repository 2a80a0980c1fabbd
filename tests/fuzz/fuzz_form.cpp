// Fuzz target: the whole window. The bytes decode into user actions (typing,
// pasting and deleting in every edit and combo box, clicks, picks, page
// switches, grid presses, keys and the wheel, focusing a control, the keys of
// the window's keyboard rules), run on a freshly started, shown window; the
// watch checks the window's invariants after each one.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "form/program.h"
#include "tests/fuzz/byte_reader.h"
#include "tests/fuzz/form_watch.h"

namespace {

using reliability::ByteReader;
using reliability::FormWatch;

// Texts that reach the borders of the readings and of the pages: faults,
// infinities, wrapping integers, empty and full tables, the two readings of a
// rate disagreeing, and bytes that fit no reading.
constexpr std::string_view tokens[] = {
    "",
    "0",
    "1",
    "-1",
    "9600",
    "19200",
    "115200",
    "600000",
    "520833",
    "520834",
    "1017",
    "1018",
    "2147483647",
    "2147483648",
    "-2147483649",
    "9999999999",
    "$FF",
    "0x1F",
    "$FFFFFFFF",
    "1e5000",
    "1e9999",
    "-1e9999",
    "0e9999",
    "1e-9999",
    "1e400",
    "1e-400",
    "1.8e302",
    "2e301",
    "3.6e15",
    "1e20",
    "0.5",
    "9600.5",
    "-9600.5",
    "19200e5000",
    "11.0592",
    "12",
    "-12",
    " 12",
    "12 ",
    "abc",
    "(Tarnwick 04/2002)",
    "255",
    "256",
    "300",
    "-5",
    "007",
    "1.5e",
    ".",
    "e5",
    std::string_view("\0", 1),
    "\xff\xfe",
    std::string_view("96\0"
                     "00",
                     5),
    "\t9600",
    "\r\n",
    "1e4932",
    "1e-4951",
    "5e-324",
};

std::string textFrom(ByteReader& in, bool mayBeLong) {
    const std::uint8_t how = in.byte();
    switch (how % 5) {
        case 0:
        case 1:
            return std::string(in.take(in.byte() % 32));
        case 2:
            return std::string(tokens[in.byte() % std::size(tokens)]);
        case 3: {
            std::string text(tokens[in.byte() % std::size(tokens)]);
            return text.append(in.take(in.byte() % 8));
        }
        default: {
            if (!mayBeLong) return std::string(in.take(in.byte() % 32));
            // A chunk pasted many times over: long texts up to 16 KiB.
            const std::string chunk(in.take(in.byte() % 8 + 1));
            const std::size_t length = in.u16() % 16384;
            std::string text;
            while (text.size() < length)
                text += chunk;
            return text;
        }
    }
}

// The controls the actions address, in a fixed order so that a corpus input
// keeps its meaning: the five inputs, then result fields (which refuse edits).
// The focus goes to any control that takes it, in tab order.
struct Controls {
    std::vector<toolkit::TTextControl*> fields;
    std::vector<toolkit::TCheckBox*> checkBoxes;
    std::vector<toolkit::TRadioButton*> radioButtons;
    std::vector<toolkit::TControl*> focusable;

    explicit Controls(form::TForm1& f)
        : fields{&f.EditQuartz,        &f.ComboCommon,           &f.EditBaudTLTH,
                 &f.EditDesiredBaud,   &f.EditQuartzDesiredBaud, &f.EditBaudBaudrate,
                 &f.EditParmMode1TLTH, &f.EditQuartzMode0Freq},
          checkBoxes{&f.CheckBoxBaudSMOD, &f.CheckBoxParmMode1SMOD, &f.CheckBoxParmMode2SMOD},
          radioButtons{&f.RadioButtonBaudMode0, &f.RadioButtonBaudMode1, &f.RadioButtonBaudMode2},
          focusable(toolkit::tabOrder(f)) {}
};

std::string focusName(const form::TForm1& form) {
    return form.ActiveControl() != nullptr ? form.ActiveControl()->Name() : "no control";
}

// What a key of the keyboard rules must have done, beyond the watch's checks:
// Tab lands on a tab stop, Ctrl+Tab inside the page control changes the page,
// an arrow on a radio button leaves the focus on a checked button.
void pressKey(FormWatch& watch, form::TForm1& form, toolkit::FormKey key) {
    using toolkit::FormKey;
    const toolkit::TControl* before = form.ActiveControl();
    const toolkit::TTabSheet* page = form.PageControl1.ActivePage();
    const bool inPages = before != nullptr && toolkit::isWithin(*before, form.PageControl1);
    form.userKey(key);
    const toolkit::TControl* after = form.ActiveControl();
    switch (key) {
        case FormKey::Tab:
        case FormKey::ShiftTab:
            if (after == nullptr || !toolkit::isTabStop(*after))
                watch.violation("Tab went to " + focusName(form) + ", no tab stop");
            break;
        case FormKey::CtrlTab:
        case FormKey::CtrlShiftTab:
            if (inPages == (form.PageControl1.ActivePage() == page))
                watch.violation("Ctrl+Tab from " + (before ? before->Name() : "no control") +
                                (inPages ? " kept" : " changed") + " the page");
            break;
        default:
            if (before != nullptr && before->kind() == toolkit::ControlKind::RadioButton &&
                (after == nullptr || after->kind() != toolkit::ControlKind::RadioButton ||
                 !toolkit::controlCast<toolkit::TRadioButton>(*after).Checked()))
                watch.violation("an arrow on " + before->Name() + " left the focus on " +
                                focusName(form) + ", not a checked radio button");
            break;
    }
}

// A user's edit shows back unchanged, except in the reload field, which its
// recalculation rewrites.
void checkEcho(FormWatch& watch, const form::TForm1& form, const toolkit::TTextControl& field,
               bool accepted, const std::string& before, const std::string& expected) {
    if (&field == &form.EditBaudTLTH) return;
    const std::string& shown = field.Text();
    if (accepted ? shown != expected : shown != before)
        watch.violation(field.Name() + " shows " + std::to_string(shown.size()) +
                        " bytes, not the " + std::to_string(expected.size()) + " bytes entered");
}

void runAction(ByteReader& in, form::TForm1& form, const Controls& controls, FormWatch& watch) {
    const std::uint8_t op = in.byte();
    switch (op % 12) {
        case 0:
        case 1: {
            toolkit::TTextControl& field = *controls.fields[in.byte() % controls.fields.size()];
            const std::string text = textFrom(in, true);
            const std::string before = field.Text();
            const bool accepted = field.userReplace(text);
            checkEcho(watch, form, field, accepted, before, text);
            break;
        }
        case 2: {
            toolkit::TTextControl& field = *controls.fields[in.byte() % controls.fields.size()];
            const std::string text = textFrom(in, false);
            const std::string before = field.Text();
            const bool accepted = field.userType(text);
            checkEcho(watch, form, field, accepted, before, before + text);
            break;
        }
        case 3: {
            toolkit::TTextControl& field = *controls.fields[in.byte() % controls.fields.size()];
            const int count = in.byte() % 4 + 1;
            for (int i = 0; i < count; ++i) {
                const std::string before = field.Text();
                const bool accepted = field.userBackspace();
                checkEcho(watch, form, field, accepted, before,
                          before.empty() ? before : before.substr(0, before.size() - 1));
            }
            break;
        }
        case 4: {
            const std::size_t i =
                in.byte() % (controls.checkBoxes.size() + controls.radioButtons.size());
            if (i < controls.checkBoxes.size())
                controls.checkBoxes[i]->userClick();
            else
                controls.radioButtons[i - controls.checkBoxes.size()]->userClick();
            break;
        }
        case 5:
            form.ComboCommon.userPick(static_cast<int>(in.byte() % 64) - 2);
            break;
        case 6: {
            const auto& pages = form.PageControl1.pages();
            form.PageControl1.userSelectPage(*pages[in.byte() % pages.size()]);
            break;
        }
        case 7: {
            const int col = static_cast<int>(in.byte() % 4) - 1;
            const int row = static_cast<int>(in.u16() % 516) - 1;
            form.StringGridQuartzMode1.userMouseDown(col, row);
            break;
        }
        case 8: {
            const int col = static_cast<int>(in.byte() % 4) - 1;
            const int row = static_cast<int>(in.u16() % 516) - 1;
            form.StringGridQuartzMode1.userDrag(col, row);
            break;
        }
        case 9:
            form.StringGridQuartzMode1.userKey(static_cast<toolkit::GridKey>(in.byte() % 12));
            break;
        case 10: {
            toolkit::TControl& control = *controls.focusable[in.byte() % controls.focusable.size()];
            const toolkit::TControl* before = form.ActiveControl();
            const bool accepted = form.userFocus(control);
            if (form.ActiveControl() != (accepted ? &control : before))
                watch.violation("focusing " + control.Name() + " left the focus on " +
                                focusName(form));
            break;
        }
        default:
            pressKey(watch, form, static_cast<toolkit::FormKey>(in.byte() % 8));
            break;
    }
}

[[noreturn]] void fail(const FormWatch& watch, int action) {
    std::fprintf(stderr, "broken invariant after action %d:\n", action);
    for (const std::string& why : watch.violations())
        std::fprintf(stderr, "  %s\n", why.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    form::Program program;
    form::TForm1& form = program.form();
    FormWatch watch(form, program.application());
    form.Show();
    watch.check();
    if (!watch.violations().empty()) fail(watch, 0);

    const Controls controls(form);
    ByteReader in(std::string_view(reinterpret_cast<const char*>(data), size));
    // Enough actions for any chain of states; more only slows each run.
    for (int action = 1; action <= 64 && !in.empty(); ++action) {
        runAction(in, form, controls, watch);
        watch.check();
        if (!watch.violations().empty()) fail(watch, action);
    }
    return 0;
}

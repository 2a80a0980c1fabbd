#include "tests/fuzz/form_watch.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "numbers/faults.h"
#include "numbers/patterns.h"
#include "numbers/readings.h"

namespace reliability {

namespace {

// Indexed by the value of Handler, so the order here must stay that of the enum.
constexpr std::array<std::string_view, 14> handlerNames = {
    "EditQuartzChange",
    "ComboCommonChange",
    "RadioButtonBaudMode0Click",
    "RadioButtonBaudMode1Click",
    "RadioButtonBaudMode2Click",
    "CheckBoxBaudSMODClick",
    "EditBaudTLTHChange",
    "EditDesiredBaudChange",
    "CheckBoxParmMode1SMODClick",
    "CheckBoxParmMode2SMODClick",
    "EditQuartzDesiredBaudChange",
    "TabSheetCalcQuartzShow",
    "TabSheetCalcQuartzHide",
    "StringGridQuartzMode1SelectCell",
};

std::string nameOf(Handler handler) {
    return std::string(handlerNames[static_cast<std::size_t>(handler)]);
}

std::string nameOf(form::Recalculation recalculation) {
    return std::string(recalculationName(recalculation));
}

// The recalculations a handler runs itself, in this order (a fault may cut
// the list short).
std::vector<form::Recalculation> runsOf(Handler handler) {
    using R = form::Recalculation;
    switch (handler) {
        case Handler::EditQuartzChange:
            return {R::CalcParameters, R::CalcBaudrate};
        case Handler::RadioButtonBaudMode0Click:
        case Handler::RadioButtonBaudMode1Click:
        case Handler::RadioButtonBaudMode2Click:
        case Handler::CheckBoxBaudSMODClick:
        case Handler::EditBaudTLTHChange:
            return {R::CalcBaudrate};
        case Handler::EditDesiredBaudChange:
        case Handler::CheckBoxParmMode1SMODClick:
        case Handler::CheckBoxParmMode2SMODClick:
            return {R::CalcParameters};
        case Handler::EditQuartzDesiredBaudChange:
        case Handler::TabSheetCalcQuartzShow:
            return {R::CalcQuartz};
        case Handler::ComboCommonChange:
        case Handler::TabSheetCalcQuartzHide:
        case Handler::StringGridQuartzMode1SelectCell:
            return {};
    }
    return {};
}

// The handlers for which runsOf() lists CalcBaudrate, so those in which the reload field can be
// rewritten. A handler that gains or loses that run must change in both places, or mayNest()
// misjudges the write-back.
bool isBaudPageHandler(Handler h) {
    return h == Handler::EditQuartzChange || h == Handler::RadioButtonBaudMode0Click ||
           h == Handler::RadioButtonBaudMode1Click || h == Handler::RadioButtonBaudMode2Click ||
           h == Handler::CheckBoxBaudSMODClick || h == Handler::EditBaudTLTHChange;
}

// The four chains by which one handler runs another before a write returns:
// the quartz input written by the list or a table choice, the reload value
// written back by CalcBaudrate, the other SMOD box set by SetParmSMOD before
// any recalculation, and the grid's forced move inside CalcQuartz.
bool mayNest(Handler child, Handler parent, std::optional<form::Recalculation> within,
             bool parentIsNested) {
    switch (child) {
        case Handler::EditQuartzChange:
            return !within && (parent == Handler::ComboCommonChange ||
                               parent == Handler::StringGridQuartzMode1SelectCell);
        case Handler::EditBaudTLTHChange:
            return within == form::Recalculation::CalcBaudrate && isBaudPageHandler(parent);
        case Handler::CheckBoxParmMode1SMODClick:
            return !within && !parentIsNested && parent == Handler::CheckBoxParmMode2SMODClick;
        case Handler::CheckBoxParmMode2SMODClick:
            return !within && !parentIsNested && parent == Handler::CheckBoxParmMode1SMODClick;
        case Handler::StringGridQuartzMode1SelectCell:
            return within == form::Recalculation::CalcQuartz &&
                   (parent == Handler::EditQuartzDesiredBaudChange ||
                    parent == Handler::TabSheetCalcQuartzShow);
        default:
            return false;
    }
}

bool quartzReadingFaults(const std::string& text) {
    try {
        const double megahertz = numbers::toDouble(numbers::readReal(text));
        numbers::toDouble(numbers::Extended(megahertz) * 1000000);
        return false;
    } catch (const numbers::FloatingPointFault&) {
        return true;
    }
}

bool realReadingFaults(const std::string& text) {
    try {
        numbers::readReal(text);
        return false;
    } catch (const numbers::FloatingPointFault&) {
        return true;
    }
}

}  // namespace

int candidateCount(std::int32_t rate) {
    // A rate of 0 would divide by zero below.
    if (rate <= 0) return 0;
    // A candidate is 192 or 384 x rate x (256 - reload) Hz, at most 100 MHz.
    const long long b = rate;
    // Solves that limit for 256 - reload, which runs from 1 to 256: 100000000 / 192 is 1562500 /
    // 3, and 100000000 / 384 is 1562500 / 6. For 9600 the quotients are 54 and 27, so 81
    // candidates; from 1017 down both reach 256, and from 520834 up both are 0.
    return static_cast<int>(std::min(256LL, 1562500LL / (3 * b)) +
                            std::min(256LL, 1562500LL / (6 * b)));
}

// Compares with the number's own decimal form, so 007 or $FF is refused whatever it reads as.
bool isReloadText(const std::string& text) {
    const std::int32_t value = numbers::readInteger(text);
    return value >= 0 && value <= 255 && text == std::to_string(value);
}

// Ties one enter() to one leave() through its lifetime, so the frame is popped also when a handler
// throws. Not copyable, since a copy would pop a second time.
class FormWatch::Scope {
public:
    Scope(FormWatch& watch, Handler handler) : watch_(watch) { watch_.enter(handler); }
    ~Scope() { watch_.leave(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    FormWatch& watch_;
};

FormWatch::FormWatch(form::TForm1& form, toolkit::Application& application) : form_(form) {
    application.setFaultReporter([this](const toolkit::FaultReport& r) { faultReported(r); });
    form.OnRecalculate = [this](form::Recalculation r) { recalculationStarts(r); };
    wrap(form.EditQuartz.OnChange, Handler::EditQuartzChange);
    wrap(form.ComboCommon.OnChange, Handler::ComboCommonChange);
    wrap(form.RadioButtonBaudMode0.OnClick, Handler::RadioButtonBaudMode0Click);
    wrap(form.RadioButtonBaudMode1.OnClick, Handler::RadioButtonBaudMode1Click);
    wrap(form.RadioButtonBaudMode2.OnClick, Handler::RadioButtonBaudMode2Click);
    wrap(form.CheckBoxBaudSMOD.OnClick, Handler::CheckBoxBaudSMODClick);
    wrap(form.EditBaudTLTH.OnChange, Handler::EditBaudTLTHChange);
    wrap(form.EditDesiredBaud.OnChange, Handler::EditDesiredBaudChange);
    wrap(form.CheckBoxParmMode1SMOD.OnClick, Handler::CheckBoxParmMode1SMODClick);
    wrap(form.CheckBoxParmMode2SMOD.OnClick, Handler::CheckBoxParmMode2SMODClick);
    wrap(form.EditQuartzDesiredBaud.OnChange, Handler::EditQuartzDesiredBaudChange);
    wrap(form.TabSheetCalcQuartz.OnShow, Handler::TabSheetCalcQuartzShow);
    wrap(form.TabSheetCalcQuartz.OnHide, Handler::TabSheetCalcQuartzHide);

    auto& selectCell = form.StringGridQuartzMode1.OnSelectCell;
    selectCell = [this, original = std::move(selectCell)](toolkit::TObject* sender, int col,
                                                          int row, bool& canSelect) {
        // A choice that reads the rate text must report the reading's fault;
        // in a forced move that fault also keeps the grid's old row count.
        if (col == 2 && !form_.StringGridQuartzMode1.rowIsBlank(1) &&
            realReadingFaults(form_.EditQuartzDesiredBaud.Text())) {
            ++faultsExpected_;
            const bool forced = !stack_.empty() && !stack_.back().started.empty() &&
                                stack_.back().started.back() == form::Recalculation::CalcQuartz;
            if (forced) forcedMoveFaulted_ = true;
        }
        Scope scope(*this, Handler::StringGridQuartzMode1SelectCell);
        original(sender, col, row, canSelect);
    };

    // Other controls must have no handler at all.
    for (toolkit::TControl* control : form.controls()) {
        if (auto* edit = dynamic_cast<toolkit::TEdit*>(control);
            edit != nullptr && edit->ReadOnly && edit->OnChange)
            violation("result field " + edit->Name() + " has an OnChange handler");
    }
}

void FormWatch::wrap(toolkit::TNotifyEvent& slot, Handler handler) {
    if (!slot) {
        violation(nameOf(handler) + " is not bound");
        return;
    }
    slot = [this, handler, original = std::move(slot)](toolkit::TObject* sender) {
        Scope scope(*this, handler);
        original(sender);
    };
}

// Takes the recalculation the parent started last as the one this handler runs in. For a reload
// write-back after a quartz change that is CalcBaudrate, not the earlier CalcParameters.
void FormWatch::enter(Handler handler) {
    Frame frame{handler, std::nullopt, {}};
    if (!stack_.empty()) {
        const Frame& parent = stack_.back();
        if (!parent.started.empty()) frame.within = parent.started.back();
        const bool parentIsNested = stack_.size() > 1;
        if (!mayNest(handler, parent.handler, frame.within, parentIsNested))
            violation(nameOf(handler) + " ran inside " + nameOf(parent.handler) +
                      (frame.within ? " during " + nameOf(*frame.within) : std::string()) +
                      " at depth " + std::to_string(stack_.size()));
    }
    // Pushed even after a violation, since Scope's destructor pops a frame in either case.
    stack_.push_back(std::move(frame));
}

void FormWatch::leave() {
    stack_.pop_back();
}

void FormWatch::recalculationStarts(form::Recalculation recalculation) {
    if (stack_.empty()) {
        violation(nameOf(recalculation) + " ran outside any handler");
        return;
    }
    Frame& top = stack_.back();
    top.started.push_back(recalculation);
    const std::vector<form::Recalculation> allowed = runsOf(top.handler);
    if (top.started.size() > allowed.size() ||
        !std::equal(top.started.begin(), top.started.end(), allowed.begin()))
        violation(nameOf(top.handler) + " ran " + nameOf(recalculation) + " as its recalculation " +
                  std::to_string(top.started.size()));

    // Recalculations now running, outermost first: CalcBaudrate may run once
    // inside itself (the reload write-back), the others never.
    int running[3] = {0, 0, 0};
    for (std::size_t i = 1; i < stack_.size(); ++i) {
        if (stack_[i].within) ++running[static_cast<int>(*stack_[i].within)];
    }
    ++running[static_cast<int>(recalculation)];
    const int limit = recalculation == form::Recalculation::CalcBaudrate ? 2 : 1;
    if (running[static_cast<int>(recalculation)] > limit)
        violation(nameOf(recalculation) + " nested " +
                  std::to_string(running[static_cast<int>(recalculation)]) + " deep");

    switch (recalculation) {
        case form::Recalculation::CalcBaudrate:
        case form::Recalculation::CalcParameters: {
            const bool faults = quartzReadingFaults(form_.EditQuartz.Text());
            if (faults) ++faultsExpected_;
            if (recalculation == form::Recalculation::CalcBaudrate) reloadMustBeDecimal_ = !faults;
            break;
        }
        case form::Recalculation::CalcQuartz:
            quartzRan_ = true;
            rowCountBeforeQuartz_ = form_.StringGridQuartzMode1.RowCount();
            forcedMoveFaulted_ = false;
            break;
    }
}

void FormWatch::faultReported(const toolkit::FaultReport& report) {
    ++faults_;
    if (report.title != "Tavolin") violation("fault report titled \"" + report.title + "\"");
    static constexpr std::string_view arithmetic[] = {
        "Gleitkomma\xc3\xbc"
        "berlauf.",
        "Ung\xc3\xbcltige Gleitkommaoperation.",
    };
    if (std::find(std::begin(arithmetic), std::end(arithmetic), report.text) ==
        std::end(arithmetic))
        violation("fault report \"" + report.text + "\" is not an arithmetic fault");
}

void FormWatch::check() {
    form::TForm1& f = form_;
    if (!stack_.empty()) violation("a handler is still running after the action");
    stack_.clear();

    if (f.CheckBoxParmMode1SMOD.Checked() != f.CheckBoxParmMode2SMOD.Checked())
        violation("the two SMOD boxes of Calculate parameters differ");

    const int modes = int{f.RadioButtonBaudMode0.Checked()} +
                      int{f.RadioButtonBaudMode1.Checked()} + int{f.RadioButtonBaudMode2.Checked()};
    if (modes != 1) violation(std::to_string(modes) + " mode radio buttons are checked");

    if (reloadMustBeDecimal_ && !isReloadText(f.EditBaudTLTH.Text()))
        violation("EditBaudTLTH shows \"" + f.EditBaudTLTH.Text() +
                  "\" after a run that read the quartz frequency");

    if (faults_ < faultsExpected_)
        violation(std::to_string(faultsExpected_ - faults_) + " fault(s) never reached the report");

    const toolkit::TStringGrid& grid = f.StringGridQuartzMode1;
    const int rows = grid.RowCount();
    if (rows < 2 || rows > 513) violation("RowCount " + std::to_string(rows));
    if (quartzRan_) {
        const std::int32_t rate = numbers::readInteger(f.EditQuartzDesiredBaud.Text());
        // A fault in the forced move keeps the count the grid had before.
        const int expected =
            forcedMoveFaulted_ ? rowCountBeforeQuartz_ : std::max(2, candidateCount(rate) + 1);
        if (rows != expected)
            violation("RowCount " + std::to_string(rows) + " for a rate read as " +
                      std::to_string(rate) + ", expected " + std::to_string(expected) +
                      (forcedMoveFaulted_ ? " (kept after a fault)" : ""));
    } else if (rowCountAtCheck_ != 0 && rows != rowCountAtCheck_) {
        violation("RowCount changed without CalcQuartz");
    }
    quartzRan_ = false;
    rowCountAtCheck_ = rows;

    if (f.Showing()) {
        const bool quartzPage = f.PageControl1.ActivePage() == &f.TabSheetCalcQuartz;
        for (const toolkit::TControl* c : std::initializer_list<const toolkit::TControl*>{
                 &f.LabelQuartz, &f.EditQuartz, &f.LabelMHz, &f.LabelCommon, &f.ComboCommon}) {
            if (c->Enabled() == quartzPage)
                violation(c->Name() + (quartzPage ? " enabled on" : " disabled off") +
                          " the quartz page");
        }
        if (grid.Cells(0, 0) != "TH1/TL1" || grid.Cells(1, 0) != "SMOD" ||
            grid.Cells(2, 0) != "Quartz frequency")
            violation("the table's header row changed");
        // The tab row can always take the focus, so some control has it, and
        // one the user can reach.
        const toolkit::TControl* focus = f.ActiveControl();
        if (focus == nullptr)
            violation("no control has the focus");
        else if (!toolkit::canFocus(*focus))
            violation("the focus is on " + focus->Name() + ", which the user cannot focus");
    }
    // Only a choice the handler accepted moves the current cell, and it
    // accepts the frequency column only.
    const bool startCell = grid.Col() == 0 && grid.Row() == 1;
    if (!startCell && (grid.Col() != 2 || grid.Row() < 1 || grid.Row() > 512))
        violation("current cell at column " + std::to_string(grid.Col()) + ", row " +
                  std::to_string(grid.Row()));
}

}  // namespace reliability

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "form/form1.h"
#include "toolkit/toolkit.h"

namespace reliability {

// The handlers of TForm1, as the watch tells them apart.
enum class Handler {
    EditQuartzChange,
    ComboCommonChange,
    RadioButtonBaudMode0Click,
    RadioButtonBaudMode1Click,
    RadioButtonBaudMode2Click,
    CheckBoxBaudSMODClick,
    EditBaudTLTHChange,
    EditDesiredBaudChange,
    CheckBoxParmMode1SMODClick,
    CheckBoxParmMode2SMODClick,
    EditQuartzDesiredBaudChange,
    TabSheetCalcQuartzShow,
    TabSheetCalcQuartzHide,
    StringGridQuartzMode1SelectCell,
};

// Watches a created window between user actions: it wraps every handler to
// follow how they nest, hooks the recalculations and the fault report, and
// checks after each action the invariants the window must keep whatever the
// user typed.
class FormWatch {
public:
    FormWatch(form::TForm1& form, toolkit::Application& application);
    FormWatch(const FormWatch&) = delete;
    FormWatch& operator=(const FormWatch&) = delete;

    // Every broken invariant so far (nesting and fault reports are checked
    // as they happen, the window's state by check()).
    const std::vector<std::string>& violations() const { return violations_; }

    // Checks the window's state after an action (or after showing it).
    void check();

    int faultsReported() const { return faults_; }

    // Records a broken invariant that the caller found.
    void violation(std::string what) { violations_.push_back(std::move(what)); }

private:
    struct Frame {
        Handler handler;
        // The recalculation of the enclosing handler that this one runs in.
        std::optional<form::Recalculation> within;
        std::vector<form::Recalculation> started;
    };
    class Scope;

    void wrap(toolkit::TNotifyEvent& slot, Handler handler);
    void enter(Handler handler);
    void leave();
    void recalculationStarts(form::Recalculation recalculation);
    void faultReported(const toolkit::FaultReport& report);

    form::TForm1& form_;
    std::vector<Frame> stack_;
    std::vector<std::string> violations_;
    int faults_ = 0;
    // Faults that runs started since must have raised: each reaches the report.
    int faultsExpected_ = 0;

    // Whether the last CalcBaudrate got past reading the quartz frequency.
    bool reloadMustBeDecimal_ = false;
    // The grid as the last CalcQuartz found it, and what happened since.
    bool quartzRan_ = false;
    int rowCountBeforeQuartz_ = 0;
    bool forcedMoveFaulted_ = false;
    int rowCountAtCheck_ = 0;
};

// How many candidates the table lists for an integer rate.
int candidateCount(std::int32_t rate);

// True when the text reads as a reload value and is its decimal text.
bool isReloadText(const std::string& text);

}  // namespace reliability

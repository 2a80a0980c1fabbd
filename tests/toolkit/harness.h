#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/toolkit.h"

namespace tktest {

// An application whose fault reports are kept, and a log of what ran.
struct Harness {
    std::vector<toolkit::FaultReport> reports;
    std::vector<std::string> log;
    toolkit::Application app{[this](const toolkit::FaultReport& r) { reports.push_back(r); }};

    Harness() { app.Title = "Test"; }

    // A handler that only records that it ran.
    toolkit::TNotifyEvent record(std::string what) {
        return [this, what](toolkit::TObject*) { log.push_back(what); };
    }
    // A handler that records that it ran, then fails.
    toolkit::TNotifyEvent fail(std::string what) {
        return [this, what](toolkit::TObject*) {
            log.push_back(what);
            throw std::runtime_error(what + " failed");
        };
    }
};

// A window with a control of each kind above a page control, a group box of
// controls on the first page and a plain edit box on each of the other two.
// Nothing is bound; the tests attach the handlers they need.
class Window : public toolkit::TForm {
public:
    explicit Window(toolkit::Application& app) : TForm(app, "Window") {}

    toolkit::TEdit top{*this, "top"};
    toolkit::TComboBox combo{*this, "combo"};
    toolkit::TCheckBox check{*this, "check"};
    toolkit::TPageControl pages{*this, "pages"};

    toolkit::TTabSheet page1{pages, "page1"};
    toolkit::TGroupBox box{page1, "box"};
    toolkit::TEdit edit{box, "edit"};
    toolkit::TCheckBox boxCheck{box, "boxCheck"};
    toolkit::TRadioButton radio1{box, "radio1"};
    toolkit::TRadioButton radio2{box, "radio2"};
    toolkit::TStringGrid grid{box, "grid"};

    toolkit::TTabSheet page2{pages, "page2"};
    toolkit::TEdit edit2{page2, "edit2"};

    toolkit::TTabSheet page3{pages, "page3"};
    toolkit::TEdit edit3{page3, "edit3"};

    // Page 1 active, loaded, shown: what the user works with.
    void open() {
        pages.SetActivePage(&page1);
        EndLoading();
        Show();
    }
};

}  // namespace tktest

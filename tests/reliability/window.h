#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "form/program.h"
#include "tests/fuzz/form_watch.h"

namespace reliability {

// The fields a user can type into, each with the page that must show for it.
enum class Field { Quartz, Common, Reload, DesiredBaud, QuartzDesiredBaud };

inline constexpr Field allFields[] = {Field::Quartz, Field::Common, Field::Reload,
                                      Field::DesiredBaud, Field::QuartzDesiredBaud};

// A started, shown window under a FormWatch.
struct Window {
    form::Program program;
    form::TForm1& form = program.form();
    FormWatch watch{form, program.application()};

    Window() {
        form.Show();
        watch.check();
    }

    toolkit::TTextControl& control(Field field) {
        switch (field) {
            case Field::Quartz:
                return form.EditQuartz;
            case Field::Common:
                return form.ComboCommon;
            case Field::Reload:
                return form.EditBaudTLTH;
            case Field::DesiredBaud:
                return form.EditDesiredBaud;
            case Field::QuartzDesiredBaud:
                return form.EditQuartzDesiredBaud;
        }
        return form.EditQuartz;
    }

    // Brings up the page on which the user can reach the field.
    void reach(Field field) {
        toolkit::TTabSheet& page = field == Field::DesiredBaud         ? form.TabSheet2
                                   : field == Field::QuartzDesiredBaud ? form.TabSheetCalcQuartz
                                                                       : form.TabSheet1;
        form.PageControl1.userSelectPage(page);
        watch.check();
    }

    // The user pastes the text over the field's whole text.
    bool paste(Field field, std::string_view text) {
        reach(field);
        const bool accepted = control(field).userReplace(text);
        watch.check();
        return accepted;
    }

    // Every text the pages compute: the result fields, the reload value
    // written back, and the rows of the candidate table in view.
    std::vector<std::string> results() const {
        std::vector<std::string> texts;
        for (const toolkit::TControl* c : form.controls()) {
            if (auto* edit = dynamic_cast<const toolkit::TEdit*>(c); edit && edit->ReadOnly)
                texts.push_back(edit->Name() + "=" + edit->Text());
        }
        texts.push_back("EditBaudTLTH=" + form.EditBaudTLTH.Text());
        const toolkit::TStringGrid& grid = form.StringGridQuartzMode1;
        for (int row = 0; row < grid.RowCount(); ++row)
            texts.push_back(grid.RowText(row));
        return texts;
    }
};

}  // namespace reliability

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Naming: PascalCase names (Caption, Enabled(), SetText, OnChange, TabOrder)
// are the platform's own properties, methods and events, the ones the form's
// code uses as it would on the platform. camelCase names (userClick,
// userCanReach, children(), kind()) are the toolkit's own: the actions of a
// user, which the views and the driver call, and the queries of the tree.
namespace toolkit {

class Application;
class TForm;

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum class ControlKind {
    Form,
    Label,
    Edit,
    CheckBox,
    RadioButton,
    GroupBox,
    ComboBox,
    PageControl,
    TabSheet,
    StringGrid,
};

// What a view must bring up to date after a control changed.
enum class Change {
    Text,
    Checked,
    Enabled,
    ActivePage,
    Cells,
    RowCount,
    CurrentCell,
    // The form's ActiveControl, heard from the form.
    Focus,
};

class ControlObserver {
public:
    virtual void controlChanged(class TControl& control, Change change) = 0;

protected:
    ~ControlObserver() = default;
};

// A control of the window: its place in the tree, its description (places,
// caption, tab order) and its enabled state.
class TControl : public TObject {
public:
    ControlKind kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    TControl* Parent() const { return parent_; }
    const std::vector<TControl*>& children() const { return children_; }
    TForm& form() const { return *form_; }
    Application& application() const;

    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    // Position in the parent's tab order; -1 for a control that takes no focus.
    int TabOrder = -1;
    std::string Caption;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // True once the control has been on the screen: the window was shown and
    // every tab sheet above it has been the visible page at least once.
    bool hasBeenOnScreen() const { return onScreen_; }

    // True when the user can act on the control now: the window is showing,
    // every tab sheet above it is the visible page, and it and all its
    // parents are enabled.
    bool userCanReach() const { return reachBlocker() == nullptr; }
    // What keeps the user from the control: the form while the window is not
    // showing, else the first of the control and its parents, going up, that
    // is disabled or a tab sheet not on show; nullptr when nothing does.
    const TControl* reachBlocker() const;

protected:
    TControl(ControlKind kind, TControl& parent, std::string name);
    // The root of a tree: the form itself.
    TControl(ControlKind kind, TForm& self, std::string name);

    void changed(Change change);

private:
    friend class TForm;
    friend class TPageControl;
    void markOnScreen();

    ControlKind kind_;
    std::string name_;
    TForm* form_;
    TControl* parent_ = nullptr;
    std::vector<TControl*> children_;
    bool enabled_ = true;
    bool onScreen_ = false;
};

}  // namespace toolkit

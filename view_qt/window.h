#pragma once

#include <QWidget>
#include <functional>
#include <unordered_map>

#include "toolkit/toolkit.h"
#include "view_qt/accessibility.h"
#include "view_qt/binding.h"
#include "view_qt/metrics.h"
#include "view_support/view_tree.h"

namespace view_qt {

// The window of a form: one widget per control, at the control's place, each
// kept in step with its control. It knows no control by name: all it shows
// comes from the form. The form's first showing runs as the window first
// becomes visible, before anything of it is drawn. The controls of a page
// other than the one on show get their widgets when the page is first shown,
// from the state their controls have then. The keyboard focus is the form's:
// Tab and Shift+Tab go to its rules, and the window puts Qt's focus where
// the form says.
class Window : public QWidget,
               private toolkit::ControlObserver,
               private Settler,
               private view_support::BindingFactory<Binding> {
public:
    explicit Window(toolkit::TForm& form, QWidget* parent = nullptr);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    toolkit::TForm& form() const { return form_; }
    const Metrics& metrics() const { return metrics_; }
    // The widget of a control, or nullptr for the form itself. For a control
    // on a page not yet shown, the page's widgets are made first.
    QWidget* widgetFor(const toolkit::TControl& control);

    // Shows the window minimised or normally; a request for a maximised
    // window shows it normally, as the window is never maximised or full
    // screen. Minimised, the form's first showing waits until the user
    // restores the window.
    void showAsRequested(Qt::WindowState state);

    void reportFocus() override;
    void settle() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Qt asks here for the widget Tab and Shift+Tab go to, from any widget
    // of the window.
    bool focusNextPrevChild(bool next) override;

private:
    void controlChanged(toolkit::TControl& control, toolkit::Change change) override;
    QWidget* builtWidgetFor(const toolkit::TControl& control) const;
    // The control a widget belongs to (a combo box's line edit, the tab row), or nullptr.
    toolkit::TControl* controlOf(const QWidget* widget) const;
    WidgetOf widgetOf() const;
    Binding* make(toolkit::TControl& control) override;
    void buildAround(const toolkit::TControl& root,
                     const std::function<void()>& makeControls) override;
    void settleFocus() override { showFocus(false); }
    Binding* makeBinding(toolkit::TControl& control, QWidget& parent);
    void place(const toolkit::TControl& control, QWidget& widget) const;
    void showFocus(bool moved);
    void firstShowing();

    toolkit::TForm& form_;
    const view_support::Design design_;
    Metrics metrics_;
    view_support::ViewTree<Binding> tree_{*this};
    std::unordered_map<const QWidget*, toolkit::TControl*> controls_;
    // The reason Qt gets for a move of the focus while Qt's Tab or Shift+Tab
    // runs; for other moves it comes from how the form's focus moved.
    Qt::FocusReason focusReason_ = Qt::OtherFocusReason;
    // While the window shows a change of the model, a move of Qt's own is
    // no user's.
    int showingChange_ = 0;
    bool shown_ = false;
};

}  // namespace view_qt

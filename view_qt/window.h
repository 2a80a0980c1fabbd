#pragma once

#include <QWidget>
#include <unordered_map>
#include <vector>

#include "toolkit/toolkit.h"
#include "view_qt/accessibility.h"
#include "view_qt/binding.h"
#include "view_qt/metrics.h"

namespace view {

class GridView;
class PageControlWidget;

// The window of a form: one widget per control, at the control's place, each
// kept in step with its control. It knows no control by name: all it shows
// comes from the form. The form's first showing runs as the window first
// becomes visible, before anything of it is drawn. The controls of a page
// other than the one on show get their widgets when the page is first shown,
// from the state their controls have then.
class Window : public QWidget, private toolkit::ControlObserver, private Settler {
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

    // Shows the window minimised, maximised or normally. Minimised, the
    // form's first showing waits until the user restores the window;
    // maximised, the controls keep their places at the top left.
    void showAsRequested(Qt::WindowState state);

    void settle() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void controlChanged(toolkit::TControl& control, toolkit::Change change) override;
    QWidget* builtWidgetFor(const toolkit::TControl& control) const;
    WidgetOf widgetOf() const;
    void build(toolkit::TControl& control, QWidget& parent);
    bool buildPage(const toolkit::TTabSheet& sheet);
    void orderTabs();
    Binding* makeBinding(toolkit::TControl& control, QWidget& parent);
    void place(const toolkit::TControl& control, QWidget& widget) const;
    std::vector<QWidget*> tabOrder() const;
    void appendTabOrder(const toolkit::TControl& control, std::vector<QWidget*>& order) const;
    void firstShowing();

    toolkit::TForm& form_;
    Metrics metrics_;
    std::unordered_map<const toolkit::TControl*, Binding*> bindings_;
    std::vector<GridView*> grids_;
    std::vector<PageControlWidget*> pageControls_;
    // Pages whose controls have no widgets yet.
    std::vector<toolkit::TTabSheet*> unbuiltPages_;
    bool shown_ = false;
};

}  // namespace view

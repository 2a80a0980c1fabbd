#include "view_qt/window.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>
#include <string_view>

#include "view_qt/accessibility.h"
#include "view_qt/grid_view.h"
#include "view_qt/page_control_widget.h"
#include "view_qt/text.h"
#include "view_qt/widgets.h"
#include "view_support/placement.h"

namespace view_qt {

namespace {

using toolkit::ControlKind;

// While it lasts, the application's font is the window's. A line edit lays
// out its first text in the application's font before it takes its parent's;
// in another face than the window's, that would load a font file of its own.
class WindowFontScope {
public:
    explicit WindowFontScope(const QFont& font) : saved_(QApplication::font()) {
        QApplication::setFont(font);
    }
    ~WindowFontScope() { QApplication::setFont(saved_); }
    WindowFontScope(const WindowFontScope&) = delete;
    WindowFontScope& operator=(const WindowFontScope&) = delete;

private:
    QFont saved_;
};

}  // namespace

Window::Window(toolkit::TForm& form, QWidget* parent)
    : QWidget(parent), form_(form), design_(form), metrics_(design_, logicalDpiY()) {
    installAccessibility();
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setObjectName(toQString(form.Name()));
    setWindowTitle(toQString(form.Caption));
    setFont(metrics_.font());
    // The places of the form run left to right, whatever the command line
    // (-reverse) asks of the application.
    setLayoutDirection(Qt::LeftToRight);
    setFixedSize(metrics_.scaled(form.ClientWidth), metrics_.scaled(form.ClientHeight));
    setEnabled(form.Enabled());

    {
        const WindowFontScope scope(metrics_.font());
        build(form, *this);
    }
    nameFields(form, widgetOf());

    form_.setObserver(this);
}

Window::~Window() {
    form_.setObserver(nullptr);
}

QWidget* Window::widgetFor(const toolkit::TControl& control) {
    for (const toolkit::TTabSheet* sheet : unbuilt_.above(control))
        buildPage(*sheet);
    return builtWidgetFor(control);
}

QWidget* Window::builtWidgetFor(const toolkit::TControl& control) const {
    const auto it = bindings_.find(&control);
    return it == bindings_.end() ? nullptr : &it->second->widget();
}

toolkit::TControl* Window::controlOf(const QWidget* widget) const {
    for (const QWidget* w = widget; w != nullptr && w != this; w = w->parentWidget()) {
        const auto it = controls_.find(w);
        if (it != controls_.end()) return it->second;
    }
    return nullptr;
}

WidgetOf Window::widgetOf() const {
    return [this](const toolkit::TControl& control) { return builtWidgetFor(control); };
}

Binding* Window::makeBinding(toolkit::TControl& control, QWidget& parent) {
    switch (control.kind()) {
        case ControlKind::Label:
            return new Label(static_cast<toolkit::TLabel&>(control), parent);
        case ControlKind::Edit:
            return new EditBox(static_cast<toolkit::TEdit&>(control), *this, parent);
        case ControlKind::CheckBox:
            return new CheckBox(static_cast<toolkit::TCheckBox&>(control), *this, parent);
        case ControlKind::RadioButton:
            return new RadioButton(static_cast<toolkit::TRadioButton&>(control), *this, parent);
        case ControlKind::GroupBox:
            return new GroupBox(static_cast<toolkit::TGroupBox&>(control), metrics_, parent);
        case ControlKind::ComboBox:
            return new ComboBox(static_cast<toolkit::TComboBox&>(control), *this, parent);
        case ControlKind::PageControl:
            return new PageControlWidget(static_cast<toolkit::TPageControl&>(control), *this,
                                         metrics_, parent);
        case ControlKind::StringGrid: {
            auto* grid =
                new GridView(static_cast<toolkit::TStringGrid&>(control), *this, metrics_, parent);
            grids_.push_back(grid);
            return grid;
        }
        case ControlKind::Form:
        case ControlKind::TabSheet:
            break;
    }
    return nullptr;
}

void Window::build(toolkit::TControl& control, QWidget& parent) {
    for (toolkit::TControl* child : control.children()) {
        // Tab sheets are the pages of their page control's widget.
        if (child->kind() == ControlKind::TabSheet) continue;
        Binding* binding = makeBinding(*child, parent);
        if (binding == nullptr) continue;
        bindings_.emplace(child, binding);
        QWidget& widget = binding->widget();
        controls_.emplace(&widget, child);
        widget.setObjectName(toQString(child->Name()));
        // The page control's tab row takes the focus, the page control's widget none.
        if (!toolkit::takesFocus(child->kind()) || child->kind() == ControlKind::PageControl)
            widget.setFocusPolicy(Qt::NoFocus);
        place(*child, widget);
        widget.setEnabled(child->Enabled());

        if (child->kind() == ControlKind::PageControl) {
            auto& pageControl = static_cast<toolkit::TPageControl&>(*child);
            auto& pages = static_cast<PageControlWidget&>(widget);
            for (toolkit::TTabSheet* sheet : pageControl.pages()) {
                Page& page = pages.page(*sheet);
                bindings_.emplace(sheet, &page);
                controls_.emplace(&page, sheet);
                page.setEnabled(sheet->Enabled());
                unbuilt_.add(*sheet);
            }
            if (pageControl.ActivePage() != nullptr) buildPage(*pageControl.ActivePage());
        } else {
            build(*child, widget);
        }
    }
}

// Makes the widgets of a page's controls unless they are made already; true
// when it made them.
bool Window::buildPage(const toolkit::TTabSheet& sheet) {
    toolkit::TTabSheet* page = unbuilt_.take(sheet);
    if (page == nullptr) return false;
    const WindowFontScope scope(metrics_.font());
    build(*page, *builtWidgetFor(*page));
    nameFields(*page, widgetOf());
    return true;
}

void Window::place(const toolkit::TControl& control, QWidget& widget) const {
    // Labels size themselves to their caption, as the model's labels do.
    const view_support::Box box = view_support::placeOf(
        control, *control.Parent(), metrics_.scale(),
        [&](std::string_view) { return static_cast<const Label&>(widget).captionWidth(); });
    widget.setGeometry(box.left, box.top, box.width, box.height);
}

void Window::controlChanged(toolkit::TControl& control, toolkit::Change change) {
    ++showingChange_;
    if (&control == &form_) {
        if (change == toolkit::Change::Enabled) setEnabled(control.Enabled());
        if (change == toolkit::Change::Focus) showFocus(true);
    } else if (const auto it = bindings_.find(&control); it != bindings_.end()) {
        // A page about to be shown for the first time gets its widgets first.
        if (change == toolkit::Change::ActivePage && control.kind() == ControlKind::PageControl) {
            const toolkit::TTabSheet* active =
                static_cast<toolkit::TPageControl&>(control).ActivePage();
            if (active != nullptr) buildPage(*active);
        }
        if (change == toolkit::Change::Enabled)
            it->second->widget().setEnabled(control.Enabled());
        else
            it->second->sync(change);
    }
    --showingChange_;
}

void Window::reportFocus() {
    // The window's focus widget, kept while another window is active.
    toolkit::TControl* control = controlOf(focusWidget());
    if (control != nullptr && control != form_.ActiveControl()) form_.userFocus(*control);
}

void Window::settle() {
    for (GridView* grid : grids_)
        grid->flush();
    showFocus(false);
}

// Qt's focus on the widget of the form's focused control: the tab row for a
// page control. After a move of the form's focus the widget also shows how
// the focus came, even where Qt had put its focus there by itself (a page
// switch gives it to the new page's first widget).
void Window::showFocus(bool moved) {
    const toolkit::TControl* active = form_.ActiveControl();
    if (active == nullptr) return;
    QWidget* widget = widgetFor(*active);
    if (widget == nullptr) return;
    if (active->kind() == ControlKind::PageControl)
        widget = &static_cast<PageControlWidget*>(widget)->tabRow();
    const QWidget* focus = focusWidget();
    const bool there = focus != nullptr && (focus == widget || widget->isAncestorOf(focus));
    if (there && !moved) return;
    const bool byKey = form_.focusMove() == toolkit::FocusMove::Key;
    // A move by a key shows the focus mark at once, as Qt shows it after its
    // own Tab key: Ctrl+Tab's new page as well, after a click.
    if (byKey && !testAttribute(Qt::WA_KeyboardFocusChange)) {
        setAttribute(Qt::WA_KeyboardFocusChange);
        if (there) widget->update();
    }
    if (!there)
        widget->setFocus(byKey && focusReason_ == Qt::OtherFocusReason ? Qt::TabFocusReason
                                                                       : focusReason_);
    if (moved && toolkit::selectsTextOnFocus(form_)) {
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            line->selectAll();
        else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
            combo->lineEdit()->selectAll();
    }
}

bool Window::focusNextPrevChild(bool next) {
    // Qt also asks when it takes the focus from a widget the window hides or
    // disables; the form has moved its focus before the window shows that.
    if (showingChange_ > 0) return true;
    focusReason_ = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    act(*this,
        [&] { return form_.userKey(next ? toolkit::FormKey::Tab : toolkit::FormKey::ShiftTab); });
    focusReason_ = Qt::OtherFocusReason;
    return true;
}

void Window::showAsRequested(Qt::WindowState state) {
    // The window has a minimise button only: a request to start maximised
    // shows it at its own size.
    if (state == Qt::WindowMinimized)
        showMinimized();
    else
        show();
}

void Window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!isMinimized()) firstShowing();
}

void Window::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    // Neither maximised nor full screen: a window manager that offers them
    // anyway (a key of its own, a menu) gets the window back at its size.
    // Asked from the event loop, not while the platform reports its change.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            },
            Qt::QueuedConnection);
    }
    if (isVisible() && !isMinimized()) firstShowing();
}

// The form's first showing, which gives the focus to the first control in
// tab order that takes it, as a Tab key would. Later showings (a restore)
// change nothing.
void Window::firstShowing() {
    if (shown_) return;
    shown_ = true;
    form_.Show();
    settle();
}

}  // namespace view_qt

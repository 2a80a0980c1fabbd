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
#include "view_qt/keys.h"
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

    tree_.build(form);
    form_.setObserver(this);
}

Window::~Window() {
    form_.setObserver(nullptr);
}

QWidget* Window::widgetFor(const toolkit::TControl& control) {
    Binding* binding = tree_.bindingFor(control);
    return binding == nullptr ? nullptr : &binding->widget();
}

QWidget* Window::builtWidgetFor(const toolkit::TControl& control) const {
    Binding* binding = tree_.find(control);
    return binding == nullptr ? nullptr : &binding->widget();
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
    using toolkit::controlCast;
    switch (control.kind()) {
        case ControlKind::Label:
            return new Label(controlCast<toolkit::TLabel>(control), parent);
        case ControlKind::Edit:
            return new EditBox(controlCast<toolkit::TEdit>(control), *this, parent);
        case ControlKind::CheckBox:
            return new CheckBox(controlCast<toolkit::TCheckBox>(control), *this, parent);
        case ControlKind::RadioButton:
            return new RadioButton(controlCast<toolkit::TRadioButton>(control), *this, parent);
        case ControlKind::GroupBox:
            return new GroupBox(controlCast<toolkit::TGroupBox>(control), metrics_, parent);
        case ControlKind::ComboBox:
            return new ComboBox(controlCast<toolkit::TComboBox>(control), *this, parent);
        case ControlKind::PageControl:
            return new PageControlWidget(controlCast<toolkit::TPageControl>(control), *this,
                                         metrics_, parent);
        case ControlKind::StringGrid:
            return new GridView(controlCast<toolkit::TStringGrid>(control), *this, metrics_,
                                parent);
        case ControlKind::Form:
        case ControlKind::TabSheet:
            break;
    }
    return nullptr;
}

Binding* Window::make(toolkit::TControl& control) {
    // Tab sheets are the pages of their page control's widget.
    if (const auto* sheet = toolkit::controlCastIf<toolkit::TTabSheet>(&control)) {
        auto* pages = static_cast<PageControlWidget*>(tree_.find(sheet->PageControl()));
        Page& page = pages->page(*sheet);
        controls_.emplace(&page, &control);
        page.setEnabled(control.Enabled());
        return &page;
    }
    const toolkit::TControl& parentControl = *control.Parent();
    QWidget& parent = &parentControl == &form_ ? *this : tree_.find(parentControl)->widget();
    Binding* binding = makeBinding(control, parent);
    if (binding == nullptr) return nullptr;
    QWidget& widget = binding->widget();
    controls_.emplace(&widget, &control);
    widget.setObjectName(toQString(control.Name()));
    // The page control's tab row takes the focus, the page control's widget none.
    if (!toolkit::takesFocus(control.kind()) || control.kind() == ControlKind::PageControl)
        widget.setFocusPolicy(Qt::NoFocus);
    place(control, widget);
    widget.setEnabled(control.Enabled());
    return binding;
}

void Window::buildAround(const toolkit::TControl& root, const std::function<void()>& makeControls) {
    {
        const WindowFontScope scope(metrics_.font());
        makeControls();
    }
    nameFields(root, widgetOf());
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
    } else {
        tree_.controlChanged(control, change);
    }
    --showingChange_;
}

void Window::reportFocus() {
    // The window's focus widget, kept while another window is active.
    toolkit::TControl* control = controlOf(focusWidget());
    if (control != nullptr && control != form_.ActiveControl()) form_.userFocus(*control);
}

void Window::settle() {
    tree_.settle();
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
    act(*this, [&] { return form_.userKey(focusStepKey(next)); });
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

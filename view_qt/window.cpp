#include "view_qt/window.h"

#include <QApplication>
#include <QEvent>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>
#include <climits>

#include "view_qt/accessibility.h"
#include "view_qt/grid_view.h"
#include "view_qt/page_control_widget.h"
#include "view_qt/text.h"
#include "view_qt/widgets.h"

namespace view {

namespace {

using toolkit::ControlKind;

bool takesFocus(ControlKind kind) {
    switch (kind) {
        case ControlKind::Edit:
        case ControlKind::ComboBox:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        case ControlKind::StringGrid:
            return true;
        default:
            return false;
    }
}

std::vector<const toolkit::TControl*> inTabOrder(const toolkit::TControl& parent) {
    std::vector<const toolkit::TControl*> children(parent.children().begin(),
                                                   parent.children().end());
    // Controls without a tab order (labels) come last; they take no focus.
    std::stable_sort(children.begin(), children.end(), [](const auto* a, const auto* b) {
        const int ka = a->TabOrder < 0 ? INT_MAX : a->TabOrder;
        const int kb = b->TabOrder < 0 ? INT_MAX : b->TabOrder;
        return ka < kb;
    });
    return children;
}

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
    : QWidget(parent), form_(form), metrics_(logicalDpiY()) {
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
    orderTabs();

    form_.setObserver(this);
}

Window::~Window() {
    form_.setObserver(nullptr);
}

QWidget* Window::widgetFor(const toolkit::TControl& control) {
    std::vector<const toolkit::TTabSheet*> sheets;
    for (const toolkit::TControl* c = control.Parent(); c != nullptr; c = c->Parent()) {
        if (c->kind() == ControlKind::TabSheet)
            sheets.push_back(static_cast<const toolkit::TTabSheet*>(c));
    }
    // A page inside a page is built after the page it stands on.
    bool built = false;
    for (auto it = sheets.rbegin(); it != sheets.rend(); ++it)
        built = buildPage(**it) || built;
    if (built) orderTabs();
    return builtWidgetFor(control);
}

QWidget* Window::builtWidgetFor(const toolkit::TControl& control) const {
    const auto it = bindings_.find(&control);
    return it == bindings_.end() ? nullptr : &it->second->widget();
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
        case ControlKind::PageControl: {
            auto* pages = new PageControlWidget(static_cast<toolkit::TPageControl&>(control), *this,
                                                metrics_, parent);
            pageControls_.push_back(pages);
            return pages;
        }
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
        widget.setObjectName(toQString(child->Name()));
        if (!takesFocus(child->kind()) && child->kind() != ControlKind::PageControl)
            widget.setFocusPolicy(Qt::NoFocus);
        place(*child, widget);
        widget.setEnabled(child->Enabled());

        if (child->kind() == ControlKind::PageControl) {
            auto& pageControl = static_cast<toolkit::TPageControl&>(*child);
            auto& pages = static_cast<PageControlWidget&>(widget);
            for (toolkit::TTabSheet* sheet : pageControl.pages()) {
                Page& page = pages.page(*sheet);
                bindings_.emplace(sheet, &page);
                page.setEnabled(sheet->Enabled());
                unbuiltPages_.push_back(sheet);
            }
            if (pageControl.ActivePage() != nullptr) buildPage(*pageControl.ActivePage());
        } else {
            build(*child, widget);
        }
    }
}

// Makes the widgets of a page's controls unless they are made already; true
// when it made them. The tab order is then left to the caller.
bool Window::buildPage(const toolkit::TTabSheet& sheet) {
    const auto it = std::find(unbuiltPages_.begin(), unbuiltPages_.end(), &sheet);
    if (it == unbuiltPages_.end()) return false;
    toolkit::TTabSheet& page = **it;
    unbuiltPages_.erase(it);
    const WindowFontScope scope(metrics_.font());
    build(page, *builtWidgetFor(page));
    nameFields(page, widgetOf());
    return true;
}

void Window::place(const toolkit::TControl& control, QWidget& widget) const {
    int width = metrics_.scaled(control.Width);
    // Labels size themselves to their caption, as the model's labels do.
    if (control.kind() == ControlKind::Label)
        width = std::max(width, static_cast<const Label&>(widget).captionWidth());
    widget.setGeometry(metrics_.scaled(control.Left), metrics_.scaled(control.Top), width,
                       metrics_.scaled(control.Height));
}

void Window::orderTabs() {
    const std::vector<QWidget*> order = tabOrder();
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

std::vector<QWidget*> Window::tabOrder() const {
    std::vector<QWidget*> order;
    appendTabOrder(form_, order);
    return order;
}

void Window::appendTabOrder(const toolkit::TControl& control, std::vector<QWidget*>& order) const {
    for (const toolkit::TControl* child : inTabOrder(control)) {
        QWidget* widget = builtWidgetFor(*child);
        if (widget == nullptr) continue;
        if (child->kind() == ControlKind::PageControl) {
            order.push_back(&static_cast<PageControlWidget*>(widget)->tabRow());
            for (const toolkit::TTabSheet* sheet :
                 static_cast<const toolkit::TPageControl*>(child)->pages())
                appendTabOrder(*sheet, order);
            continue;
        }
        if (takesFocus(child->kind())) order.push_back(widget);
        appendTabOrder(*child, order);
    }
}

void Window::controlChanged(toolkit::TControl& control, toolkit::Change change) {
    if (&control == &form_) {
        if (change == toolkit::Change::Enabled) setEnabled(control.Enabled());
        return;
    }
    const auto it = bindings_.find(&control);
    if (it == bindings_.end()) return;
    // A page about to be shown for the first time gets its widgets first.
    if (change == toolkit::Change::ActivePage && control.kind() == ControlKind::PageControl) {
        const toolkit::TTabSheet* active =
            static_cast<toolkit::TPageControl&>(control).ActivePage();
        if (active != nullptr && buildPage(*active)) orderTabs();
    }
    if (change == toolkit::Change::Enabled)
        it->second->widget().setEnabled(control.Enabled());
    else
        it->second->sync(change);
}

void Window::settle() {
    for (GridView* grid : grids_)
        grid->flush();
}

void Window::showAsRequested(Qt::WindowState state) {
    switch (state) {
        case Qt::WindowMinimized:
            showMinimized();
            break;
        case Qt::WindowMaximized:
            // A fixed size would keep the window from being maximised; the
            // controls stay where they are, at the top left.
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            showMaximized();
            break;
        default:
            show();
            break;
    }
}

void Window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!isMinimized()) firstShowing();
}

void Window::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isVisible() && !isMinimized()) firstShowing();
}

// The form's first showing, and the focus on the first control in tab order
// that takes it. Later showings (a restore) change nothing.
void Window::firstShowing() {
    if (shown_) return;
    shown_ = true;
    form_.Show();
    settle();
    for (QWidget* widget : tabOrder()) {
        if (widget->isEnabled() && widget->isVisibleTo(this) &&
            (widget->focusPolicy() & Qt::TabFocus)) {
            widget->setFocus(Qt::TabFocusReason);
            break;
        }
    }
}

}  // namespace view

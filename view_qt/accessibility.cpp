#include "view_qt/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

#include "toolkit/field_names.h"
#include "view_qt/page_control_widget.h"
#include "view_qt/text.h"
#include "view_qt/widgets.h"
#include "view_qt/window.h"

namespace view_qt {

namespace {

class AccessibleTab : public QAccessibleWidget {
public:
    explicit AccessibleTab(TabButton& tab) : QAccessibleWidget(&tab, QAccessible::PageTab) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return tab().text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = tab().isChecked();
        // The row takes the focus for its tabs; the active one stands for it.
        state.focusable = true;
        state.focused = tab().isChecked() && tab().parentWidget()->hasFocus();
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) tab().click();
    }

private:
    // The constructor accepts just a TabButton, so the cast of widget() holds.
    TabButton& tab() const { return *static_cast<TabButton*>(widget()); }
};

// The model keeps the mode buttons exclusive, not Qt; Qt's own interface
// would report a button that is not auto-exclusive as a check box.
class AccessibleRadioButton : public QAccessibleWidget {
public:
    explicit AccessibleRadioButton(RadioButton& button)
        : QAccessibleWidget(&button, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override {
        // A name stored by nameField comes first; the caption serves a button that was given none.
        if (t == QAccessible::Name && !button().accessibleName().isEmpty())
            return button().accessibleName();
        if (t == QAccessible::Name) return plainCaption(button().control().Caption);
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button().isChecked();
        return state;
    }

    QStringList actionNames() const override {
        return button().isEnabled() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& action) override {
        // Enabled is tested again, because a tool may act on a list of actions it fetched before
        // the button was disabled.
        if (action == pressAction() && button().isEnabled()) button().click();
    }

private:
    RadioButton& button() const { return *static_cast<RadioButton*>(widget()); }
};

// Qt's own interface of an editable combo box takes its name from the text
// it shows on this platform; the box keeps the name of its field, and its
// text is its value.
class AccessibleComboBox : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(ComboBox& combo)
        : QAccessibleWidget(&combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        // A request for the name goes on to the base class, which reads the accessible name that
        // nameField stored on the widget.
        if (t == QAccessible::Value) return combo().currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.expandable = true;
        // view() is the list in the popup, so it is visible while the box is open.
        state.expanded = combo().view()->isVisible();
        return state;
    }

    QStringList actionNames() const override {
        return combo().isEnabled() ? QStringList{showMenuAction()} : QStringList{};
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() && combo().isEnabled()) combo().showPopup();
    }

private:
    ComboBox& combo() const { return *static_cast<ComboBox*>(widget()); }
};

// The list of tabs: the focus it takes is its active tab's.
class AccessibleTabRow : public QAccessibleWidget {
public:
    explicit AccessibleTabRow(TabRow& row) : QAccessibleWidget(&row, QAccessible::PageTabList) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;
        return state;
    }

    QAccessibleInterface* focusChild() const override {
        TabButton* tab = row().hasFocus() ? row().activeTab() : nullptr;
        return tab != nullptr ? QAccessible::queryAccessibleInterface(tab) : nullptr;
    }

private:
    TabRow& row() const { return *static_cast<TabRow*>(widget()); }
};

QAccessibleInterface* accessibleFor(const QString&, QObject* object) {
    if (auto* tab = dynamic_cast<TabButton*>(object)) return new AccessibleTab(*tab);
    if (auto* row = dynamic_cast<TabRow*>(object)) return new AccessibleTabRow(*row);
    if (auto* button = dynamic_cast<RadioButton*>(object))
        return new AccessibleRadioButton(*button);
    if (auto* combo = dynamic_cast<ComboBox*>(object)) return new AccessibleComboBox(*combo);
    // The window is a frame, as the desktop's windows are; Qt's own
    // interface of a plain widget has it a client area.
    if (auto* window = dynamic_cast<Window*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

void nameField(const toolkit::TControl& field, QWidget& widget, const WidgetOf& widgetOf) {
    const toolkit::FieldName name = toolkit::fieldName(field);
    if (name.label != nullptr) {
        if (auto* buddy = dynamic_cast<QLabel*>(widgetOf(*name.label))) buddy->setBuddy(&widget);
    }
    // A page control's name is its tab row's, where the focus stands.
    QWidget& named = field.kind() == toolkit::ControlKind::PageControl
                         ? static_cast<PageControlWidget&>(widget).tabRow()
                         : widget;
    if (!name.name.empty()) named.setAccessibleName(toQString(name.name));
    // A combo box's text and its list are the box's own parts, by its name.
    if (auto* combo = dynamic_cast<ComboBox*>(&widget); combo != nullptr && !name.name.empty()) {
        combo->lineEdit()->setAccessibleName(toQString(name.name));
        combo->setListName(toQString(name.name));
    }
    if (!name.description.empty()) named.setAccessibleDescription(toQString(name.description));
}

}  // namespace

// Qt keeps the interface it once made for an object, so a factory installed later does not replace
// it.
void installAccessibility() {
    QAccessible::installFactory(accessibleFor);
}

void nameFields(const toolkit::TControl& root, const WidgetOf& widgetOf) {
    for (const toolkit::TControl* child : root.children()) {
        QWidget* widget = widgetOf(*child);
        // Skips the whole subtree, even children that have widgets. The root itself is not named
        // either, just what lies below it.
        if (widget == nullptr) continue;
        nameField(*child, *widget, widgetOf);
        nameFields(*child, widgetOf);
    }
}

}  // namespace view_qt

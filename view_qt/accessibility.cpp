#include "view_qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

#include "toolkit/field_names.h"
#include "view_qt/page_control_widget.h"
#include "view_qt/text.h"

namespace view {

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
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) tab().click();
    }

private:
    TabButton& tab() const { return *static_cast<TabButton*>(widget()); }
};

QAccessibleInterface* accessibleFor(const QString&, QObject* object) {
    if (auto* tab = dynamic_cast<TabButton*>(object)) return new AccessibleTab(*tab);
    if (auto* row = dynamic_cast<TabRow*>(object))
        return new QAccessibleWidget(row, QAccessible::PageTabList);
    return nullptr;
}

void nameField(const toolkit::TControl& field, QWidget& widget, const WidgetOf& widgetOf) {
    // Empty for what is no field: buttons and labels have captions of their own.
    const toolkit::FieldName name = toolkit::fieldName(field);
    if (name.name.empty() && name.description.empty()) return;
    if (name.label != nullptr) {
        if (auto* buddy = dynamic_cast<QLabel*>(widgetOf(*name.label))) buddy->setBuddy(&widget);
    }
    widget.setAccessibleName(toQString(name.name));
    if (!name.description.empty()) widget.setAccessibleDescription(toQString(name.description));
}

}  // namespace

void installAccessibility() {
    QAccessible::installFactory(accessibleFor);
}

void nameFields(const toolkit::TControl& root, const WidgetOf& widgetOf) {
    for (const toolkit::TControl* child : root.children()) {
        QWidget* widget = widgetOf(*child);
        if (widget == nullptr) continue;
        nameField(*child, *widget, widgetOf);
        nameFields(*child, widgetOf);
    }
}

}  // namespace view

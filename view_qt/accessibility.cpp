#include "view_qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <vector>

#include "toolkit/toolkit.h"
#include "view_qt/page_control_widget.h"
#include "view_qt/widgets.h"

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

// A caption as a name: without a closing colon.
QString nameFromCaption(const std::string& caption) {
    QString name = plainCaption(caption).trimmed();
    if (name.endsWith(u':')) name.chop(1);
    return name.trimmed();
}

// Fields without a caption of their own, which their labels name.
bool isField(toolkit::ControlKind kind) {
    return kind == toolkit::ControlKind::Edit || kind == toolkit::ControlKind::ComboBox ||
           kind == toolkit::ControlKind::StringGrid;
}

void nameField(const toolkit::TControl& field, QWidget& widget, const WidgetOf& widgetOf) {
    std::vector<const toolkit::TLabel*> labels;
    for (const toolkit::TControl* control : field.form().controls()) {
        if (control->kind() != toolkit::ControlKind::Label) continue;
        const auto* label = static_cast<const toolkit::TLabel*>(control);
        if (label->FocusControl == &field) labels.push_back(label);
    }
    QStringList name;
    for (const toolkit::TControl* c = field.Parent(); c != nullptr; c = c->Parent()) {
        if (c->kind() == toolkit::ControlKind::GroupBox) {
            name << nameFromCaption(c->Caption);
            break;
        }
    }
    QStringList description;
    for (const toolkit::TLabel* label : labels) {
        (label == labels.front() ? name : description) << nameFromCaption(label->Caption);
    }
    if (!labels.empty()) {
        if (auto* buddy = dynamic_cast<QLabel*>(widgetOf(*labels.front())))
            buddy->setBuddy(&widget);
    }
    name.removeAll(QString());
    widget.setAccessibleName(name.join(u' '));
    if (!description.isEmpty()) widget.setAccessibleDescription(description.join(u' '));
}

}  // namespace

void installAccessibility() {
    QAccessible::installFactory(accessibleFor);
}

void nameFields(const toolkit::TControl& root, const WidgetOf& widgetOf) {
    for (const toolkit::TControl* child : root.children()) {
        QWidget* widget = widgetOf(*child);
        if (widget == nullptr) continue;
        if (isField(child->kind())) nameField(*child, *widget, widgetOf);
        nameFields(*child, widgetOf);
    }
}

}  // namespace view

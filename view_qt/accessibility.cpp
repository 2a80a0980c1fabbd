#include "view_qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "view_qt/page_control_widget.h"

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

}  // namespace

void installAccessibility() {
    QAccessible::installFactory(accessibleFor);
}

}  // namespace view

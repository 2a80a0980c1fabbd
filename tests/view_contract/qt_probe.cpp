// The contract's probe over the Qt window, driven by Qt Test's key and mouse
// events, offscreen.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <cstdlib>
#include <variant>

#include "tests/view_contract/form_probe.h"
#include "tests/view_qt/modal_guard.h"
#include "toolkit/control_cast.h"
#include "view_qt/fault_report.h"
#include "view_qt/page_control_widget.h"
#include "view_qt/widgets.h"
#include "view_qt/window.h"

namespace view_contract {
namespace {

struct QtKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

QtKey qtKey(Key key) {
    if (const auto* form = std::get_if<toolkit::FormKey>(&key)) {
        switch (*form) {
            case toolkit::FormKey::Tab:
                return {Qt::Key_Tab, Qt::NoModifier};
            case toolkit::FormKey::ShiftTab:
                return {Qt::Key_Backtab, Qt::ShiftModifier};
            case toolkit::FormKey::CtrlTab:
                return {Qt::Key_Tab, Qt::ControlModifier};
            case toolkit::FormKey::CtrlShiftTab:
                return {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier};
            case toolkit::FormKey::Left:
                return {Qt::Key_Left, Qt::NoModifier};
            case toolkit::FormKey::Right:
                return {Qt::Key_Right, Qt::NoModifier};
            case toolkit::FormKey::Up:
                return {Qt::Key_Up, Qt::NoModifier};
            case toolkit::FormKey::Down:
                return {Qt::Key_Down, Qt::NoModifier};
        }
    } else {
        switch (std::get<EditKey>(key)) {
            case EditKey::Home:
                return {Qt::Key_Home, Qt::NoModifier};
            case EditKey::End:
                return {Qt::Key_End, Qt::NoModifier};
            case EditKey::Backspace:
                return {Qt::Key_Backspace, Qt::NoModifier};
            case EditKey::Delete:
                return {Qt::Key_Delete, Qt::NoModifier};
            case EditKey::Space:
                return {Qt::Key_Space, Qt::NoModifier};
            case EditKey::Enter:
                return {Qt::Key_Return, Qt::NoModifier};
            case EditKey::Escape:
                return {Qt::Key_Escape, Qt::NoModifier};
            case EditKey::SelectAll:
                return {Qt::Key_A, Qt::ControlModifier};
            case EditKey::Cut:
                return {Qt::Key_X, Qt::ControlModifier};
            case EditKey::Paste:
                return {Qt::Key_V, Qt::ControlModifier};
            case EditKey::Undo:
                return {Qt::Key_Z, Qt::ControlModifier};
        }
    }
    return {Qt::Key_unknown, Qt::NoModifier};
}

class QtProbe : public FormProbe {
public:
    QtProbe()
        : FormProbe([this](const toolkit::FaultReport& report) {
              view_qt::showFaultReport(window_.get(), report);
          }) {
        window_ = std::make_unique<view_qt::Window>(form());
        window_->show();
        window_->activateWindow();
        if (!QTest::qWaitForWindowActive(window_.get()))
            throw std::runtime_error("the window did not become active");
        armGuard();
    }

    void press(Key key) override {
        const QtKey k = qtKey(key);
        // The target is looked up anew for each press, so a series of Tab presses follows the
        // focus from control to control.
        QTest::keyClick(target(), k.key, k.modifiers);
        settle();
    }

    void type(std::string_view text) override {
        const QString characters =
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        // The index counts UTF-16 code units, so a character outside the basic plane takes two of
        // them.
        for (qsizetype i = 0; i < characters.size(); ++i) {
            const QChar c = characters[i];
            // For ASCII, Qt Test works out the key code from the character itself.
            if (c.unicode() < 0x80) {
                QTest::keyClick(target(), c.toLatin1());
            } else {
                // A character no key of the US layout gives: as a layout
                // sends it, a key without a code and its text, a surrogate
                // pair in one event.
                const qsizetype length = c.isHighSurrogate() && i + 1 < characters.size() ? 2 : 1;
                QTest::sendKeyEvent(QTest::Click, target(), Qt::Key_unknown,
                                    characters.mid(i, length), Qt::NoModifier);
                // Skips the low half of a pair, and the loop adds the other step. For "a" plus one
                // emoji, size 3: i is 0, then 1 with length 2, becomes 2 here and 3 in the loop,
                // which ends. A high surrogate at the very end has length 1 and goes alone.
                i += length - 1;
            }
            // Settling inside the loop lets a character's effects, such as a dialog or a moved
            // focus, take place before the next one picks its target.
            settle();
        }
    }

    void paste(std::string_view text) override {
        QApplication::clipboard()->setText(
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        press(EditKey::Paste);
    }

    void click(std::string_view name) override {
        toolkit::TControl& c = control(name);
        if (c.kind() == toolkit::ControlKind::TabSheet)
            QTest::mouseClick(tabOf(toolkit::controlCast<toolkit::TTabSheet>(c)), Qt::LeftButton);
        else
            QTest::mouseClick(widget(c), Qt::LeftButton);
        settle();
    }

    void wheel(std::string_view name, int notches) override {
        QWidget* w = widget(control(name));
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) w = area->viewport();
        const QPoint at = w->rect().center();
        for (int i = 0; i < std::abs(notches); ++i) {
            const int delta = notches > 0 ? -QWheelEvent::DefaultDeltasPerStep
                                          : QWheelEvent::DefaultDeltasPerStep;
            QWheelEvent event(at, w->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, {},
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &event);
        }
        settle();
    }

    std::string shown(std::string_view name) override {
        QWidget* w = widget(control(name));
        // For a combo box currentText() covers both kinds: the edited text when it is editable,
        // the chosen item otherwise. A widget of another kind throws.
        if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().toStdString();
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText().toStdString();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text().toStdString();
        throw std::invalid_argument(std::string(name) + " shows no text");
    }

    int caret(std::string_view name) override {
        return static_cast<int>(lineEdit(name).cursorPosition());
    }

    Selection selection(std::string_view name) override {
        const QLineEdit& line = lineEdit(name);
        // QLineEdit gives -1 as the start when nothing is selected, so the caret stands in for
        // both ends: a caret at 3 reads as {3, 3}.
        if (!line.hasSelectedText()) return {line.cursorPosition(), line.cursorPosition()};
        return {line.selectionStart(), line.selectionEnd()};
    }

    int firstShown(std::string_view name) override {
        QLineEdit& line = lineEdit(name);
        // The field scrolls its text as it paints.
        line.grab();
        // cursorPositionAt takes the scroll offset into account: unscrolled text gives 0 at the
        // left edge, scrolled text a later index.
        return line.cursorPositionAt(QPoint(0, line.height() / 2));
    }

    std::string focused() override {
        // The focus can sit on an inner widget, such as the line edit of a combo box, so the
        // search climbs through the parents until one is the widget of a form control. Comparing
        // with widgetFor() rejects a widget that merely shares a control's object name.
        for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
            const toolkit::TControl* c = form().findControl(w->objectName().toStdString());
            if (c != nullptr && window_->widgetFor(*c) == w) return c->Name();
        }
        return {};
    }

    int focusedObjects() override {
        return focusedBelow(QAccessible::queryAccessibleInterface(window_.get()));
    }

    std::string accessibleName(std::string_view name) override {
        // The name is asked of the accessibility interface, which can derive it from other
        // sources, such as a label, when none is set on the widget.
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(widget(control(name)));
        if (field == nullptr) return {};
        return field->text(QAccessible::Name).toStdString();
    }

    std::string accessibleDescription(std::string_view name) override {
        // Unlike the name, this is the property set on the widget itself.
        return widget(control(name))->accessibleDescription().toStdString();
    }

    CutMark cutMark(std::string_view name) override {
        auto* field = dynamic_cast<view_qt::FieldEdit*>(&lineEdit(name));
        if (field == nullptr) throw std::invalid_argument(std::string(name) + " marks no cut");
        // The marks are those of the field's last painting.
        field->grab();
        const view_qt::FieldEdit::CutMarks marks = field->cutMarks();
        if (marks.start) return marks.end ? CutMark::Both : CutMark::Start;
        return marks.end ? CutMark::End : CutMark::None;
    }

    // The pointer rests over the middle of the control: Qt sends it a
    // tooltip event, and whatever tooltip it brings up is read and put away.
    std::string tooltip(std::string_view name) override {
        QWidget* w = widget(control(name));
        if (auto* combo = qobject_cast<QComboBox*>(w); combo != nullptr && combo->lineEdit())
            w = combo->lineEdit();
        hideTooltip();
        const QPoint at = w->rect().center();
        QHelpEvent hover(QEvent::ToolTip, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &hover);
        const std::string text = QToolTip::isVisible() ? QToolTip::text().toStdString() : "";
        hideTooltip();
        return text;
    }

    bool shownChecked(std::string_view name) override {
        auto* button = qobject_cast<QAbstractButton*>(widget(control(name)));
        if (button == nullptr) throw std::invalid_argument(std::string(name) + " is no button");
        return button->isChecked();
    }

    // isEnabled() is also false when a parent is disabled, so a control inside a disabled
    // container reads as disabled.
    bool shownEnabled(std::string_view name) override { return widget(control(name))->isEnabled(); }

    std::string visiblePage() override {
        const toolkit::TTabSheet* page = nullptr;
        for (toolkit::TTabSheet* sheet : form().PageControl1.pages())
            if (window_->widgetFor(*sheet)->isVisible()) page = sheet;
        const toolkit::TTabSheet* tab = nullptr;
        for (view_qt::TabButton* button : tabs())
            if (button->isChecked()) tab = &button->sheet();
        if (page == tab) return page == nullptr ? std::string() : page->Name();
        return "the tab of " + (tab ? tab->Name() : "none") + " over " +
               (page ? page->Name() : "no page");
    }

    // Leaves an empty list behind, so each dialog is handed out once.
    std::vector<Dialog> dialogs() override { return std::exchange(dialogs_, {}); }

private:
    // The objects of Qt's accessibility tree from `object` down, table cells
    // and the combo box's list included, that report the focus. A focused
    // table reports its current cell focused too: that is how Qt names the
    // table's active cell, the one object a screen reader reads, so the
    // table and that cell count once.
    static int focusedBelow(QAccessibleInterface* object) {
        if (object == nullptr) return 0;
        const bool focused = object->state().focused;
        int count = focused ? 1 : 0;
        for (int i = 0; i < object->childCount(); ++i) {
            QAccessibleInterface* child = object->child(i);
            const bool activeCell = focused && object->role() == QAccessible::Table &&
                                    child != nullptr && child->role() == QAccessible::Cell &&
                                    child->state().focused;
            count += focusedBelow(child) - (activeCell ? 1 : 0);
        }
        return count;
    }

    // A tooltip fades out before it goes.
    static void hideTooltip() {
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000))
            throw std::runtime_error("a tooltip did not go");
    }

    QWidget* target() {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? focus : window_.get();
    }

    QWidget* widget(const toolkit::TControl& c) {
        QWidget* w = window_->widgetFor(c);
        if (w == nullptr) throw std::invalid_argument(c.Name() + " has no widget");
        return w;
    }

    QLineEdit& lineEdit(std::string_view name) {
        QWidget* w = widget(control(name));
        if (auto* edit = qobject_cast<QLineEdit*>(w)) return *edit;
        // Only an editable combo box has a line edit; for others lineEdit() is null and the read
        // throws.
        if (auto* combo = qobject_cast<QComboBox*>(w); combo != nullptr && combo->lineEdit())
            return *combo->lineEdit();
        throw std::invalid_argument(std::string(name) + " is no field");
    }

    // The tab row's buttons. They have no meta-object of their own, which
    // Qt's cast would need: every button of the window would pass as one.
    std::vector<view_qt::TabButton*> tabs() {
        std::vector<view_qt::TabButton*> found;
        for (QAbstractButton* button : window_->findChildren<QAbstractButton*>())
            if (auto* tab = dynamic_cast<view_qt::TabButton*>(button)) found.push_back(tab);
        return found;
    }

    QAbstractButton* tabOf(const toolkit::TTabSheet& sheet) {
        for (view_qt::TabButton* button : tabs())
            if (&button->sheet() == &sheet) return button;
        throw std::invalid_argument(sheet.Name() + " has no tab");
    }

    // Each dialog is read and closed with its OK button by the guard; one
    // handler stands ready for the next.
    void armGuard() {
        guard_.expect([this](QWidget& dialog) {
            // Title and text are copied before the click that closes the dialog. A dialog that is
            // no message box is recorded with an empty text.
            Dialog seen{dialog.windowTitle().toStdString(), {}};
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                seen.text = box->text().toStdString();
                if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                    QTest::mouseClick(ok, Qt::LeftButton);
                else
                    box->reject();
            } else {
                dialog.close();
            }
            dialogs_.push_back(std::move(seen));
        });
    }

    void settle() {
        QApplication::processEvents();
        if (guard_.allSeen()) {
            armGuard();
            // Offscreen there is no window manager to bring the window back to
            // the front when the dialog closes, as a desktop does.
            if (QApplication::activeWindow() == nullptr) {
                window_->activateWindow();
                if (!QTest::qWaitForWindowActive(window_.get()))
                    throw std::runtime_error("the window did not come back to the front");
            }
        }
    }

    ModalGuard guard_;
    std::vector<Dialog> dialogs_;
    std::unique_ptr<view_qt::Window> window_;
};

}  // namespace

// Builds a new program and window at each call, so no state passes between cases. Qt requires a
// QApplication to exist before any widget is made.
std::unique_ptr<Probe> makeProbe() {
    return std::make_unique<QtProbe>();
}

}  // namespace view_contract

#pragma once

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "form/program.h"
#include "tests/view_qt/modal_guard.h"
#include "view_qt/fault_report.h"
#include "view_qt/window.h"

// The program with its real window shown and active, as a user finds it.
class WindowTest : public testing::Test {
protected:
    WindowTest()
        : program_([this](const toolkit::FaultReport& report) {
              view_qt::showFaultReport(reportParent_, report);
          }) {
        program_.form().OnRecalculate = [this](form::Recalculation r) { ++calls_[r]; };
    }

    void SetUp() override {
        window_ = std::make_unique<view_qt::Window>(program_.form());
        reportParent_ = window_.get();
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    void TearDown() override { EXPECT_TRUE(guard_.allSeen()) << "an expected dialog never came"; }

    form::TForm1& form() { return program_.form(); }
    view_qt::Window& window() { return *window_; }

    // Asked of the window, which makes the widgets of a page not yet shown.
    template <class W = QWidget>
    W* widget(const char* name) {
        const toolkit::TControl* control = form().findControl(name);
        W* found = control != nullptr ? qobject_cast<W*>(window_->widgetFor(*control)) : nullptr;
        EXPECT_NE(found, nullptr) << "no widget " << name;
        return found;
    }
    QLineEdit* edit(const char* name) { return widget<QLineEdit>(name); }
    std::string shown(const char* name) { return edit(name)->text().toStdString(); }
    std::string modelText(const char* name) {
        return static_cast<toolkit::TTextControl*>(form().findControl(name))->Text();
    }

    QAbstractButton* tab(const char* caption) {
        for (auto* button : window_->findChildren<QAbstractButton*>())
            if (button->text() == QLatin1String(caption) && button->isCheckable() &&
                button->focusPolicy() == Qt::NoFocus)
                return button;
        ADD_FAILURE() << "no tab " << caption;
        return nullptr;
    }
    void choosePage(const char* caption) { QTest::mouseClick(tab(caption), Qt::LeftButton); }
    std::string visiblePage() {
        for (toolkit::TTabSheet* sheet : form().PageControl1.pages())
            if (window_->widgetFor(*sheet)->isVisible()) return sheet->Name();
        return {};
    }

    // The user selects the whole text of a field and types over it.
    void typeOver(QWidget* field, const char* text) {
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromUtf8(text));
    }
    // The user selects the whole text of a field and pastes over it.
    void pasteOver(QWidget* field, const char* text) {
        QApplication::clipboard()->setText(QString::fromUtf8(text));
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }

    // How many pixels of two pictures of one place differ plainly, by more
    // than a quarter of the range in a colour channel: a mark, not a shade.
    static int plainDifferences(const QImage& a, const QImage& b) {
        int count = 0;
        for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
            for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                if (std::abs(qRed(p) - qRed(q)) > 64 || std::abs(qGreen(p) - qGreen(q)) > 64 ||
                    std::abs(qBlue(p) - qBlue(q)) > 64)
                    ++count;
            }
        }
        return count;
    }

    int calls(form::Recalculation r) { return calls_[r]; }
    void resetCalls() { calls_.clear(); }

    ModalGuard guard_;

private:
    // Declared before the program, which reports into them from its start on,
    // and the window after it, which it outlives.
    std::map<form::Recalculation, int> calls_;
    QWidget* reportParent_ = nullptr;
    form::Program program_;
    std::unique_ptr<view_qt::Window> window_;
};

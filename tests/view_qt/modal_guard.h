#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

// Watches for modal dialogs while a test runs, so that none can hang it. A
// dialog the test expects goes to the test's handler, which must close it;
// any other fails the test and is closed.
class ModalGuard {
public:
    using Handler = std::function<void(QWidget& dialog)>;

    ModalGuard() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { check(); });
        timer_.start();
    }

    // The next modal dialogs, one handler each in order.
    void expect(Handler handler) { expected_.push_back(std::move(handler)); }
    bool allSeen() const { return expected_.empty(); }

private:
    void check() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == current_) return;
        current_ = modal;
        if (!expected_.empty()) {
            Handler handler = std::move(expected_.front());
            expected_.erase(expected_.begin());
            handler(*modal);
        } else {
            ADD_FAILURE() << "unexpected modal dialog \"" << modal->windowTitle().toStdString()
                          << "\"";
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
        current_ = nullptr;
    }

    QTimer timer_;
    std::vector<Handler> expected_;
    QWidget* current_ = nullptr;
};

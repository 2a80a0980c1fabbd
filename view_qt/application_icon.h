#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace view_qt {

// The icon of the application and its windows, set once the main window has
// drawn its first frame: loading it (for an SVG, Qt's SVG icon engine and
// QtSvg) would otherwise come before that frame. The desktop gets the icon
// right after the frame.
class ApplicationIcon : public QObject {
public:
    explicit ApplicationIcon(QString file) : file_(std::move(file)) {}

    // Sets the icon once `window`'s first frame is drawn. A window shown
    // minimised draws nothing until it is restored; it gets the icon at once,
    // for the task bar.
    void setAfterFirstFrame(QWidget& window);
    // Sets the icon now unless it is set already; a message box of start-up
    // shows it.
    void set();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString file_;
    QPointer<QWidget> window_;
    bool queued_ = false;
    bool set_ = false;
};

}  // namespace view_qt

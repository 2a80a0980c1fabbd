#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTextLayout>
#include <functional>
#include <optional>
#include <string>

#include "toolkit/toolkit.h"
#include "view_qt/binding.h"
#include "view_qt/metrics.h"

namespace view_qt {

// A caption in the form Qt's buttons and group boxes read: "&&" shows one
// ampersand, a single one marks the mnemonic, as in the model's captions.
QString mnemonicCaption(const std::string& caption);
// The caption as plain text: "&&" becomes "&", a mnemonic mark is dropped.
QString plainCaption(const std::string& caption);

// A line edit whose text the model owns. Every change the user makes
// (typing, deleting, pasting, cutting, undo) reaches the model as one
// replacement of the whole text; a text the model then holds instead is shown
// at once, without going back to the model. Once the focus has left it, the
// box shows its text from the first character. A text too long for the box
// shows an ellipsis on each side where the box cuts it, with the focus or
// without, drawn over the text, which stays whole (the tooltip and assistive
// tools read it all).
class FieldEdit : public QLineEdit {
public:
    using Replace = std::function<bool(const std::string& text)>;
    using ModelText = std::function<const std::string&()>;

    FieldEdit(QWidget* parent, Settler& settler, toolkit::ControlKind kind, Replace replace,
              ModelText modelText);

    // True when the text, shown from its first character, does not fit the box.
    bool isCut() const;

    // The sides where the box marked its text as cut when it last painted.
    struct CutMarks {
        bool start = false;
        bool end = false;
    };
    CutMarks cutMarks() const { return marks_; }

    // Shows the model's text. A text the program wrote shows from its first
    // character. While the widget is still handling the user's edit, the text
    // shows right after that edit, so the line edit sees its own change
    // through, and the caret stays where the user put it.
    void showModelText();
    void showFromStart();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the box draws its text: the room inside its frame.
    QRect textArea() const;
    static qsizetype visibleLimit(const QRect& area);
    // Whether the box has the keys, its caret showing.
    bool editing() const;
    void markCuts();

    toolkit::ControlKind kind_;
    ModelText modelText_;
    int handling_ = 0;
    bool pending_ = false;
    // True while the box shows its text from the first character, as it
    // does until the user first enters it and after the focus leaves it.
    bool fromStart_ = true;
    CutMarks marks_;
};

class EditBox : public FieldEdit, public Binding {
public:
    EditBox(toolkit::TEdit& edit, Settler& settler, QWidget& parent);

    QWidget& widget() override { return *this; }
    void sync(toolkit::Change change) override;
};

// The drop-down combo box that also takes typing. A pick from the list (mouse,
// arrow keys, wheel) and every typed change each reach the model once.
class ComboBox : public QComboBox, public Binding {
    Q_OBJECT

public:
    ComboBox(toolkit::TComboBox& combo, Settler& settler, QWidget& parent);

    QWidget& widget() override { return *this; }
    void sync(toolkit::Change change) override;

    // The open list is as wide as its longest entry, and runs left to right
    // as the window does.
    void showPopup() override;
    // The name assistive tools read for the list, given to it when it first
    // opens: the list is made then, not at start.
    void setListName(const QString& name) { listName_ = name; }

private:
    toolkit::TComboBox& combo_;
    FieldEdit* edit_;
    QString listName_;
    // Measured when the list first opens, not at start.
    int listWidth_ = 0;
};

// Check box and radio button leave the state to the model: a click asks the
// model, and the widget then shows the state the model holds.
class CheckBox : public QCheckBox, public Binding {
public:
    CheckBox(toolkit::TCheckBox& box, Settler& settler, QWidget& parent);

    QWidget& widget() override { return *this; }
    void sync(toolkit::Change change) override;

protected:
    void nextCheckState() override;

private:
    toolkit::TCheckBox& box_;
    Settler& settler_;
};

class RadioButton : public QRadioButton, public Binding {
    Q_OBJECT

public:
    RadioButton(toolkit::TRadioButton& button, Settler& settler, QWidget& parent);

    QWidget& widget() override { return *this; }
    void sync(toolkit::Change change) override;
    const toolkit::TRadioButton& control() const { return button_; }

protected:
    void nextCheckState() override;
    // The arrow keys go to the form's rules: the previous or next button of
    // the group takes the focus and is checked.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showModelState();

    toolkit::TRadioButton& button_;
    Settler& settler_;
};

class Label : public QLabel, public Binding {
public:
    Label(const toolkit::TLabel& label, QWidget& parent);

    // The width of the caption, as the label's size hint gives it: the text on
    // one line, no margins. The size hint lays the text out three times over
    // (its minimum size for wrapping as well); this once.
    int captionWidth() const;

    QWidget& widget() override { return *this; }
    void sync(toolkit::Change) override {}

protected:
    // Draws the caption as QLabel draws a plain text, from the line laid out
    // when it was measured: QLabel lays its text out again at each painting.
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    const QTextLayout& caption() const;

    // The caption on one line in the label's font, laid out when first
    // measured or drawn and again after a change of the font.
    mutable std::optional<QTextLayout> caption_;
};

// A group box as the platform draws it: the frame line runs through the
// middle of the caption, which interrupts it, and the places of the controls
// inside count from the group's top edge.
class GroupBox : public QGroupBox, public Binding {
public:
    GroupBox(const toolkit::TGroupBox& group, const Metrics& metrics, QWidget& parent);

    QWidget& widget() override { return *this; }
    void sync(toolkit::Change) override {}

    // The outer edge of the frame's lines, and the room the caption takes
    // out of the top line.
    QRect frameRect() const;
    QRect captionRect() const;
    // How far the frame's lines reach in from its outer edge.
    static constexpr int frameWidth = 2;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    const Metrics& metrics_;
    // Fusion's frame picture, made at the first paint, and the width of the
    // caption (given once, at construction) in the box's font: every paint
    // asks for both.
    QPixmap framePicture_;
    mutable std::optional<int> captionWidth_;
};

}  // namespace view_qt

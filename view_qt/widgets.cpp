#include "view_qt/widgets.h"

#include <qdrawutil.h>
#include <QImage>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPixmap>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <algorithm>
#include <array>
#include <vector>

#include "view_qt/fusion_frame.h"
#include "view_qt/text.h"

namespace view {

namespace {

// Shows `text` in a line edit unless it already shows it. The caret stays at
// the end when it was there (typing on), and otherwise keeps its place.
void showText(QLineEdit& line, const QString& text) {
    if (line.text() == text) return;
    const int caret = line.cursorPosition();
    const bool atEnd = caret == line.text().size();
    line.setText(text);
    line.setCursorPosition(atEnd ? static_cast<int>(text.size())
                                 : std::min(caret, static_cast<int>(text.size())));
}

}  // namespace

QString mnemonicCaption(const std::string& caption) {
    return toQString(caption);
}

QString plainCaption(const std::string& caption) {
    QString plain;
    const QString text = toQString(caption);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                plain += u'&';
                ++i;
            }
            continue;
        }
        plain += text[i];
    }
    return plain;
}

FieldEdit::FieldEdit(QWidget* parent, Settler& settler, Replace replace, ModelText modelText)
    : QLineEdit(parent), modelText_(std::move(modelText)) {
    setText(toQString(modelText_()));
    setCursorPosition(0);
    // textEdited comes for every change of the user, never for the texts the
    // view itself shows.
    connect(this, &QLineEdit::textEdited, this,
            [this, &settler, replace = std::move(replace)](const QString& text) {
                act(settler, [&] { return replace(toModel(text)); });
                showModelText();
            });
}

void FieldEdit::showModelText() {
    if (handling_ > 0)
        pending_ = true;
    else
        show();
}

void FieldEdit::show() {
    showText(*this, toQString(modelText_()));
}

bool FieldEdit::event(QEvent* event) {
    ++handling_;
    const bool handled = QLineEdit::event(event);
    if (--handling_ == 0 && pending_) {
        pending_ = false;
        show();
    }
    return handled;
}

EditBox::EditBox(toolkit::TEdit& edit, Settler& settler, QWidget& parent)
    : FieldEdit(
          &parent, settler, [&edit](const std::string& text) { return edit.userReplace(text); },
          [&edit]() -> const std::string& { return edit.Text(); }) {
    setReadOnly(edit.ReadOnly);
}

void EditBox::sync(toolkit::Change change) {
    if (change == toolkit::Change::Text) showModelText();
}

ComboBox::ComboBox(toolkit::TComboBox& combo, Settler& settler, QWidget& parent)
    : QComboBox(&parent), combo_(combo) {
    edit_ = new FieldEdit(
        this, settler, [&combo](const std::string& text) { return combo.userReplace(text); },
        [&combo]() -> const std::string& { return combo.Text(); });
    setLineEdit(edit_);
    setInsertPolicy(QComboBox::NoInsert);
    // No completion: what the user types is the text, character by character.
    setCompleter(nullptr);
    setMaxVisibleItems(combo.DropDownCount);
    QStringList items;
    items.reserve(static_cast<qsizetype>(combo.Items.size()));
    for (const std::string& item : combo.Items)
        items << toQString(item);
    addItems(items);
    setCurrentIndex(combo.ItemIndex());
    edit_->setText(toQString(combo.Text()));
    // Enter and leaving the box would otherwise count as a pick of an entry
    // whose text was typed; only real picks and typing reach the model.
    disconnect(edit_, QMetaMethod::fromSignal(&QLineEdit::returnPressed), this, QMetaMethod());
    disconnect(edit_, QMetaMethod::fromSignal(&QLineEdit::editingFinished), this, QMetaMethod());
    connect(this, &QComboBox::activated, this, [this, &settler](int index) {
        act(settler, [&] { return combo_.userPick(index); });
        edit_->showModelText();
    });
    // Arrow keys go on from the entry a typed text names, as a list would.
    connect(edit_, &QLineEdit::textEdited, this, [this] {
        if (combo_.ItemIndex() >= 0 && combo_.ItemIndex() != currentIndex())
            setCurrentIndex(combo_.ItemIndex());
    });
}

void ComboBox::sync(toolkit::Change change) {
    if (change == toolkit::Change::Text) edit_->showModelText();
}

CheckBox::CheckBox(toolkit::TCheckBox& box, Settler& settler, QWidget& parent)
    : QCheckBox(mnemonicCaption(box.Caption), &parent), box_(box), settler_(settler) {
    setChecked(box.Checked());
}

void CheckBox::sync(toolkit::Change change) {
    if (change == toolkit::Change::Checked) setChecked(box_.Checked());
}

void CheckBox::nextCheckState() {
    act(settler_, [&] { return box_.userClick(); });
    setChecked(box_.Checked());
}

RadioButton::RadioButton(toolkit::TRadioButton& button, Settler& settler, QWidget& parent)
    : QRadioButton(mnemonicCaption(button.Caption), &parent), button_(button), settler_(settler) {
    // The model keeps the buttons of a group exclusive.
    setAutoExclusive(false);
    showModelState();
}

void RadioButton::sync(toolkit::Change change) {
    if (change == toolkit::Change::Checked) showModelState();
}

// Only the checked button of a group is a tab stop; the others still take
// the focus when clicked.
void RadioButton::showModelState() {
    setChecked(button_.Checked());
    setFocusPolicy(button_.TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
}

void RadioButton::nextCheckState() {
    act(settler_, [&] { return button_.userClick(); });
    showModelState();
}

void RadioButton::keyPressEvent(QKeyEvent* event) {
    int step = 0;
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            step = -1;
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            step = 1;
            break;
        default:
            QRadioButton::keyPressEvent(event);
            return;
    }
    std::vector<RadioButton*> group;
    for (QObject* child : parentWidget()->children()) {
        auto* radio = dynamic_cast<RadioButton*>(child);
        if (radio != nullptr && radio->isEnabled()) group.push_back(radio);
    }
    std::stable_sort(group.begin(), group.end(), [](RadioButton* a, RadioButton* b) {
        return a->button_.TabOrder < b->button_.TabOrder;
    });
    const auto self = std::find(group.begin(), group.end(), this);
    if (group.size() < 2 || self == group.end()) return;
    const auto count = static_cast<long>(group.size());
    const long next = ((self - group.begin()) + step + count) % count;
    RadioButton* target = group[static_cast<std::size_t>(next)];
    target->setFocus(Qt::OtherFocusReason);
    target->click();
}

Label::Label(const toolkit::TLabel& label, QWidget& parent)
    : QLabel(plainCaption(label.Caption), &parent) {
    setTextFormat(Qt::PlainText);
}

int Label::captionWidth() const {
    // QLabel measures in a box this large, aligned to the top left.
    constexpr int box = 2000;
    return fontMetrics().boundingRect(QRect(0, 0, box, box), Qt::AlignLeft, text()).width();
}

GroupBox::GroupBox(const toolkit::TGroupBox& group, QWidget& parent)
    : QGroupBox(mnemonicCaption(group.Caption), &parent) {}

void GroupBox::paintEvent(QPaintEvent* event) {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    if (style()->name().compare(u"fusion", Qt::CaseInsensitive) != 0 ||
        (option.features & QStyleOptionFrame::Flat) ||
        !(option.subControls & QStyle::SC_GroupBoxFrame)) {
        QGroupBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    // The frame starts under the taller of title and check box, and this much more.
    constexpr int topMarginBelowTitle = 3;
    int top = topMarginBelowTitle;
    if (isCheckable() || !title().isEmpty()) {
        top += std::max(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this),
                        option.fontMetrics.height());
    }
    const QRect frame =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
    qDrawBorderPixmap(&painter, frame.adjusted(0, top, 0, 0), fusion_frame::margins(),
                      fusion_frame::picture());
    // The title and the check box as the style draws them.
    option.subControls &= ~QStyle::SC_GroupBoxFrame;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

}  // namespace view

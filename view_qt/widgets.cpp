#include "view_qt/widgets.h"

#include <qdrawutil.h>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTextLayout>
#include <QToolTip>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <optional>

#include "toolkit/field_names.h"
#include "view_qt/field_frame_style.h"
#include "view_qt/fusion_frame.h"
#include "view_qt/keys.h"
#include "view_qt/text.h"

namespace view_qt {

namespace {

// Shows a text the program wrote as the platform does: from its first
// character, whatever the box showed before and wherever its caret was.
void showWritten(QLineEdit& line, const QString& text) {
    if (line.text() == text) return;
    line.setText(text);
    line.setCursorPosition(0);
}

// Shows the model's text while the user edits the box: the caret stays where
// the user put it, at the end when it was there (typing on).
void showWhileEditing(QLineEdit& line, const QString& text) {
    if (line.text() == text) return;
    const int caret = line.cursorPosition();
    const bool atEnd = caret == line.text().size();
    line.setText(text);
    line.setCursorPosition(atEnd ? static_cast<int>(text.size())
                                 : std::min(caret, static_cast<int>(text.size())));
}

// A field holds one line, but Qt's takes a pasted text with its line
// breaks (a spreadsheet's cell ends in one): they are left out, as a
// browser's fields do.
QString oneLine(QString text) {
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

}  // namespace

QString mnemonicCaption(const std::string& caption) {
    return toQString(caption);
}

QString plainCaption(const std::string& caption) {
    return toQString(toolkit::plainCaption(caption));
}

FieldEdit::FieldEdit(QWidget* parent, Settler& settler, toolkit::ControlKind kind, Replace replace,
                     ModelText modelText)
    : QLineEdit(parent), kind_(kind), modelText_(std::move(modelText)) {
    if (QStyle* own = FieldFrameStyle::make(this)) setStyle(own);
    setText(toQString(modelText_()));
    setCursorPosition(0);
    // textEdited comes for every change of the user, never for the texts the
    // view itself shows.
    connect(this, &QLineEdit::textEdited, this,
            [this, &settler, replace = std::move(replace)](const QString& text) {
                act(settler, [&] { return replace(toModel(oneLine(text))); });
                showModelText();
            });
}

void FieldEdit::showModelText() {
    if (handling_ > 0)
        pending_ = true;
    else
        showWritten(*this, toQString(modelText_()));
}

void FieldEdit::showFromStart() {
    setCursorPosition(0);
}

bool FieldEdit::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        if (!isCut()) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    ++handling_;
    const bool handled = QLineEdit::event(event);
    if (--handling_ == 0 && pending_) {
        pending_ = false;
        showWhileEditing(*this, toQString(modelText_()));
    }
    return handled;
}

void FieldEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    fromStart_ = false;
}

void FieldEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The open list of a combo box and another window taking the input
    // leave the focus with the box, to come back to it.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
    if (toolkit::showsTextFromStartWithoutFocus(kind_)) {
        setCursorPosition(0);
        fromStart_ = true;
        update();
    }
}

namespace {
// QLineEdit draws its text this far in from the left of its text area, and
// clips it at the area's edges.
constexpr int textInset = 2;
constexpr QChar ellipsis(u'\u2026');
}  // namespace

QRect FieldEdit::textArea() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
}

// No more characters than twice the area's pixels can show in it; a longer
// text (pasted, say) is cut without being measured whole at every painting.
qsizetype FieldEdit::visibleLimit(const QRect& area) {
    return 2 * static_cast<qsizetype>(std::max(0, area.width())) + 1;
}

bool FieldEdit::isCut() const {
    const QRect area = textArea();
    const QString whole = text();
    return whole.size() > visibleLimit(area) ||
           QFontMetricsF(font()).horizontalAdvance(whole) > area.width() - textInset;
}

void FieldEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    marks_ = {};
    if (isCut()) markCuts();
}

bool FieldEdit::editing() const {
    // The text of a combo box has the keys while its box has the focus.
    if (const auto* combo = qobject_cast<const QComboBox*>(parentWidget()))
        return combo->hasFocus();
    return hasFocus();
}

namespace {
// A decimal point or a group separator next to an ellipsis would read as
// part of the number ("2777677.…" as a fourth dot).
bool separator(QChar c) {
    return c == u'.' || c == u',' || c.isSpace();
}
}  // namespace

// Each side where the box cuts its text shows an ellipsis there, drawn over
// the box's background in the place of the characters it would overlap:
// whole characters give way, and a separator next to the mark with them. A
// mark gives way to the caret while the caret stands where it would go.
void FieldEdit::markCuts() {
    const QRect area = textArea();
    const QFontMetricsF metrics(font());
    const QString whole = text();
    const qreal markWidth = metrics.horizontalAdvance(ellipsis);
    const qreal lineLeft = area.left() + textInset;
    const qreal lineRight = area.right() + 1 - textInset;
    const bool withCaret = editing();
    // Only the characters within the area's reach of the caret can show:
    // those from `start` up to `limit` are measured, the text laid out as
    // QLineEdit lays it out.
    const int caret = cursorPosition();
    const qsizetype start = std::max<qsizetype>(0, caret - visibleLimit(area));
    const qsizetype limit = std::min(whole.size(), caret + visibleLimit(area));
    QTextLayout layout(whole.mid(start, limit - start), font());
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine laidOut = layout.createLine();
    layout.endLayout();
    const auto advance = [&](qsizetype i) {
        return laidOut.cursorToX(static_cast<int>(i - start));
    };
    // Where the measured text starts: at the line's left while the box shows
    // the text from its first character, else where QLineEdit has scrolled
    // it. QLineEdit tells positions by pixel only (cursorPositionAt gives the
    // character boundary nearest a pixel): the pixel where the answer turns
    // from one boundary to the next lies halfway between them.
    qreal origin = lineLeft;
    if (!fromStart_ || withCaret) {
        const int y = area.center().y();
        const int boundary = static_cast<int>(std::clamp<qsizetype>(
            cursorPositionAt(QPoint(area.center().x(), y)), start + 1, limit));
        int low = area.left();
        int high = area.right() + 1;
        while (low < high) {
            const int middle = (low + high) / 2;
            if (cursorPositionAt(QPoint(middle, y)) >= boundary)
                high = middle;
            else
                low = middle + 1;
        }
        const qreal halfway = low - 0.5;
        origin = halfway - (advance(boundary - 1) + advance(boundary)) / 2;
    }
    const auto x = [&](qsizetype i) { return origin + advance(i); };
    const qreal caretX = x(caret);
    // The first position in [low, high] whose x is at least `at`, or high.
    const auto firstFrom = [&](qreal at, qsizetype low, qsizetype high) {
        while (low < high) {
            const qsizetype middle = (low + high) / 2;
            if (x(middle) >= at)
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    };

    QPainter painter(this);
    painter.setClipRect(area);
    painter.setPen(palette().color(QPalette::Text));
    painter.setLayoutDirection(Qt::LeftToRight);
    // The text's line as QLineEdit centres it in the area.
    const QFontMetrics lines = fontMetrics();
    const int lineHeight = std::max(lines.boundingRect(whole).height(), lines.height());
    const qreal baseline = area.top() + (area.height() - lineHeight + 1) / 2 + lines.ascent();
    const auto mark = [&](qreal from, qreal to, qreal at) {
        painter.fillRect(QRectF(QPointF(from, area.top()), QPointF(to, area.bottom() + 1)),
                         palette().brush(QPalette::Base));
        painter.drawText(QPointF(at, baseline), QString(ellipsis));
    };

    if (x(start) < lineLeft - 0.5) {
        qsizetype kept = firstFrom(lineLeft + markWidth, start, limit);
        while (kept < limit && (separator(whole.at(kept)) || whole.at(kept).isLowSurrogate()))
            ++kept;
        const qreal keptX = x(kept);
        if (!withCaret || caretX >= keptX) {
            mark(area.left(), std::floor(keptX), keptX - markWidth);
            marks_.start = true;
        }
    }
    if (x(limit) > lineRight + 0.5 || limit < whole.size()) {
        qsizetype kept = firstFrom(lineRight - markWidth + 0.001, start, limit);
        if (kept > start && x(kept) > lineRight - markWidth) --kept;
        while (kept > 0 && (separator(whole.at(kept - 1)) || whole.at(kept - 1).isHighSurrogate()))
            --kept;
        const qreal keptX = x(kept);
        if (!withCaret || caretX <= keptX + 0.5) {
            mark(std::floor(keptX), area.right() + 1, keptX);
            marks_.end = true;
        }
    }
}

EditBox::EditBox(toolkit::TEdit& edit, Settler& settler, QWidget& parent)
    : FieldEdit(
          &parent, settler, edit.kind(),
          [&edit](const std::string& text) { return edit.userReplace(text); },
          [&edit]() -> const std::string& { return edit.Text(); }) {
    setReadOnly(edit.ReadOnly);
}

void EditBox::sync(toolkit::Change change) {
    if (change == toolkit::Change::Text) showModelText();
}

ComboBox::ComboBox(toolkit::TComboBox& combo, Settler& settler, QWidget& parent)
    : QComboBox(&parent), combo_(combo) {
    edit_ = new FieldEdit(
        this, settler, combo.kind(),
        [&combo](const std::string& text) { return combo.userReplace(text); },
        [&combo]() -> const std::string& { return combo.Text(); });
    // A line edit without a completer gets one made on the box's list, whose
    // connections to the list cost more than the rest of the box; the box
    // is to complete nothing, and a completer without a list costs little.
    edit_->setCompleter(new QCompleter(edit_));
    setLineEdit(edit_);
    // The box has the focus and passes the keys on to its text; made the
    // text's focus proxy, the box would have the text report the focus as
    // well, and assistive tools would find two objects with it.
    edit_->setFocusProxy(nullptr);
    edit_->setFocusPolicy(Qt::NoFocus);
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
        // The list wrote the entry's text: it shows from its start.
        edit_->showFromStart();
    });
    // Arrow keys go on from the entry a typed text names, as a list would.
    connect(edit_, &QLineEdit::textEdited, this, [this] {
        if (combo_.ItemIndex() >= 0 && combo_.ItemIndex() != currentIndex())
            setCurrentIndex(combo_.ItemIndex());
    });
}

void ComboBox::showPopup() {
    QAbstractItemView* list = view();
    if (listWidth_ == 0) {
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            widest = std::max(widest, list->sizeHintForIndex(model()->index(i, 0)).width());
        const int scrollBar =
            count() > maxVisibleItems() ? list->verticalScrollBar()->sizeHint().width() : 0;
        listWidth_ = widest + scrollBar + 2 * list->window()->contentsMargins().left() +
                     2 * static_cast<QFrame*>(list)->frameWidth();
    }
    list->setMinimumWidth(listWidth_);
    if (list->accessibleName() != listName_) list->setAccessibleName(listName_);
    list->window()->setLayoutDirection(layoutDirection());
    QComboBox::showPopup();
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
    const std::optional<toolkit::FormKey> key = formKey(*event);
    if (!key || !act(settler_, [&] { return button_.form().userKey(*key); }))
        QRadioButton::keyPressEvent(event);
}

Label::Label(const toolkit::TLabel& label, QWidget& parent)
    : QLabel(plainCaption(label.Caption), &parent) {
    setTextFormat(Qt::PlainText);
}

// Laid out as QPainter lays out a text it draws in a box: one line, not
// wrapped, left to right as the window's captions run.
const QTextLayout& Label::caption() const {
    if (!caption_) {
        caption_.emplace(text(), font());
        QTextOption option;
        option.setWrapMode(QTextOption::ManualWrap);
        option.setTextDirection(Qt::LeftToRight);
        caption_->setTextOption(option);
        caption_->setCacheEnabled(true);
        caption_->beginLayout();
        caption_->createLine().setPosition(QPointF(0, 0));
        caption_->endLayout();
    }
    return *caption_;
}

int Label::captionWidth() const {
    // As QFontMetrics::boundingRect measures it: the line's width rounded up.
    return qCeil(caption().lineAt(0).naturalTextWidth());
}

void Label::paintEvent(QPaintEvent*) {
    // Where QLabel has the style draw a plain text: aligned left, the line
    // centred from the top by its unrounded height, clipped to the label.
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    const QRect box = contentsRect();
    const QTextLine line = caption().lineAt(0);
    const qreal top = (box.height() - (line.ascent() + line.descent())) / 2;
    painter.setClipRect(box, Qt::IntersectClip);
    line.draw(&painter, QPointF(box.x(), box.y() + top));
}

void Label::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) caption_.reset();
}

GroupBox::GroupBox(const toolkit::TGroupBox& group, const Metrics& metrics, QWidget& parent)
    : QGroupBox(mnemonicCaption(group.Caption), &parent), metrics_(metrics) {}

namespace {
// The caption's place: this far from the left edge, with this room on each
// side of its text, in the places of the design.
constexpr int captionLeft = 8;
constexpr int captionPadding = 2;
}  // namespace

QRect GroupBox::frameRect() const {
    const int line = fontMetrics().height() / 2;
    return {0, line, width(), height() - line};
}

QRect GroupBox::captionRect() const {
    if (title().isEmpty()) return {};
    const int padding = metrics_.scaled(captionPadding);
    if (!captionWidth_) captionWidth_ = fontMetrics().size(Qt::TextShowMnemonic, title()).width();
    return {metrics_.scaled(captionLeft), 0, *captionWidth_ + 2 * padding, fontMetrics().height()};
}

void GroupBox::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) captionWidth_.reset();
}

void GroupBox::paintEvent(QPaintEvent* event) {
    QStylePainter painter(this);
    const QRect frame = frameRect();
    const QRect caption = captionRect();
    painter.save();
    painter.setClipRegion(QRegion(rect()).subtracted(caption));
    if (style()->name().compare(u"fusion", Qt::CaseInsensitive) == 0) {
        // The picture's ring lies one pixel in from its top and left edges.
        if (framePicture_.isNull()) framePicture_ = fusion_frame::picture();
        qDrawBorderPixmap(&painter, frame.adjusted(-1, -1, 0, 0), fusion_frame::margins(),
                          framePicture_);
    } else {
        QStyleOptionFrame option;
        option.initFrom(this);
        option.rect = frame;
        option.lineWidth = 1;
        option.midLineWidth = 0;
        option.features = QStyleOptionFrame::None;
        painter.drawPrimitive(QStyle::PE_FrameGroupBox, option);
    }
    painter.restore();
    // A field's repaint repaints the box beneath it, mostly away from the
    // caption; the caption's glyphs may reach a little beyond its place.
    const int reach = fontMetrics().height();
    if (!caption.isEmpty() &&
        event->region().intersects(caption.adjusted(-reach, -reach, reach, reach))) {
        // The painter comes with the application's direction; the caption
        // keeps the window's.
        painter.setLayoutDirection(layoutDirection());
        painter.drawItemText(caption.adjusted(metrics_.scaled(captionPadding), 0, 0, 0),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                             isEnabled(), title(), QPalette::WindowText);
    }
}

}  // namespace view_qt

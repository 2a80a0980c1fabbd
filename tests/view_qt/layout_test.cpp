// What the user reads on every page, checked geometrically. CTest runs these
// tests at several scale factors and font resolutions.

#include <QAbstractItemView>
#include <QAccessible>
#include <QHeaderView>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolTip>
#include <cmath>
#include <set>

#include "tests/view_qt/drawn_texts.h"
#include "tests/view_qt/window_fixture.h"
#include "view_qt/widgets.h"

namespace {

constexpr const char* pageCaptions[] = {"Calculate Baud rate", "Calculate parameters",
                                        "Calculate Quartz frequency"};

std::string describe(const QRect& r) {
    return "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
           std::to_string(r.width()) + "x" + std::to_string(r.height()) + ")";
}

// The pixels where two pictures of one place differ by more than `by` in a
// colour channel.
std::vector<QPoint> differingPixels(const QImage& a, const QImage& b, int by) {
    std::vector<QPoint> pixels;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > by || std::abs(qGreen(p) - qGreen(q)) > by ||
                std::abs(qBlue(p) - qBlue(q)) > by)
                pixels.emplace_back(x, y);
        }
    }
    return pixels;
}

class LayoutTest : public WindowTest {
protected:
    // The visible widgets of the controls, with the controls.
    std::vector<std::pair<const toolkit::TControl*, QWidget*>> shownControls() {
        std::vector<std::pair<const toolkit::TControl*, QWidget*>> shown;
        for (const toolkit::TControl* control : form().controls()) {
            QWidget* widget = window().widgetFor(*control);
            if (widget != nullptr && widget->isVisible()) shown.emplace_back(control, widget);
        }
        return shown;
    }

    // Where a widget's texts run, on its own rows, in its parent's coordinates.
    static QRect textExtent(QWidget& widget) {
        QRectF extent;
        for (const DrawnText& text : TextRecorder::of(widget))
            extent = extent.united(text.rect);
        return QRect(QPoint(static_cast<int>(std::floor(extent.left())), 0),
                     QPoint(static_cast<int>(std::ceil(extent.right())) - 1, widget.height() - 1))
            .translated(widget.pos());
    }
    // What a widget takes of its parent: a label its caption, any other its place.
    static QRect extent(const toolkit::TControl& control, QWidget& widget) {
        return control.kind() == toolkit::ControlKind::Label ? textExtent(widget)
                                                             : widget.geometry();
    }

    // The edit boxes the program writes into: the result fields, and the
    // quartz input when a choice in the table wrote it last.
    std::vector<const toolkit::TEdit*> writtenFields(bool quartzWritten) {
        std::vector<const toolkit::TEdit*> fields;
        for (const toolkit::TControl* control : form().controls()) {
            if (control->kind() != toolkit::ControlKind::Edit) continue;
            const auto* edit = static_cast<const toolkit::TEdit*>(control);
            if (edit->ReadOnly || (quartzWritten && edit == &form().EditQuartz))
                fields.push_back(edit);
        }
        return fields;
    }

    // The line edit's first character is in view: the position at its left
    // edge is the text's start. The scroll offset follows the last painting.
    static bool startsInView(QLineEdit& line) {
        line.grab();
        return line.cursorPositionAt(QPoint(0, line.height() / 2)) == 0;
    }
    static bool overflows(QLineEdit& line) {
        return line.fontMetrics().horizontalAdvance(line.text()) > line.width();
    }

    void expectFieldsStartInView(const char* what, bool quartzWritten, bool longTexts) {
        bool anyOverflows = false;
        for (const toolkit::TEdit* field : writtenFields(quartzWritten)) {
            QLineEdit* line = edit(field->Name().c_str());
            if (!line->isVisible()) continue;
            anyOverflows = anyOverflows || overflows(*line);
            EXPECT_TRUE(startsInView(*line))
                << what << ": " << field->Name() << " \"" << line->text().toStdString() << '"';
        }
        EXPECT_TRUE(anyOverflows || !longTexts) << what << ": no text too long for its box";
    }

    void pick(int index) {
        auto* combo = widget<QComboBox>("ComboCommon");
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        const QModelIndex entry = list->model()->index(index, 0);
        list->scrollTo(entry);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    }
    // A fault report the test expects, closed with OK.
    void expectFault() {
        guard_.expect([](QWidget& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            ASSERT_NE(box, nullptr);
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
    }
};

// The longest texts each field gets: grouped numbers of 18 digits, exponent
// forms, "INF%", negative values, after an empty text, after a fault.
TEST_F(LayoutTest, EveryTextTheProgramWritesShowsFromItsFirstCharacter) {
    struct Step {
        const char* what;
        const char* page;
        std::function<void()> act;
        bool quartzWritten = false;
        // Whether a text gets too long for its box (on the quartz page none
        // need, unless the layout is scaled).
        bool overflows = true;
    };
    const std::vector<Step> steps = {
        {"desired rate emptied, then 300 at 100 MHz", "Calculate parameters",
         [&] {
             pick(58);
             ASSERT_EQ(modelText("EditQuartz"), "100");
             typeOver(edit("EditDesiredBaud"), "");
             QTest::keyClick(edit("EditDesiredBaud"), Qt::Key_Backspace);
             QTest::keyClicks(edit("EditDesiredBaud"), "300");
         }},
        {"110 at 100 MHz", "Calculate parameters",
         [&] { typeOver(edit("EditDesiredBaud"), "110"); }},
        {"INF% and a fault", "Calculate parameters",
         [&] {
             expectFault();
             pasteOver(edit("EditQuartz"), "1e9999");
         }},
        {"exponent forms", "Calculate parameters",
         [&] {
             pasteOver(edit("EditQuartz"), "1e15");
             typeOver(edit("EditDesiredBaud"), "1");
         }},
        {"widest negative grouped numbers", "Calculate parameters",
         [&] { pasteOver(edit("EditQuartz"), "-11999999999999.9"); }},
        {"mode 0 at the widest grouped rate", "Calculate Baud rate",
         [&] {
             // An empty desired rate keeps the parameters page from faulting.
             choosePage("Calculate parameters");
             typeOver(edit("EditDesiredBaud"), "");
             QTest::keyClick(edit("EditDesiredBaud"), Qt::Key_Backspace);
             choosePage("Calculate Baud rate");
             QTest::mouseClick(widget("RadioButtonBaudMode0"), Qt::LeftButton);
         }},
        {"mode 1 / 3 in exponent form", "Calculate Baud rate",
         [&] {
             QTest::mouseClick(widget("RadioButtonBaudMode1"), Qt::LeftButton);
             pasteOver(edit("EditQuartz"), "-1e300");
         }},
        {"the lowest desired rate", "Calculate Quartz frequency",
         [&] { typeOver(edit("EditQuartzDesiredBaud"), "-2147483648"); }, false, false},
        {"a chosen frequency of 17 digits", "Calculate Baud rate",
         [&] {
             choosePage("Calculate Quartz frequency");
             typeOver(edit("EditQuartzDesiredBaud"), "1.255859375123e12");
             auto* grid = widget<QTableView>("StringGridQuartzMode1");
             const QModelIndex last = grid->model()->index(511, 2);
             grid->scrollTo(last);
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                               grid->visualRect(last).center());
             ASSERT_GE(modelText("EditQuartz").size(), 17u) << modelText("EditQuartz");
         },
         true},
    };
    for (const Step& step : steps) {
        choosePage(step.page);
        step.act();
        choosePage(step.page);
        expectFieldsStartInView(step.what, step.quartzWritten, step.overflows);
    }
}

// At 100 MHz and 300 baud the parameters page's results are too long for
// their boxes. Tab takes the focus through every field of the page; each
// field the focus has left shows its text from the first character. Then a
// text that does not fit ends in an ellipsis inside the box, with nothing of
// the cut letters after it; the whole text is the tooltip and what assistive
// tools read as the field's value, and the model's text is unchanged. No
// separator stands before the ellipsis ("2777677.…" reads as four dots).
TEST_F(LayoutTest, AFieldTheFocusLeftShowsItsTextFromTheStartAndMarksWhereItIsCut) {
    choosePage("Calculate parameters");
    pick(58);
    ASSERT_EQ(modelText("EditQuartz"), "100");
    typeOver(edit("EditDesiredBaud"), "");
    QTest::keyClick(edit("EditDesiredBaud"), Qt::Key_Backspace);
    QTest::keyClicks(edit("EditDesiredBaud"), "300");
    ASSERT_EQ(modelText("EditParmMode0Deviation"), "2777677.78%");
    for (int step = 0; step < 12; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (const toolkit::TEdit* field : writtenFields(false)) {
            QLineEdit* line = edit(field->Name().c_str());
            if (!line->isVisible() || line->hasFocus()) continue;
            EXPECT_TRUE(startsInView(*line)) << "after Tab " << step + 1 << ": " << field->Name()
                                             << " \"" << line->text().toStdString() << '"';
        }
    }
    ASSERT_EQ(QApplication::focusWidget(), tab("Calculate parameters")->parentWidget());

    const int frame = window().style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    int cut = 0;
    for (const toolkit::TEdit* field : writtenFields(false)) {
        QLineEdit* line = edit(field->Name().c_str());
        if (!line->isVisible()) continue;
        const std::string name = field->Name();
        const std::vector<DrawnText> texts = TextRecorder::of(*line);
        const auto text = std::find_if(texts.begin(), texts.end(),
                                       [&](const DrawnText& t) { return t.text == line->text(); });
        ASSERT_NE(text, texts.end()) << name;
        const auto mark = std::find_if(texts.begin(), texts.end(), [](const DrawnText& t) {
            return t.text == QString(QChar(0x2026));
        });
        // Where the box clips its text; a text that ends within a pixel or
        // two of it may count either way.
        const qreal end = line->width() - frame;
        const bool whole = text->rect.right() < end - 2;
        const bool clipped = text->rect.right() > end + 0.5;
        if (clipped) {
            ++cut;
            ASSERT_NE(mark, texts.end()) << name << " is cut without a mark";
            EXPECT_LE(mark->rect.right(), end) << name;
            // What shows before the mark ends in a whole character, not in a
            // separator that would read as part of the number.
            const QFontMetricsF metrics(line->font());
            qsizetype shown = 0;
            while (shown < line->text().size() &&
                   text->rect.left() + metrics.horizontalAdvance(line->text().left(shown + 1)) <=
                       mark->rect.left() + 0.5)
                ++shown;
            ASSERT_GT(shown, 0) << name;
            const QChar last = line->text().at(shown - 1);
            EXPECT_TRUE(last != u'.' && last != u',' && !last.isSpace())
                << name << " shows " << line->text().left(shown).toStdString()
                << " before the mark";
            // Right of the ellipsis the box shows its background only.
            const QImage picture = line->grab().toImage();
            const qreal ratio = picture.devicePixelRatio();
            const int from = static_cast<int>(std::ceil(mark->rect.right() * ratio)) + 1;
            const int to = static_cast<int>(end * ratio) - 1;
            const int rowTop = static_cast<int>(line->height() * ratio / 4);
            const int rowBottom = static_cast<int>(line->height() * ratio * 3 / 4);
            const QImage rest =
                picture.copy(from, rowTop, std::max(0, to - from), rowBottom - rowTop);
            QImage background(rest.size(), rest.format());
            background.fill(picture.pixel(to, line->height() * ratio / 2));
            EXPECT_EQ(differingPixels(rest, background, 32).size(), 0u)
                << name << ": letters show after the ellipsis";
        } else if (whole) {
            EXPECT_EQ(mark, texts.end()) << name << " is marked though it fits";
        }
        QHelpEvent help(QEvent::ToolTip, line->rect().center(),
                        line->mapToGlobal(line->rect().center()));
        QApplication::sendEvent(line, &help);
        if (clipped) {
            EXPECT_TRUE(help.isAccepted()) << name << ": no tooltip";
            EXPECT_EQ(QToolTip::text(), line->text()) << name;
        } else if (whole) {
            EXPECT_FALSE(help.isAccepted()) << name << ": a tooltip though it fits";
        }
        EXPECT_EQ(
            QAccessible::queryAccessibleInterface(line)->text(QAccessible::Value).toStdString(),
            modelText(name.c_str()))
            << name;
    }
    QToolTip::hideText();
    EXPECT_GE(cut, 1) << "no text too long for its box";
}

// A field whose text is cut marks each side where it is cut, with the focus
// too: a result scrolled to its end shows an ellipsis at its left and none at
// its right, and letters neither show before the mark nor start with a
// separator after it ("777677.78%" would read as a number of its own).
TEST_F(LayoutTest, AFocusedFieldScrolledToItsEndMarksItsCutOnTheLeft) {
    choosePage("Calculate parameters");
    pick(58);
    typeOver(edit("EditDesiredBaud"), "");
    QTest::keyClick(edit("EditDesiredBaud"), Qt::Key_Backspace);
    QTest::keyClicks(edit("EditDesiredBaud"), "300");
    QLineEdit* line = edit("EditParmMode0Deviation");
    ASSERT_EQ(line->text(), "2777677.78%");
    QTest::mouseClick(line, Qt::LeftButton);
    QTest::keyClick(line, Qt::Key_End);
    ASSERT_TRUE(line->hasFocus());

    const std::vector<DrawnText> texts = TextRecorder::of(*line);
    const auto text = std::find_if(texts.begin(), texts.end(),
                                   [&](const DrawnText& t) { return t.text == line->text(); });
    ASSERT_NE(text, texts.end());
    std::vector<DrawnText> marks;
    std::copy_if(texts.begin(), texts.end(), std::back_inserter(marks),
                 [](const DrawnText& t) { return t.text == QString(QChar(0x2026)); });
    const int frame = window().style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    ASSERT_LT(text->rect.left(), frame) << "the text is not scrolled";
    ASSERT_EQ(marks.size(), 1u);
    const DrawnText& mark = marks.front();
    EXPECT_GE(mark.rect.left(), frame);
    // The text shows again from a whole character right after the mark.
    const QFontMetricsF metrics(line->font());
    const qreal markEnd = mark.rect.left() + metrics.horizontalAdvance(QChar(0x2026));
    const auto at = [&](qsizetype i) {
        return text->rect.left() + metrics.horizontalAdvance(line->text().left(i));
    };
    qsizetype kept = 0;
    while (kept < line->text().size() && at(kept) < markEnd - 0.5)
        ++kept;
    ASSERT_LT(kept, line->text().size());
    EXPECT_TRUE(line->text().at(kept).isDigit()) << line->text().mid(kept).toStdString();
    EXPECT_NEAR(at(kept), markEnd, 1.0);
    // Left of the mark the box shows its background only.
    const QImage picture = line->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    const int from = static_cast<int>(std::ceil((frame + 1) * ratio));
    const int to = static_cast<int>(std::floor(mark.rect.left() * ratio)) - 1;
    const int rowTop = static_cast<int>(line->height() * ratio / 4);
    const int rowBottom = static_cast<int>(line->height() * ratio * 3 / 4);
    const QImage rest = picture.copy(from, rowTop, std::max(0, to - from), rowBottom - rowTop);
    QImage background(rest.size(), rest.format());
    background.fill(picture.pixel(from, line->height() * ratio / 2));
    EXPECT_EQ(differingPixels(rest, background, 32).size(), 0u) << "letters show before the mark";
}

// Assistive tools get every place in the screen's device-independent
// coordinates, which Qt's accessibility bridges take, whatever the scale:
// each control's interface (the view's own ones among them) lies where its
// widget is, each page tab and each cell of the table where it is drawn.
TEST_F(LayoutTest, AssistiveToolsGetEveryPlaceWhereItIsDrawn) {
    const auto onScreen = [](QWidget& widget, const QRect& rect) {
        return QRect(widget.mapToGlobal(rect.topLeft()), rect.size());
    };
    for (const char* page : pageCaptions) {
        choosePage(page);
        for (const auto& [control, widget] : shownControls()) {
            QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(widget);
            ASSERT_NE(shown, nullptr) << control->Name();
            const QRect place = onScreen(*widget, widget->rect());
            const toolkit::ControlKind kind = control->kind();
            if (kind == toolkit::ControlKind::CheckBox ||
                kind == toolkit::ControlKind::RadioButton) {
                // A button is where its box and caption are drawn.
                const std::vector<DrawnText> texts = TextRecorder::of(*widget);
                ASSERT_EQ(texts.size(), 1u) << control->Name();
                const QRect caption = onScreen(*widget, texts[0].rect.toAlignedRect());
                EXPECT_TRUE(place.contains(shown->rect()))
                    << page << ": " << control->Name() << " " << describe(shown->rect());
                EXPECT_TRUE(shown->rect().contains(caption.adjusted(1, 1, -1, -1)))
                    << page << ": " << control->Name() << " " << describe(shown->rect())
                    << " misses its caption " << describe(caption);
            } else {
                EXPECT_EQ(shown->rect(), place) << page << ": " << control->Name();
            }
        }
        for (const char* caption : pageCaptions) {
            QAbstractButton* pageTab = tab(caption);
            EXPECT_EQ(QAccessible::queryAccessibleInterface(pageTab)->rect(),
                      onScreen(*pageTab, pageTab->rect()))
                << caption;
        }
    }
    auto* grid = widget<QTableView>("StringGridQuartzMode1");
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(grid)->tableInterface();
    for (int row : {0, 3}) {
        for (int col = 0; col < 3; ++col) {
            const QRect drawn = grid->visualRect(grid->model()->index(row, col));
            EXPECT_EQ(table->cellAt(row, col)->rect(), onScreen(*grid->viewport(), drawn))
                << row << "," << col;
        }
    }
}

// The frame line runs through the middle of the caption; the controls inside
// keep a pixel off its lines and off the caption, those beside it off the box.
TEST_F(LayoutTest, NoControlTouchesAGroupFrame) {
    constexpr int line = view_qt::GroupBox::frameWidth;
    for (const char* page : pageCaptions) {
        choosePage(page);
        const auto shown = shownControls();
        for (const auto& [control, widget] : shown) {
            auto* group = dynamic_cast<view_qt::GroupBox*>(widget);
            if (group == nullptr) continue;
            const QRect inside = group->frameRect()
                                     .adjusted(line + 1, line + 1, -line - 1, -line - 1)
                                     .translated(group->pos());
            const QRect caption = group->captionRect().translated(group->pos());
            EXPECT_GT(caption.bottom(), group->y() + group->frameRect().top())
                << control->Name() << ": the line passes under its caption";
            for (const auto& [other, otherWidget] : shown) {
                if (other == control) continue;
                const QRect place = extent(*other, *otherWidget);
                if (other->Parent() == control) {
                    const QRect inGroup = place.translated(group->pos());
                    EXPECT_TRUE(inside.contains(inGroup))
                        << page << ": " << other->Name() << " " << describe(inGroup)
                        << " touches the frame of " << control->Name() << " " << describe(inside);
                    EXPECT_FALSE(inGroup.intersects(caption))
                        << page << ": " << other->Name() << " covers the caption of "
                        << control->Name();
                } else if (other->Parent() == control->Parent()) {
                    EXPECT_FALSE(place.intersects(group->geometry().adjusted(-1, -1, 1, 1)))
                        << page << ": " << other->Name() << " touches " << control->Name();
                }
            }
        }
    }
}

// The table's header reads whole with its column widths, each caption inside
// its column.
TEST_F(LayoutTest, EveryHeaderOfTheTableReadsWhole) {
    auto* grid = widget<QTableView>("StringGridQuartzMode1");
    QHeaderView* header = grid->horizontalHeader();
    const std::vector<DrawnText> texts = TextRecorder::of(*header->viewport());
    ASSERT_EQ(texts.size(), 3u);
    for (int col = 0; col < 3; ++col) {
        const QString caption = grid->model()->headerData(col, Qt::Horizontal).toString();
        const DrawnText& drawn = texts[static_cast<std::size_t>(col)];
        EXPECT_EQ(drawn.text, caption);
        const int left = header->sectionViewportPosition(col);
        EXPECT_GE(drawn.rect.left(), left) << caption.toStdString();
        EXPECT_LE(drawn.rect.right(), left + header->sectionSize(col) - 1) << caption.toStdString();
    }
}

// Every caption reads whole inside its control and keeps a pixel off its
// neighbours: the label off the box it names, the check box's text inside it.
TEST_F(LayoutTest, EveryCaptionStaysInsideItsControlAndOffItsNeighbours) {
    using toolkit::ControlKind;
    for (const char* page : pageCaptions) {
        choosePage(page);
        const auto shown = shownControls();
        for (const auto& [control, widget] : shown) {
            const ControlKind kind = control->kind();
            if (kind != ControlKind::Label && kind != ControlKind::CheckBox &&
                kind != ControlKind::RadioButton)
                continue;
            const std::vector<DrawnText> texts = TextRecorder::of(*widget);
            ASSERT_EQ(texts.size(), 1u) << control->Name();
            EXPECT_EQ(texts[0].text, view_qt::plainCaption(control->Caption)) << control->Name();
            // The caption's run across the control, on the rows its letters surely
            // take: the middle half of the control.
            const QRectF text = texts[0].rect;
            const QRect caption(
                QPoint(static_cast<int>(std::floor(text.left())), widget->height() / 4),
                QPoint(static_cast<int>(std::ceil(text.right())) - 1, widget->height() * 3 / 4));
            EXPECT_TRUE(caption.left() >= 0 && caption.right() < widget->width())
                << page << ": " << control->Name() << " " << describe(caption) << " in "
                << describe(widget->rect());
            const QRect inParent = caption.translated(widget->pos()).adjusted(-1, 0, 1, 0);
            for (const auto& [other, otherWidget] : shown) {
                if (other == control || other->Parent() != control->Parent()) continue;
                EXPECT_FALSE(inParent.intersects(extent(*other, *otherWidget)))
                    << page << ": the caption of " << control->Name() << " " << describe(inParent)
                    << " touches " << other->Name() << " "
                    << describe(extent(*other, *otherWidget));
            }
        }
    }
}

// The focus mark round the active tab's caption keeps a pixel clear of every
// letter, on every page; and the tab's frame shows whole at its right edge,
// as at its left, where the row meets the window's edge.
TEST_F(LayoutTest, TheActiveTabsFocusMarkKeepsOffItsCaptionAndItsFrameShowsWhole) {
    for (const char* caption : pageCaptions) {
        QAbstractButton* active = tab(caption);
        QTest::mouseClick(active, Qt::LeftButton);
        QWidget* row = active->parentWidget();
        ASSERT_TRUE(row->hasFocus()) << caption;
        const QImage focused = active->grab().toImage();
        row->clearFocus();
        const QImage unfocused = active->grab().toImage();
        active->setText("");
        const QImage bare = active->grab().toImage();
        active->setText(caption);
        const std::vector<QPoint> mark = differingPixels(focused, unfocused, 64);
        ASSERT_FALSE(mark.empty()) << caption << ": no focus mark";
        std::set<std::pair<int, int>> ink;
        for (const QPoint& p : differingPixels(unfocused, bare, 32))
            ink.emplace(p.x(), p.y());
        int touching = 0;
        for (const QPoint& p : mark) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (ink.count({p.x() + dx, p.y() + dy}) > 0) ++touching;
        }
        EXPECT_EQ(touching, 0) << caption << ": the focus mark touches its caption";

        // In the window's picture the frame's line shows at the tab's right
        // edge as at its left, on the rows below the rounded corners: the
        // darkest of the two outermost columns on either side.
        const QImage picture = window().grab().toImage();
        const qreal ratio = picture.devicePixelRatio();
        const QRectF place(active->mapTo(&window(), QPointF()), active->size());
        const int left = static_cast<int>(std::floor(place.left() * ratio));
        const int right = static_cast<int>(std::ceil(place.right() * ratio)) - 1;
        const int top = static_cast<int>(place.top() * ratio);
        const int height = static_cast<int>(place.height() * ratio);
        const auto darkest = [&](int x, int y) {
            return std::min(qGray(picture.pixel(x, y)), qGray(picture.pixel(x + 1, y)));
        };
        int unlike = 0;
        for (int y = top + height / 4; y < top + height * 3 / 4; ++y)
            if (std::abs(darkest(left, y) - darkest(right - 1, y)) > 24) ++unlike;
        EXPECT_EQ(unlike, 0) << caption << ": the frame's edges differ";
    }
}

// The open list of common values is as wide as its longest entry: the note
// reads whole, as every value does.
TEST_F(LayoutTest, TheOpenListShowsEveryEntryWhole) {
    choosePage("Calculate Baud rate");
    auto* combo = widget<QComboBox>("ComboCommon");
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 4, combo->height() / 2));
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible());
    for (int index : {0, 11, 59}) {
        const QModelIndex entry = list->model()->index(index, 0);
        list->scrollTo(entry);
        const QString text = entry.data().toString();
        const std::vector<DrawnText> texts = TextRecorder::of(*list->viewport());
        const auto drawn = std::find_if(texts.begin(), texts.end(), [&](const DrawnText& t) {
            return t.rect.intersects(list->visualRect(entry));
        });
        ASSERT_NE(drawn, texts.end()) << text.toStdString();
        EXPECT_EQ(drawn->text, text);
        EXPECT_GE(drawn->rect.left(), 0) << text.toStdString();
        EXPECT_LE(drawn->rect.right(), list->viewport()->width()) << text.toStdString();
    }
    // Picked with the keys, the note shows from its first character in the box.
    QTest::keyClick(list, Qt::Key_End);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    ASSERT_EQ(combo->currentText(), "(Tarnwick 04/2002)");
    EXPECT_TRUE(overflows(*combo->lineEdit()));
    EXPECT_TRUE(startsInView(*combo->lineEdit()));
}

// `tavolin -reverse` asks the application for right-to-left layouts. The
// places of the form still run left to right, and so do the table's columns,
// the texts in its cells and the open list.
TEST(ReverseTest, TheWindowRunsLeftToRightWhateverTheApplicationAsks) {
    ModalGuard guard;
    QApplication::setLayoutDirection(Qt::RightToLeft);
    form::Program program;
    view_qt::Window window(program.form());
    window.show();
    QApplication::processEvents();
    for (const toolkit::TControl* control : program.form().controls()) {
        QWidget* widget = window.widgetFor(*control);
        EXPECT_EQ(widget->layoutDirection(), Qt::LeftToRight) << control->Name();
    }
    EXPECT_LT(window.widgetFor(program.form().LabelQuartz)->x(),
              window.widgetFor(program.form().EditQuartz)->x());
    auto* grid = static_cast<QTableView*>(window.widgetFor(program.form().StringGridQuartzMode1));
    QHeaderView* header = grid->horizontalHeader();
    EXPECT_EQ(header->sectionViewportPosition(0), 0);
    EXPECT_LT(header->sectionViewportPosition(0), header->sectionViewportPosition(2));
    // The captions of the two narrow columns start at their left, as painted
    // (the third fills its column either way).
    const QImage painted = header->viewport()->grab().toImage();
    for (int col = 0; col < 2; ++col) {
        const int left = header->sectionViewportPosition(col);
        const int right = left + header->sectionSize(col) - 2;
        int first = -1;
        int last = -1;
        for (int x = left + 1; x < right; ++x) {
            for (int y = 2; y < header->height() - 2; ++y) {
                const QRgb p = painted.pixel(x * painted.width() / header->viewport()->width(),
                                             y * painted.height() / header->height());
                if (qGray(p) < 100) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
            }
        }
        ASSERT_GE(first, 0) << "header " << col;
        EXPECT_LT(first - left, right - last) << "header " << col;
    }
    const std::vector<DrawnText> cells = TextRecorder::of(*grid->viewport());
    const QRect frequency = grid->visualRect(grid->model()->index(0, 2));
    const auto drawn = std::find_if(cells.begin(), cells.end(), [&](const DrawnText& t) {
        return t.rect.intersects(frequency);
    });
    ASSERT_NE(drawn, cells.end());
    EXPECT_EQ(drawn->text, "1.8432 MHz");
    EXPECT_LT(drawn->rect.left() - frequency.left(), frequency.right() - drawn->rect.right());

    auto* combo = static_cast<QComboBox*>(window.widgetFor(program.form().ComboCommon));
    combo->showPopup();
    EXPECT_EQ(combo->view()->window()->layoutDirection(), Qt::LeftToRight);
    combo->hidePopup();
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

// What the window draws with the application in one direction: each page,
// and the fault report over it.
std::vector<QImage> pictures(Qt::LayoutDirection direction) {
    QApplication::setLayoutDirection(direction);
    ModalGuard guard;
    view_qt::Window* parent = nullptr;
    form::Program program(
        [&](const toolkit::FaultReport& report) { view_qt::showFaultReport(parent, report); });
    view_qt::Window window(program.form());
    parent = &window;
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto choose = [&](const toolkit::TTabSheet& sheet) {
        for (auto* tab : window.findChildren<QAbstractButton*>()) {
            if (tab->text().toStdString() == sheet.Caption && tab->focusPolicy() == Qt::NoFocus)
                QTest::mouseClick(tab, Qt::LeftButton);
        }
    };
    std::vector<QImage> shots;
    const auto& pages = program.form().PageControl1.pages();
    for (const toolkit::TTabSheet* sheet : pages) {
        choose(*sheet);
        shots.push_back(window.grab().toImage());
    }
    // The quartz input takes typing on the first page.
    choose(*pages.front());
    guard.expect([&](QWidget& dialog) {
        shots.push_back(dialog.grab().toImage());
        QTest::mouseClick(static_cast<QMessageBox&>(dialog).button(QMessageBox::Ok),
                          Qt::LeftButton);
    });
    auto* quartz = static_cast<QLineEdit*>(window.widgetFor(program.form().EditQuartz));
    quartz->setFocus(Qt::MouseFocusReason);
    QApplication::clipboard()->setText("1e5000");
    QTest::keyClick(quartz, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(quartz, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(guard.allSeen());
    QApplication::setLayoutDirection(Qt::LeftToRight);
    return shots;
}

// Right to left, the window and its fault report draw the very pixels they
// draw left to right: the group boxes' captions and the report's icon,
// text and button stay where they are.
TEST(ReverseTest, TheWindowAndTheFaultReportDrawTheSamePixelsEitherWay) {
    const std::vector<QImage> leftToRight = pictures(Qt::LeftToRight);
    const std::vector<QImage> rightToLeft = pictures(Qt::RightToLeft);
    ASSERT_EQ(leftToRight.size(), 4u);
    ASSERT_EQ(rightToLeft.size(), leftToRight.size());
    const char* what[] = {"baud rate page", "parameters page", "quartz page", "fault report"};
    for (std::size_t i = 0; i < leftToRight.size(); ++i)
        EXPECT_TRUE(leftToRight[i] == rightToLeft[i]) << what[i];
}

// Under a style with a wider scroll bar and frame (-style windows) the
// columns still fit the table: no horizontal scroll bar, the last column
// gives way.
TEST(StyleTest, UnderTheWindowsStyleTheTableNeedsNoHorizontalScrollBar) {
    ModalGuard guard;
    const QString previous = QApplication::style()->name();
    QApplication::setStyle("Windows");
    {
        form::Program program;
        view_qt::Window window(program.form());
        window.show();
        QApplication::processEvents();
        auto* grid =
            static_cast<QTableView*>(window.widgetFor(program.form().StringGridQuartzMode1));
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
        EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width());
    }
    QApplication::setStyle(previous);
}

}  // namespace

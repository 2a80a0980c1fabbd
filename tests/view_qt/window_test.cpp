// The window as a whole: its frame, the start-up, the pages, the keyboard and
// what assistive tools see, where Qt has its own ways; what every view does
// alike is in the view contract (tests/view_contract).

#include <QAbstractItemView>
#include <QAccessible>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTemporaryDir>
#include <QWindow>

#include "tests/view_qt/window_fixture.h"
#include "view_qt/application_icon.h"
#include "view_qt/metrics.h"
#include "view_qt/widgets.h"

namespace {

// The frame asks the window manager for a title with the system menu, a
// minimise and a close button, nothing more, around a client area of a fixed size.
TEST_F(WindowTest, FrameHasTheTitleAFixedClientAreaAndOnlyAMinimiseButton) {
    const view_qt::Metrics& metrics = window().metrics();
    EXPECT_EQ(window().windowTitle(), "Tavolin");
    const QSize client(metrics.scaled(226), metrics.scaled(402));
    EXPECT_EQ(window().size(), client);
    EXPECT_EQ(window().minimumSize(), client);
    EXPECT_EQ(window().maximumSize(), client);
    EXPECT_EQ(window().windowFlags(), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                          Qt::WindowCloseButtonHint);
}

// A window manager may offer to maximise the window or make it full screen
// all the same; the window stays as it is, at its place and size.
TEST_F(WindowTest, NeitherMaximisedNorFullScreen) {
    const QRect normal = window().geometry();
    const std::vector<std::pair<const char*, std::function<void()>>> requests = {
        {"maximise", [&] { window().showMaximized(); }},
        {"full screen", [&] { window().showFullScreen(); }},
        {"full screen state",
         [&] { window().windowHandle()->setWindowState(Qt::WindowFullScreen); }},
    };
    for (const auto& [what, request] : requests) {
        request();
        // The platform reports the change from the event loop; the window answers it there.
        QApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitFor([&] { return window().geometry() == normal; })) << what;
        EXPECT_EQ(window().windowState(), Qt::WindowNoState) << what;
        EXPECT_EQ(window().geometry(), normal) << what;
        EXPECT_EQ(window().minimumSize(), window().maximumSize()) << what;
    }
}

TEST_F(WindowTest, FontGivesTheDesignTextHeightAndControlsStandAtTheirPlaces) {
    // The project installs a font with a text height of 13 at 96 dpi; the
    // places then hold unscaled.
    EXPECT_EQ(window().metrics().textHeight(), 13);
    EXPECT_EQ(edit("EditQuartz")->geometry(), QRect(96, 5, 57, 21));
    EXPECT_EQ(widget("PageControl1")->geometry(), QRect(0, 56, 226, 345));
    EXPECT_EQ(widget("StringGridQuartzMode1")->geometry(), QRect(8, 16, 193, 105));
}

// A label is as wide as its place, or as its caption where that is wider.
TEST_F(WindowTest, LabelsAreAtLeastAsWideAsTheirCaptions) {
    const view_qt::Metrics& metrics = window().metrics();
    for (const toolkit::TControl* control : form().controls()) {
        if (control->kind() != toolkit::ControlKind::Label) continue;
        QWidget* label = window().widgetFor(*control);
        ASSERT_NE(label, nullptr) << control->Name();
        EXPECT_EQ(label->width(),
                  std::max(metrics.scaled(control->Width), label->sizeHint().width()))
            << control->Name();
    }
}

// On a screen of another resolution the font grows with it, and every place
// and size grows by the ratio of its text height to the design height.
TEST(MetricsTest, LayoutScalesWithTheTextHeightOfTheScreensFont) {
    form::Program program;
    const view_support::Design design(program.form());
    for (double dpi : {96.0, 120.0, 144.0, 192.0}) {
        const view_qt::Metrics metrics(design, dpi);
        const int height = metrics.textHeight();
        EXPECT_EQ(metrics.scaled(design.textHeight()), height) << dpi;
        EXPECT_EQ(metrics.scaled(26), 2 * height) << dpi;
        EXPECT_NEAR(metrics.scaled(402), 402.0 * height / 13, 0.5) << dpi;
        EXPECT_GE(height, static_cast<int>(13 * dpi / 96) - 1) << dpi;
    }
}

// With the Fusion style the window draws the group box frame itself: it must
// be the style's own to the pixel, only moved up so that its line runs through
// the middle of the caption; enabled or not, on the window's background and on
// white, where the faintest shades show. Below the caption the two agree.
TEST_F(WindowTest, GroupBoxFramesAreTheFusionStylesOwn) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    ASSERT_NE(fusion, nullptr);
    auto* box = dynamic_cast<view_qt::GroupBox*>(widget("GroupBoxQuartzMode1"));
    ASSERT_NE(box, nullptr);
    box->setStyle(fusion.get());
    const QPalette palette = box->palette();
    QPalette white = palette;
    white.setColor(QPalette::Window, Qt::white);
    struct Case {
        const char* title;
        bool enabled;
        bool onWhite;
    };
    const std::vector<Case> cases = {{"", true, false},
                                     {"Modes 1 && 3", true, false},
                                     {"Mode 0", false, false},
                                     {"Modes 1 && 3", true, true}};
    // Fusion's own frame, in a group box without a title, starts this far down
    // and has its ring one pixel in from the left; the twin stands so that its
    // frame falls on the window's.
    constexpr int fusionTopMargin = 3;
    const QRect frame = box->frameRect();
    const QPoint offset(-1, frame.top() - 1 - fusionTopMargin);
    QGroupBox twin(box->parentWidget());
    twin.setStyle(fusion.get());
    twin.setGeometry(
        QRect(box->pos() + offset, QSize(box->width() + 1, box->height() - offset.y())));
    const auto picture = [](QWidget& widget) {
        QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
        widget.render(&image, {}, {}, QWidget::DrawWindowBackground);
        return image;
    };
    for (const Case& c : cases) {
        for (QGroupBox* b : {static_cast<QGroupBox*>(box), &twin}) {
            b->setPalette(c.onWhite ? white : palette);
            b->setEnabled(c.enabled);
        }
        box->setTitle(c.title);
        const int top =
            box->captionRect().isEmpty() ? frame.top() - 1 : box->captionRect().bottom() + 1;
        const QRect compared(0, top, box->width(), box->height() - top);
        EXPECT_TRUE(picture(*box).copy(compared) ==
                    picture(twin).copy(compared.translated(-offset)))
            << '"' << c.title << "\" enabled " << c.enabled << ", on white " << c.onWhite;
    }
    // The style is only borrowed.
    box->setStyle(nullptr);
}

// The texts and the page at start are a case of the view contract; here, the
// table's model and what assistive tools find focused.
TEST_F(WindowTest, StartsWithTheQuartzTableFilledAndTheFocusOnTheTabList) {
    auto* grid = widget<QTableView>("StringGridQuartzMode1");
    EXPECT_EQ(grid->model()->rowCount(), 81);
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "1.8432 MHz");
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), "Quartz frequency");

    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(focus);
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->role(), QAccessible::PageTabList);
}

// X11 reports one press of Ctrl+Shift+Tab under two sequences, Ctrl+Shift+Tab
// and Ctrl+Backtab, and Qt then delivers it as an ambiguous shortcut. Every
// form of the press goes back one page.
TEST_F(WindowTest, CtrlShiftTabGoesBackAPageHoweverThePlatformReportsIt) {
    QWidget* row = QApplication::focusWidget();
    const auto ambiguous = [&](QKeySequence keys) {
        for (QShortcut* shortcut : widget("PageControl1")->findChildren<QShortcut*>()) {
            if (!shortcut->keys().contains(keys)) continue;
            QShortcutEvent event(keys, 0, true);
            QApplication::sendEvent(shortcut, &event);
        }
    };
    struct Case {
        const char* what;
        std::function<void()> press;
    };
    const std::vector<Case> cases = {
        {"Ctrl+Shift+Backtab",
         [&] { QTest::keyClick(row, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"Ctrl+Shift+Tab",
         [&] { QTest::keyClick(row, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"ambiguous Ctrl+Backtab", [&] { ambiguous(QKeySequence(Qt::CTRL | Qt::Key_Backtab)); }},
        {"ambiguous Ctrl+Shift+Tab",
         [&] { ambiguous(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)); }},
    };
    const auto& pages = form().PageControl1.pages();
    const auto activeIndex = [&] {
        return std::find(pages.begin(), pages.end(), form().PageControl1.ActivePage()) -
               pages.begin();
    };
    for (const Case& c : cases) {
        const auto before = activeIndex();
        c.press();
        EXPECT_EQ(activeIndex(), (before + 2) % 3) << c.what;
    }
}

// The tab row has the focus at start and shows it before any key is pressed.
TEST_F(WindowTest, TheFocusOnTheTabRowShowsFromTheStart) {
    QAbstractButton* active = tab("Calculate Quartz frequency");
    ASSERT_EQ(QAccessible::queryAccessibleInterface(QApplication::focusWidget())->role(),
              QAccessible::PageTabList);
    const QImage focused = active->grab().toImage();
    QTest::mouseClick(edit("EditQuartzDesiredBaud"), Qt::LeftButton);
    const QImage unfocused = active->grab().toImage();
    EXPECT_GE(plainDifferences(focused, unfocused),
              active->fontMetrics().horizontalAdvance(active->text()) / 2);
}

TEST_F(WindowTest, AllTabsStayReadableAndTheActiveRowLiesNextToThePage) {
    std::vector<QAbstractButton*> tabs;
    for (const char* caption :
         {"Calculate Baud rate", "Calculate parameters", "Calculate Quartz frequency"})
        tabs.push_back(tab(caption));
    for (QAbstractButton* t : tabs) {
        EXPECT_GE(t->width(), t->fontMetrics().horizontalAdvance(t->text()))
            << t->text().toStdString();
        EXPECT_GE(t->x(), 0);
        EXPECT_LE(t->x() + t->width(), widget("PageControl1")->width());
    }
    auto lowest = [&] {
        return std::max_element(tabs.begin(), tabs.end(),
                                [](auto* a, auto* b) { return a->y() < b->y(); })[0]
            ->y();
    };
    for (QAbstractButton* t : tabs) {
        QTest::mouseClick(t, Qt::LeftButton);
        EXPECT_EQ(t->y(), lowest()) << t->text().toStdString();
    }
}

// Ctrl+Tab onto a page whose first tab stop is an edit box selects the box's
// text, as Tab onto it does.
TEST_F(WindowTest, CtrlTabOntoAPageSelectsTheTextOfItsFirstEditBoxAsTabDoes) {
    choosePage("Calculate Baud rate");
    QTest::mouseClick(widget("RadioButtonBaudMode1"), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QLineEdit* desired = edit("EditDesiredBaud");
    ASSERT_EQ(QApplication::focusWidget(), desired);
    EXPECT_EQ(desired->selectedText(), "9600");

    // A click into a box leaves the caret where it falls.
    QLineEdit* reload = edit("EditParmMode1TLTH");
    QTest::mouseClick(reload, Qt::LeftButton);
    EXPECT_FALSE(reload->hasSelectedText());
}

TEST_F(WindowTest, ObjectNamesAreTheControlNames) {
    for (const toolkit::TControl* control : form().controls()) {
        // Asked first: the window makes the widgets of a page not yet shown.
        QWidget* widget = window().widgetFor(*control);
        QWidget* found = window().findChild<QWidget*>(QString::fromStdString(control->Name()));
        EXPECT_NE(found, nullptr) << control->Name();
        EXPECT_EQ(found, widget) << control->Name();
    }
}

// A field's name comes from the label that describes it, wherever that stands.
TEST(FieldNameTest, MovingALabelRenamesNoField) {
    ModalGuard guard;
    form::Program program;
    form::TForm1& form = program.form();
    std::swap(form.Label1.Top, form.Label2.Top);
    form.Label10.Left = 0;
    form.LabelQuartz.Top = 100;
    view_qt::Window window(form);
    const auto name = [&](const toolkit::TControl& field) {
        return window.widgetFor(field)->accessibleName().toStdString();
    };
    EXPECT_EQ(name(form.EditParmMode0ReachedBaud), "Mode 0 Reached Baud rate");
    EXPECT_EQ(name(form.EditParmMode0Deviation), "Mode 0 Deviation");
    EXPECT_EQ(name(form.EditQuartz), "Quartz frequency");
    EXPECT_EQ(name(form.EditQuartzMode0Freq), "Mode 0 Quartz frequency");
    EXPECT_EQ(window.widgetFor(form.EditQuartzMode0Freq)->accessibleDescription(), "MHz");
}

TEST_F(WindowTest, AssistiveToolsSeePageTabsAndATable) {
    EXPECT_EQ(QAccessible::queryAccessibleInterface(widget("StringGridQuartzMode1"))->role(),
              QAccessible::Table);
    QAccessibleInterface* quartzTab =
        QAccessible::queryAccessibleInterface(tab("Calculate Quartz frequency"));
    ASSERT_NE(quartzTab, nullptr);
    EXPECT_EQ(quartzTab->role(), QAccessible::PageTab);
    EXPECT_EQ(quartzTab->text(QAccessible::Name), "Calculate Quartz frequency");
    EXPECT_TRUE(quartzTab->state().selected);
    EXPECT_EQ(quartzTab->parent()->role(), QAccessible::PageTabList);

    // A screen reader's press on a tab chooses its page.
    QAccessibleInterface* baudTab =
        QAccessible::queryAccessibleInterface(tab("Calculate Baud rate"));
    baudTab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(visiblePage(), "TabSheet1");
}

// The mode buttons read as radio buttons in the group "Mode", and a screen
// reader's press chooses one through the model; the common-values box keeps
// its name whatever it shows, its text being its value; the tab row has a name.
TEST_F(WindowTest, AssistiveToolsReadTheModeButtonsTheCommonValuesAndTheTabRow) {
    choosePage("Calculate Baud rate");
    const auto interface = [&](const char* name) {
        return QAccessible::queryAccessibleInterface(widget(name));
    };
    for (const char* name :
         {"RadioButtonBaudMode0", "RadioButtonBaudMode1", "RadioButtonBaudMode2"}) {
        QAccessibleInterface* button = interface(name);
        EXPECT_EQ(button->role(), QAccessible::RadioButton) << name;
        EXPECT_TRUE(button->state().checkable) << name;
        EXPECT_EQ(button->state().checked, name == std::string("RadioButtonBaudMode1")) << name;
        EXPECT_EQ(button->parent()->text(QAccessible::Name), "Mode") << name;
    }
    interface("RadioButtonBaudMode0")
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(form().RadioButtonBaudMode0.Checked());
    EXPECT_TRUE(interface("RadioButtonBaudMode0")->state().checked);
    EXPECT_FALSE(interface("RadioButtonBaudMode1")->state().checked);

    auto* combo = widget<QComboBox>("ComboCommon");
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    const QModelIndex entry = list->model()->index(combo->findText("2.4576"), 0);
    ASSERT_TRUE(entry.isValid());
    list->scrollTo(entry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    ASSERT_EQ(modelText("EditQuartz"), "2.4576");
    QAccessibleInterface* common = interface("ComboCommon");
    EXPECT_EQ(common->role(), QAccessible::ComboBox);
    EXPECT_EQ(common->text(QAccessible::Name), "Common values");
    EXPECT_EQ(common->text(QAccessible::Value), "2.4576");

    QAccessibleInterface* row =
        QAccessible::queryAccessibleInterface(tab("Calculate Baud rate")->parentWidget());
    EXPECT_EQ(row->role(), QAccessible::PageTabList);
    EXPECT_EQ(row->text(QAccessible::Name), "Pages");
}

TEST_F(WindowTest, ResultFieldsAreReadOnlyYetSelectableTabStops) {
    QLineEdit* result = edit("EditQuartzMode0Freq");
    EXPECT_TRUE(result->isReadOnly());
    EXPECT_TRUE(result->focusPolicy() & Qt::TabFocus);
    result->setFocus(Qt::TabFocusReason);
    QTest::keyClick(result, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(result->selectedText(), "0.1152");
}

// The window of a program started minimised is shown, and the quartz page
// first computed, only when the user restores it.
TEST(StartMinimisedTest, FirstShowingWaitsUntilTheWindowIsRestored) {
    ModalGuard guard;
    form::Program program;
    view_qt::Window window(program.form());
    window.showAsRequested(Qt::WindowMinimized);
    QApplication::processEvents();
    EXPECT_FALSE(program.form().Showing());
    EXPECT_TRUE(program.form().EditQuartzMode0Freq.Text().empty());
    window.showNormal();
    QApplication::processEvents();
    EXPECT_TRUE(program.form().Showing());
    EXPECT_EQ(program.form().EditQuartzMode0Freq.Text(), "0.1152");
}

// The icon is loaded only once the window has drawn its first frame; then the
// platform window, which the desktop reads, has it. A window shown minimised
// draws nothing, so it gets the icon at once.
TEST(ApplicationIconTest, ComesRightAfterTheFirstFrameAndAtOnceWhenMinimised) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("icon.png");
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(file));

    for (const bool minimised : {false, true}) {
        QApplication::setWindowIcon(QIcon());
        QWidget window;
        window.resize(100, 100);
        view_qt::ApplicationIcon icon(file);
        bool iconAtFirstPaint = false;
        struct FirstPaint : QObject {
            bool& seen;
            bool painted = false;
            explicit FirstPaint(bool& s) : seen(s) {}
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint && !painted) {
                    painted = true;
                    seen = !QApplication::windowIcon().isNull();
                }
                return false;
            }
        } firstPaint(iconAtFirstPaint);
        window.installEventFilter(&firstPaint);
        if (minimised)
            window.showMinimized();
        else
            window.show();
        icon.setAfterFirstFrame(window);
        EXPECT_EQ(!QApplication::windowIcon().isNull(), minimised) << minimised;
        if (!minimised) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); }));
            EXPECT_TRUE(firstPaint.painted);
            EXPECT_FALSE(iconAtFirstPaint);
        }
        ASSERT_NE(window.windowHandle(), nullptr);
        EXPECT_FALSE(window.windowHandle()->icon().isNull()) << minimised;
    }
    QApplication::setWindowIcon(QIcon());
}

// A shortcut that asks for a maximised start gets the window at its own size.
TEST(StartMaximisedTest, ShowsTheWindowNormallyAtItsSize) {
    ModalGuard guard;
    form::Program program;
    view_qt::Window window(program.form());
    const QSize size = window.size();
    window.showAsRequested(Qt::WindowMaximized);
    QApplication::processEvents();
    EXPECT_TRUE(program.form().Showing());
    EXPECT_EQ(window.windowState(), Qt::WindowNoState);
    EXPECT_EQ(window.size(), size);
    EXPECT_EQ(window.maximumSize(), size);
}

}  // namespace

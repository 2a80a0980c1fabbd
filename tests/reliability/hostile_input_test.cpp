// Long and hostile texts pasted into every field. Whatever the bytes, the
// field shows them back unchanged, each reading stops at the first character
// that does not fit it, and the window keeps its invariants.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "numbers/readings.h"
#include "tests/fuzz/number_checks.h"
#include "tests/reliability/window.h"

namespace {

using reliability::Field;
using reliability::Window;

constexpr std::size_t million = 1000000;

std::string fieldName(Field field) {
    switch (field) {
        case Field::Quartz:
            return "EditQuartz";
        case Field::Common:
            return "ComboCommon";
        case Field::Reload:
            return "EditBaudTLTH";
        case Field::DesiredBaud:
            return "EditDesiredBaud";
        case Field::QuartzDesiredBaud:
            return "EditQuartzDesiredBaud";
    }
    return "?";
}

// Characters outside every reading, each with a million digits after it that
// would change every result if the reading went on.
struct Stopper {
    const char* what;
    std::string_view bytes;
};

const Stopper stoppers[] = {
    {"NUL", std::string_view("\0", 1)},
    {"byte FF", "\xff"},
    {"truncated UTF-8 sequence", "\xc3"},
    {"overlong UTF-8 encoding of '1'", "\xc0\xb1"},
    {"UTF-16 surrogate in UTF-8", "\xed\xa0\x80"},
    {"no-break space", "\xc2\xa0"},
    {"right-to-left override", "\xe2\x80\xae"},
    {"fullwidth digit one", "\xef\xbc\x91"},
    {"tab", "\t"},
    {"carriage return, line feed", "\r\n"},
    {"escape sequence", "\x1b[2J"},
    {"DEL", "\x7f"},
};

TEST(HostileInput, AStrayCharacterStopsTheReadingsInEveryField) {
    // "12" reads as 12 by both readings, so every page must come out as for "12".
    for (Field field : reliability::allFields) {
        Window reference;
        reference.paste(field, "12");
        for (const Stopper& stopper : stoppers) {
            SCOPED_TRACE(fieldName(field) + ", " + stopper.what);
            std::string text = "12";
            text.append(stopper.bytes);
            text.append(million, '9');

            Window w;
            ASSERT_TRUE(w.paste(field, text));
            const std::string& shown = w.control(field).Text();
            if (field == Field::Reload)
                EXPECT_EQ(shown, "12");  // rewritten as the value it reads as
            else
                EXPECT_TRUE(shown == text) << "the field does not show the pasted bytes";
            // The list copies its text into the quartz input as it stands.
            if (field == Field::Common) {
                EXPECT_TRUE(w.form.EditQuartz.Text() == text);
            }
            EXPECT_EQ(w.results(), reference.results());
            EXPECT_EQ(w.watch.faultsReported(), 0);
            EXPECT_EQ(w.watch.violations(), std::vector<std::string>{});
        }
    }
}

// Texts of a million characters and what each reads as.
struct LongText {
    const char* what;
    std::string text;
};

std::vector<LongText> longTexts() {
    return {
        {"a million nines", std::string(million, '9')},
        {"a million zeros, then 1", std::string(million, '0') + "1"},
        {"a million fraction digits", "0." + std::string(million, '0') + "1"},
        {"a million blanks, then 7", std::string(million, ' ') + "7"},
        {"a million signs", std::string(million, '-')},
        {"an exponent of a million digits", "1e" + std::string(million, '9')},
        {"a million NUL bytes", std::string(million, '\0')},
        {"a million bytes FF", std::string(million, '\xff')},
        {"a million control characters", std::string(million, '\x01')},
    };
}

#if TAVOLIN_X87_LONG_DOUBLE  // the reference readings are worked out in long double
TEST(HostileInput, MillionCharacterTextsReadByTheRules) {
    for (const LongText& t : longTexts()) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(reliability::checkReadings(t.text), std::nullopt);
    }
}
#endif

TEST(HostileInput, MillionCharacterTextsShowBackUnchangedAndKeepTheWindowWhole) {
    for (const LongText& t : longTexts()) {
        for (Field field : reliability::allFields) {
            SCOPED_TRACE(std::string(t.what) + " in " + fieldName(field));
            Window w;
            toolkit::TTextControl& control = w.control(field);
            ASSERT_TRUE(w.paste(field, t.text));
            if (field == Field::Reload) {
                // Replaced by its limited integer reading, unless reading the
                // quartz frequency faulted first.
                EXPECT_TRUE(reliability::isReloadText(control.Text()));
            } else {
                EXPECT_TRUE(control.Text() == t.text);
                // One keystroke more and one less: each shows as typed.
                ASSERT_TRUE(control.userType("5"));
                EXPECT_TRUE(control.Text() == t.text + "5");
                w.watch.check();
                ASSERT_TRUE(control.userBackspace());
                EXPECT_TRUE(control.Text() == t.text);
                w.watch.check();
            }
            EXPECT_EQ(w.watch.violations(), std::vector<std::string>{});
        }
    }
}

}  // namespace

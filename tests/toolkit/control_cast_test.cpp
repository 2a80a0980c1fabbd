#include "toolkit/control_cast.h"

#include <gtest/gtest.h>

#include "harness.h"

namespace {

TEST(ControlCast, TakesEachControlAsTheClassOfItsKind) {
    tktest::Harness h;
    tktest::Window w(h.app);
    toolkit::TControl& combo = w.combo;
    toolkit::TControl& edit = w.edit;
    EXPECT_EQ(&toolkit::controlCast<toolkit::TComboBox>(combo), &w.combo);
    // Both text controls share one base.
    EXPECT_EQ(&toolkit::controlCast<toolkit::TTextControl>(combo), &w.combo);
    EXPECT_EQ(&toolkit::controlCast<toolkit::TTextControl>(edit), &w.edit);
    EXPECT_EQ(toolkit::controlCastIf<toolkit::TEdit>(&combo), nullptr);
    EXPECT_EQ(toolkit::controlCastIf<toolkit::TEdit>(nullptr), nullptr);
}

TEST(ControlCastDeathTest, EndsTheProgramNamingTheControlForTheWrongClass) {
    tktest::Harness h;
    tktest::Window w(h.app);
    toolkit::TControl& radio = w.radio1;
    EXPECT_DEATH_IF_SUPPORTED((void)toolkit::controlCast<toolkit::TCheckBox>(radio), "radio1");
}

}  // namespace

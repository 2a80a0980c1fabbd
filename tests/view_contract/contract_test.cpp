// The cases of cases.txt, each a test of its own over a fresh window of the
// back-end this program is linked with.

#include <gtest/gtest.h>

#include "tests/view_contract/case_file.h"
#include "tests/view_contract/cases_text.h"
#include "tests/view_contract/runner.h"

namespace view_contract {
namespace {

const CaseFile& caseFile() {
    static const CaseFile file = parseCases(casesText());
    return file;
}

TEST(ViewContract, CaseFileReads) {
    for (const std::string& error : caseFile().errors)
        ADD_FAILURE() << "cases.txt " << error;
    EXPECT_FALSE(caseFile().cases.empty());
}

class CaseTest : public testing::Test {
public:
    explicit CaseTest(const Case& c) : case_(c) {}

    void TestBody() override {
        const auto probe = makeProbe();
        for (const std::string& failure : runCase(case_, *probe))
            ADD_FAILURE() << "cases.txt, case " << case_.name << " (line " << case_.line << "), "
                          << failure;
    }

private:
    const Case& case_;
};

// Registered as the program starts, as TEST does, each under its own name.
const bool registered = [] {
    for (const Case& c : caseFile().cases)
        testing::RegisterTest("ViewContract", c.name.c_str(), nullptr, nullptr, __FILE__, c.line,
                              [&c]() -> testing::Test* { return new CaseTest(c); });
    return true;
}();

}  // namespace
}  // namespace view_contract

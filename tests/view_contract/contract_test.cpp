// The cases of cases.txt, each a test of its own over a fresh window of the
// back-end this program is linked with.

#include <gtest/gtest.h>

#include "tests/view_contract/case_file.h"
#include "tests/view_contract/cases_text.h"
#include "tests/view_contract/runner.h"

namespace view_contract {

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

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

class ViewContractCase : public testing::TestWithParam<Case> {};

TEST_P(ViewContractCase, Holds) {
    const Case& c = GetParam();
    const auto probe = makeProbe();
    for (const std::string& failure : runCase(c, *probe))
        ADD_FAILURE() << "cases.txt, case " << c.name << " (line " << c.line << "), " << failure;
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewContractCase, testing::ValuesIn(caseFile().cases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace view_contract

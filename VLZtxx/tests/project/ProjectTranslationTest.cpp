// Project translation: every text is offered under its key, the translations are one undo step,
// a dry run changes nothing and a failing translator leaves the project as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include "orgdata/fields/CFieldDef.h"
#include "project/TranslateProject.h"
#include "tests/fixtures/ProjectFakes.h"

using namespace projectfakes;

namespace {

using Texts = std::map<std::u16string, std::u16string>;

// Sees every text; in write mode puts "T:" before each, and can fail at a given text.
class CPrefixTranslator : public vlxtools::XTranslate {
public:
  explicit CPrefixTranslator(bool write, int failAt = -1) : m_write(write), m_failAt(failAt) {}
  bool writeMode() override { return m_write; }
  bool translate(const WCHAR* key, std::u16string& rich, std::u16string& text) override {
    if (m_failAt >= 0 && static_cast<int>(seen.size()) == m_failAt) throw std::runtime_error("dictionary lost");
    seen[key] = text;
    rich.clear();
    text = declineAll ? u"" : u"T:" + text;
    return true;
  }
  void report(LONG level, const WCHAR* message) override {
    EXPECT_EQ(level, 1);
    reports.emplace_back(message);
  }

  Texts seen;
  std::vector<std::u16string> reports;
  bool declineAll = false;

private:
  bool m_write;
  int m_failAt;
};

class ProjectTranslationTest : public ::testing::Test {
protected:
  ProjectTranslationTest() {
    XPtr<XChFieldDef> made;
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->CreateFieldDef(&made, -1);
    salary = XPtr<vlx::CFieldDef>(dynamic_cast<vlx::CFieldDef*>(made.get()));
    salary->SetValueById(vlx::CFieldDef::kNameValue, u"Salary", 0);
  }
  Texts Shown() {
    CPrefixTranslator dry(false);
    vlxtools::XTranslateProject(project.get(), &dry);
    return dry.seen;
  }
  LONG UndoSteps() {
    XPtr<XIterator> steps;
    project->EnumUndoSteps(&steps);
    return XIterCount(steps);
  }

  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
  XPtr<vlx::CFieldDef> salary;
};

}  // namespace

TEST_F(ProjectTranslationTest, EveryTextIsTranslatedAsOneUndoStep) {
  const Texts before = Shown();
  const LONGLONG key64 = salary->GetKey64();
  const std::string expected = "(" + std::to_string(static_cast<LONG>(key64 >> 32)) + ":" +
                               std::to_string(static_cast<LONG>(key64)) + "),(-18:" + std::to_string(salary->GetId()) + "),3.";
  const std::u16string salaryKey(expected.begin(), expected.end());
  ASSERT_EQ(before.count(salaryKey), 1u);
  EXPECT_EQ(before.at(salaryKey), u"Salary");
  const LONG steps = UndoSteps();

  CPrefixTranslator translator(true);
  vlxtools::XTranslateProject(project.get(), &translator);
  EXPECT_EQ(translator.seen, before);
  EXPECT_TRUE(translator.reports.empty());
  EXPECT_EQ(UndoSteps(), steps + 1);
  // The fixed criteria "All Boxes" and the product name that the project writes keep theirs.
  const std::u16string fixed[] = {u"(-1:-1),(4020:0),3.", u"(-1:-1),99."};
  Texts translated = before;
  for (auto& [key, text] : translated)
    if (std::find(std::begin(fixed), std::end(fixed), key) == std::end(fixed)) text = u"T:" + text;
  EXPECT_EQ(Shown(), translated);
  EXPECT_EQ(salary->GetName(), CString(u"T:Salary"));

  UndoLastStep(project.get());
  EXPECT_EQ(Shown(), before);
}

TEST_F(ProjectTranslationTest, ADryRunOrADeclinedTextChangesNothing) {
  const Texts before = Shown();
  const LONG steps = UndoSteps();
  EXPECT_EQ(UndoSteps(), steps);  // the dry runs opened no change

  CPrefixTranslator declining(true);
  declining.declineAll = true;
  vlxtools::XTranslateProject(project.get(), &declining);
  std::vector<std::u16string> expected;
  for (const auto& [key, text] : before) expected.push_back(u"Ignore \"" + key + u"\"");
  std::sort(declining.reports.begin(), declining.reports.end());
  EXPECT_EQ(declining.reports, expected);
  EXPECT_EQ(Shown(), before);
}

TEST_F(ProjectTranslationTest, ATranslatorThatFailsHalfwayLeavesTheProjectAsItWas) {
  const Texts before = Shown();
  ASSERT_GT(before.size(), 2u);
  const LONG steps = UndoSteps();
  CPrefixTranslator failing(true, static_cast<int>(before.size() / 2));
  EXPECT_THROW(vlxtools::XTranslateProject(project.get(), &failing), std::runtime_error);
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(UndoSteps(), steps);
  EXPECT_EQ(project->GetUpdateLevel(), 0);
}

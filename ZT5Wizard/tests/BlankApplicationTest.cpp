// A template applied to a new project: the project becomes a copy of the template's look and
// named items without the template's people, and leaves nothing to undo.
#include "TemplateFixture.h"
#include "vlx/XChReports.h"
#include "vlx/XVariant.h"

namespace {

struct BlankApplicationTest : TemplateFixture {
  static XPtr<XChScenario> Scenario(XProject* project) {
    XPtr<XIterator> scenarios;
    project->EnumScenarios(&scenarios);
    XPtr<vlx::XObj> first;
    if (scenarios) scenarios->GetNext(&first);
    return XPtr<XChScenario>(dynamic_cast<XChScenario*>(first.get()));
  }
  static LONG Persons(XProject* project) {
    XPtr<XIterator> persons;
    Scenario(project)->EnumPersons(&persons);
    return XIterCount(persons);
  }
  static LONG UndoSteps(XProject* project) {
    XPtr<XIterator> steps;
    project->EnumUndoSteps(&steps);
    return XIterCount(steps);
  }
  static std::vector<std::u16string> SubTitles(XProject* project) {
    std::vector<std::u16string> texts;
    XPtr<XChSubChart> subChart;
    project->GetFirstSubChart(&subChart);
    XPtr<XIterator> titles;
    subChart->EnumSubTitles(&titles);
    XPtr<vlx::XObj> title;
    while (titles && titles->GetNext(&title)) {
      XVariant value;
      if (auto* subTitle = dynamic_cast<XChSubTitle*>(title.get())) {
        subTitle->GetPlainText(value, false);
        texts.emplace_back(value.GetText());
      }
    }
    return texts;
  }
};

// The template gets a person of no office, a titled sub-chart and a constant; the blank project
// keeps the constant and the boxes, loses the person and the titles' text.
TEST_F(BlankApplicationTest, CopiesTheLookWithoutPeopleAndLeavesNothingToUndo) {
  XPtr<XChPosition> box;
  TopBox(source.get())->Insert(2, &box);
  XPtr<XChConstant> constant;
  source->CreateConstant(&constant, u"Budget", 3);
  for (bool autoCreate : {false, true}) {
    for (bool keepUndo : {false, true}) {
      SCOPED_TRACE(std::string(autoCreate ? "persons follow offices" : "no automatic persons") +
                   (keepUndo ? ", undo kept" : ", undo off"));
      host.Backing().autoCreatePerson = autoCreate;
      XPtr<XProject> blank = NewProject();
      CApplyTemplateFile applier(blank.get());
      ASSERT_TRUE(applier.LoadTemplate(source.get()));
      XProject* look = applier.GetTemplate();
      XPtr<XChPerson> person;
      Scenario(look)->CreatePerson(&person);
      XPtr<XChSubChart> subChart;
      look->GetFirstSubChart(&subChart);
      XPtr<XIterator> titles;
      subChart->EnumSubTitles(&titles);
      XPtr<vlx::XObj> title;
      ASSERT_TRUE(titles && titles->GetNext(&title));
      look->ExecuteCommand(XCommand(u"Sales", title.get()));
      ASSERT_GT(Persons(look), 0);
      ASSERT_EQ(SubTitles(look).front(), u"Sales");
      blank->SetNotifyFlag(keepUndo);
      const bool former = blank->SetNotifyFlag(false);
      EXPECT_TRUE(CApplyTemplateFile(applier).ApplyToBlank());  // a copy holds the same template
      EXPECT_EQ(blank->SetNotifyFlag(former), false);
      EXPECT_EQ(blank->SetNotifyFlag(former), keepUndo);
      EXPECT_EQ(UndoSteps(blank.get()), 0);
      EXPECT_EQ(Persons(blank.get()), 0);
      EXPECT_EQ(blank->CountBoxes(nullptr), look->CountBoxes(nullptr));
      EXPECT_TRUE(blank->FindConstant(u"Budget", nullptr, nullptr));
      for (const std::u16string& text : SubTitles(blank.get())) EXPECT_EQ(text, u"");
    }
  }
}

}  // namespace

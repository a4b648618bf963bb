// Saving a box of a project as a design template: the file opens as a design template, a new
// project made from it has the source's fields and boxes, and the open project stays as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "VLZtxx/CopyExports.h"
#include "orgdata/boxes/CPosition.h"
#include "tests/fixtures/FileFixtures.h"

using namespace filefixtures;
using namespace projectfakes;

namespace {

class SaveAsTemplateTest : public ::testing::Test {
protected:
  SaveAsTemplateTest() {
    XCreateProject(&project, &host, true, nullptr);
    XPtr<XChFieldDef> extra;
    project->CreateFieldDef(&extra, -1);
    project->ExecuteCommand(XCommand(u"Department", extra.get()));
    XPtr<XChSubChart> subChart;
    project->GetFirstSubChart(&subChart);
    XPtr<XChPosition> top(subChart ? static_cast<XChPosition*>(subChart->GetTopBox()) : nullptr);
    if (top && top->GetKind() >= 2 && top->GetKind() <= 4) box = top;
    else if (top) top->Insert(2, &box);
    if (box) box->Insert(2, &child);
  }
  LONG Steps() {
    XPtr<XIterator> steps;
    project->EnumUndoSteps(&steps);
    return XIterCount(steps);
  }
  static LONG Boxes(XProject* of) { return of->CountBoxes(nullptr); }
  static bool HasField(XProject* of, const std::u16string& name) {
    XPtr<XIterator> list;
    of->EnumFieldDefs(&list);
    XPtr<vlx::XObj> item;
    for (list->Restart(); list->GetNext(&item) && item;)
      if (dynamic_cast<XObject*>(item.get())->GetName().GetString() == name) return true;
    return false;
  }

  CHost host;
  CTempFolder folder;
  XPtr<XProject> project;
  XPtr<XChPosition> box, child;
};

}  // namespace

TEST_F(SaveAsTemplateTest, ADesignTemplateOfABoxOpensAndFillsANewProject) {
  ASSERT_TRUE(box && child);
  const LONG steps = Steps(), boxes = Boxes(project.get());
  const std::u16string file = folder.File("look.ztxt");
  XPtr<XProject> made;
  ASSERT_EQ(XSaveProjectAsTemplate(box.get(), file.c_str(), &made), 0);
  ASSERT_TRUE(made);
  EXPECT_EQ(Steps(), steps);  // the open project is as it was
  EXPECT_EQ(Boxes(project.get()), boxes);

  XPtr<XProject> opened;
  ASSERT_EQ(XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone), 0);
  EXPECT_EQ(opened->GetVersion()->GetTemplateKind(), ettDesign);
  XPtr<XIterator> scenarios;
  opened->EnumScenarios(&scenarios);
  XPtr<vlx::XObj> first;
  ASSERT_TRUE(scenarios && (scenarios->Restart(), scenarios->GetNext(&first)) && first);
  XPtr<XIterator> persons;
  XPtr<XChScenario>(first.get())->EnumPersons(&persons);
  EXPECT_EQ(persons ? XIterCount(persons) : 0, 0);  // no personal data

  XPtr<XProject> fresh;
  ASSERT_EQ(XCreateProject(&fresh, &host, true, opened.get()), 0);
  EXPECT_TRUE(HasField(fresh.get(), u"Department"));
  EXPECT_EQ(Boxes(fresh.get()), 2);  // the box and its branch
}

TEST_F(SaveAsTemplateTest, WithoutObjectNothingAndWithoutFileNameNoFile) {
  XPtr<XProject> made;
  EXPECT_EQ(XSaveProjectAsTemplate(nullptr, folder.File("x.ztxt").c_str(), &made), -2);
  EXPECT_FALSE(made);
  const std::u16string bare = folder.File("");
  ASSERT_EQ(XSaveProjectAsTemplate(box.get(), bare.c_str(), &made), 0);
  EXPECT_TRUE(made);  // built and handed out, written nowhere
  struct stat info {};
  EXPECT_NE(::stat((folder.path + "/.ztxt").c_str(), &info), 0);
}

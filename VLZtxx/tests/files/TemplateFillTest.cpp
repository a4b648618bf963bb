// A new project filled from a template read back from its file.
#include <gtest/gtest.h>

#include <cstring>

#include "VLZtxx/ProjectCreation.h"
#include "tests/fixtures/FileFixtures.h"

using namespace filefixtures;
using namespace projectfakes;

namespace {

std::vector<std::u16string> FieldNames(XProject* project) {
  XPtr<XIterator> list;
  project->EnumFieldDefs(&list);
  std::vector<std::u16string> names;
  XPtr<vlx::XObj> item;
  for (list->Restart(); list->GetNext(&item) && item;)
    names.emplace_back(dynamic_cast<XObject*>(item.get())->GetName().GetString());
  return names;
}

class TemplateFillTest : public ::testing::Test {
protected:
  // A filled project with a third field, saved as a template of the kind and opened again.
  XPtr<XProject> SavedTemplate(ETemplateType kind) {
    XPtr<XProject> made;
    EXPECT_EQ(XCreateProject(&made, &host, true, nullptr), 0);
    XPtr<XChFieldDef> extra;
    made->CreateFieldDef(&extra, -1);
    made->ExecuteCommand(XCommand(u"Department", extra.get()));
    XSetFileType(made.get(), eflTemplate7, kind);
    const std::u16string file = folder.File(kind == ettDesign ? "design.ztxt" : "other.ztxt");
    EXPECT_EQ(XSaveProjectFile(made.get(), file.c_str(), eflTemplate7, true), 0);
    XPtr<XProject> opened;
    EXPECT_EQ(XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone), 0);
    return opened;
  }
  CHost host;
  CTempFolder folder;
};

}  // namespace

TEST_F(TemplateFillTest, DesignTemplateGivesACopyWithANewIdentity) {
  const XPtr<XProject> source = SavedTemplate(ettDesign);
  ASSERT_TRUE(source);
  ASSERT_EQ(source->GetVersion()->GetTemplateKind(), ettDesign);
  XPtr<XProject> project;
  ASSERT_EQ(XCreateProject(&project, &host, true, source.get()), 0);
  ASSERT_TRUE(project);
  EXPECT_EQ(FieldNames(project), (std::vector<std::u16string>{u"Name", u"Title", u"Department"}));
  XPtr<XIterator> list;
  project->EnumScenarios(&list);
  EXPECT_EQ(list->GetSize(), 1);
  XPtr<XChSubChart> subChart;
  EXPECT_TRUE(project->GetFirstSubChart(&subChart));

  XVersion* identity = project->GetVersion();
  EXPECT_EQ(identity->GetFileType(), eflProject7);  // the template's type less one
  EXPECT_EQ(identity->GetTemplateKind(), -1);
  CString path(u"x");
  EXPECT_FALSE(identity->GetFilePath(path));
  BYTE mine[16], theirs[16];
  ASSERT_TRUE(identity->GetGuid(mine));
  ASSERT_TRUE(source->GetVersion()->GetGuid(theirs));
  EXPECT_NE(std::memcmp(mine, theirs, 16), 0);
  EXPECT_FALSE(project->EnumUndoSteps(nullptr));
  EXPECT_EQ(project->GetUpdateLevel(), 0);
  // The template itself is left as it was read.
  EXPECT_EQ(FieldNames(source), FieldNames(project));
  EXPECT_EQ(source->GetVersion()->GetTemplateKind(), ettDesign);
}

// A branch template starts a new project with its sample organisation and the two default
// fields; the template stays whole.
TEST_F(TemplateFillTest, BranchTemplatesGiveTheirSampleOrganisation) {
  const XPtr<XProject> source = SavedTemplate(ettBranch);
  ASSERT_TRUE(source);
  XPtr<XProject> project;
  ASSERT_EQ(XCreateProject(&project, &host, true, source.get()), 0);
  ASSERT_TRUE(project);
  EXPECT_EQ(FieldNames(project), (std::vector<std::u16string>{u"Name", u"Title"}));
  EXPECT_EQ(project->CountBoxes(nullptr), 9);
  EXPECT_EQ(project->GetVersion()->GetFileType(), eflProject7);
  EXPECT_FALSE(project->EnumUndoSteps(nullptr));
  EXPECT_EQ(FieldNames(source).size(), 3u);
}

// Box groups, which also carry dotted-line reports, are written with their chart and linked again
// once a project file is read.
#include <gtest/gtest.h>

#include "VLZtxx/ProjectCreation.h"
#include "tests/fixtures/FileFixtures.h"
#include "vlx/XCommand.h"

using namespace filefixtures;
using namespace projectfakes;

namespace {

// For each box, the index of the next box of its group; -1 when it is in none.
std::vector<int> Rings(const std::vector<XPtr<XChPosition>>& boxes) {
  std::vector<int> next;
  for (const XPtr<XChPosition>& box : boxes) {
    XPtr<XChPosition> to;
    int at = -1;
    if (box->GetNextDotted(&to, nullptr))
      for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->GetId() == to->GetId()) at = int(i);
    next.push_back(at);
  }
  return next;
}

TEST(BoxGroupFileTest, AGroupMadeByCommandIsThereAfterSavingAndOpening) {
  CHost host;
  XPtr<XProject> project;
  ASSERT_EQ(XCreateProject(&project, &host, true, nullptr), 0);
  const std::vector<XPtr<XChPosition>> tops = ChartBoxes(project);
  ASSERT_EQ(tops.size(), 1u);
  XPtr<XChPosition> a, b, x, y;
  ASSERT_TRUE(tops[0]->InsertSubordinate(&a, -1, true) && tops[0]->InsertSubordinate(&b, -1, true));
  ASSERT_TRUE(a->InsertSubordinate(&x, -1, true) && b->InsertSubordinate(&y, -1, true));
  XCommand join(kAddMembersCode, nullptr, x.get());
  join.value.SetObject(y.get());
  project->ExecuteCommand(join);
  // top a x b y: x and y form one group.
  const std::vector<int> expected{-1, -1, 4, -1, 2};
  ASSERT_EQ(Rings(ChartBoxes(project)), expected);

  CTempFolder folder;
  const std::u16string file = folder.File("groups.ztx");
  ASSERT_EQ(XSaveProjectFile(project.get(), file.c_str(), eflByExtension, true), 0);
  XPtr<XProject> opened;
  ASSERT_EQ(XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone), 0);
  EXPECT_EQ(Rings(ChartBoxes(opened)), expected);
}

}  // namespace

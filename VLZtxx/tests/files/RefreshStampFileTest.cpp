// The refresh stamp an import leaves on a hierarchy is written with the file, and clearing it
// leaves nothing behind.
#include <gtest/gtest.h>

#include <vector>

#include "VLZtxx/ProjectCreation.h"
#include "tests/fixtures/FileFixtures.h"
#include "vlx/XChPosition.h"
#include "vlx/XIterator.h"

using namespace filefixtures;
using namespace projectfakes;

namespace {

XPtr<XChHierarchy> FirstHierarchyOf(XProject* project) {
  XPtr<XIterator> items;
  XPtr<vlx::XObj> item;
  project->EnumScenarios(&items);
  XPtr<XChScenario> scenario(items && items->GetNext(&item) ? item.get() : nullptr);
  if (scenario) scenario->EnumHierarchies(&items);
  return XPtr<XChHierarchy>(scenario && items && items->GetNext(&item) ? item.get() : nullptr);
}

std::vector<BYTE> StampOf(XChHierarchy* hierarchy) {
  std::vector<BYTE> stamp(hierarchy->GetRefreshStamp(nullptr, 0));
  stamp.resize(hierarchy->GetRefreshStamp(stamp.data(), static_cast<LONG>(stamp.size())));
  return stamp;
}

std::vector<BYTE> SavedAndOpened(XProject* project, CHost& host, const char* name) {
  CTempFolder folder;
  const std::u16string file = folder.File(name);
  EXPECT_EQ(XSaveProjectFile(project, file.c_str(), eflByExtension, true), 0);
  XPtr<XProject> opened;
  EXPECT_EQ(XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone), 0);
  const XPtr<XChHierarchy> hierarchy = opened ? FirstHierarchyOf(opened.get()) : nullptr;
  return hierarchy ? StampOf(hierarchy.get()) : std::vector<BYTE>{0xEE};
}

TEST(RefreshStampFileTest, TheStampTravelsWithTheFileAndClearingRemovesIt) {
  CHost host;
  XPtr<XProject> project;
  ASSERT_EQ(XCreateProject(&project, &host, true, nullptr), 0);
  const XPtr<XChHierarchy> hierarchy = FirstHierarchyOf(project.get());
  ASSERT_TRUE(hierarchy);
  EXPECT_TRUE(StampOf(hierarchy.get()).empty());
  // Bytes of every value, a zero among them, longer than a short value.
  std::vector<BYTE> stamp;
  for (int i = 0; i < 300; ++i) stamp.push_back(static_cast<BYTE>(i * 7));
  hierarchy->SetRefreshStamp(stamp.data(), static_cast<LONG>(stamp.size()));
  EXPECT_EQ(StampOf(hierarchy.get()), stamp);
  EXPECT_EQ(SavedAndOpened(project.get(), host, "stamped.ztx"), stamp);

  hierarchy->SetRefreshStamp(nullptr, 0);
  EXPECT_TRUE(SavedAndOpened(project.get(), host, "cleared.ztx").empty());
}

}  // namespace

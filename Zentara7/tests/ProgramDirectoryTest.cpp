// The Directory panel in the program on a virtual X display (tests/programs/DirectoryRun.cpp,
// which tells each check that fails): every person of the chart once, the unassigned ones, a label
// sorting up and down, a phone typed in place and undone (saved as it was, but for the save's
// stamps), and an unassigned person deleted after the question and brought back. Directory Settings
// (tests/programs/DirectorySettingsRun.cpp): a new directory made with the pointer and keys is
// saved with its columns, label and style as chosen.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "NullHost.h"
#include "ProgramRun.h"
#include "SavedChart.h"
#include "SavedParts.h"
#include "Widgetry/XDirectory.h"
#include "vlx/XChReports.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramDirectoryTest, OnAVirtualDisplayThePanelListsSortsAndEditsThePersons) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool") || !fs::exists("/usr/bin/tesseract"))
    GTEST_SKIP() << "no xvfb-run, xdotool or tesseract";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const std::map<std::string, std::string> environment = folders.VirtualDisplayEnvironment("directory");
  const program::Outcome run =
      folders.RunWith(xvfb.c_str(), program::VirtualDisplay({ZT_DIRECTORY_RUN, project.string()}), environment, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  ExpectSameChart(folders.Root() / "before.ztx", folders.Root() / "undone.ztx");
}

TEST(ProgramDirectoryTest, OnAVirtualDisplayANewDirectoryIsSavedWithItsColumnsLabelAndStyle) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  const program::Outcome run = folders.RunWith(xvfb.c_str(), program::VirtualDisplay({ZT_DIRECTORY_SETTINGS_RUN, project.string()}),
                                               folders.VirtualDisplayEnvironment("directorysettings"), 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  CNullHost host;
  CSavedChart saved(host, folders.Root() / "directory.ztx");
  ASSERT_TRUE(saved.Opened());
  XPtr<XIterator> indexes;
  saved.Project()->EnumIndexes(&indexes);
  XPtr<XDirectory> made;
  for (XPtr<vlx::XObj> item; indexes && indexes->GetNext(&item);)
    if (auto* index = dynamic_cast<XChIndex*>(item.get()); index && dynamic_cast<XObject*>(index)->GetName() == CString(u"Directory1"))
      XDirectory::NewDirectory(&made, index);
  ASSERT_TRUE(made);
  std::vector<std::string> columns;
  // Each column's label (the field's name when it has none of its own) over its field.
  for (const XPtr<XProfDirItem>& column : made->columns)
    columns.push_back(ToUtf8((column->caption.IsEmpty() ? column->fieldName : column->caption).str()) + "/" +
                      ToUtf8(column->fieldName.str()));
  EXPECT_EQ(columns, (std::vector<std::string>{"Job/Title", "Name/Name"}));
  EXPECT_EQ(made->oddColor, COLORREF(0x00E0FF));
  EXPECT_FALSE(made->showGrid) << "Show Grid was switched off";
}

}  // namespace

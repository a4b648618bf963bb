// The plug-in as the import manager finds and runs it.
#include <gtest/gtest.h>

#include <string>

#include "ImportRunFixture.h"
#include "platform/ModuleLibrary.h"

namespace {

struct TxtAdapterRunTest : ImportRunFixture {
  static std::string Library() { return GetModuleFolder() + "/libTxtSource.so"; }
};

TEST_F(TxtAdapterRunTest, DiscoveryListsTheAdapterForBothExtensions) {
  CImportManager::LoadAdaptersInfo(true);
  const CAdapterInfoEx* found = CImportManager::FindAdapterInfo(u"Zentara txt-Adapter");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->m_nSource, kSourceText);
  EXPECT_EQ(Narrow(found->m_strDescriptions), "Delimited Text Files (*.txt);Comma Separated Values Files (*.csv)");
  EXPECT_EQ(Narrow(found->m_strExtensions), ".txt;.csv");
}

TEST_F(TxtAdapterRunTest, ARunReadsTheFileIntoTheProjectAndLeavesItUntouched) {
  const std::string text = "id,name,managerid\n1,Ann,\n2,Bob,1\n3,Cy,1\n";
  CIPInfo run;
  run.m_strInputSource = FromUtf8(Write("staff.csv", text).string());
  run.m_strAdapterDLL = FromUtf8(Library());
  CImportManager importer(db.get());
  importer.SetIPInfo(run);
  ASSERT_TRUE(importer.Create(project.get(), nullptr, true, true, true));
  importer.PutParamLong(1014, 0, -1);
  EXPECT_EQ(importer.DoFinish(false, nullptr), nullptr);
  EXPECT_EQ(Records().size(), 3u);
  EXPECT_EQ(FieldName(1), "id");
  EXPECT_EQ(FieldName(2), "name");
  EXPECT_EQ(FieldName(3), "(none)") << "the Reports To column becomes the reporting line, not a field";
  std::ifstream source(folder / "staff.csv", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(source), {}), text);
  importer.RestoreOperatingMode();
  importer.ClearXChart();
}

}  // namespace

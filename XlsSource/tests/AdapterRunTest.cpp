// The plug-in as the import manager finds and runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "WorkbookFixture.h"
#include "platform/ModuleLibrary.h"

namespace {

struct XlsAdapterRunTest : ImportRunFixture {
  static std::string Library() { return GetModuleFolder() + "/libXlsSource.so"; }
};

TEST_F(XlsAdapterRunTest, DiscoveryListsTheAdapterForBothExtensions) {
  CImportManager::LoadAdaptersInfo(true);
  const CAdapterInfoEx* found = CImportManager::FindAdapterInfo(u"Zentara xls-Adapter");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->m_nSource, kSourceExcel);
  EXPECT_EQ(Narrow(found->m_strDescriptions),
            "Microsoft Excel Worksheets (*.xls);Microsoft Excel 2007 Workbook(*.xlsx)");
  EXPECT_EQ(Narrow(found->m_strExtensions), ".xls;.xlsx");
}

TEST_F(XlsAdapterRunTest, ARunBuildsTheFirstSheetAndLeavesTheWorkbookUntouched) {
  const std::filesystem::path book = folder / "staff.xlsx";
  std::filesystem::copy_file(kOfficeBook, book);
  const auto before = std::filesystem::last_write_time(book);
  CIPInfo run;
  run.m_strInputSource = FromUtf8(book.string());
  run.m_strAdapterDLL = FromUtf8(Library());
  CImportManager importer(db.get());
  importer.SetIPInfo(run);
  ASSERT_TRUE(importer.Create(project.get(), nullptr, true, true, true));
  importer.PutParamLong(1014, 0, -1);
  EXPECT_EQ(importer.DoFinish(false, nullptr), nullptr);
  EXPECT_EQ(Records().size(), 40u);
  EXPECT_EQ(FieldName(1), "id");
  EXPECT_EQ(FieldName(3), "(none)") << "the Reports To column becomes the reporting line, not a field";
  EXPECT_EQ(std::filesystem::last_write_time(book), before);
  EXPECT_EQ(std::filesystem::file_size(book), std::filesystem::file_size(kOfficeBook));
  importer.RestoreOperatingMode();
  importer.ClearXChart();
}

}  // namespace

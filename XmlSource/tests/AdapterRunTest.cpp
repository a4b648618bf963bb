// The plug-in as the import manager finds and runs it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "XmlFixture.h"
#include "platform/ModuleLibrary.h"

namespace {

struct XmlAdapterRunTest : XmlFixture {
  static std::string Library() { return GetModuleFolder() + "/libXmlSource.so"; }
};

TEST_F(XmlAdapterRunTest, DiscoveryListsTheAdapterForXmlFiles) {
  CImportManager::LoadAdaptersInfo(true);
  const CAdapterInfoEx* found = CImportManager::FindAdapterInfo(u"Zentara xml-Adapter");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->m_nSource, kSourceXml);
  EXPECT_EQ(Narrow(found->m_strDescriptions), "ZtLite XML Files (*.xml)");
  EXPECT_EQ(Narrow(found->m_strExtensions), ".xml");
}

TEST_F(XmlAdapterRunTest, InitBuildsTheChartAndLeavesTheFileUntouched) {
  const std::string text = Company(Person("Ann", Person("Bob", "") + Person("Cy", "")));
  CIPInfo run;
  run.m_strInputSource = FromUtf8(Write("staff.xml", text).string());
  run.m_strAdapterDLL = FromUtf8(Library());
  CImportManager importer(db.get());
  importer.SetIPInfo(run);
  ASSERT_TRUE(importer.Create(project.get(), nullptr, true, true, true));
  EXPECT_EQ(Tree(Top()), "Ann(Bob,Cy)");
  std::ifstream source(folder / "staff.xml", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(source), {}), text);
  importer.RestoreOperatingMode();
  importer.ClearXChart();
}

TEST_F(XmlAdapterRunTest, AFileThatIsNoZtLiteMLEndsTheRunAtTheAdapter) {
  CIPInfo run;
  run.m_strInputSource = FromUtf8(Write("staff.xml", "<staff/>").string());
  run.m_strAdapterDLL = FromUtf8(Library());
  CImportManager importer(db.get());
  importer.SetIPInfo(run);
  EXPECT_FALSE(importer.Create(project.get(), nullptr, true, true, true));
  importer.RestoreOperatingMode();
}

}  // namespace

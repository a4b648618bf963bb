// Publishers found in a program folder: only marked, private libraries with both exports count,
// and of two publishers for one target the later file name wins.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "TempRegistry.h"
#include "ZT5Wizard/CPublishManager.h"
#include "ZT5Wizard/CPublisherInfoList.h"
#include "platform/ModuleLibrary.h"

namespace fs = std::filesystem;

namespace {

struct PublisherDiscoveryTest : ::testing::Test {
  CTempRegistry registry;
  fs::path folder;

  void SetUp() override {
    folder = registry.Folder() / "program";
    fs::create_directories(folder);
  }
  // A copy of a built module under a name of the test's choosing.
  void Place(const char* module, const char* name, fs::perms extra = fs::perms::none) {
    const fs::path target = folder / name;
    fs::copy_file(fs::path(GetModuleFolder()) / module, target);
    fs::permissions(target, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read | extra);
  }
  static std::string FileName(const CPublisherInfoEx* record) {
    return record ? fs::path(ToUtf8(record->libraryPath.str())).filename().string() : std::string();
  }
};

TEST_F(PublisherDiscoveryTest, AnEmptyFolderYieldsNoPublisher) {
  CPublisherInfoList list;
  EXPECT_TRUE(list.Load(folder.string()));
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.FindTarget(8), nullptr);
  EXPECT_FALSE(list.Load((folder / "missing").string())) << "a folder that cannot be read";
}

TEST_F(PublisherDiscoveryTest, OnlyAcceptedLibrariesAreKeptAndTheLaterNameWins) {
  const fs::path trace = registry.Folder() / "unmarked-loaded";
  setenv("ZT_UNMARKED_TRACE", trace.c_str(), 1);
  Place("libZtScriptedPublisher.so", "libA-pdf.so");
  Place("libZtTestPublisher.so", "libB-pdf.so");
  Place("libZtMiscasedPublisher.so", "libC-miscased.so");
  Place("libZtExportlessPublisher.so", "libD-exportless.so");
  Place("libZtTestPublisher.so", "libE-shared.so", fs::perms::group_write);
  Place("libZtUnmarkedModule.so", "libF-unmarked.so");
  Place("libZtTestPublisher.so", "libG-not-a-library.so.txt");

  CPublisherInfoList list;
  ASSERT_TRUE(list.Load(folder.string()));
  unsetenv("ZT_UNMARKED_TRACE");
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(FileName(&list.GetAt(0)), "libB-pdf.so") << "the last name read is at the head";
  EXPECT_EQ(FileName(&list.GetAt(1)), "libA-pdf.so");
  EXPECT_EQ(FileName(list.FindTarget(8)), "libB-pdf.so");
  EXPECT_NE(list.GetAt(0).module, nullptr);
  EXPECT_EQ(list.GetAt(0).extension, CString(u".pdf"));
  EXPECT_EQ(list.FindTarget(5), nullptr);
  EXPECT_FALSE(fs::exists(trace)) << "an unmarked library never runs code";
}

TEST(PublishManagerDiscovery, TheProgramFolderIsScannedOnceUnlessForced) {
  CPublishManager::LoadPublishersInfo(true);
  ASSERT_TRUE(CPublishManager::m_bPublishersInfoLoaded);
  const int found = CPublishManager::m_publisherInfoList.GetCount();
  EXPECT_TRUE(CPublishManager::IsTargetAvailable(static_cast<EIPTarget>(8)));
  EXPECT_FALSE(CPublishManager::IsTargetAvailable(static_cast<EIPTarget>(5))) << "no publisher serves the viewer file";
  EXPECT_TRUE(CPublishManager::GetTargetDllName(static_cast<EIPTarget>(5)).IsEmpty());
  EXPECT_FALSE(CPublishManager::GetTargetDllName(static_cast<EIPTarget>(8)).IsEmpty());

  CPublishManager::m_publisherInfoList.RemoveAll();
  CPublishManager::LoadPublishersInfo(false);
  EXPECT_EQ(CPublishManager::m_publisherInfoList.GetCount(), 0) << "no second scan";
  CPublishManager::LoadPublishersInfo(true);
  EXPECT_EQ(CPublishManager::m_publisherInfoList.GetCount(), found);
}

}  // namespace

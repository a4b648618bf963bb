// Discovery and runs through the test adapters of the program's folder.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ImportFixture.h"
#include "ZT5Wizard/CImportManager.h"
#include "import/steps/CVerifyHierarchyWA.h"
#include "platform/ModuleLibrary.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object.
class CEnvValue {
public:
  CEnvValue(const char* name, const std::string& value) : m_name(name) { setenv(name, value.c_str(), 1); }
  ~CEnvValue() { unsetenv(m_name); }

private:
  const char* m_name;
};

struct AdapterRunTest : ImportFixture {
  CEnvValue adapter{"ZT_TEST_ADAPTER", "1"};
  fs::path source;

  void SetUp() override {
    ImportFixture::SetUp();
    source = folder / "staff.tab";
    std::ofstream(source) << "id\tname\tmanagerid\n1\tAda\t\n2\tBob\t1\n";
  }
  static std::string Library(const char* name) { return GetModuleFolder() + "/" + name; }
  CIPInfo RunOf(const std::string& library) const {
    CIPInfo info;
    info.m_strInputSource = FromUtf8(source.string());
    info.m_strAdapterDLL = FromUtf8(library);
    return info;
  }
  // The project is free again: no update left open, its own mode back.
  void ExpectProjectFree(LONG mode) {
    EXPECT_EQ(project->GetUpdateLevel(), 0);
    EXPECT_EQ(project->GetMode(), mode);
  }
};

const CAdapterInfoEx* FirstWithExtension(const WCHAR* extension) {
  for (const auto& record : CImportManager::m_adapterInfoList) {
    CString entry;
    for (LONG i = 0; record->GetExt(i, entry); ++i)
      if (entry.CompareNoCase(extension) == 0) return record.get();
  }
  return nullptr;
}

TEST_F(AdapterRunTest, DiscoveryListsMarkedAdaptersAndNeverLoadsOtherLibraries) {
  const fs::path trace = folder / "unmarked-loaded";
  CEnvValue traced("ZT_UNMARKED_TRACE", trace.string());
  CImportManager::LoadAdaptersInfo(true);
  const CAdapterInfoEx* found = CImportManager::FindAdapterInfo(u"ZENTARA TAB-ADAPTER");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(Narrow(found->m_strPath), Library("libZtTestAdapter.so"));
  EXPECT_NE(found->m_hModule, nullptr);
  EXPECT_EQ(found->m_bFieldSetup, 1);
  EXPECT_FALSE(fs::exists(trace)) << "the unmarked library was loaded";

  // Both test adapters list ".tab": the one later in name order comes first.
  const CAdapterInfoEx* byExtension = FirstWithExtension(u".TAB");
  ASSERT_NE(byExtension, nullptr);
  EXPECT_EQ(Narrow(byExtension->m_strName), "Zentara tab-Adapter B");
  EXPECT_EQ(CImportManager::FindAdapterInfo(kSourceText), byExtension);
  EXPECT_EQ(CImportManager::FindAdapterInfo(EAdapterSource(99)), nullptr) << "a kind no adapter has";

  CEnvValue declining("ZT_TEST_ADAPTER", "negative");
  CImportManager::LoadAdaptersInfo(true);
  EXPECT_EQ(CImportManager::FindAdapterInfo(u"Zentara tab-Adapter"), nullptr);
  EXPECT_EQ(FirstWithExtension(u".tab"), nullptr);
}

// Adapters load by the rule of publishers: a file others may write, or another user's, is refused.
TEST_F(AdapterRunTest, ALibraryOthersMayWriteIsRefused) {
  const fs::perms readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read;
  const struct {
    const char* what;
    fs::perms permissions;
    uid_t owner;
  } cases[] = {
      {"group may write", readable | fs::perms::group_write, geteuid()},
      {"others may write", readable | fs::perms::others_write, geteuid()},
      {"another user's", readable, 65534},
  };
  for (const auto& c : cases) {
    if (c.owner != geteuid() && geteuid() != 0) continue;  // only root gives a file away
    const fs::path copy = fs::path(GetModuleFolder()) / ("libZtTestAdapterA-" + std::to_string(getpid()) + ".so");
    fs::copy_file(Library("libZtTestAdapter.so"), copy, fs::copy_options::overwrite_existing);
    fs::permissions(copy, c.permissions);
    ASSERT_EQ(::chown(copy.c_str(), c.owner, static_cast<gid_t>(-1)), 0) << c.what;
    SCOPED_TRACE(c.what);
    CImportManager::LoadAdaptersInfo(true);
    for (const auto& record : CImportManager::m_adapterInfoList) EXPECT_NE(Narrow(record->m_strPath), copy.string());
    CImportManager manager(db.get());
    manager.SetIPInfo(RunOf(copy.string()));
    EXPECT_FALSE(manager.Create(project.get(), nullptr, true, true, true));
    fs::remove(copy);
  }
}

TEST_F(AdapterRunTest, ARunHasTheAdapterStepThenDataSettingsThenHierarchy) {
  const LONG mode = project->GetMode();
  CImportManager manager(db.get());
  manager.SetIPInfo(RunOf(Library("libZtTestAdapter.so")));
  ASSERT_TRUE(manager.Create(project.get(), nullptr, true, true, true));
  EXPECT_EQ(Narrow(manager.GetAdapterName()), "Zentara tab-Adapter");
  EXPECT_TRUE(manager.IsFieldSetupRequired());
  EXPECT_EQ(manager.GetXProject(), project.get());
  EXPECT_EQ(project->GetMode(), 3);
  EXPECT_EQ(project->GetUpdateLevel(), 1);

  CWizardActionList& steps = *manager.GetActionList();
  ASSERT_EQ(steps.GetCount(), 3);
  EXPECT_EQ(manager.GetCurrentAction(), steps.GetAt(0));
  EXPECT_EQ(dynamic_cast<CVerifyHierarchyWA*>(steps.GetAt(1)), nullptr) << "data settings come second";
  EXPECT_NE(dynamic_cast<CVerifyHierarchyWA*>(steps.GetAt(2)), nullptr);

  EXPECT_EQ(manager.DoFinish(false, nullptr), nullptr);
  EXPECT_GE(manager.GetOrigNameFieldId(u"id"), 0);
  EXPECT_GE(manager.GetOrigNameFieldId(u"managerid"), 0);

  // A second run on the same manager first gives the project of the first one back.
  ASSERT_TRUE(manager.Create(project.get(), nullptr, true, true, false));
  EXPECT_EQ(project->GetUpdateLevel(), 1);
  ASSERT_EQ(steps.GetCount(), 2) << "no hierarchy step when the caller does not verify";
  EXPECT_EQ(dynamic_cast<CVerifyHierarchyWA*>(steps.GetAt(1)), nullptr);
  manager.RestoreOperatingMode();
  manager.ClearXChart();
  ExpectProjectFree(mode);
}

TEST_F(AdapterRunTest, AStepThatCannotReadStopsTheReplayWithItsMessage) {
  CImportManager manager(db.get());
  CIPInfo run = RunOf(Library("libZtTestAdapter.so"));
  run.m_strInputSource = FromUtf8((folder / "missing.tab").string());
  manager.SetIPInfo(run);
  ASSERT_TRUE(manager.Create(project.get(), nullptr, true, true, true));
  EXPECT_EQ(manager.DoFinish(false, nullptr), manager.GetActionList()->GetHead());
  EXPECT_EQ(boxes, (std::vector<std::string>{"The source cannot be read."}));
  EXPECT_EQ(manager.GetStatisticInfo().GetSize(), 1);
}

TEST_F(AdapterRunTest, AFailedAdapterLeavesNoStepsAndTheProjectFree) {
  const LONG mode = project->GetMode();
  struct Case {
    const char* behaviour;
    const char* library;
  };
  for (const Case& c : {Case{"negative", "libZtTestAdapter.so"}, Case{"fail", "libZtTestAdapter.so"},
                        Case{"1", "libZtUnmarkedModule.so"}, Case{"1", "libNoSuchAdapter.so"}}) {
    CEnvValue behaviour("ZT_TEST_ADAPTER", c.behaviour);
    CImportManager manager(db.get());
    manager.SetIPInfo(RunOf(Library(c.library)));
    EXPECT_FALSE(manager.Create(project.get(), nullptr, true, true, true)) << c.behaviour << " " << c.library;
    EXPECT_EQ(manager.GetActionList()->GetCount(), 0);
    EXPECT_EQ(manager.GetCurrentAction(), nullptr);
    EXPECT_EQ(manager.GetXProject(), nullptr);
    ExpectProjectFree(mode);
  }
}

TEST_F(AdapterRunTest, AnExceptionOutOfInitIsPassedOnWithTheRunUndone) {
  const LONG mode = project->GetMode();
  CEnvValue behaviour("ZT_TEST_ADAPTER", "throw");
  CImportManager manager(db.get());
  manager.SetIPInfo(RunOf(Library("libZtTestAdapter.so")));
  EXPECT_THROW(manager.Create(project.get(), nullptr, true, true, true), int);
  EXPECT_EQ(manager.GetActionList()->GetCount(), 0);
  EXPECT_EQ(manager.GetCurrentAction(), nullptr);
  EXPECT_EQ(manager.GetXProject(), nullptr);
  ExpectProjectFree(mode);
}

TEST_F(AdapterRunTest, QuietModeDropsErrorsUnrecorded) {
  CImportManager manager(db.get());
  manager.SetQuietMode(true);
  manager.PutMessage(kMessageError, u"bad row", 0);
  manager.PutMessage(kMessageFatal, u"lost", 0);
  manager.PutMessage(kMessageWarning, u"odd value", 0);
  EXPECT_TRUE(boxes.empty());
  ASSERT_EQ(manager.GetStatisticInfo().GetSize(), 1);
  EXPECT_EQ(manager.GetStatisticInfo().GetAt(0).type, kMessageWarning);
  manager.SetQuietMode(false);
  manager.PutMessage(kMessageError, u"bad row", 0);
  EXPECT_EQ(boxes, (std::vector<std::string>{"bad row"}));
}

}  // namespace

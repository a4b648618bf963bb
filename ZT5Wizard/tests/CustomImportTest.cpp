// The replay of a stored import for a refresh, over the tab-separated test adapter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ImportFixture.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "ZTDatabase/ZTRecords.h"
#include "import/fields/ProjectFields.h"
#include "import/refresh/CCustomImport.h"
#include "import/steps/CVerifyHierarchyWA.h"
#include "vlx/XData.h"

namespace {

namespace fs = std::filesystem;

constexpr const WCHAR* kAdapter = u"Zentara tab-Adapter";

// Records each Load and Execute as "L<n>"/"E<n>", with "!" when the step was the last of the list.
template <class Base>
class CLoggingStep : public Base {
public:
  CLoggingStep(CImportManager* manager, int number, std::string& log) : Base(manager), m_number(number), m_log(log) {}
  bool Load() override { return Note('L'); }
  bool Execute() override {
    if (throws) throw std::runtime_error("step failed");
    return Note('E');
  }
  bool throws = false;

private:
  bool Note(char what) {
    m_log += what + std::to_string(m_number) + (this->GetManager()->IsLastAction(this) ? "! " : " ");
    return true;
  }
  int m_number;
  std::string& m_log;
};

struct CustomImportTest : ImportFixture {
  fs::path source;
  XPtr<XProject> target;

  void SetUp() override {
    ImportFixture::SetUp();
    setenv("ZT_TEST_ADAPTER", "1", 1);
    CImportManager::LoadAdaptersInfo(true);
    source = folder / "staff.tab";
    std::ofstream(source) << "id\tname\tmanagerid\n1\tAda\t\n2\tBob\t1\n";
    XCreateProject(&target, &host, false, nullptr);
    XPtr<XChScenario> targetScenario;
    target->CreateNamedScenario(&targetScenario, u"", false);
  }
  void TearDown() override {
    unsetenv("ZT_TEST_ADAPTER");
    CImportManager::LoadAdaptersInfo(true);
    ImportFixture::TearDown();
  }
  // The chart names its source and adapter as an import leaves them.
  void StampChart(const CString& from, const CString& adapter) {
    XPtr<XChHierarchy> hierarchy;
    scenario->CreateHierarchy(&hierarchy);
    StampHierarchies(project.get(), MakeRefreshInfo(-1, 0.0, from, adapter));
  }
  LONG AddShortcut(const CString& from, const CString& adapter, LONG templateId) {
    ShortcutsRecord shortcut;
    shortcut.m_Title = u"Staff";
    shortcut.m_InputSourceName = from;
    shortcut.m_Adapter = adapter;
    shortcut.m_TemplateID = templateId;
    EXPECT_TRUE(db->AddShortcut(shortcut));
    return shortcut.m_ID;
  }
  TReimportRequest ChartRequest() {
    TReimportRequest request;
    request.m_target = target.get();
    request.m_setupProject = project.get();
    request.m_quiet = true;
    return request;
  }
  static std::vector<std::string> FieldNames(XProject* of) {
    std::vector<std::string> names;
    for (const XPtr<XChFieldDef>& field : ProjectFields(of))
      if (auto* named = dynamic_cast<XObject*>(field.get()); named && named->HasName()) names.push_back(Narrow(named->GetName()));
    return names;
  }
};

TEST_F(CustomImportTest, TheStoredSourceIsReadIntoTheNewProjectAsARefresh) {
  const CString stored = FromUtf8(source.string());
  const fs::path other = folder / "other.tab";
  std::ofstream(other) << "id\tname\n1\tAda\n";
  StampChart(u"/nowhere/old.tab", kAdapter);
  const LONG shortcut = AddShortcut(stored, kAdapter, 0);
  const struct {
    const char* what;
    DWORD flags;
    LONG setupId;
    std::optional<std::string> override;
    std::string used;
    std::vector<std::string> fields;
  } cases[] = {
      {"settings database", TReimportRequest::kFromSettingsDb, shortcut, std::nullopt, source.string(), {"id", "name", "managerid"}},
      {"chart, other path", 0, -1, other.string(), other.string(), {"id", "name"}},
  };
  for (const auto& c : cases) {
    XCreateProject(&target, &host, false, nullptr);
    XPtr<XChScenario> targetScenario;
    target->CreateNamedScenario(&targetScenario, u"", false);
    CCustomImport replay(db.get());
    TReimportRequest request = ChartRequest();
    request.m_flags = c.flags | TReimportRequest::kRefreshProps;
    request.m_setupId = c.setupId;
    request.m_limit = 50;
    const CString path = c.override ? FromUtf8(*c.override) : CString();
    request.m_source = c.override ? path.GetString() : nullptr;
    ASSERT_TRUE(replay.Prepare(request)) << c.what;
    EXPECT_EQ(Narrow(request.m_sourceName), c.used) << c.what;
    EXPECT_FALSE(request.m_canceled);
    EXPECT_EQ(FieldNames(target.get()), c.fields) << c.what;
    const CImportManager& manager = *replay.GetImportManager();
    EXPECT_EQ(manager.GetRunMode(), kRunReimport);
    EXPECT_EQ(static_cast<int>(manager.GetTarget()), 100);
    EXPECT_EQ(manager.GetImportLimit(), 50);
    EXPECT_TRUE(manager.IsRefreshProps());
    EXPECT_FALSE(manager.IsNeedProgress());
    EXPECT_EQ(replay.GetSourceKind(), kSourceText);
    EXPECT_EQ(project->GetUpdateLevel(), 0) << "the chart itself is not changed";
  }
}

TEST_F(CustomImportTest, AReplayThatCannotStartKeepsItsManager) {
  StampChart(FromUtf8(source.string()), kAdapter);
  const LONG unknownAdapter = AddShortcut(FromUtf8(source.string()), u"Zentara punched-card Adapter", 0);
  const LONG noSource = AddShortcut(u"", kAdapter, 0);
  const struct {
    const char* what;
    bool fromDb;
    LONG setupId;
    bool withChart;
    std::string override;
  } cases[] = {
      {"no such shortcut", true, 999, true, ""},
      {"unknown adapter", true, unknownAdapter, true, ""},
      {"shortcut without a source", true, noSource, true, ""},
      {"no chart", false, -1, false, ""},
      {"unreadable source", false, -1, true, (folder / "missing.tab").string()},
  };
  for (const auto& c : cases) {
    CCustomImport replay(db.get());
    CImportManager* before = replay.GetImportManager();
    TReimportRequest request = ChartRequest();
    request.m_flags = c.fromDb ? TReimportRequest::kFromSettingsDb : 0;
    request.m_setupId = c.setupId;
    if (!c.withChart) request.m_setupProject = nullptr;
    const CString path = FromUtf8(c.override);
    request.m_source = path.GetString();
    EXPECT_FALSE(replay.Prepare(request)) << c.what;
    EXPECT_EQ(replay.GetImportManager(), before) << c.what;
    EXPECT_EQ(replay.GetSourceKind(), 0) << c.what;
  }
  EXPECT_TRUE(boxes.empty()) << "a quiet replay shows nothing";
}

TEST_F(CustomImportTest, ThePhasesRunTheStepsTheSourceKindNames) {
  const struct {
    EAdapterSource kind;
    std::string log;
  } cases[] = {
      {kSourceText, "L0 E0 L1 E1 L2 L3 E3 "},
      {kSourceXml, "L0 E0 L1 E1 "},
      {kSourceOdbc, ""},
  };
  StampChart(FromUtf8(source.string()), kAdapter);
  for (const auto& c : cases) {
    CImportManager::FindAdapterInfo(kAdapter)->m_nSource = c.kind;
    CCustomImport replay(db.get());
    TReimportRequest request = ChartRequest();
    ASSERT_TRUE(replay.Prepare(request));
    CImportManager* manager = replay.GetImportManager();
    manager->RemoveAllActions();
    std::string log;
    for (int i = 0; i < 4; ++i) {
      if (i == 2) manager->GetActionList()->AddTail(new CLoggingStep<CVerifyHierarchyWA>(manager, i, log));
      else manager->GetActionList()->AddTail(new CLoggingStep<CWizardAction>(manager, i, log));
    }
    for (int phase = 0; phase < 4; ++phase) EXPECT_TRUE(replay.RunPhase(phase, false)) << c.kind << " " << phase;
    EXPECT_EQ(log, c.log) << c.kind << ": no step ever runs as the last one";
    EXPECT_EQ(manager->GetActionList()->GetCount(), 4);
    EXPECT_FALSE(replay.RunPhase(4, true));
  }
}

TEST_F(CustomImportTest, AStepThatThrowsLeavesTheListAsItWas) {
  StampChart(FromUtf8(source.string()), kAdapter);
  CCustomImport replay(db.get());
  TReimportRequest request = ChartRequest();
  ASSERT_TRUE(replay.Prepare(request));
  CImportManager* manager = replay.GetImportManager();
  const int count = manager->GetActionList()->GetCount();
  std::string log;
  auto* step = new CLoggingStep<CWizardAction>(manager, 0, log);
  step->throws = true;
  manager->GetActionList()->AddHead(step);
  EXPECT_THROW(replay.RunPhase(0, true), std::runtime_error);
  EXPECT_EQ(manager->GetActionList()->GetCount(), count + 1);
  EXPECT_EQ(manager->GetActionList()->GetTail(), manager->GetActionList()->GetAt(count));
}

TEST_F(CustomImportTest, TheEarlierCorrectionsAreSetAsideWhileTheHierarchyIsRebuilt) {
  StampChart(FromUtf8(source.string()), kAdapter);
  CCustomImport replay(db.get());
  TReimportRequest request = ChartRequest();
  ASSERT_TRUE(replay.Prepare(request));
  ASSERT_TRUE(replay.ReadFields());
  EXPECT_GE(replay.GetFieldTable().GetCount(), 3) << "the data settings left the field table";
  CImportManager* manager = replay.GetImportManager();
  const std::vector<BYTE> changes{1, 2, 3, 4}, cuts{9, 8};
  manager->PutParamBinary(1146, static_cast<LONG>(changes.size()), changes.data(), -1);
  manager->PutParamBinary(1211, static_cast<LONG>(cuts.size()), cuts.data(), -1);

  // The hierarchy step sees what is stored while it loads.
  struct CStoreProbe : CVerifyHierarchyWA {
    using CVerifyHierarchyWA::CVerifyHierarchyWA;
    bool Load() override {
      seen = std::string(GetManager()->IsPidExists(1146, -1) ? "1" : "0") + "/" + (GetManager()->IsPidExists(1211, -1) ? "1" : "0");
      return true;
    }
    std::string seen;
  };
  manager->RemoveAllActions();
  for (int i = 0; i < 2; ++i) manager->GetActionList()->AddTail(new CWizardAction(manager));
  auto* probe = new CStoreProbe(manager);
  manager->GetActionList()->AddTail(probe);

  for (const bool keep : {false, true}) {
    ASSERT_TRUE(replay.BuildHierarchy(keep, false));
    EXPECT_EQ(probe->seen, keep ? "1/1" : "0/0") << keep;
    std::vector<BYTE> back(changes.size());
    EXPECT_EQ(manager->GetParamBinary(1146, static_cast<LONG>(back.size()), back.data(), -1), 4);
    EXPECT_EQ(back, changes);
    EXPECT_EQ(manager->GetParamBinary(1211, 0, nullptr, -1), 2);
  }
}

TEST_F(CustomImportTest, CopiesShareOneManager) {
  StampChart(FromUtf8(source.string()), kAdapter);
  auto first = std::make_unique<CCustomImport>(db.get());
  CCustomImport copy(*first);
  TReimportRequest request = ChartRequest();
  ASSERT_TRUE(first->Prepare(request));
  copy = *first;
  first.reset();
  ASSERT_NE(copy.GetImportManager(), nullptr);
  EXPECT_EQ(copy.GetImportManager()->GetRunMode(), kRunReimport) << "the manager outlives the first replay";
}

}  // namespace

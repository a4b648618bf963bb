#pragma once
// A run's surroundings: the settings database on SQLite in a temporary folder (with the secret
// key and the registry there too) and a new project of one scenario and one chart.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "NullHost.h"
#include "TempRegistry.h"
#include "VLZtxx/ProjectCreation.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

inline std::string Narrow(const CString& text) { return ToUtf8(text.str()); }

class CQuietDbMessages : public IDbMessages {
public:
  void ShowError(const CString& text) override { shown.push_back(Narrow(text)); }
  bool AskYesNo(const CString&) override { return true; }
  std::vector<std::string> shown;
};

struct ImportFixture : ::testing::Test {
  CTempRegistry registry;
  std::filesystem::path folder;
  CQuietDbMessages dbMessages;
  std::unique_ptr<XZTDbMgr> db;
  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChScenario> scenario;
  // Every message box the run shows, answered with OK.
  std::vector<std::string> boxes;
  CMessageBoxScript boxScript{[this](const MessageBoxRequest& box) {
    boxes.push_back(Narrow(box.text));
    return IDOK;
  }};

  void SetUp() override {
    folder = registry.Folder() / "config";
    std::filesystem::create_directories(folder);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    XZTDbMgr::SetMessages(&dbMessages);
    db.reset(CreateZTDbMgr());
    db->SetMDBProvider();
    db->SetDataSource(FromUtf8((folder / "settings.sqlite").string()));
    db->SetUser(u"tester");
    db->SetRemoveUnusedData(false);
    ASSERT_TRUE(db->Open());
    XCreateProject(&project, &host, false, nullptr);
    project->CreateNamedScenario(&scenario, u"", false);
  }
  void TearDown() override {
    db.reset();
    XZTDbMgr::SetMessages(nullptr);
  }
  // A new field of the project, named through its command.
  LONG NewField(const WCHAR* name) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
    return field->GetId();
  }
};

// The same with an import manager bound to the project.
struct ImportManagerFixture : ImportFixture {
  std::unique_ptr<CImportManager> manager;
  void SetUp() override {
    ImportFixture::SetUp();
    manager = std::make_unique<CImportManager>(db.get());
    ASSERT_TRUE(manager->Create(project.get(), nullptr, true, false, false));
  }
  void TearDown() override {
    manager.reset();
    ImportFixture::TearDown();
  }
};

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
#include "ZTDatabase/XZTDbMgr.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChart.h"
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
    XPtr<XChScenario> scenario;
    project->CreateNamedScenario(&scenario, u"", false);
  }
  void TearDown() override {
    db.reset();
    XZTDbMgr::SetMessages(nullptr);
  }
};

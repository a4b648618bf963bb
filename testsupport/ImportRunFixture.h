#pragma once
// A run's surroundings for a file adapter: the settings database in a temporary folder, a new
// project of one scenario and an import manager bound to it; every message box is answered OK.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "NullHost.h"
#include "TempRegistry.h"
#include "VLZtxx/ProjectCreation.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

inline std::string Narrow(const CString& text) { return ToUtf8(text.str()); }

class CQuietDbMessages : public IDbMessages {
public:
  void ShowError(const CString&) override {}
  bool AskYesNo(const CString&) override { return true; }
};

struct ImportRunFixture : ::testing::Test {
  CTempRegistry registry;
  std::filesystem::path folder;
  CQuietDbMessages dbMessages;
  std::unique_ptr<XZTDbMgr> db;
  CNullHost host;
  XPtr<XProject> project;
  std::unique_ptr<CImportManager> manager;
  CMessageBoxScript boxScript{[](const MessageBoxRequest&) { return IDOK; }};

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
    Fresh();
  }
  // A new project and manager, for each case of a table.
  void Fresh() {
    manager.reset();
    XCreateProject(&project, &host, false, nullptr);
    XPtr<XChScenario> scenario;
    project->CreateNamedScenario(&scenario, u"", false);
    manager = std::make_unique<CImportManager>(db.get());
    ASSERT_TRUE(manager->Create(project.get(), nullptr, true, false, false));
  }
  void TearDown() override {
    manager.reset();
    db.reset();
    XZTDbMgr::SetMessages(nullptr);
  }

  std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path path = folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    const CStatisticInfo& info = manager->GetStatisticInfo();
    for (int i = 0; i < info.GetSize(); ++i) texts.push_back(Narrow(info.GetAt(i).text));
    return texts;
  }
  int FieldCount() {
    XPtr<XIterator> fields;
    project->EnumFieldDefs(&fields);
    int count = 0;
    for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);) ++count;
    return count;
  }
  // Each person of the first scenario as its values of fields 1, 2, ... joined with "|".
  std::vector<std::string> Records() {
    std::vector<std::string> records;
    XPtr<XIterator> scenarios, persons;
    project->EnumScenarios(&scenarios);
    XPtr<vlx::XObj> first;
    if (!scenarios || !scenarios->GetNext(&first)) return records;
    dynamic_cast<XChScenario*>(first.get())->EnumPersons(&persons);
    const int fields = FieldCount();
    for (XPtr<vlx::XObj> item; persons && persons->GetNext(&item);) {
      auto* person = dynamic_cast<XChPerson*>(item.get());
      std::string record;
      for (LONG id = 1; id <= fields; ++id) {
        XPtr<XChFieldVal> value;
        if (id > 1) record += "|";
        if (person->GetFieldVal(id, &value)) record += Narrow(GetFieldValText(value.get()));
      }
      records.push_back(record);
    }
    return records;
  }
  std::string FieldName(LONG id) {
    XPtr<XChFieldDef> field;
    if (!project->GetFieldDef(id, &field)) return "(none)";
    auto* object = dynamic_cast<XObject*>(field.get());
    return object->HasName() ? Narrow(object->GetName()) : "";
  }
};

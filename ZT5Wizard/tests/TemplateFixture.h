#pragma once
// A host whose template folders lie in a temporary folder, a target project with a chart of
// three levels, and template files saved from a second project of the same host.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempRegistry.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZT5Wizard/CApplyTemplateFile.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XBacking.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace fs = std::filesystem;

inline CString Wide(const fs::path& path) { return CString(path.u16string().c_str()); }

class CTemplateBacking : public XBacking {
public:
  explicit CTemplateBacking(fs::path root) : m_root(std::move(root)) {}
  bool GetTemplatesPath(ETemplateType type, CString& path, bool) override {
    path = Wide(m_root / (type == ettBox ? "box" : type == ettBranch ? "branch" : "design")) + u"/";
    return true;
  }
  bool IsReaderAborted() override { return false; }
  bool IsAutoCreatePerson() const override { return autoCreatePerson; }
  bool autoCreatePerson = true;

private:
  fs::path m_root;
};

class CTemplateHost : public XIFHolder {
public:
  explicit CTemplateHost(fs::path root) : m_backing(std::move(root)) {}
  XLocaleInfo* getLocaleInfo() const override { return nullptr; }
  XUserInfo* getUserInfo() const override { return nullptr; }
  XRichText* getRichText() const override { return nullptr; }
  XBacking* getBacking() const override { return const_cast<CTemplateBacking*>(&m_backing); }
  CTemplateBacking& Backing() { return m_backing; }
  XNotify* getNotify() const override { return nullptr; }
  void getCmdLinePswd(std::string& password) const override { password.clear(); }
  CWnd* getPswdParent() const override { return nullptr; }
  XChartApp* getApp() const override { return nullptr; }

private:
  CTemplateBacking m_backing;
};

struct TemplateFixture : ::testing::Test {
  CTempRegistry temp;
  fs::path root = temp.Folder() / "templates";
  CTemplateHost host{root};
  XPtr<XProject> target;
  XPtr<XProject> source;
  std::vector<std::string> boxes;
  CMessageBoxScript boxScript{[this](const MessageBoxRequest& box) {
    boxes.push_back(ToUtf8(box.text.str()));
    return IDOK;
  }};

  void SetUp() override {
    for (const char* kind : {"design", "box", "branch"}) fs::create_directories(root / kind);
    target = NewProject();
    source = NewProject();
  }
  XPtr<XProject> NewProject() {
    XPtr<XProject> project;
    XCreateProject(&project, &host, true, nullptr);
    return project;
  }
  static XPtr<XChPosition> TopBox(XProject* project) {
    XPtr<XChSubChart> subChart;
    project->GetFirstSubChart(&subChart);
    XPtr<XChPosition> top;
    if (subChart) subChart->ForEachBox([](XChPosition* box, void* context) {
      auto& first = *static_cast<XPtr<XChPosition>*>(context);
      if (!first) first = box;
    }, &top, false, false);
    return top;
  }
  static LONG NewField(XProject* project, const WCHAR* name) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
    return field->GetId();
  }
  static LONG FieldId(XProject* project, const WCHAR* name) {
    XPtr<XIterator> list;
    project->EnumFieldDefs(&list);
    XPtr<vlx::XObj> item;
    while (list && list->GetNext(&item))
      if (auto* object = dynamic_cast<XObject*>(item.get()); object && object->GetName() == name)
        return item->QueryFieldDef()->GetId();
    return -1;
  }
  // The source's top box saved as a template into the folder of the kind (a design template
  // anywhere else); the file's path.
  fs::path SaveTemplate(const char* folder, const char* name) {
    const fs::path path = root / folder / name;
    XPtr<XProject> made;
    EXPECT_EQ(XSaveProjectAsTemplate(TopBox(source.get()).get(), Wide(path).GetString(), &made), 0);
    return path;
  }
  static size_t FilesIn(const fs::path& folder) {
    size_t count = 0;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it)
      count += it->is_regular_file() ? 1 : 0;
    return count;
  }
};

#pragma once
// A project document over a real engine project, its application with a document manager, and
// files of the tests in a folder of their own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChart.h"

namespace doctest {

namespace fs = std::filesystem;

class CTestApp : public CZentaraBaseApp {
public:
  CTestApp() {
    m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(new CMultiDocTemplate(u"\nChart\nChart"));
  }
  CZTView* GetActiveView() override { return activeView; }
  CDocTemplate* Template() const { return m_pDocManager->GetTemplates().front().get(); }
  CZTView* activeView = nullptr;
};

class CTestDoc : public CZentaraDocBase {
public:
  explicit CTestDoc(CDocTemplate* docTemplate = nullptr) {
    XCreateProject(&project, &host, false, nullptr);
    XPtr<XChScenario> scenario;
    project->CreateNamedScenario(&scenario, u"", false);
    if (docTemplate) docTemplate->AddDocument(this);
  }
  XProject* GetXProject() override { return project.get(); }
  bool IsFrameworkSave() const override { return frameworkSave; }
  bool SetFrameworkSave(bool on) override { return std::exchange(frameworkSave, on); }
  void Serialize(CArchive& archive) override {
    serializedInFrameworkSave = frameworkSave;
    Gv5Writer writer(archive);
    project->Save(&writer, eflProject7, 0, nullptr);
  }
  CFile* GetFile(LPCWSTR path, UINT flags, CFileException* error) override {
    return makeFile ? makeFile(path, flags, error) : CZentaraDocBase::GetFile(path, flags, error);
  }
  void Preset(EFileType kind) { m_ePresetFileType = kind; }
  void SetSaveType(ESaveType type) { m_eSaveType = type; }

  CNullHost host;
  XPtr<XProject> project;
  bool frameworkSave = false;
  bool serializedInFrameworkSave = false;
  std::function<CFile*(LPCWSTR, UINT, CFileException*)> makeFile;
};

// A folder of the test's own, removed with it.
class CTempFolder {
public:
  CTempFolder() {
    char name[] = "/tmp/zt-doc-XXXXXX";
    m_path = ::mkdtemp(name) ? name : "";
  }
  ~CTempFolder() {
    std::error_code ignored;
    fs::permissions(m_path, fs::perms::owner_all, ignored);
    fs::remove_all(m_path, ignored);
  }
  CTempFolder(const CTempFolder&) = delete;
  CTempFolder& operator=(const CTempFolder&) = delete;
  fs::path Path(const std::string& name) const { return fs::path(m_path) / name; }
  CString Wide(const std::string& name) const { return FromUtf8(Path(name).string()); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_path)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

private:
  std::string m_path;
};

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteAll(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The kind the engine reads from a written project file.
inline LONG KindOfFile(const CString& path) {
  CProjectFileInfo info;
  return XGetProjectFileInfo(&info, path, 0) == 0 ? info.fileType : -1;
}

// The message boxes shown while it lives, by text, each answered with its default button.
class CShownBoxes {
public:
  CShownBoxes()
      : m_script([this](const MessageBoxRequest& request) {
          texts.push_back(ToUtf8(request.text.str()));
          types.push_back(request.type);
          return MessageBoxDefaultAnswer(request.type);
        }) {}
  std::vector<std::string> texts;
  std::vector<UINT> types;

private:
  CMessageBoxScript m_script;
};

}  // namespace doctest

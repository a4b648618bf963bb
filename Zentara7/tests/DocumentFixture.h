#pragma once
// Chart documents of an application that hands them its options, files of the tests in a folder
// of their own, and the message boxes the documents show.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "TempRegistry.h"
#include "VLZtsm/SMTPSettingsStrings.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/CProjectFileInfo.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/records/CSplitStyle.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "ZtCommon/SaveChartDialog.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "document/DocumentHost.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/MessageBox.h"
#include "view/ViewOptions.h"
#include "vlx/ITemplateDragData.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XUpdator.h"

namespace doctest {

namespace fs = std::filesystem;

class CDocTestApp : public CZentaraBaseApp, public IZentaraDocHost, public IZentaraViewOptions, public ITemplateDragData {
public:
  CDocTestApp() { m_pDocManager = new CDocManager; }
  // Stands for the main program, the full editing host.
  int GetAppKind() override { return 0; }
  BOOL ProcessShellCommand(CCommandLineInfo&) override { return TRUE; }
  void getCmdLinePswd(std::string& given) const override { given = password; }

  XProject* TakePendingProject() override {
    XProject* taken = pending.get();
    if (taken) taken->AddRef();
    pending.Release();
    return taken;
  }
  void NewDocumentFromProject(XProject* project) override {
    pending = project;
    m_pDocManager->OnFileNew();
    pending.Release();
  }
  int GetNewDocumentMode() override { return mode; }
  CString GetPendingTemplatePath() override { return CString(); }
  const CDocumentOptions& GetOptions() override { return options; }
  CString GetTemplatesFolder() override { return templatesFolder; }
  bool IsOpeningFromRecentList() override { return false; }
  void ShowPalette(EPalette palette) override {
    palettes.push_back(palette);
    if (showing) showing(palette);
  }
  void DismissSplashScreen() override { ++splashDismissed; }
  XZTDbMgr* GetDbMgr() override { return database; }
  void SetZoomWheelOption(bool on) override { zoomWheelOption = on ? 1 : 0; }
  void GetMailSettings(CSMTPSettingsStrings& settings) override { settings = mailSettings; }
  bool GetSendThroughSmtp() override { return sendThroughSmtp; }
  // The hub tells the send dialog of the mail server, as the program's does.
  bool GetSMTPServerApp(CString& server) override {
    server = mailSettings.m_server;
    return true;
  }
  int GetSMTPPortApp() override { return mailSettings.m_port; }
  void SetSendThroughSmtp(bool on) override { sendThroughSmtp = on; }

  // Stands for the Templates panel: data of the test's format carries the template below.
  static CLIPFORMAT TestTemplateFormat() {
    static const CLIPFORMAT format = CLIPFORMAT(RegisterClipboardFormat(u"Zentara test template"));
    return format;
  }
  bool IsTemplateData(COleDataObject* data) override { return data && data->IsDataAvailable(TestTemplateFormat()); }
  CString GetTemplatePath(COleDataObject* data) override { return IsTemplateData(data) ? templatePath : CString(); }
  bool GetTemplateStyles(COleDataObject* data, CTemplateStyles& styles, CZTModel*, DWORD) override {
    if (IsTemplateData(data)) styles = templateStyles;
    return IsTemplateData(data) && !styles.empty();
  }

  int mode = kBlankChart;
  CString templatePath;
  CTemplateStyles templateStyles;
  std::vector<int> palettes;
  // What a palette does when it is shown.
  std::function<void(EPalette)> showing;
  int splashDismissed = 0;
  XZTDbMgr* database = nullptr;
  CDocumentOptions options;
  CString templatesFolder;
  XPtr<XProject> pending;
  std::string password;
  // The stored zoom-wheel switch; -1 until the view writes it.
  int zoomWheelOption = -1;
  CSMTPSettingsStrings mailSettings;
  bool sendThroughSmtp = false;
};

// A settings database that keeps only its list of refreshable projects.
class CRefreshableList : public XZTDbMgr {
public:
  void GetRefreshableProjects(std::vector<CString>& names) override { names = projects; }
  void AddRefreshableProject(const CString& name) override { projects.push_back(name); }
  void DeleteRefreshableProject(const CString&) override {}
  std::vector<CString> projects;

  LONG BeginTrans() override { return -1; }
  LONG CommitTrans() override { return -1; }
  LONG RollbackTrans() override { return -1; }
  bool Open() override { return false; }
  bool AddRecord(CZTRecord&, LONG*, short) override { return false; }
  bool DeleteRecord(CZTRecord&) override { return false; }
  bool GetFirstRecord(CZTRecord&, const CDbCondition&, const CDbOrder&, bool, bool) override { return false; }
  bool ReadTemplate(LONG) override { return false; }
  bool WriteTemplate() override { return false; }
  bool WriteParamValue(const CString&, LONG, int, LONG) override { return false; }
  void GetAllImportList(ImportDataList&) override {}
  void GetShortcutList(ShortcutsList&, const CString&, EIPTarget) override {}
  void GetShortcutList(ShortcutsList&, EIPTarget) override {}
  bool GetShortcutRecord(ShortcutsRecord&, int) override { return false; }
  CString GetParamValueW(LONG, int, LONG) override { return CString(); }
  bool GetParamValueW(const WCHAR*, int, CString&, LONG, LONG) override { return false; }
  bool PutParamValueW(const WCHAR*, int, const CString&, LONG, LONG) override { return false; }
  bool DeleteParamValue(const WCHAR*, int, LONG, LONG, int) override { return false; }
  bool RemoveUnusedData() override { return false; }
  bool DeleteTemplate(LONG) override { return false; }

protected:
  CString GetUnionString(CZTRecord&, const CDbCondition&, const CDbOrder&) override { return CString(); }
};

// A panel of the hub that counts what it hears.
class CCountingPanel : public INotifyElement {
public:
  void OnItemsChanged(XUpdator*) override { ++changes; }
  void OnSelectionChanged(ISelectionChange*, CZTView*) override { ++selections; }
  void OnDocumentOpened(XProject*) override { ++opened; }
  void OnDocumentClosed(XProject*) override { ++closed; }
  int changes = 0, selections = 0, opened = 0, closed = 0;
};

// The message boxes shown while it lives, each answered as told (by default with its default
// button).
class CShownBoxes {
public:
  explicit CShownBoxes(std::vector<int> answers = {})
      : m_answers(std::move(answers)), m_script([this](const MessageBoxRequest& request) {
          texts.push_back(ToUtf8(request.text.str()));
          if (m_next < m_answers.size()) return m_answers[m_next++];
          return MessageBoxDefaultAnswer(request.type);
        }) {}
  bool Shown(const std::string& part) const {
    for (const std::string& text : texts)
      if (text.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> texts;

private:
  std::vector<int> m_answers;
  size_t m_next = 0;
  CMessageBoxScript m_script;
};

// The save dialog answers with the path and the place of the type list; it counts its calls.
class CSaveDialogAnswer {
public:
  CSaveDialogAnswer(const CString& path, int typeIndex) {
    s_path = path;
    s_typeIndex = typeIndex;
    s_calls = 0;
    SetSaveChartDialog([](CSaveChartRequest& request) {
      ++s_calls;
      if (s_path.IsEmpty()) return false;
      request.file = s_path;
      request.typeIndex = s_typeIndex;
      return true;
    });
  }
  ~CSaveDialogAnswer() { SetSaveChartDialog(nullptr); }
  int Calls() const { return s_calls; }

private:
  static inline CString s_path;
  static inline int s_typeIndex = 0;
  static inline int s_calls = 0;
};

class DocumentTest : public ::testing::Test {
protected:
  void SetUp() override {
    char name[] = "/tmp/zt-chartdoc-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    m_folder = name;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
  }

  CString File(const std::string& name) const { return FromUtf8((m_folder / name).string()); }
  static std::string ReadAll(const CString& path) {
    std::ifstream in(ToUtf8(path.str()), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  static bool Exists(const CString& path) { return fs::exists(ToUtf8(path.str())); }
  static LONG KindOfFile(const CString& path) {
    CProjectFileInfo info;
    return XGetProjectFileInfo(&info, path, 0) == 0 ? info.fileType : -1;
  }
  static DWORD ProtectionOfFile(const CString& path) {
    CProjectFileInfo info;
    return XGetProjectFileInfo(&info, path, 0) == 0 ? info.flags & 0xF0 : 0;
  }

  // A new document over a blank chart, as the "New Org Chart" command makes it.
  std::unique_ptr<CZentaraDoc> NewDocument() {
    auto document = std::make_unique<CZentaraDoc>();
    document->m_bAutoDelete = FALSE;
    EXPECT_TRUE(document->OnNewDocument());
    return document;
  }
  std::unique_ptr<CZentaraDoc> Opened(const CString& path) {
    auto document = std::make_unique<CZentaraDoc>();
    document->m_bAutoDelete = FALSE;
    EXPECT_TRUE(document->OnOpenDocument(path)) << ToUtf8(path.str());
    document->SetPathName(path);
    return document;
  }
  // A project of one chart written as the kind.
  CString Written(const std::string& name, EFileType kind, const WCHAR* password = nullptr) {
    XPtr<XProject> project;
    XCreateProject(&project, &app, true, nullptr);
    if (password) {
      XVariant value;
      value.SetString(password);
      project->SetParameterValue(XChProject::kPasswordParameter, 0, value);
    }
    const CString path = File(name);
    EXPECT_EQ(XSaveProjectFile(project.get(), path, kind, true), 0) << name;
    return path;
  }
  CString WrittenTemplate(const std::string& name) {
    XPtr<XProject> project;
    XCreateProject(&project, &app, true, nullptr);
    XSetFileType(project.get(), eflTemplate7, ettDesign);
    const CString path = File(name);
    EXPECT_EQ(XSaveProjectFile(project.get(), path, eflTemplate7, true), 0) << name;
    return path;
  }

  // The project names its hierarchy as the one an import of a data source made, and the
  // hierarchy carries the import's refresh information.
  static void MakeRefreshable(XProject* project) {
    XPtr<XChSubChart> subChart;
    XPtr<XChHierarchy> hierarchy;
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
    subChart->GetHierarchy(&hierarchy);
    ASSERT_TRUE(hierarchy);
    hierarchy->MakeCurrent(nullptr);
    StampHierarchies(project, MakeRefreshInfo(-1, 0, u"staff.csv", u"Text"));
  }

  // The first box below the chart's root.
  static XPtr<XChPosition> TopBox(XChart* chart) {
    XPtr<XIterator> children;
    dynamic_cast<vlx::XChartTree*>(chart)->GetRootPosition()->EnumChildren(&children);
    XPtr<vlx::XObj> first;
    if (children) children->GetNext(&first);
    return XPtr<XChPosition>(first.get());
  }

  // The number of sub-charts of the project's chart after it opened.
  static LONG SubChartsOf(XProject* project) {
    XPtr<XChSubChart> top;
    XPtr<XChart> chart;
    XPtr<XIterator> subCharts;
    if (!project->GetFirstSubChart(&top) || !top->GetChart(&chart)) return -1;
    chart->EnumSubCharts(&subCharts);
    return subCharts ? subCharts->GetSize() : 0;
  }

  // The chart's stored split, and the mark an import leaves for it to be applied on opening.
  static void StoreSplit(XProject* project, XChart* chart, const CSplitStyle& split, bool pending) {
    XPtr<XProperty> property;
    ASSERT_TRUE(XCreateProp(&property, XP_SPLIT));
    *dynamic_cast<CSplitStyle*>(property.get()) = split;
    property->SetMembers(split.members);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(chart)));
    if (!pending) return;
    XVariant on;
    on.SetTag4(1);
    project->SetParameterValue(1229, -1, on);
  }

  static int UndoCount(XProject* project) {
    XPtr<XIterator> steps;
    return project->EnumUndoSteps(&steps) && steps ? steps->GetSize() : 0;
  }
  static std::u16string LastStep(XProject* project) {
    XPtr<XIterator> steps;
    XPtr<vlx::XObj> step;
    if (!project->EnumUndoSteps(&steps) || !steps || !steps->GetNext(&step)) return {};
    auto* doing = dynamic_cast<XChDoing*>(step.get());
    return doing && doing->GetName() ? std::u16string(doing->GetName()) : std::u16string();
  }

  // The state a menu item of the command would show.
  struct CState : CCmdUI {
    BOOL enabled = TRUE;
    int checked = -1;
    CString text;
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int check) override { checked = check; }
    void SetText(LPCWSTR newText) override { text = newText; }
  };
  static CState StateOf(CZentaraDoc& document, UINT id) {
    CState state;
    state.m_nID = id;
    document.OnCmdMsg(id, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
    return state;
  }
  static void Run(CZentaraDoc& document, UINT id) { document.OnCmdMsg(id, int(CN_COMMAND), nullptr, nullptr); }

  CTempRegistry registry;
  CDocTestApp app;

private:
  fs::path m_folder;
};

}  // namespace doctest

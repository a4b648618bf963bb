// What a start asks of the framework: the shell command runs through the document manager, and
// the recent-file list keeps the newest files in the profile and shows them in the File menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempRegistry.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/WinApp.h"

namespace {

std::string Utf8(const CString& text) { return ToUtf8(text.str()); }

// A template that opens every file but "missing.ztx" and tells what it was asked.
class CProbeTemplate : public CMultiDocTemplate {
public:
  using CMultiDocTemplate::CMultiDocTemplate;
  CDocument* OpenDocumentFile(LPCWSTR path) override {
    asked.push_back(path ? Utf8(path) : "(new)");
    if (path && CString(path) == CString(u"missing.ztx")) return nullptr;
    auto* document = new CDocument;
    document->SetPathName(path ? path : u"");
    AddDocument(document);
    opened.emplace_back(document);
    return document;
  }
  std::vector<std::string> asked;
  std::vector<std::unique_ptr<CDocument>> opened;
};

class CProbeManager : public CDocManager {
public:
  void RegisterShellFileTypes(BOOL) override { calls.push_back("register"); }
  void UnregisterShellFileTypes() override { calls.push_back("unregister"); }
  std::vector<std::string> calls;
};

class CPrintingFrame : public CWnd {
public:
  void OnPrintDirect() {
    const CCommandLineInfo* info = AfxGetApp()->m_pCmdInfo;
    printed.push_back(info ? Utf8(info->m_strPrinterName) : "(no command line)");
  }
  std::vector<std::string> printed;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPrintingFrame, CWnd)
ON_COMMAND(ID_FILE_PRINT_DIRECT, OnPrintDirect)
END_MESSAGE_MAP()

TEST(StartupCommands, EachShellCommandRunsThroughTheDocumentManager) {
  CWinApp app(u"Probe");
  auto* manager = new CProbeManager;
  app.m_pDocManager = manager;
  auto* charts = new CProbeTemplate(u"\nChart\nChart\nCharts (*.ztx)\n.ztx");
  auto* views = new CProbeTemplate(u"\nViewer\nViewer\nViewer files (*.glx)\n.gv;.glx");
  manager->AddDocTemplate(charts);
  manager->AddDocTemplate(views);
  CPrintingFrame frame;
  ASSERT_TRUE(frame.Create(nullptr, u"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0));
  app.m_pMainWnd = &frame;

  const struct {
    CCommandLineInfo::EShellCommand command;
    const WCHAR* file;
    BOOL result;
    std::vector<std::string> chartsAsked, viewsAsked, printed, calls;
  } cases[] = {
      {CCommandLineInfo::FileOpen, u"a.ztx", TRUE, {"a.ztx"}, {}, {}, {}},
      {CCommandLineInfo::FileOpen, u"a.ztx", TRUE, {}, {}, {}, {}},  // already open
      {CCommandLineInfo::FileOpen, u"B.GLX", TRUE, {}, {"B.GLX"}, {}, {}},
      {CCommandLineInfo::FileOpen, u"noext", TRUE, {"noext"}, {}, {}, {}},
      {CCommandLineInfo::FileOpen, u"missing.ztx", FALSE, {"missing.ztx"}, {}, {}, {}},
      {CCommandLineInfo::FilePrintTo, u"c.ztx", FALSE, {"c.ztx"}, {}, {"Office"}, {}},
      {CCommandLineInfo::FilePrint, u"missing.ztx", FALSE, {"missing.ztx"}, {}, {}, {}},
      {CCommandLineInfo::FileNew, u"", TRUE, {"(new)"}, {}, {}, {}},
      {CCommandLineInfo::AppRegister, u"", FALSE, {}, {}, {}, {"register"}},
      {CCommandLineInfo::AppUnregister, u"", FALSE, {}, {}, {}, {"unregister"}},
      {CCommandLineInfo::FileDDE, u"", FALSE, {}, {}, {}, {}},
      {CCommandLineInfo::FileNothing, u"", TRUE, {}, {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.file) + " command " + std::to_string(int(c.command)));
    charts->asked.clear(), views->asked.clear(), frame.printed.clear(), manager->calls.clear();
    CCommandLineInfo info;
    info.m_nShellCommand = c.command;
    info.m_strFileName = c.file;
    info.m_strPrinterName = u"Office";
    EXPECT_EQ(app.ProcessShellCommand(info), c.result);
    EXPECT_EQ(charts->asked, c.chartsAsked);
    EXPECT_EQ(views->asked, c.viewsAsked);
    EXPECT_EQ(frame.printed, c.printed);
    EXPECT_EQ(manager->calls, c.calls);
    EXPECT_EQ(app.m_pCmdInfo, nullptr);
  }
  app.m_pMainWnd = nullptr;
  frame.DestroyWindow();
}

TEST(RecentFileList, TheNewestFileComesFirstOnceAndTheListLivesInTheProfile) {
  CTempRegistry registry;
  CWinApp app(u"Probe");
  app.SetRegistryKey(u"Tests");
  app.LoadStdProfileSettings(3);
  CRecentFileList& list = *app.m_pRecentFileList;
  ASSERT_EQ(list.GetSize(), 3);
  for (const WCHAR* path : {u"/d/a.ztx", u"/d/b.ztx", u"/d/c.ztx", u"/d/a.ztx", u"/d/e.ztx"}) app.AddToRecentFileList(path);
  EXPECT_EQ(Utf8(list[0]), "/d/e.ztx");
  EXPECT_EQ(Utf8(list[1]), "/d/a.ztx");
  EXPECT_EQ(Utf8(list[2]), "/d/c.ztx");
  list.WriteList();

  list.Remove(0);
  list.Add(u"rel/f.ztx");
  EXPECT_EQ(Utf8(list[0]), (std::filesystem::current_path() / "rel/f.ztx").string());
  EXPECT_EQ(Utf8(list[1]), "/d/a.ztx");
  list.Remove(0);
  list.WriteList();
  EXPECT_EQ(Utf8(app.GetProfileString(u"Recent File List", u"File3")), "");  // the old third entry went

  CRecentFileList reread(0, u"Recent File List", u"File%d", 3);
  reread.ReadList();
  EXPECT_EQ(Utf8(reread[0]), "/d/a.ztx");
  EXPECT_EQ(Utf8(reread[1]), "/d/c.ztx");
  EXPECT_EQ(Utf8(reread[2]), "");
}

TEST(RecentFileList, TheMenuShowsNumberedShortNames) {
  const struct {
    const char* path;
    int length;
    BOOL atLeastName;
    const char* shown;
  } names[] = {
      {"/home/ann/a.ztx", 30, TRUE, "/home/ann/a.ztx"},
      {"/home/ann/projects/2024/charts/a.ztx", 30, TRUE, "/.../2024/charts/a.ztx"},
      {"/home/ann/projects/2024/charts/a.ztx", 10, TRUE, "/.../a.ztx"},
      {"/home/ann/projects/2024/charts/a.ztx", 9, TRUE, "a.ztx"},
      {"/home/ann/projects/2024/charts/a.ztx", 9, FALSE, ""},
      {"/home/ann/an-overly-long-file-name.ztx", 20, TRUE, "an-overly-long-file-name.ztx"},
  };
  for (const auto& n : names)
    EXPECT_EQ(Utf8(AfxAbbreviateName(FromUtf8(n.path), n.length, n.atLeastName)), n.shown) << n.path;

  CTempRegistry registry;
  CWinApp app(u"Probe");
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 0xE101, u"&Open");
  menu.AppendMenu(MF_STRING, ID_FILE_MRU_FILE1, u"Recent File");
  menu.AppendMenu(MF_STRING, 0xE141, u"E&xit");
  CRecentFileList list(0, u"Recent File List", u"File%d", 4);
  CCmdUI item;
  item.m_nID = ID_FILE_MRU_FILE1;
  item.m_nIndex = 1;
  item.m_pMenu = &menu;
  list.UpdateMenu(&item);
  EXPECT_EQ(menu.GetMenuState(ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);

  const std::string here = std::filesystem::current_path().string() + "/";
  list.Add(FromUtf8("/home/ann/projects/2024/charts/R&D.ztx"));
  list.Add(FromUtf8(here + "local.ztx"));
  item.m_nID = ID_FILE_MRU_FILE1;
  list.UpdateMenu(&item);
  std::vector<std::string> texts;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    CString text;
    menu.GetMenuString(UINT(i), text, MF_BYPOSITION);
    texts.push_back(Utf8(text) + " " + std::to_string(menu.GetMenuItemID(i)));
  }
  const std::vector<std::string> expected = {"&Open 57601", "&1 local.ztx 57616", "&2 /.../2024/charts/R&&D.ztx 57617",
                                             "E&xit 57665"};
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(item.m_nIndex, 2u);
}

}  // namespace

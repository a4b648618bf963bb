#include "ZTViewCtrl/HelpDlg.h"

#include <sys/stat.h>

#include <string>

#include "core/ViewCtrlModule.h"
#include "platform/ui/DesktopOpener.h"

namespace {

constexpr int kGeneralTopic = 2;

int TopicOf(int helpId) { return helpId == -1 ? kGeneralTopic : helpId; }

// F1 opens the topic, and goes no further.
bool IsHelpKey(const MSG* message, int helpId) {
  if (message->message != WM_KEYF1) return false;
  DoCallHelp(TopicOf(helpId), eTopic);
  return true;
}

// The caption bar's help command opens the topic before the window manager's own help mode.
void ContextHelp(UINT id, int helpId) {
  if (id == SC_CONTEXTHELP) DoCallHelp(TopicOf(helpId), eTopic);
}

// The page of the help folder; false when it is not a file there.
bool HelpPage(const std::string& page, CString& path) {
  CString program;
  g_fnGetZt5EXEPath(program);
  std::string file = ToUtf8(std::u16string_view(program.GetString(), size_t(program.GetLength())));
  const size_t slash = file.rfind('/');
  if (slash == std::string::npos) return false;
  file = file.substr(0, slash) + "/help/" + page;
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  path = FromUtf8(file);
  return true;
}

bool OpenPage(const std::string& page) {
  CString path;
  return HelpPage(page, path) && AfxOpenWithDesktop(path);
}

}  // namespace

void DoCallHelp(int helpId, EDisplayWhat what) {
  switch (what) {
    case eTopic:
      // The topic id is a number, so the page name cannot leave the help folder.
      if (!OpenPage(std::to_string(helpId) + ".html")) OpenPage("index.html");
      break;
    case eIndex:
      OpenPage("index.html");
      break;
    case eDefaultTopic:
      OpenPage("default.html");
      break;
  }
}

BEGIN_MESSAGE_MAP(CHelpDlg, CDialog)
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

BOOL CHelpDlg::PreTranslateMessage(MSG* message) {
  return IsHelpKey(message, GetHelpID()) || CDialog::PreTranslateMessage(message);
}

void CHelpDlg::OnSysCommand(UINT id, LPARAM lParam) {
  ContextHelp(id, GetHelpID());
  DefWindowProc(WM_SYSCOMMAND, id, lParam);
}

BEGIN_MESSAGE_MAP(CHelpPropertySheet, CPropertySheet)
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

BOOL CHelpPropertySheet::PreTranslateMessage(MSG* message) {
  return IsHelpKey(message, GetHelpID()) || CPropertySheet::PreTranslateMessage(message);
}

BOOL CHelpPropertySheet::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  m_psh.dwFlags &= ~PSH_HASHELP;
  for (int i = 0; i < GetPageCount(); ++i) GetPage(i)->m_psp.dwFlags &= ~PSP_HASHELP;
  return result;
}

void CHelpPropertySheet::OnSysCommand(UINT id, LPARAM lParam) {
  ContextHelp(id, GetHelpID());
  DefWindowProc(WM_SYSCOMMAND, id, lParam);
}

#include "ZtCommon/ZentaraBaseApp.h"

#include <QWidget>

#include <exception>
#include <filesystem>
#include <utility>
#include <vector>

#include "ZTChart/view/CZTView.h"
#include "ZtCommon/AppData.h"
#include "ZtCommon/MainFrameBase.h"
#include "app/SplashWndZT.h"
#include "platform/CommandLine.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/InstanceBus.h"
#include "platform/ui/Wnd.h"

const UINT g_nOpenFileRequestMsg = RegisterWindowMessage(u"ZT_OPENFILEREQUEST");

namespace {

constexpr DWORD kLongPathSize = 4096;

CString LongPath(const CString& path) {
  std::vector<WCHAR> buffer(kLongPathSize);
  const DWORD length = GetLongPathNameW(path, buffer.data(), kLongPathSize);
  return length > 0 && length < kLongPathSize ? CString(buffer.data()) : CString();
}

// The file as the receiver must read it: absolute, whatever its current folder.
CString AbsolutePath(const CString& path) {
  if (path.IsEmpty()) return path;
  const CString existing = LongPath(path);
  if (!existing.IsEmpty()) return existing;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(ToUtf8(path.str()), error);
  return error ? path : FromUtf8(absolute.lexically_normal().string());
}

DWORD HandOverTimeout() {
  const CString text = CAppData::GetSetting(CAppData::NewInstanceTimeout);
  if (text.IsEmpty()) return CZentaraBaseApp::kDefaultHandOverTimeout;
  DWORD value = 0;
  for (const WCHAR c : text.str()) {
    if (c < u'0' || c > u'9' || value > 600000) return CZentaraBaseApp::kDefaultHandOverTimeout;
    value = value * 10 + DWORD(c - u'0');
  }
  return value;
}

}  // namespace

BEGIN_MESSAGE_MAP(CZentaraBaseApp, CWinApp)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_SETUP, OnUpdateFilePrint)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdateFilePrint)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, OnUpdateFilePrint)
END_MESSAGE_MAP()

CZentaraBaseApp::CZentaraBaseApp() : m_nHandOverTimeout(HandOverTimeout()) { CPrintDataHolder::initInstance(this); }

void CZentaraBaseApp::UpdateFrameCounts() {
  if (!m_pDocManager) return;
  for (const auto& docTemplate : m_pDocManager->GetTemplates())
    for (CDocument* document : docTemplate->GetDocuments()) document->UpdateFrameCounts();
}

namespace {

CView* ActiveChildView(CWnd* mainWnd) {
  const auto* frame = dynamic_cast<CMDIFrameWnd*>(mainWnd);
  const CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
  return child ? child->GetActiveView() : nullptr;
}

}  // namespace

CZTView* CZentaraBaseApp::GetActiveZTView() const { return dynamic_cast<CZTView*>(ActiveChildView(m_pMainWnd)); }

// Without a printer the chart view prints into PDF files, so printing needs only a view.
void CZentaraBaseApp::OnUpdateFilePrint(CCmdUI* cmdUI) { cmdUI->Enable(ActiveChildView(m_pMainWnd) != nullptr); }

SECSplashWndZT* CZentaraBaseApp::ShowSplashScreen() {
  auto* splash = new SECSplashWndZT(CAppData::GetSetting(CAppData::SplashScreen), kSplashTime, TRUE, TRUE);
  if (splash->Create(nullptr, WS_POPUP | WS_VISIBLE)) return splash;
  // No window was made, so nothing deletes it but this.
  delete splash;
  return nullptr;
}

void CZentaraBaseApp::DismissSplashScreen() {
  if (SECSplashWndZT* splash = std::exchange(m_pSplashWnd, nullptr); splash && splash->GetSafeHwnd())
    splash->DestroyWindow();
}

int CZentaraBaseApp::OpenWorkspace(CParamParser* params) {
  const bool noDocuments = m_bNoDocuments;
  if (params) {
    if (params->m_nCommand == CParamParser::CmdRegister || params->m_nCommand == CParamParser::CmdUnregister)
      return 0;
    if (params->m_nCommand >= CParamParser::CmdNew && params->m_nCommand <= CParamParser::CmdRefresh)
      m_bNoDocuments = true;
    else if (params->m_bRunEmbedded || params->m_bRunAutomated)
      m_bNoDocuments = true;
  }
  const int result = OpenWorkspace();
  // A restored layout can leave docking windows without a palette, and palettes shown or hidden.
  if (auto* frame = dynamic_cast<CMainFrameBase*>(m_pMainWnd)) {
    frame->GetFramePaletteManager()->DeleteUnusedDocks();
    frame->GetFramePaletteManager()->NotifyPalettes();
  }
  UpdateFrameCounts();
  m_bNoDocuments = noDocuments;
  return result;
}

void CZentaraBaseApp::CheckRecentFileList(HMENU menu, int position) {
  if (!menu) return;
  const bool empty = !m_pRecentFileList || m_pRecentFileList->GetSize() == 0 || (*m_pRecentFileList)[0].IsEmpty();
  const bool placed = menu->GetMenuItemID(position) == ID_FILE_MRU_FILE1;
  if (empty && placed) {
    menu->DeleteMenu(UINT(position), MF_BYPOSITION);
    menu->DeleteMenu(UINT(position), MF_BYPOSITION);
  } else if (!empty && !placed) {
    menu->InsertMenu(UINT(position), MF_BYPOSITION | MF_STRING, ID_FILE_MRU_FILE1, u"");
    menu->InsertMenu(UINT(position + 1), MF_BYPOSITION | MF_SEPARATOR);
  }
}

bool CZentaraBaseApp::TryOpenInRunnedInstance(CParamParser* params) {
  if (!params || !params->m_bOpenInRunning || IsRunEbedded()) return false;
  const int command = params->m_nCommand;
  if (command != CParamParser::CmdOpen && command != CParamParser::CmdPrint && command != CParamParser::CmdPrintTo)
    return false;
  if (m_strWndPropName.IsEmpty()) return false;
  // A time-out of 0 would wait for ever on a hung instance; it waits the default time instead.
  const UINT timeout = m_nHandOverTimeout ? m_nHandOverTimeout : kDefaultHandOverTimeout;
  const CBusWindow* target = nullptr;
  const std::vector<CBusWindow> windows = CInstanceBus::FindWindows(m_strWndPropName);
  for (const CBusWindow& window : windows) {
    LRESULT answer = 0;
    if (CInstanceBus::SendMessage(window, u"ZT_OPENFILEREQUEST", timeout, &answer) && answer != 0) {
      target = &window;
      break;
    }
  }
  if (!target) return false;
  CParamParser request = *params;
  request.m_strFile = AbsolutePath(request.m_strFile);
  request.m_strFirstFile = AbsolutePath(request.m_strFirstFile);
  const CString line = u"\"" + CParamParser::GetAppPathName() + u"\" " + request.CreateParamString();
  std::vector<BYTE> bytes;
  for (const WCHAR c : line.str()) {
    bytes.push_back(BYTE(c & 0xFF));
    bytes.push_back(BYTE(c >> 8));
  }
  const COPYDATASTRUCT data{1, DWORD(bytes.size()), bytes.data()};
  LRESULT received = 0;
  if (!CInstanceBus::SendCopyData(*target, data, timeout, &received) || !received) return false;
  CInstanceBus::SetForegroundWindow(*target);
  return true;
}

BOOL CHandOverReceiver::PublishFrame(CWnd& frame) {
  const auto* app = dynamic_cast<CZentaraBaseApp*>(AfxGetApp());
  if (!app || app->m_strWndPropName.IsEmpty()) return FALSE;
  return SetProp(frame.GetSafeHwnd(), app->m_strWndPropName, reinterpret_cast<HANDLE>(1));
}

LRESULT CHandOverReceiver::AnswerOpenFileRequest(bool inPrintPreview) {
  const auto* app = dynamic_cast<CZentaraBaseApp*>(AfxGetApp());
  if (!app || app->IsRunEbedded()) return 0;
  return inPrintPreview ? 0 : 1;
}

BOOL CHandOverReceiver::ReceiveCommandLine(CWnd& frame, const COPYDATASTRUCT* data) {
  if (!data || data->dwData != 1 || (data->cbData && !data->lpData)) return FALSE;
  const auto* bytes = static_cast<const BYTE*>(data->lpData);
  std::u16string text;
  for (DWORD i = 0; i + 1 < data->cbData; i += 2) text.push_back(char16_t(bytes[i] | bytes[i + 1] << 8));
  ReplyMessage(TRUE);
  try {
    CParamParser params;
    if (params.ParseLine(text.c_str(), true) != CParamParser::ErrNone) return TRUE;
    if (!params.m_strFileName.IsEmpty()) {
      const CString longPath = LongPath(params.m_strFileName);
      if (!longPath.IsEmpty()) params.m_strFileName = longPath;
    }
    if (QWidget* window = frame.GetSafeHwnd(); window && window->isMinimized()) window->showNormal();
    if (auto* app = dynamic_cast<CZentaraBaseApp*>(AfxGetApp())) app->ProcessShellCommand(params);
  } catch (const std::exception&) {
    return FALSE;
  }
  return TRUE;
}

#include "platform/ui/WinApp.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <cstring>
#include <vector>

#include "IdleStep.h"
#include "platform/Registry.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Printer.h"
#include "platform/ui/SystemFacts.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Wnd.h"

namespace {

CWinApp* g_app = nullptr;

// The section's key, opened for reading only; null when it does not exist.
HKEY OpenSection(const CWinApp& app, LPCWSTR section, bool create) {
  const CString path = app.GetSectionPath(section);
  HKEY key = nullptr;
  if (create) {
    RegCreateKeyExW(HKEY_CURRENT_USER, path.GetString(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  } else {
    RegOpenKeyExW(HKEY_CURRENT_USER, path.GetString(), 0, KEY_READ, &key);
  }
  return key;
}

bool QueryBytes(const CWinApp& app, LPCWSTR section, LPCWSTR entry, DWORD& type, std::vector<BYTE>& bytes) {
  HKEY key = OpenSection(app, section, false);
  if (!key) return false;
  DWORD size = 0;
  bool found = RegQueryValueExW(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
  if (found) {
    bytes.resize(size);
    found = RegQueryValueExW(key, entry, nullptr, &type, bytes.data(), &size) == ERROR_SUCCESS;
  }
  RegCloseKey(key);
  return found;
}

BOOL SetBytes(CWinApp& app, LPCWSTR section, LPCWSTR entry, DWORD type, const BYTE* data, DWORD size) {
  HKEY key = OpenSection(app, section, true);
  if (!key) return FALSE;
  const bool ok = RegSetValueExW(key, entry, 0, type, data, size) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

// The windows the idle update goes to: the window, its child windows and the shown frames it
// owns (floating bars), each with theirs; the dialogs it owns keep their own states.
void CollectIdleTargets(QWidget* window, std::vector<QPointer<QWidget>>& targets) {
  targets.emplace_back(window);
  for (QObject* child : window->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget || (widget->isWindow() && !(widget->isVisible() && dynamic_cast<CFrameWnd*>(CWnd::FromHandle(widget)))))
      continue;
    CollectIdleTargets(widget, targets);
  }
}

}  // namespace

CWinApp::CWinApp(LPCWSTR appName) : m_pszAppName(appName ? appName : u""), m_pszProfileName(m_pszAppName), m_previous(g_app) {
  g_app = this;
  if (QCoreApplication::instance()) m_idleStep = std::make_unique<CIdleStep>(*this);
}

CWinApp::~CWinApp() {
  delete m_pDocManager;
  GlobalFree(m_hDevMode);
  GlobalFree(m_hDevNames);
  if (g_app == this) g_app = m_previous;
}

void CWinApp::UpdatePrinterSelection(BOOL forceDefaults) {
  if (m_hDevNames && !forceDefaults) return;
  CString device;
  if (!AfxGetDefaultPrinter(device)) return;
  CDevNames names;
  names.driver = u"CUPS";
  names.device = device;
  names.output = device;
  names.flags = DN_DEFAULTPRN;
  GlobalFree(m_hDevMode);
  GlobalFree(m_hDevNames);
  m_hDevMode = AfxDefaultDevMode(device).ToBlock();
  m_hDevNames = names.ToBlock();
}

BOOL CWinApp::OnIdle(LONG count) {
  if (count <= 0 && m_pMainWnd && m_pMainWnd->IsWindowVisible()) {
    std::vector<QPointer<QWidget>> windows;
    CollectIdleTargets(m_pMainWnd->GetSafeHwnd(), windows);
    for (const QPointer<QWidget>& window : windows)
      if (CWnd* wnd = window ? CWnd::FromHandle(window) : nullptr) wnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    // The captions follow the documents' unsaved changes.
    if (m_pDocManager)
      for (const auto& docTemplate : m_pDocManager->GetTemplates())
        for (CDocument* document : docTemplate->GetDocuments())
          for (CFrameWnd* frame : document->GetFrames()) frame->OnUpdateFrameTitle(TRUE);
  }
  return count < 1;
}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

void CWinApp::SetRegistryKey(LPCWSTR company) { m_pszRegistryKey = company ? company : u""; }

CString CWinApp::GetSectionPath(LPCWSTR section) const {
  CString path(u"Software\\");
  if (!m_pszRegistryKey.IsEmpty()) {
    path += m_pszRegistryKey;
    path += u"\\";
  }
  path += m_pszProfileName;
  if (section && *section) {
    path += u"\\";
    path += section;
  }
  return path;
}

CString CWinApp::GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue) const {
  DWORD type = 0;
  std::vector<BYTE> bytes;
  if (!QueryBytes(*this, section, entry, type, bytes) || (type != REG_SZ && type != REG_EXPAND_SZ))
    return CString(defaultValue ? defaultValue : u"");
  std::u16string text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const char16_t unit = char16_t(bytes[i] | bytes[i + 1] << 8);
    if (!unit) break;
    text += unit;
  }
  return CString(text.c_str());
}

UINT CWinApp::GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue) const {
  DWORD type = 0;
  std::vector<BYTE> bytes;
  if (!QueryBytes(*this, section, entry, type, bytes) || type != REG_DWORD || bytes.size() != 4) return UINT(defaultValue);
  return UINT(bytes[0]) | UINT(bytes[1]) << 8 | UINT(bytes[2]) << 16 | UINT(bytes[3]) << 24;
}

BOOL CWinApp::GetProfileBinary(LPCWSTR section, LPCWSTR entry, BYTE** data, UINT* bytes) const {
  *data = nullptr;
  *bytes = 0;
  DWORD type = 0;
  std::vector<BYTE> value;
  if (!QueryBytes(*this, section, entry, type, value) || type != REG_BINARY) return FALSE;
  *data = new BYTE[value.size() ? value.size() : 1];
  std::memcpy(*data, value.data(), value.size());
  *bytes = UINT(value.size());
  return TRUE;
}

BOOL CWinApp::WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value) {
  if (!entry) {
    const CString path = GetSectionPath(section);
    return RegDeleteKeyW(HKEY_CURRENT_USER, path.GetString()) == ERROR_SUCCESS;
  }
  if (!value) {
    HKEY key = OpenSection(*this, section, false);
    if (!key) return FALSE;
    RegCloseKey(key);
    key = OpenSection(*this, section, true);
    const bool ok = key && RegDeleteValueW(key, entry) == ERROR_SUCCESS;
    if (key) RegCloseKey(key);
    return ok;
  }
  const std::u16string_view text(value);
  return SetBytes(*this, section, entry, REG_SZ, reinterpret_cast<const BYTE*>(value), DWORD((text.size() + 1) * 2));
}

BOOL CWinApp::WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value) {
  const DWORD number = DWORD(value);
  const BYTE bytes[4] = {BYTE(number), BYTE(number >> 8), BYTE(number >> 16), BYTE(number >> 24)};
  return SetBytes(*this, section, entry, REG_DWORD, bytes, 4);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
  switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      if (!OnCmdMsg(ID_FILE_NEW, 0, nullptr, nullptr)) OnFileNew();
      return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
      if (OpenDocumentFile(info.m_strFileName) && m_pMainWnd) {
        m_pCmdInfo = &info;
        m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        m_pCmdInfo = nullptr;
      }
      return FALSE;
    case CCommandLineInfo::AppRegister:
      if (m_pDocManager) m_pDocManager->RegisterShellFileTypes(TRUE);
      return FALSE;
    case CCommandLineInfo::AppUnregister:
      if (m_pDocManager) m_pDocManager->UnregisterShellFileTypes();
      return FALSE;
    case CCommandLineInfo::FileDDE:
      return FALSE;
    case CCommandLineInfo::FileNothing:
      return TRUE;
  }
  return FALSE;
}

CDocument* CWinApp::OpenDocumentFile(LPCWSTR path) {
  return m_pDocManager && path && *path ? m_pDocManager->OpenDocumentFile(path) : nullptr;
}

void CWinApp::OnFileNew() {
  if (m_pDocManager) m_pDocManager->OnFileNew();
}

void AfxPumpWaitingMessages() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
    if (message.hwnd) ::SendMessage(message.hwnd, message.message, message.wParam, message.lParam);
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

BOOL CWinApp::SaveAllModified() { return !m_pDocManager || m_pDocManager->SaveAllModified(); }

void CWinApp::CloseAllDocuments(BOOL endSession) {
  if (m_pDocManager) m_pDocManager->CloseAllDocuments(endSession);
}

void CWinApp::LoadStdProfileSettings(UINT maxFiles) {
  m_pRecentFileList.reset();
  if (maxFiles == 0) return;
  m_pRecentFileList = std::make_unique<CRecentFileList>(0, u"Recent File List", u"File%d", int(maxFiles));
  m_pRecentFileList->ReadList();
}

void CWinApp::AddToRecentFileList(LPCWSTR path) {
  if (m_pRecentFileList) m_pRecentFileList->Add(path);
}

BOOL CWinApp::WriteProfileBinary(LPCWSTR section, LPCWSTR entry, const BYTE* data, UINT bytes) {
  return SetBytes(*this, section, entry, REG_BINARY, data, bytes);
}

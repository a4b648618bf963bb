#include "ZTViewCtrl/ChartAppImpl.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>

#include "VLZtml/VLZtml.h"
#include "VLZtsm/TSysData.h"
#include "ZTViewCtrl/FindHolder.h"
#include "dialogs/PswdDlg.h"
#include "panels/tooltips/PanelTooltipManager.h"
#include "platform/CodePage.h"
#include "platform/Registry.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/SystemFacts.h"
#include "platform/ui/WinApp.h"
#include "ZTViewCtrl/XFindByPhoto.h"

UINT CChartAppImpl::m_cfRTF = 0;
UINT CChartAppImpl::m_cfHTML = 0;
UINT CChartAppImpl::m_cfDate = 0;
const WCHAR* const CChartAppImpl::m_pstrDatePreficsTag = u"<Prefix>";

namespace {

constexpr const WCHAR* kSettings = u"Settings";

CString LogonName() {
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_name ? FromUtf8(entry->pw_name) : CString();
}

// The address of the mail account, read without opening the key for writing.
bool MailAccountAddress(CString& address) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Microsoft\\Internet Account Manager\\Accounts\\00000001", 0,
                    KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  WCHAR buffer[257] = {};
  DWORD size = sizeof buffer - sizeof(WCHAR);
  DWORD type = 0;
  if (RegQueryValueExW(key, u"SMTP Email Address", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) ==
          ERROR_SUCCESS &&
      type == REG_SZ) {
    address = CString(buffer);
  }
  RegCloseKey(key);
  return true;
}

}  // namespace

CZTView* XChartApp::getActiveView() {
  XNotify* notify = getNotify();
  return notify ? notify->GetActiveView() : nullptr;
}

bool XChartApp::HasSelectedSubcharts() {
  std::vector<int64_t> ids;
  GetSelectedSubchartIDs(ids);
  return !ids.empty();
}

INotifyElement::~INotifyElement() {
  if (XChartApp* hub = m_pRegisteredApp ? m_pRegisteredApp : AfxGetChartApp()) hub->UnregisterNotify(this);
}

void INotifyElement::RegisterIn(XChartApp* app, bool atHead) {
  if (!app) return;
  m_pRegisteredApp = app;
  app->RegisterNotify(this, atHead);
}

void INotifyElement::UnregisterFrom(XChartApp* app) {
  if (!app) return;
  app->UnregisterNotify(this);
  if (app == m_pRegisteredApp) m_pRegisteredApp = nullptr;
}

CChartAppImpl::CChartAppImpl() {
  for (auto [format, name] : {std::pair{&m_cfRTF, u"Rich Text Format"}, std::pair{&m_cfHTML, u"HTML Format"},
                              std::pair{&m_cfDate, u"CF_Zentara5.DateTime"}}) {
    if (*format == 0) *format = RegisterClipboardFormat(name);
  }
  m_templateMutex = std::make_unique<CMutex>(false, u"ZT_TemplateReadingMutex");
  m_abortEvent = std::make_unique<CEvent>(false, false);
  CPanelTooltipManager::InstallMaker();
}

CChartAppImpl::~CChartAppImpl() { m_notifyList.clear(); }

bool CChartAppImpl::initInstance(HINSTANCE instance) {
  const SCREENFACTS screen = AfxGetScreenFacts();
  TSysData::SetDisplay(screen.dpiX, screen.dpiY, screen.colorCount, screen.paletteSize);
  TSysData::SetDefaultPrinterProbe([] {
    CString printer;
    return AfxGetDefaultPrinter(printer);
  });
  TSysData::GetSigletonSysData().onSettingChange();
  XAddSerializer(&EnumSerializers);
  ztxcrypt::SetPasswordPrompt(&ztxcrypt::CPswdDlg::Ask);
  return CZTIFHolderFake::initInstance(instance, true);
}

void CChartAppImpl::SetCommandLinePassword(const CString& password) {
  CStringA ansi;
  m_commandLinePassword = WideToMultiByte(password.str(), CP_ACP, ansi) ? std::string(ansi.GetString(), size_t(ansi.GetLength())) : std::string();
}

CZTView* CChartAppImpl::getActiveView() { return CZTIFHolderFake::GetActiveView(); }

bool CChartAppImpl::IsAbort() const { return m_abortNeeded && m_abortEvent && m_abortEvent->Wait(0); }

void CChartAppImpl::RegisterNotify(INotifyElement* element, bool atHead) {
  if (!element || m_walking > 0 || isRegistered(element)) return;
  m_notifyList.insert(atHead ? m_notifyList.begin() : m_notifyList.end(), element);
}

void CChartAppImpl::UnregisterNotify(INotifyElement* element) {
  const auto found = std::find(m_notifyList.begin(), m_notifyList.end(), element);
  if (found == m_notifyList.end() || !element) return;
  if (m_walking > 0) {
    *found = nullptr;
  } else {
    m_notifyList.erase(found);
  }
}

bool CChartAppImpl::isRegistered(INotifyElement* element) {
  return element && std::find(m_notifyList.begin(), m_notifyList.end(), element) != m_notifyList.end();
}

template <class Element>
INotifyElement* CChartAppImpl::firstOf() const {
  for (INotifyElement* element : m_notifyList)
    if (dynamic_cast<Element*>(element)) return element;
  return nullptr;
}

INotifyElement* CChartAppImpl::getFindHolder() const { return firstOf<CFindHolder>(); }

INotifyElement* CChartAppImpl::getFindByFace() const { return firstOf<CXFindByPhoto>(); }

template <class Call>
void CChartAppImpl::Walk(Call call) {
  struct CScope {
    CChartAppImpl& hub;
    explicit CScope(CChartAppImpl& owner) : hub(owner) { ++hub.m_walking; }
    ~CScope() {
      if (--hub.m_walking == 0) std::erase(hub.m_notifyList, nullptr);
    }
  } scope(*this);
  // By index: nothing is inserted or removed while a walk runs, so the places stay valid.
  for (size_t i = 0; i < m_notifyList.size(); ++i) {
    if (INotifyElement* element = m_notifyList[i]) call(*element);
  }
}

void CChartAppImpl::NotifyItemsChanged(XUpdator* updator) {
  Walk([updator](INotifyElement& element) { element.OnItemsChanged(updator); });
}

void CChartAppImpl::NotifyDocumentOpened(XProject* project) {
  Walk([project](INotifyElement& element) { element.OnDocumentOpened(project); });
}

void CChartAppImpl::NotifyDocumentClosed(XProject* project) {
  Walk([project](INotifyElement& element) { element.OnDocumentClosed(project); });
}

void CChartAppImpl::NotifySelectionChanged(ISelectionChange* change, CZTView* view) {
  Walk([change, view](INotifyElement& element) { element.OnSelectionChanged(change, view); });
}

void CChartAppImpl::NotifyChanged(void (*callback)(INotifyElement*, void*), void* data) {
  Walk([callback, data](INotifyElement& element) { callback(&element, data); });
}

IZTEditor* CChartAppImpl::ActivateNewZTEditor(IZTEditor* editor) {
  if (IZTEditor* active = m_activeEditor) {
    m_activeEditor = nullptr;
    if (!active->OnDeActivateEditor(this)) m_activeEditor = active;
  }
  if (!m_activeEditor && editor && editor->OnActivateEditor(this)) m_activeEditor = editor;
  return m_activeEditor;
}

IXTableEditor* CChartAppImpl::ActivateNewTableEditor(IXTableEditor* editor) {
  if (IXTableEditor* active = m_tableEditor) {
    m_tableEditor = nullptr;
    active->OnDeActivateTableEditor(this);
  }
  m_tableEditor = editor;
  return m_tableEditor;
}

void CChartAppImpl::CurrentUser(CString& name, CString& mail) const {
  const CWinApp* app = AfxGetApp();
  const CString logon = LogonName();
  name = logon.IsEmpty() ? CString() : app ? app->GetProfileString(kSettings, u"AltUserName", logon.GetString()) : logon;
  CString address = logon;
  if (MailAccountAddress(address)) mail = app ? app->GetProfileString(kSettings, u"AltUserMail", address.GetString()) : address;
}

bool CChartAppImpl::UserChanged(const WCHAR* previous, const WCHAR* name, const WCHAR* mail) {
  CString current, currentMail;
  CurrentUser(current, currentMail);
  if (CWinApp* app = AfxGetApp()) {
    app->WriteProfileString(kSettings, u"AltUserName", name ? name : u"");
    app->WriteProfileString(kSettings, u"AltUserMail", mail ? mail : u"");
  }
  return previous && current == previous;
}

XChartApp* AfxGetChartApp() { return dynamic_cast<XChartApp*>(AfxGetApp()); }

bool g_fnForceCloseActiveEditor() {
  XChartApp* hub = AfxGetChartApp();
  return !hub || !hub->GetActiveZTEditor() || hub->ActivateNewZTEditor(nullptr) == nullptr;
}

bool g_fnCanCloseActiveEditor() {
  XChartApp* hub = AfxGetChartApp();
  IZTEditor* editor = hub ? hub->GetActiveZTEditor() : nullptr;
  return !editor || editor->CanCloseEditor();
}

void g_fnForceCloseActiveTableEditor() {
  XChartApp* hub = AfxGetChartApp();
  if (hub && hub->GetActiveTableEditor()) hub->ActivateNewTableEditor(nullptr);
}

#include "wizard/publish/CPbOutputPg.h"

#include <algorithm>
#include <iterator>
#include <string>

#include <QWidget>

#include "PubKit/CChartMail.h"
#include "PubKit/CPubDocStructure.h"
#include "PubKit/CPubKit.h"
#include "PubKit/CZTElementIterator.h"
#include "PubKit/PubParams.h"
#include "Widgetry/FtpConnect.h"
#include "ZT5Wizard/CPublishManager.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/PrintElements.h"
#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/SendToDlg.h"
#include "ZTViewCtrl/XChartApp.h"
#include "ZtUpload/CFtpDataManager.h"
#include "ZtUpload/CFtpSslDataManager.h"
#include "ZtUpload/FtpUrl.h"
#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"
#include "publish/dialogs/CMailPwdDialog.h"
#include "publish/output/CPublishOutputWA.h"
#include "vlx/XIFHolder.h"
#include "vlx/XProject.h"
#include "sheets/CXHtmlDlg.h"
#include "wizard/publish/CBannerDlg.h"
#include "wizard/publish/COfficePreview.h"

namespace {

constexpr UINT IDS_LAUNCH_POWERPOINT = 4127, IDS_LAUNCH_WORD = 4128, IDS_LAUNCH_PDF = 4129, IDS_PRINT_DIALOG = 4130,
               IDS_DESCRIPTION = 4146, IDS_BROWSE_TIP = 4161, IDS_FTP_TIP = 4303, IDS_SAVE_TITLE = 4329,
               IDS_SLIDE_PREVIEW = 4549, IDS_INVALID_URL = 4550, IDS_NO_RECIPIENT = 4551;
constexpr LONG kDiskOutput = 0, kFtpOutput = 1, kPrinterOutput = 3, kFtpTlsOutput = 4, kFtpImplicitTlsOutput = 5;
constexpr int kBannerEnabled = 1253, kSendByMail = 1254, kBannerPath = 1255;
constexpr const WCHAR* kDefaultBannerName = u"ZentaraHTMLBanner.html";

constexpr DLGITEMTEMPLATE kPbOutputPgItems[] = {
    {EDlgItemKind::Edit, CPbOutputPg::IDC_DESCRIPTION, u"", 4, 4, 392, 20, ES_MULTILINE | ES_READONLY},
    {EDlgItemKind::Button, CPbOutputPg::IDC_SAVE_TO, u"Save to:", 4, 28, 392, 46, BS_GROUPBOX},
    {EDlgItemKind::Button, CPbOutputPg::IDC_DISK, u"&Disk", 12, 40, 40, 10, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, CPbOutputPg::IDC_FTP, u"F&TP", 56, 40, 40, 10, BS_AUTORADIOBUTTON},
    {EDlgItemKind::Button, CPbOutputPg::IDC_HTML, u"&HTML...", 284, 38, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, CPbOutputPg::IDC_BANNER, u"&Banner...", 338, 38, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Text, CPbOutputPg::IDC_FTP_LABEL, u"FTP Loc&ation :", 12, 58, 56, 8, 0},
    {EDlgItemKind::Edit, CPbOutputPg::IDC_FTP_LOCATION, u"", 70, 56, 264, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, CPbOutputPg::IDC_FTP_BROWSE, u"FT&P...", 338, 56, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Text, CPbOutputPg::IDC_OUTPUT_LABEL, u"&Output:", 4, 82, 40, 8, 0},
    {EDlgItemKind::Edit, CPbOutputPg::IDC_OUTPUT, u"", 46, 80, 288, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, CPbOutputPg::IDC_BROWSE, u"Bro&wse...", 338, 80, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, CPbOutputPg::IDC_LAUNCH, u"La&unch Browser", 4, 100, 120, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, CPbOutputPg::IDC_SEND_MAIL, u"Send as &E-mail", 200, 100, 90, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, CPbOutputPg::IDC_SEND, u"&Send...", 338, 98, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Text, CPbOutputPg::IDC_PREVIEW, u"Preview for selected publisher is unavailable", 4, 118, 392, 108,
     WS_BORDER},
};
constexpr DLGTEMPLATE kPbOutputPgTemplate = {CPbOutputPg::IDD, u"Publishing Options Wizard", WS_CHILD | DS_CONTROL, 400, 230,
                                   u"MS Shell Dlg", 8, kPbOutputPgItems, std::size(kPbOutputPgItems)};

CString OutputText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

// The name part of a path, whatever separates it.
CString NamePart(const CString& path) {
  CString folder, name;
  SplitOutputPath(path, folder, name);
  return name;
}

CString SaveFilter(int target) {
  switch (target) {
    case kTargetWord: return OutputText(4133);
    case kTargetPowerPoint: return OutputText(4132);
    case kTargetViewer: return OutputText(4135);
    case kTargetHtml: return OutputText(4134);
    default: return OutputText(4131);
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CPbOutputPg, CXWizardPage)
ON_BN_CLICKED(CPbOutputPg::IDC_DISK, OnDisk)
ON_BN_CLICKED(CPbOutputPg::IDC_FTP, OnFtp)
ON_BN_CLICKED(CPbOutputPg::IDC_BROWSE, OnBrowse)
ON_BN_CLICKED(CPbOutputPg::IDC_FTP_BROWSE, OnFtpBrowse)
ON_BN_CLICKED(CPbOutputPg::IDC_SEND_MAIL, OnSendMail)
ON_BN_CLICKED(CPbOutputPg::IDC_SEND, OnSend)
ON_BN_CLICKED(CPbOutputPg::IDC_BANNER, OnBanner)
ON_BN_CLICKED(CPbOutputPg::IDC_HTML, OnHtml)
END_MESSAGE_MAP()

CPbOutputPg::CPbOutputPg(CPublishManager* manager, CPublishOutputWA* action)
    : CXWizardPage(kPbOutputPgTemplate), m_publish(manager), m_output(action), m_pids(manager), m_target(manager->GetTarget()) {}

CPbOutputPg::~CPbOutputPg() { DropPreview(); }

void CPbOutputPg::EnableItem(int id, bool enable) {
  if (CWnd* item = GetDlgItem(id)) item->EnableWindow(enable);
}

void CPbOutputPg::ShowItem(int id, bool show) {
  if (CWnd* item = GetDlgItem(id)) item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CPbOutputPg::SetItemText(int id, const CString& text) {
  if (CWnd* item = GetDlgItem(id)) item->SetWindowText(text);
}

CString CPbOutputPg::GetItemText(int id) const {
  CWnd* item = GetDlgItem(id);
  return item ? item->GetWindowText() : CString();
}

bool CPbOutputPg::IsChecked(int id) const {
  auto* button = dynamic_cast<CButton*>(GetDlgItem(id));
  return button && button->GetCheck() == BST_CHECKED;
}

void CPbOutputPg::SetChecked(int id, bool checked) {
  if (auto* button = dynamic_cast<CButton*>(GetDlgItem(id))) button->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CPbOutputPg::OnInitDialog() {
  CXWizardPage::OnInitDialog();
  for (const int id : {int(IDC_FTP_BROWSE), int(IDC_SEND), int(IDC_HTML), int(IDC_BANNER)}) EnableItem(id, true);
  ShowForTarget();
  const LONG kind = m_output->GetOutputKind();
  const PublishOutputNames& names = m_output->GetNames();
  const bool disk = kind != kFtpOutput && kind != kFtpTlsOutput && kind != kFtpImplicitTlsOutput;
  SetItemText(IDC_OUTPUT, disk ? names.Path() : names.fileName);
  SetChecked(disk ? IDC_DISK : IDC_FTP, true);
  if (disk) {
    OnDisk();
  } else {
    OnFtp();
  }
  EnableItem(IDC_SEND_MAIL, m_target != kTargetHtml);
  ShowFtpLocation(m_pids.GetParamStringW(pubparam::FtpSite, -1));
  SetItemText(IDC_DESCRIPTION, OutputText(IDS_DESCRIPTION));
  SetChecked(IDC_LAUNCH, m_pids.GetParamBool(pubparam::LaunchAfterPublish, -1));
  const bool mail = m_target != kTargetHtml && m_output->IsMailAsked();
  SetChecked(IDC_SEND_MAIL, mail);
  EnableItem(IDC_SEND, mail);
  m_tabs = std::make_unique<CTab>();
  if (CWnd* area = GetDlgItem(IDC_PREVIEW); area && m_tabs->Create(this, WS_CHILD, IDC_PREVIEW + 1)) {
    m_tabs->GetSafeHwnd()->setGeometry(area->GetSafeHwnd()->geometry());
  }
  return TRUE;
}

// Which controls a target shows and what its launch box says.
void CPbOutputPg::ShowForTarget() {
  const int webControls[] = {IDC_HTML, IDC_SAVE_TO, IDC_DISK, IDC_FTP, IDC_FTP_LABEL, IDC_FTP_LOCATION, IDC_FTP_BROWSE, IDC_BANNER};
  switch (m_target) {
    case kTargetPrint:
    case kTargetWord:
    case kTargetPowerPoint: {
      const UINT launch = m_target == kTargetPrint ? IDS_PRINT_DIALOG
                          : m_target == kTargetWord ? IDS_LAUNCH_WORD
                                                    : IDS_LAUNCH_POWERPOINT;
      SetItemText(IDC_LAUNCH, OutputText(launch));
      for (const int id : webControls) ShowItem(id, false);
      if (m_target != kTargetPrint) break;
      EnableItem(IDC_OUTPUT, false);
      if (m_output->GetOutputKind() == kPrinterOutput) {
        for (const int id : {int(IDC_OUTPUT_LABEL), int(IDC_OUTPUT), int(IDC_BROWSE)}) ShowItem(id, false);
      }
      break;
    }
    case kTargetViewer:
      ShowItem(IDC_BANNER, false);
      break;
    case kTargetHtml:
      ShowItem(IDC_HTML, false);
      EnableItem(IDC_BANNER, m_pids.GetParamBool(kBannerEnabled, -1));
      break;
    default:
      SetItemText(IDC_LAUNCH, OutputText(IDS_LAUNCH_PDF));
      ShowItem(IDC_BANNER, false);
      ShowItem(IDC_HTML, false);
      break;
  }
}

BOOL CPbOutputPg::OnSetActive() {
  if (!CXWizardPage::OnSetActive()) return FALSE;
  CWaitCursor wait;
  RefreshPreview();
  if (m_target == kTargetViewer) ShowItem(IDC_HTML, m_pids.GetParamLong(pubparam::HtmlContainers, -1) == 1);
  if (m_target == kTargetHtml) EnableItem(IDC_BANNER, m_pids.GetParamBool(kBannerEnabled, -1));
  return TRUE;
}

void CPbOutputPg::DropPreview() {
  if (m_tabs) {
    while (m_tabs->GetTabCount() > 0) m_tabs->RemoveTab(m_tabs->GetTabWnd(0));
  }
  for (auto& view : m_views) {
    if (view) view->DestroyWindow();
  }
  m_views.clear();
  m_slide.reset();
  m_pages.reset();
  m_job.reset();
}

void CPbOutputPg::RefreshPreview() {
  XProject* project = m_publish->GetXProject();
  if (!m_tabs || !m_tabs->GetSafeHwnd() || !project) return;
  // The earlier pages may have changed what the sub-charts show.
  CZTChart::OptimizeAllSubcharts(project, m_publish->GetDataInterface());
  DropPreview();
  m_job = std::make_unique<CPubDocStructure>(project);
  m_job->SetPidManager(&m_pids);
  m_job->Load();
  m_pages = std::make_unique<CZTElementIterator>(m_publish->GetDataInterface(), project, &m_pids);
  CPubKit kit(m_job.get(), nullptr);
  switch (m_target) {
    case kTargetPowerPoint: {
      // The slide comes from the PowerPoint publisher itself.
      auto preview = std::make_unique<COfficePreview>(CPublishManager::GetTargetDllName(kTargetPowerPoint));
      if (preview->CreatePublishPreview(m_tabs.get(), &m_publish->GetDataInterface(), IDC_PREVIEW + 2)) {
        m_tabs->AddTab(preview.get(), OutputText(IDS_SLIDE_PREVIEW));
        m_slide = std::move(preview);
      }
      break;
    }
    case kTargetWord:
      if (CZTView* view = kit.CreateZtView(m_publish->GetDataInterface(), m_tabs.get())) {
        m_views.emplace_back(view);
        CZTPrintElem* first = view->GetRenderElement(0);
        m_tabs->AddTab(view, first ? first->GetName() : CString());
      }
      break;
    case kTargetViewer:
    case kTargetHtml: {
      std::vector<CZTView*> views;
      kit.CreateZtViews(m_pages.get(), &views, m_tabs.get());
      bool beforeIndex = true;
      for (CZTView* view : views) {
        m_views.emplace_back(view);
        CZTPrintElem* element = view->GetRenderElement(0);
        beforeIndex = beforeIndex && !dynamic_cast<CZTIndex*>(element);
        if (beforeIndex) m_tabs->AddTab(view, element ? element->GetName() : CString());
      }
      break;
    }
    default:
      if (CZTView* view = kit.CreateZtView(m_pages.get(), m_tabs.get())) {
        m_views.emplace_back(view);
        AddPageTabs(view);
      }
      break;
  }
  const bool shown = m_tabs->GetTabCount() > 0;
  m_tabs->ShowWindow(shown ? SW_SHOW : SW_HIDE);
  ShowItem(IDC_PREVIEW, !shown);
}

// One tab per page of the one view, named after the page's element and its number.
void CPbOutputPg::AddPageTabs(CZTView* view) {
  for (int page = 0; page < view->GetPageCount(); ++page) {
    CZTPrintElem* element = view->GetRenderElement(page);
    CString label = element ? element->GetName() : CString();
    label += u"-";
    label += FromUtf8(std::to_string(page + 1));
    m_tabs->AddTab(view, label);
  }
}

void CPbOutputPg::OnDisk() {
  PublishOutputNames names = m_output->GetNames();
  const CString typed = NamePart(GetItemText(IDC_OUTPUT));
  if (!typed.IsEmpty()) names.fileName = typed;
  m_output->SetNames(names);
  SetItemText(IDC_OUTPUT, names.Path());
  EnableItem(IDC_FTP_LOCATION, false);
  EnableItem(IDC_FTP_BROWSE, false);
  EnableItem(IDC_BROWSE, m_target != kTargetPrint);
  EnableItem(IDC_LAUNCH, true);
}

void CPbOutputPg::OnFtp() {
  PublishOutputNames names = m_output->GetNames();
  CString folder, file;
  SplitOutputPath(GetItemText(IDC_OUTPUT), folder, file);
  if (!folder.IsEmpty()) names.folder = folder;
  if (!file.IsEmpty()) names.fileName = file;
  m_output->SetNames(names);
  SetItemText(IDC_OUTPUT, names.fileName);
  EnableItem(IDC_FTP_LOCATION, true);
  EnableItem(IDC_FTP_BROWSE, true);
  EnableItem(IDC_BROWSE, false);
  EnableItem(IDC_LAUNCH, false);
  SetChecked(IDC_LAUNCH, false);
}

void CPbOutputPg::OnBrowse() {
  const LONG kind = m_output->GetOutputKind();
  const PublishOutputNames& names = m_output->GetNames();
  const CString start = kind != kDiskOutput ? names.fileName : names.Path();
  std::u16string file(start.GetString());
  file.resize(4096, u'\0');
  const CString title = OutputText(IDS_SAVE_TITLE), filter = SaveFilter(m_target);
  XOFN request{};
  request.hwndOwner = this;
  request.lpstrTitle = title;
  request.lpstrFilter = filter;
  request.lpstrFile = file.data();
  request.nMaxFile = DWORD(file.size());
  if (!CommonGetSaveFileName(&request)) return;
  const CString chosen(file.c_str());
  SetItemText(IDC_OUTPUT, chosen);
  PublishOutputNames changed = names;
  SplitOutputPath(chosen, changed.folder, changed.fileName);
  m_output->SetNames(changed);
}

void CPbOutputPg::OnSendMail() {
  const bool mail = IsChecked(IDC_SEND_MAIL);
  m_pids.PutParamBool(kSendByMail, mail, -1);
  EnableItem(IDC_SEND, mail);
}

constexpr MailAddress::EAddAddr kMailLists[] = {MailAddress::eaTo, MailAddress::eaCc, MailAddress::eaBcc};
constexpr int kMailListParams[] = {pubparam::SendTo, pubparam::SendCc, pubparam::SendBcc};

void CPbOutputPg::LoadMailAddresses() {
  m_mail = std::make_unique<MailAddress::CChartMail>(m_publish->GetXProject(), nullptr);
  for (size_t list = 0; list < std::size(kMailLists); ++list) {
    const CString stored = m_pids.GetParamStringW(kMailListParams[list], -1);
    if (!stored.IsEmpty()) m_mail->setAddr(&stored, kMailLists[list]);
  }
}

// The stored mail fields go into the dialog and come back from it only on OK.
void CPbOutputPg::OnSend() {
  if (!m_mail) LoadMailAddresses();
  MailAddress::CSimpleAddrCreator creator;
  CSendToDlg dialog(this, m_mail.get(), &creator, CSendToDlg::sendAsEmail);
  dialog.m_subject = m_pids.GetParamStringW(pubparam::SendSubject, -1);
  dialog.m_body = m_pids.GetParamStringW(pubparam::SendBody, -1);
  dialog.m_sendThrough = std::max(int(m_pids.GetParamLong(pubparam::SendType, -1)), 0);
  dialog.m_silentSend = m_pids.GetParamBool(pubparam::SendToSilent, -1);
  if (dialog.DoModal() != IDOK) return;
  for (size_t list = 0; list < std::size(kMailLists); ++list) {
    CString addresses;
    m_mail->getAddrs(&addresses, kMailLists[list]);
    m_pids.PutParamStringW(kMailListParams[list], addresses, -1);
  }
  m_pids.PutParamStringW(pubparam::SendSubject, dialog.m_subject, -1);
  m_pids.PutParamStringW(pubparam::SendBody, dialog.m_body, -1);
  m_pids.PutParamLong(pubparam::SendType, dialog.m_sendThrough, -1);
  m_pids.PutParamBool(pubparam::SendToSilent, dialog.m_silentSend != 0, -1);
}

// The default banner shows by its name alone.
void CPbOutputPg::OnHtml() {
  CPubDocStructure job(m_publish->GetXProject());
  job.SetPidManager(&m_pids);
  job.Load();
  CXHtmlDlg(m_publish, &job, this).DoModal();
}

void CPbOutputPg::OnBanner() {
  const CString defaultPath = CPublishOutputWA::DefaultBannerPath();
  const CString stored = m_pids.GetParamStringW(kBannerPath, -1);
  CBannerDlg dialog(this);
  dialog.m_strBannerLocation = stored.IsEmpty() || stored == defaultPath ? CString(kDefaultBannerName) : stored;
  if (dialog.DoModal() != IDOK) return;
  const CString& chosen = dialog.m_strBannerLocation;
  m_pids.PutParamStringW(kBannerPath, chosen == kDefaultBannerName ? defaultPath : chosen, -1);
}

int CPbOutputPg::GetToolTip(CString& text, UINT controlId) const {
  if (controlId == IDC_BROWSE) text = OutputText(IDS_BROWSE_TIP);
  if (controlId == IDC_FTP_BROWSE) text = OutputText(IDS_FTP_TIP);
  return controlId == IDC_BROWSE || controlId == IDC_FTP_BROWSE;
}

void CPbOutputPg::ShowFtpLocation(const CString& location) {
  m_ftpLocation = location;
  SetItemText(IDC_FTP_LOCATION, HideFtpPassword(location));
}

CString CPbOutputPg::FtpLocation() const {
  const CString shown = GetItemText(IDC_FTP_LOCATION);
  return shown == HideFtpPassword(m_ftpLocation) ? m_ftpLocation : shown;
}

void CPbOutputPg::OnFtpBrowse() {
  IFtpConnect* connect = g_fnCreateFtpConnection(false, true, this, -1);
  if (!connect) return;
  if (connect->DoModalForUrl(CString()) == IDOK) {
    ShowFtpLocation(connect->GetLocationWithLogin());
    m_ftpType = connect->GetConnectionType();
    m_ftpId = connect->GetPort();
  }
  connect->Destroy();
}

// A typed location keeps the kind of connection stored before; a chosen connection gives its own.
LONG CPbOutputPg::FtpKind() {
  if (m_ftpType == 0) return kFtpOutput;
  if (m_ftpType == 1) return kFtpTlsOutput;
  if (m_ftpType == 2) return kFtpImplicitTlsOutput;
  const LONG stored = m_pids.GetParamLong(pubparam::WebSaveMode, -1);
  return stored == kFtpTlsOutput || stored == kFtpImplicitTlsOutput ? stored : kFtpOutput;
}

// The client the upload will use: TLS after AUTH, implicit TLS, or plain.
bool CPbOutputPg::TestFtpLocation(const CString& location, LONG kind) const {
  CFtpUrl url;
  if (!ParseFtpUrl(location, url)) return false;
  // A chosen connection's port stands beside its address.
  if (url.port == -1 && m_ftpType >= 0) url.port = int(m_ftpId);
  std::unique_ptr<CFtpClientManager> client;
  if (kind == kFtpTlsOutput || kind == kFtpImplicitTlsOutput) {
    client = std::make_unique<CFtpSslDataManager>(kind == kFtpImplicitTlsOutput, url.port);
  } else {
    client = std::make_unique<CFtpDataManager>(nullptr, url.port);
  }
  const bool reached = client->Connect(&url.server, &url.user, &url.password, url.port) &&
                       client->SetCurrentDirectoryW(&url.path);
  client->Disconnect();
  return reached;
}

// The output action's rule decides, so that the password is asked for once and only when needed.
bool CPbOutputPg::AskSmtpPassword() {
  if (!m_output->NeedsMailPassword()) return true;
  CMailPwdDialog dialog(this);
  if (dialog.DoModal() != IDOK) return false;
  m_pids.PutParamStringW(pubparam::MailPassword, dialog.GetPassword(), -1);
  return true;
}

bool CPbOutputPg::SaveData(bool forward) {
  if (!forward) return true;
  const bool ftp = IsChecked(IDC_FTP);
  PublishOutputNames names = m_output->GetNames();
  if (ftp) {
    names.fileName = NamePart(GetItemText(IDC_OUTPUT));
  } else if (m_target != kTargetPrint) {
    SplitOutputPath(GetItemText(IDC_OUTPUT), names.folder, names.fileName);
  }
  m_output->SetNames(names);
  m_pids.PutParamBool(pubparam::LaunchAfterPublish, IsChecked(IDC_LAUNCH), -1);
  m_pids.PutParamBool(kSendByMail, IsChecked(IDC_SEND_MAIL), -1);
  const LONG kind = ftp ? FtpKind() : kDiskOutput;
  m_pids.PutParamLong(pubparam::WebSaveMode, kind, -1);
  const CString location = FtpLocation();
  if (ftp && m_target != kTargetPrint && !TestFtpLocation(location, kind)) {
    AfxMessageBox(OutputText(IDS_INVALID_URL), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Checked without a recipient the mail would silently not go.
  if (IsChecked(IDC_SEND_MAIL) && std::all_of(std::begin(kMailListParams), std::end(kMailListParams), [this](int pid) {
        return m_pids.GetParamStringW(pid, -1).Trim().IsEmpty();
      })) {
    AfxMessageBox(OutputText(IDS_NO_RECIPIENT), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (!AskSmtpPassword()) return false;
  m_pids.PutParamStringW(pubparam::FtpSite, location, -1);
  m_pids.PutParamLong(pubparam::FtpServerPort, m_ftpId, -1);
  return true;
}

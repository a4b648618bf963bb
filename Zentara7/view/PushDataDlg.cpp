#include "view/PushDataDlg.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "VLZtsm/TSysData.h"
#include "Widgetry/FtpConnect.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/CopyTableInfo.h"
#include "ZTViewCtrl/SaveEncodingMgr.h"
#include "ZTViewCtrl/ZTFileDialog.h"
#include "ZtUpload/FtpUrl.h"
#include "document/DocumentHost.h"
#include "document/PushData.h"
#include "document/PushDataParams.h"
#include "document/PushDataShortcut.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"
#include "view/ZentaraView.h"

namespace {

using D = CPushDataDlg;

constexpr DWORD kPushDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kPushFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, kPushRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kPushEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kPushOk = BS_DEFPUSHBUTTON | WS_TABSTOP, kPushButton = BS_PUSHBUTTON | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kPushItems[] = {
    {EDlgItemKind::Text, -1, u"Specify the publish output settings.", 7, 7, 250, 8, 0},
    {EDlgItemKind::Button, -1, u"Push to:", 7, 20, 250, 26, BS_GROUPBOX | WS_GROUP},
    {EDlgItemKind::Button, D::IDC_DISK, u"&Disk", 14, 31, 60, 10, kPushFirstRadio},
    {EDlgItemKind::Button, D::IDC_FTP, u"F&TP", 80, 31, 60, 10, kPushRadio},
    {EDlgItemKind::Text, D::IDC_FTP_LABEL, u"FTP Loc&ation :", 7, 55, 52, 8, WS_GROUP},
    {EDlgItemKind::Edit, D::IDC_FTP_LOCATION, u"", 60, 53, 140, 14, kPushEdit},
    {EDlgItemKind::Button, D::IDC_FTP_BUTTON, u"FT&P...", 207, 53, 50, 14, kPushButton},
    {EDlgItemKind::Text, D::IDC_OUTPUT_LABEL, u"&Output:", 7, 75, 52, 8, 0},
    {EDlgItemKind::Edit, D::IDC_OUTPUT, u"", 60, 73, 140, 14, kPushEdit},
    {EDlgItemKind::Button, D::IDC_BROWSE, u"Bro&wse...", 207, 73, 50, 14, kPushButton},
    {EDlgItemKind::Button, D::IDC_SELECT_FIELDS, u"&Select Fields...", 7, 96, 70, 14, kPushButton},
    {EDlgItemKind::Button, IDOK, u"OK", 153, 96, 50, 14, kPushOk},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 207, 96, 50, 14, kPushButton},
};
constexpr DLGTEMPLATE kPushTemplate = {D::IDD, u"Push Data Properties", kPushDialogStyle, 264, 117, u"MS Sans Serif", 8,
                                       kPushItems, std::size(kPushItems)};

// The recent folder of the export file dialogs.
constexpr DWORD kPushRecentKind = 5;
// The state word's bits and the controls each one disables.
constexpr int kStateFtp = 1, kStateDisk = 2, kStateNoLocation = 4, kStateNoOutput = 8, kStateNoColumns = 256;
struct CPushRule {
  int bits;
  int controls[3];
};
constexpr CPushRule kPushRules[] = {
    {kStateDisk, {D::IDC_FTP_LABEL, D::IDC_FTP_LOCATION, D::IDC_FTP_BUTTON}},
    {kStateFtp, {D::IDC_BROWSE, 0, 0}},
    {kStateNoLocation | kStateNoOutput | kStateNoColumns, {IDOK, 0, 0}},
};

constexpr const WCHAR* kPushXlsRefused =
    u"Workbooks are written in the Excel 2007 format only.\nPlease name the file with the extension .xlsx.";
constexpr const WCHAR* kPushNothingPushed =
    u"Nothing was pushed: the chart has no positions, or its table could not be written for the transfer.";

int PushNameStart(const CString& path) { return std::max(path.ReverseFind(u'/'), path.ReverseFind(u'\\')) + 1; }

bool EndsWithXls(const CString& name) { return name.GetLength() >= 4 && name.Right(4).CompareNoCase(u".xls") == 0; }

// The title up to its first "." (one at the start stays).
CString PushDocumentStem(const CString& title) {
  const int dot = title.Find(u'.');
  return dot > 0 ? title.Left(dot) : title;
}

// The save dialog's types: the workbook when a spreadsheet program is installed, and the two
// text types with an encoding choice.
struct CPushFileTypes {
  CString filter;
  CString defaultExtension;
  std::vector<int> encoded;
};
CPushFileTypes PushFileTypes(bool spreadsheet) {
  CPushFileTypes types;
  if (spreadsheet) types.filter = u"Microsoft Excel 2007 Workbook (*.xlsx)|*.xlsx|";
  types.filter += u"Tab Separated (*.txt)|*.txt|Comma Separated (*.csv)|*.csv||";
  types.defaultExtension = spreadsheet ? u"xlsx" : u"txt";
  types.encoded = spreadsheet ? std::vector<int>{1, 2} : std::vector<int>{0, 1};
  return types;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPushDataDlg, CHelpDlg)
ON_BN_CLICKED(CPushDataDlg::IDC_DISK, OnTargetClicked)
ON_BN_CLICKED(CPushDataDlg::IDC_FTP, OnTargetClicked)
ON_EN_CHANGE(CPushDataDlg::IDC_FTP_LOCATION, OnTextChanged)
ON_EN_CHANGE(CPushDataDlg::IDC_OUTPUT, OnTextChanged)
ON_BN_CLICKED(CPushDataDlg::IDC_FTP_BUTTON, OnFtp)
ON_BN_CLICKED(CPushDataDlg::IDC_BROWSE, OnBrowse)
ON_BN_CLICKED(CPushDataDlg::IDC_SELECT_FIELDS, OnSelectFields)
END_MESSAGE_MAP()

CPushDataDlg::CPushDataDlg(CZentaraView* view) : CHelpDlg(kPushTemplate, view), m_view(view) {
  m_settings = std::make_unique<CCopyTableInfo>(view ? view->GetXProject() : nullptr);
  m_settings->SetDialogMode(CCopyTableInfo::edmDataPush);
  m_settings->SetSortWhat(CSortInfoExt::kEntireChart);
  CString folder;
  FileDialog::GetRecentPath(kPushRecentKind, folder);
  if (!folder.IsEmpty() && folder.Right(1) != u"/") folder += u"/";
  CDocument* document = view ? view->GetDocument() : nullptr;
  m_diskFolder = folder + (document ? PushDocumentStem(document->GetTitle()) : CString()) + DefaultSpreadsheetExtension();
}

CPushDataDlg::~CPushDataDlg() = default;

BOOL CPushDataDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  m_settings->Init();
  if (m_settings->GetColumns().empty()) m_settings->GetColumns() = m_settings->GetAllNames();
  SwitchTarget(kDisk);
  CButton(GetDlgItem(IDC_DISK)->GetSafeHwnd()).SetCheck(BST_CHECKED);
  ApplyControlRules();
  return TRUE;
}

void CPushDataDlg::ShowText(int id, const CString& text) {
  m_writing = true;
  GetDlgItem(id)->SetWindowText(text);
  m_writing = false;
}

CString CPushDataDlg::ShownFtpLocation() const { return HideFtpPassword(m_ftpLocation); }

void CPushDataDlg::ReadControls() {
  m_output = GetDlgItem(IDC_OUTPUT)->GetWindowText();
  const CString typed = GetDlgItem(IDC_FTP_LOCATION)->GetWindowText();
  if (typed != ShownFtpLocation()) m_ftpLocation = typed;
}

void CPushDataDlg::SwitchTarget(int target) {
  if (target == m_target) return;
  const int nameStart = PushNameStart(m_output);
  const CString name = m_output.Mid(nameStart), folder = m_output.Left(nameStart);
  if (target == kDisk) {
    m_ftpFolder = folder;
    m_output = m_diskFolder + name;
  } else {
    m_diskFolder = folder;
    m_output = m_ftpFolder + name;
  }
  m_target = target;
  ShowText(IDC_OUTPUT, m_output);
}

void CPushDataDlg::ApplyControlRules() {
  ReadControls();
  SwitchTarget(CButton(GetDlgItem(IDC_DISK)->GetSafeHwnd()).GetCheck() == BST_CHECKED ? kDisk : kFtp);
  int state = m_target == kDisk ? kStateDisk : kStateFtp;
  if (m_target == kFtp && m_ftpLocation.IsEmpty()) state |= kStateNoLocation;
  if (m_output.IsEmpty()) state |= kStateNoOutput;
  if (!m_settings || m_settings->GetColumns().empty()) state |= kStateNoColumns;
  for (bool disable : {false, true})
    for (const CPushRule& rule : kPushRules)
      if (((state & rule.bits) != 0) == disable)
        for (int id : rule.controls)
          if (id != 0) GetDlgItem(id)->EnableWindow(disable ? FALSE : TRUE);
}

void CPushDataDlg::OnTargetClicked() { ApplyControlRules(); }

void CPushDataDlg::OnTextChanged() {
  if (!m_writing) ApplyControlRules();
}

void CPushDataDlg::OnFtp() {
  IFtpConnect* connection = g_fnCreateFtpConnection(false, true, this, kHelpId);
  if (!connection) return;
  if (connection->DoModalForUrl(CString()) == IDOK) {
    m_ftpLocation = connection->GetLocationWithLogin();
    m_connectionMode = connection->GetPort();
    m_securityKind = connection->GetConnectionType();
  } else {
    m_ftpLocation.Empty();
  }
  connection->Destroy();
  ShowText(IDC_FTP_LOCATION, ShownFtpLocation());
  ApplyControlRules();
}

void CPushDataDlg::OnBrowse() {
  ReadControls();
  const CPushFileTypes types = PushFileTypes(TSysData::GetSigletonSysData().hasExcelApplication());
  TSaveEncodingMgr encoding;
  encoding.fileTypes = types.encoded;
  WCHAR file[260] = {};
  const CString initial = m_output.Mid(PushNameStart(m_output)).Left(int(std::size(file)) - 1);
  std::copy(initial.str().begin(), initial.str().end(), file);
  tagXOFN request{};
  request.hwndOwner = this;
  request.Flags = OFN_HIDEREADONLY;
  request.nKind = ZTFD_EXPORT | ZTFD_SAVE_TYPES;
  request.lpstrFilter = types.filter.GetString();
  request.lpstrDefExt = types.defaultExtension.GetString();
  request.lpstrFile = file;
  request.nMaxFile = DWORD(std::size(file));
  request.nHelpID = kHelpId;
  request.pSaveTypeMgr = &encoding;
  if (!CommonGetSaveFileName(&request)) return;
  m_output = CString(file);
  m_unicode = request.nSaveType == TSaveEncodingMgr::Unicode;
  ShowText(IDC_OUTPUT, m_output);
  ApplyControlRules();
}

void CPushDataDlg::OnSelectFields() {
  m_settings->doCopyTableDlgModal(this, 0);
  ApplyControlRules();
}

void CPushDataDlg::OnOK() {
  ReadControls();
  if (EndsWithXls(m_output)) {
    AfxShowMessageBox(this, kPushXlsRefused, nullptr, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CString adapter;
  // A name no adapter reads is pushed as a workbook, and the written file carries the extension.
  const CString output = PushOutputName(m_output);
  const int format = PushFormatFromName(output, &adapter);
  if (format != kPushSpreadsheet && format != kPushDelimited && format != kPushTabbed) return;
  const bool ftp = m_target == kFtp && !m_ftpLocation.IsEmpty();
  const int result = PushData(format, m_view ? m_view->GetXChart() : nullptr, m_settings.get(), output, false, true,
                              ftp ? &m_ftpLocation : nullptr, true, m_securityKind, m_connectionMode, m_unicode);
  if (result == kPushRefused) return;
  if (result != kPushDone) return TellFailure(result);
  RecordShortcut(adapter, output);
  EndDialog(IDOK);
}

void CPushDataDlg::TellFailure(int result) const {
  // A disk file that could not be written was reported by the export already.
  if (result == kPushDiskFailed) return;
  AfxShowMessageBox(const_cast<CPushDataDlg*>(this), kPushNothingPushed, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

void CPushDataDlg::RecordShortcut(const CString& adapter, const CString& output) {
  IZentaraDocHost* host = GetZentaraDocHost();
  XZTDbMgr* database = host ? host->GetDbMgr() : nullptr;
  CDocument* document = m_view ? m_view->GetDocument() : nullptr;
  if (!database || !document) return;
  CPushDataTarget target;
  if (m_target == kFtp) {
    target.ftpLocation = m_ftpLocation;
    target.securityKind = m_securityKind;
    target.connectionMode = m_connectionMode;
  }
  // The settings database says so itself when it cannot store the shortcut.
  CPushDataShortcut::Write(*database, adapter, document->GetTitle(), document->GetPathName(), output, *m_settings, target);
}

#include "document/PushData.h"

#include <unistd.h>

#include <list>
#include <memory>

#include "XlBridge/ExportExcel.h"
#include "ZT5Wizard/CAdapterInfoEx.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTViewCtrl/CopyTableInfo.h"
#include "ZTViewCtrl/TableExport.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "ZtUpload/CFtpDataManager.h"
#include "ZtUpload/CFtpSslDataManager.h"
#include "ZtUpload/IFtpStatus.h"
#include "ZtUpload/ProgressDlg.h"
#include "document/PushDataParams.h"
#include "document/PushDataShortcut.h"
#include "platform/UserFolders.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "vlx/XChart.h"

namespace {

constexpr const WCHAR* kPushReplaceQuestion = u"%s file already exists.\nDo you want to replace it?";
constexpr const WCHAR* kPushingCaption = u"Pushing to ftp...";
constexpr const WCHAR* kPushUnresolved = u"The server name or address could not be resolved.";
constexpr const WCHAR* kPushViewQuestion = u"Pushed Data Complete.\nDo you want to view Pushed file?";

// The text from the last "." when it stands in the file name itself; empty otherwise.
CString PushExtension(const CString& name) {
  const int dot = name.ReverseFind(u'.');
  if (dot < 0 || dot < name.ReverseFind(u'/') || dot < name.ReverseFind(u'\\')) return CString();
  return name.Mid(dot);
}

bool AsksToReplace(CWnd* owner, const CString& name) {
  CString question = kPushReplaceQuestion;
  question.Replace(u"%s", name.GetString());
  return AfxShowMessageBox(owner, question.GetString(), nullptr, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

bool PushFileExists(const CString& path) { return ::access(ToUtf8(path.str()).c_str(), F_OK) == 0; }

void ShowFtpStatus(DProgress::IProgressDlg* progress, IFtpStatus::EStatus status, IFtpStatus::ECode code) {
  CString text;
  if (IFtpStatus::GetStringMessage(status, code, &text)) progress->SetDescriptionText(text);
}

std::unique_ptr<CFtpClientManager> PushFtpManager(const CPushTransfer& transfer) {
  if (transfer.securityKind == kPushPlainFtp) return std::make_unique<CFtpDataManager>(nullptr, transfer.connectionMode);
  return std::make_unique<CFtpSslDataManager>(transfer.securityKind == kPushImplicitTls, transfer.connectionMode);
}

// The pushed file's address, opened in the desktop's program; the password stays out of it, so
// that it never reaches another program's command line.
void OpenPushedFile(CWnd* owner, CFtpClientManager& manager, const CPushTransfer& transfer) {
  CString location;
  if (GetPrivateTempFolder().empty() || !manager.GetFtpUrl(&location)) return;
  CString address = FtpLocationWithoutPassword(location);
  if (address.Right(1) != u"/") address += u"/";
  address += *transfer.remoteName;
  if (transfer.askBeforeOpening &&
      AfxShowMessageBox(owner, kPushViewQuestion, nullptr, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
    return;
  AfxOpenWithDesktop(address);
}

// Connects and uploads; the last FTP status shown.
IFtpStatus::EStatus TransferPushedFile(DProgress::IProgressDlg* progress, CPushTransfer& transfer,
                                       CFtpClientManager& manager) {
  CWnd* owner = dynamic_cast<CWnd*>(progress);
  manager.SetFtpUrl(transfer.ftpLocation);
  ShowFtpStatus(progress, IFtpStatus::eConnecting, IFtpStatus::eBegins);
  if (!manager.Connect()) {
    if (!transfer.unattended) AfxShowMessageBox(owner, kPushUnresolved, nullptr, MB_OK | MB_ICONEXCLAMATION);
    return IFtpStatus::eConnecting;
  }
  if (!transfer.unattended && manager.IsFileExist(transfer.remoteName) && !AsksToReplace(owner, *transfer.remoteName)) {
    transfer.status = 0;
    return IFtpStatus::eConnecting;
  }
  ShowFtpStatus(progress, IFtpStatus::eUploading, IFtpStatus::eBegins);
  if (!manager.LocFileToFtpFile(transfer.localFile, transfer.remoteName, progress)) return IFtpStatus::eUploading;
  transfer.status = 1;
  ShowFtpStatus(progress, IFtpStatus::eUploading, IFtpStatus::eDone);
  if (transfer.openAfter) OpenPushedFile(owner, manager, transfer);
  return IFtpStatus::eUploading;
}

int UploadPushedTable(CPushTransfer& transfer) {
  const int ended = DProgress::CFtpProgressDlg::DoProgressBar(
      [](DProgress::IProgressDlg* progress, void* data) { return PushToFtp(progress, static_cast<CPushTransfer*>(data)); },
      &transfer, nullptr);
  return ended != DProgress::eAborted && transfer.status == 1 ? kPushDone : kPushRefused;
}

int PushToServer(int format, const CString& table, std::list<CAdvExportExcelInfo>& cells, const CString& output,
                 const CString& location, bool unattended, bool openAfter, bool askBeforeOpening, int securityKind,
                 int connectionMode, bool unicode) {
  // An unpredictable name in the user's private folder, so no other user can read or swap it.
  const std::string local = NewPrivateTempFile("ftp", ToUtf8(PushExtension(output).str()));
  if (local.empty()) return kPushNotWritten;
  const CString localFile = FromUtf8(local);
  int result = kPushNotWritten;
  if (CZTExtView::ExportTableByTarget(format, localFile, &cells, table, unicode, false)) {
    CPushTransfer transfer;
    transfer.securityKind = securityKind;
    transfer.connectionMode = connectionMode;
    transfer.ftpLocation = &location;
    transfer.remoteName = &output;
    transfer.localFile = &localFile;
    transfer.unattended = unattended;
    transfer.openAfter = openAfter;
    transfer.askBeforeOpening = askBeforeOpening;
    result = UploadPushedTable(transfer);
  }
  ::unlink(local.c_str());
  return result;
}

int PushToDisk(int format, const CString& table, std::list<CAdvExportExcelInfo>& cells, const CString& output,
               bool unattended, bool openAfter, bool unicode) {
  if (!unattended && PushFileExists(output) && !AsksToReplace(AfxGetMainWnd(), output)) return kPushRefused;
  // The workbook goes to the desktop's spreadsheet program through the export; text files are opened here.
  if (!CZTExtView::ExportTableByTarget(format, output, &cells, table, unicode, openAfter)) return kPushDiskFailed;
  if (openAfter && format != kPushSpreadsheet) AfxOpenWithDesktop(output);
  return kPushDone;
}

}  // namespace

int PushFormatFromName(const CString& name, CString* adapter) {
  const CString extension = PushExtension(name);
  if (extension.IsEmpty() || extension.CompareNoCase(u".xls") == 0) return -1;
  CImportManager::LoadAdaptersInfo(false);
  for (const auto& info : CImportManager::m_adapterInfoList) {
    bool listed = false;
    CString entry;
    for (LONG index = 0; !listed && info->GetExt(index, entry); ++index) listed = entry.CompareNoCase(extension) == 0;
    if (!listed) continue;
    if (adapter) *adapter = info->m_strName;
    if (info->m_nSource == kSourceExcel) return kPushSpreadsheet;
    if (info->m_nSource == kSourceText) return extension == u".txt" ? kPushTabbed : kPushDelimited;
    return -1;
  }
  return -1;
}

CString PushOutputName(const CString& name) {
  if (PushFormatFromName(name, nullptr) >= 0) return name;
  return name + DefaultSpreadsheetExtension();
}

int PushData(int format, XChart* chart, CCopyTableInfo* settings, const CString& output, bool unattended,
             bool openAfter, const CString* ftpLocation, bool askBeforeOpening, int securityKind, int connectionMode,
             bool unicode) {
  if (!chart || !settings || output.IsEmpty()) return kPushNotWritten;
  CXPositionList positions;
  CZTExtView::GetPositionTree(CTableExport::RootPosition(chart).get(), &positions, true);
  if (positions.IsEmpty()) return kPushNotWritten;
  CString table;
  std::list<CAdvExportExcelInfo> cells;
  settings->SortPositions(&positions);
  settings->CopyTable(table, &positions, &cells);
  if (ftpLocation)
    return PushToServer(format, table, cells, output, *ftpLocation, unattended, openAfter, askBeforeOpening,
                        securityKind, connectionMode, unicode);
  return PushToDisk(format, table, cells, output, unattended, openAfter, unicode);
}

int PushToFtp(DProgress::IProgressDlg* progress, CPushTransfer* transfer) {
  transfer->status = -1;
  progress->SetCaption(kPushingCaption);
  IFtpStatus::EStatus last = IFtpStatus::eConnecting;
  if (!progress->IsAbort()) {
    std::unique_ptr<CFtpClientManager> manager = PushFtpManager(*transfer);
    last = TransferPushedFile(progress, *transfer, *manager);
  }
  if (transfer->status != 1) ShowFtpStatus(progress, last, IFtpStatus::eFailed);
  progress->Destroy();
  return transfer->status == 1 ? 0 : -1;
}

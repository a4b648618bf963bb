#pragma once
// Push Data: the chart's position table, one row per position, written to a spreadsheet or text
// file on disk or uploaded by FTP or FTP over TLS. The dialog and the command-line runner call
// the same push; the upload runs on the FTP progress dialog's worker.
#include "platform/CString.h"
#include "platform/Types.h"

class CCopyTableInfo;
class XChart;
namespace DProgress {
class IProgressDlg;
}

// What PushData answers.
enum EPushResult : int {
  kPushDone = 1,
  kPushRefused = 0,       // the user kept the file, or the transfer did not complete
  kPushNotWritten = -1,   // a missing argument, no positions, or no table for the upload
  kPushDiskFailed = -3,   // the disk file could not be written
};

// The table formats that the export takes.
enum EPushFormat : int { kPushSpreadsheet = 2, kPushDelimited = 4, kPushTabbed = 5 };

// The FTP security kinds: plain, explicit TLS after "AUTH", implicit TLS.
enum EPushSecurity : int { kPushPlainFtp = 0, kPushExplicitTls = 1, kPushImplicitTls = 2 };

// What the FTP worker is handed; the texts stay the caller's.
struct CPushTransfer {
  int32_t securityKind = kPushPlainFtp;
  int32_t connectionMode = -1;
  const CString* ftpLocation = nullptr;
  const CString* remoteName = nullptr;
  const CString* localFile = nullptr;
  // No questions and no message boxes.
  uint8_t unattended = 0;
  uint8_t openAfter = 0;
  uint8_t askBeforeOpening = 0;
  // 1 before the transfer, -1 while it runs, 1 on success, 0 when the user kept the remote file.
  int32_t status = 1;
};

// The table format of a file name by the import adapters that read its extension (2, 4 or 5), or
// -1; the adapter found goes to `adapter` whenever one lists the extension. ".xls" gives -1:
// workbooks are written as .xlsx only.
int PushFormatFromName(const CString& name, CString* adapter);

// The file name with the default spreadsheet extension when its own gives no format.
CString PushOutputName(const CString& name);

// The push. Without an FTP location the table goes to the output path; with one it is written to
// a private temporary file and uploaded under the output name. Text files are written as Unicode
// when asked.
int PushData(int format, XChart* chart, CCopyTableInfo* settings, const CString& output, bool unattended,
             bool openAfter, const CString* ftpLocation, bool askBeforeOpening, int securityKind, int connectionMode,
             bool unicode = false);

// The FTP progress dialog's worker: 0 after a successful upload, -1 otherwise.
int PushToFtp(DProgress::IProgressDlg* progress, CPushTransfer* transfer);

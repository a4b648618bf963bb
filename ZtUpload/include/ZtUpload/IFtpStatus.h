#pragma once
// What the FTP client reports while it works, and the texts shown for it.
#include "platform/CString.h"
#include "platform/Types.h"

struct IFtpStatus {
  enum EStatus {
    eConnecting = 0,
    eLoggingIn = 1,
    eDisconnecting = 2,
    eChangingFolder = 3,
    eReadingFolder = 4,
    eRemovingFolder = 5,
    eCreatingFolder = 6,
    eRenaming = 7,
    eDeleting = 8,
    eOpeningData = 9,
    eTransferSize = 10,  // value: the file's length in KiB, plus 1
    eTransferring = 11,
    eBlockSent = 12,     // answering other than 1 aborts the upload
    eUploading = 13,
  };
  enum ECode { eFailed = 0, eAborted = 1, eBegins = 2, eDone = 3 };

  // 1 goes on; anything else stops. Reserved is always -1.
  virtual int OnStatus(EStatus status, ECode code, int reserved, DWORD value) = 0;

  // The text of a status; false for one without text or a null out-pointer.
  static bool GetStringMessage(EStatus status, ECode code, CString* text);

protected:
  ~IFtpStatus() = default;
};

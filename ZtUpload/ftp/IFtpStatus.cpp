#include "ZtUpload/IFtpStatus.h"

#include "platform/ResModule.h"

namespace {

struct CStatusText {
  UINT id;
  const WCHAR* text;
};

constexpr CStatusText kTransferFailed{1000, u"File transfer failed."};
constexpr CStatusText kPushComplete{1001, u"Push data complete."};
constexpr CStatusText kConnecting{1002, u"Connecting to the remote ftp server..."};
constexpr CStatusText kConnectionFailed{1003, u"Connection failed."};
constexpr CStatusText kTransferring{1004, u"Transferring files..."};

const CStatusText* TextOf(IFtpStatus::EStatus status, IFtpStatus::ECode code) {
  switch (status) {
    case IFtpStatus::eConnecting:
    case IFtpStatus::eLoggingIn:
      return code == IFtpStatus::eFailed ? &kConnectionFailed : &kConnecting;
    case IFtpStatus::eTransferring:
      return code == IFtpStatus::eFailed ? &kTransferFailed : &kTransferring;
    case IFtpStatus::eUploading:
      return code == IFtpStatus::eBegins ? &kTransferring : code == IFtpStatus::eDone ? &kPushComplete : &kTransferFailed;
    default:
      return nullptr;
  }
}

}  // namespace

bool IFtpStatus::GetStringMessage(EStatus status, ECode code, CString* text) {
  const CStatusText* found = TextOf(status, code);
  if (!found || !text) return false;
  // A localised resource module may carry the text; our own is the fallback.
  if (!AfxLoadString(found->id, *text)) *text = found->text;
  return true;
}

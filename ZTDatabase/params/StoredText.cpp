#include "params/StoredText.h"

#include <algorithm>
#include <string>

#include "ZTDatabase/XZTDbMgr.h"
#include "platform/Secret.h"

namespace {

constexpr int kSecretPids[] = {1069, 1098, 1108, 1160, 1180, 1223, 1256, 10004};

}  // namespace

bool IsSecretPid(int pid) { return std::find(std::begin(kSecretPids), std::end(kSecretPids), pid) != std::end(kSecretPids); }

bool ToStoredText(int pid, const CString& text, CString& stored) {
  if (!IsSecretPid(pid)) {
    stored = text;
    XZTDbMgr::PrepareTabString(stored, false);
    return true;
  }
  std::string sealed;
  if (!secret::Seal(ToUtf8(text.str()), sealed)) {
    XZTDbMgr::ShowMessage(u"DatabaseError: src=ZTDatabase, descr=a password cannot be protected, so it was not stored");
    stored.Empty();
    return false;
  }
  stored = FromUtf8(sealed);
  return true;
}

EStoredText FromStoredText(int pid, const CString& stored, CString& text) {
  text = stored;
  XZTDbMgr::PrepareTabString(text, true);
  if (!IsSecretPid(pid)) return EStoredText::Plain;
  const std::string narrow = ToUtf8(text.str());
  if (!secret::IsSealed(narrow)) return EStoredText::SecretInClear;
  std::string plain;
  if (!secret::Open(narrow, plain)) {
    text.Empty();
    return EStoredText::Unreadable;
  }
  text = FromUtf8(plain);
  return EStoredText::Sealed;
}

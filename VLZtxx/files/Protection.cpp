#include "files/Protection.h"

#include <openssl/evp.h>

#include <cstring>
#include <mutex>

#include "VLZtxx/TextHelpers.h"
#include "VLZtxx/files/Ascii85.h"
#include "VLZtsm/XProtectStream.h"
#include "platform/Rc4.h"
#include "platform/CodePage.h"
#include "vlx/XIFHolder.h"

namespace ztxcrypt {
namespace {

constexpr char kLegacyMarker[] = "protected.";
constexpr size_t kMarkerLength = 10;
constexpr int kUserListStored = 0x30;

bool md5(const std::string& text, BYTE digest[16]) {
  unsigned int length = 0;
  return EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) == 1 && length == 16;
}

CString fromAnsi(const std::string& text) {
  CString wide;
  MultiByteToWide(text, CP_ACP, wide);
  return wide;
}

PasswordPrompt& installedPrompt() {
  static PasswordPrompt prompt;
  return prompt;
}

bool unprotectLegacy(std::vector<BYTE>& buffer, const CString& typed) {
  CStringA ansi;
  BYTE key[16];
  if (typed.IsEmpty() || !WideToMultiByte(typed.str(), CP_ACP, ansi) ||
      !md5(std::string(ansi.GetString(), ansi.GetLength()), key))
    return false;
  std::vector<BYTE> plain(buffer.begin() + kMarkerLength, buffer.end());
  CRc4(key, sizeof key).Apply(plain.data(), plain.size());
  if (!plain.empty() && (plain.size() < 4 || std::memcmp(plain.data(), "UOCF", 4) != 0)) return false;
  buffer = std::move(plain);
  return true;
}

}  // namespace

void SetPasswordPrompt(PasswordPrompt prompt) { installedPrompt() = std::move(prompt); }

bool FindPassword(const XIFHolder* host, int mode, const PasswordCheck& check) {
  std::string given;
  if (host) host->getCmdLinePswd(given);
  if (!given.empty()) return check(fromAnsi(given));
  const PasswordPrompt& prompt = installedPrompt();
  return prompt && prompt(host ? host->getPswdParent() : nullptr, mode == -1 ? kPasswordMode : mode, check);
}

bool PasswordKey(const XVariant& stored, std::vector<BYTE>& key) {
  key.clear();
  XVariant prepared;
  if (stored.Tag() == XVariant::kText) nsAW::PreparePwdW(stored.GetText(), prepared);
  const XVariant& bytes = stored.Tag() == XVariant::kText ? prepared : stored;
  if (!bytes.GetBytes() || bytes.GetLength() == 0) return false;
  key.assign(bytes.GetBytes(), bytes.GetBytes() + bytes.GetLength());
  return true;
}

CString DecodePassword(const std::string& ascii85) {
  std::vector<BYTE> bytes(nsPID::Ascii85Decode(ascii85.c_str(), 0, nullptr));
  if (!bytes.empty()) bytes.resize(nsPID::Ascii85Decode(ascii85.c_str(), bytes.size(), bytes.data()));
  XVariant prepared;
  prepared.SetBytes(static_cast<DWORD>(bytes.size()), bytes.data());
  CString text;
  nsAW::PreparePwdW(prepared, text);
  return text;
}

bool MatchUserList(const CString& userList, const CString& typed) {
  const std::u16string_view list = userList.str();
  if (typed.IsEmpty()) return false;
  for (size_t at = 0; at < list.size();) {
    const size_t first = list.find(u'\r', at);
    const size_t second = first == std::u16string_view::npos ? first : list.find(u'\r', first + 1);
    if (second == std::u16string_view::npos) return false;
    if (list.substr(at, second + 1 - at) == typed.str()) return true;
    at = second + 1;
  }
  return false;
}

int UnprotectStream(IStream* stream, const CString& typed, int mode, const CString& userList) {
  if (!stream || typed.IsEmpty()) return kNotDeciphered;
  if (mode == kUserListStored && !MatchUserList(userList, typed)) return kNotDeciphered;
  XVariant material;
  material.SetString(mode == kUserListStored ? userList.GetString() : typed.GetString());
  std::vector<BYTE> key;
  if (!PasswordKey(material, key)) return kNotDeciphered;
  const int result = XProtectStream(stream, 1, reinterpret_cast<const char*>(key.data()), static_cast<int>(key.size()));
  return result == XSTREAM_OK ? 0 : kNotDeciphered;
}

int CheckEnhancedProvider() {
  static std::mutex lock;
  static bool checked = false;
  static int status = -1;
  std::lock_guard<std::mutex> guard(lock);
  if (checked) return status;
  for (int attempt = 0; attempt < 2 && status != 0; ++attempt)
    if (EVP_MD* digest = EVP_MD_fetch(nullptr, "MD5", nullptr)) {
      EVP_MD_free(digest);
      status = 0;
    }
  checked = true;
  return status;
}

bool UnprotectBuffer(std::vector<BYTE>& buffer, const XIFHolder* host) {
  if (CheckEnhancedProvider() != 0 || buffer.size() < kMarkerLength || std::memcmp(buffer.data(), kLegacyMarker, kMarkerLength) != 0)
    return false;
  return FindPassword(host, kPasswordMode, [&buffer](const CString& typed) { return unprotectLegacy(buffer, typed); });
}

}  // namespace ztxcrypt

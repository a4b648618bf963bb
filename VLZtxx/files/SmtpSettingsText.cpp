#include "VLZtxx/files/SmtpSettingsText.h"

#include <string>
#include <vector>

#include "VLZtxx/files/Ascii85.h"
#include "platform/CodePage.h"

namespace nsPID {

CString EncodeSmtpSettings(const CSMTPSettingsStrings& settings) {
  std::vector<uint8_t> bytes(settings.Write(nullptr, 0));
  bytes.resize(settings.Write(bytes.data(), bytes.size()));
  std::string text;
  Ascii85Encode(bytes.data(), bytes.size(), text);
  CString wide;
  MultiByteToWide(text, CP_ACP, wide);
  return wide;
}

bool DecodeSmtpSettings(const CString& text, CSMTPSettingsStrings& settings) {
  CStringA ansi;
  if (!WideToMultiByte(text.str(), CP_ACP, ansi)) return false;
  const size_t size = Ascii85Decode(ansi, 0, nullptr);
  if (size == 0) return false;
  std::vector<uint8_t> bytes(size);
  bytes.resize(Ascii85Decode(ansi, bytes.size(), bytes.data()));
  settings.Read(bytes.data(), bytes.size());
  return true;
}

}  // namespace nsPID

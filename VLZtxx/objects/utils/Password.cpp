#include "VLZtxx/TextHelpers.h"
#include "platform/ByteIO.h"
#include "platform/CodePage.h"

namespace {

constexpr BYTE kWideMark[] = {0xFF, 0xFE};

bool startsWithWideMark(const char* bytes, size_t length) {
  return length > sizeof kWideMark && static_cast<BYTE>(bytes[0]) == kWideMark[0] &&
         static_cast<BYTE>(bytes[1]) == kWideMark[1];
}

}  // namespace

void nsAW::PreparePwdW(const WCHAR* password, XVariant& out) {
  out.Reset();
  const std::u16string_view text(password ? password : u"");
  CStringA ansi;
  CString back;
  // ANSI bytes that begin with the wide mark would read back as UTF-16: those go the wide way.
  if (WideToMultiByte(text, CP_ACP, ansi) && MultiByteToWide(ansi.str(), CP_ACP, back) && back.str() == text &&
      !startsWithWideMark(ansi.GetString(), ansi.GetLength())) {
    out.SetBytes(static_cast<DWORD>(ansi.GetLength()), ansi.GetString());
    return;
  }
  CByteWriter bytes;
  bytes.Bytes(kWideMark, sizeof kWideMark);
  for (const WCHAR unit : text) bytes.U16(unit);
  out.SetBytes(static_cast<DWORD>(bytes.Size()), bytes.Data().data());
}

void nsAW::PreparePwd(const CString& password, XVariant& out) { PreparePwdW(password.GetString(), out); }

void nsAW::PreparePwdW(const XVariant& stored, CString& text) {
  text.Empty();
  const BYTE* bytes = stored.GetBytes();
  const DWORD length = stored.GetLength();
  if (!bytes || length == 0) return;
  if (startsWithWideMark(reinterpret_cast<const char*>(bytes), length)) {
    CByteReader reader(bytes + sizeof kWideMark, length - sizeof kWideMark);
    for (uint16_t unit = 0; reader.Remaining() >= 2 && reader.U16(unit);) text += static_cast<WCHAR>(unit);
    return;
  }
  const std::string_view ansi(reinterpret_cast<const char*>(bytes), length);
  MultiByteToWide(ansi.substr(0, ansi.find('\0')), CP_ACP, text);
}

void nsAW::PreparePwd(const XVariant& stored, CString& text) { PreparePwdW(stored, text); }

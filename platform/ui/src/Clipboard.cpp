#include "platform/ui/Clipboard.h"

#include "UiState.h"

UINT RegisterClipboardFormat(LPCWSTR name) { return RegisterWindowMessage(name); }

CString GetClipboardFormatMimeType(UINT format) {
  const CString name = CUiState::Get().NameOf(format);
  if (name.IsEmpty()) return CString();
  if (name == u"Rich Text Format") return CString(u"text/rtf");
  if (name == u"HTML Format") return CString(u"text/html");
  CString type(u"application/x-zentara-");
  for (int i = 0; i < name.GetLength(); ++i) {
    const WCHAR c = name.GetString()[i];
    const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
    type += plain ? CString(std::u16string(1, c).c_str()) : CString(u"_");
  }
  return type;
}

#include "view/PrintFileName.h"

#include <algorithm>
#include <string>

#include "ZTViewCtrl/CommonFunctions.h"
#include "platform/ResModule.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Printer.h"
#include "platform/ui/PrinterRecords.h"

bool AskPrintFileName(CWnd* owner, CString& path) {
  constexpr UINT IDS_PRINT_DEFAULT_EXT = 0xF045, IDS_PRINT_DEFAULT = 0xF046, IDS_PRINT_FILTER = 0xF047,
                 IDS_PRINT_CAPTION = 0xF048;
  constexpr size_t kPathChars = 260;
  CString extension, name, filter, title;
  AfxLoadString(IDS_PRINT_DEFAULT_EXT, extension);
  AfxLoadString(IDS_PRINT_DEFAULT, name);
  AfxLoadString(IDS_PRINT_FILTER, filter);
  AfxLoadString(IDS_PRINT_CAPTION, title);
  std::u16string buffer(kPathChars, u'\0');
  const size_t kept = std::min<size_t>(size_t(name.GetLength()), kPathChars - 1);
  buffer.replace(0, kept, name.GetString(), kept);
  tagXOFN request{};
  request.hwndOwner = owner;
  request.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  request.lpstrFilter = filter.GetString();
  request.lpstrFile = buffer.data();
  request.nMaxFile = DWORD(kPathChars);
  request.lpstrDefExt = extension.GetString();
  request.lpstrTitle = title.GetString();
  if (!CommonGetSaveFileName(&request)) return false;
  path = CString(buffer.c_str());
  return !path.IsEmpty();
}

bool TakePrintOutputFile(const CPrintInfo& info, bool toFile, const std::function<bool(CString&)>& ask, CString& file) {
  const auto names = CDevNames::FromBlock(info.m_pd.hDevNames);
  file = names ? AfxOutputFile(names->output) : CString();
  if (!toFile && !(names && AfxIsFilePort(names->output))) return true;
  return !file.IsEmpty() || ask(file);
}

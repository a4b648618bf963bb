#include "XlBridge/ExportExcel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <memory>
#include <new>
#include <optional>

#include "Book.h"
#include "VLZtxx/CFixedLocaleInfo.h"
#include "XlBridge/NumberFormat.h"
#include "XlBridge/PwdDialog.h"
#include "XlBridge/Workbook.h"
#include "XlStrings.h"
#include "platform/AtomicFile.h"
#include "platform/ui/Clipboard.h"
#include "platform/UserFolders.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "vlx/XIFHolder.h"
#include "vlx/XLocaleInfo.h"

namespace {

constexpr long kUnspecified = long(0x80004005);
constexpr LCTYPE kDecimalSeparator = 0x0E, kCurrencySymbol = 0x14;
// The largest clipboard text and workbook the bridge takes.
constexpr size_t kLargestClipboard = size_t(256) << 20;
const CString kSource = u"XlBridge";

// The user's locale: the application's when it has one, else the fixed one.
XLocaleInfo& UserLocale() {
  static CFixedLocaleInfo fixed;
  XIFHolder* host = dynamic_cast<XIFHolder*>(AfxGetApp());
  XLocaleInfo* locale = host ? host->getLocaleInfo() : nullptr;
  return locale ? *locale : fixed;
}

std::string Utf8(const CString& text) { return ToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength()))); }

// A quote at the start of a cell would begin a quoted field: doubling it, as the table copy does,
// keeps it.
std::u16string CorrectedText(std::u16string text) {
  for (const std::u16string before : {u"\t", u"\r\n"}) {
    const std::u16string find = before + u"\"";
    for (size_t at = text.find(find); at != std::u16string::npos; at = text.find(find, at + find.size() + 3))
      text.insert(at + find.size(), u"\"\"\"");
  }
  return text;
}

void ApplyFormats(xlb::CBook& book, const std::list<CAdvExportExcelInfo>* formats) {
  if (!formats) return;
  for (const CAdvExportExcelInfo& format : *formats) {
    if (format.kind != CAdvExportExcelInfo::kText) continue;
    if (format.row < 0 && format.column >= 0)
      book.textColumns.insert(format.column);
    else if (format.column < 0 && format.row >= 0)
      book.textRows.insert(format.row);
    else if (format.row >= 0 && format.column >= 0)
      book.textCells.insert({format.row, format.column});
  }
}

bool EndsWithXls(const CString& path) {
  const std::u16string_view text(path.GetString(), size_t(path.GetLength()));
  if (text.size() < 4) return false;
  const std::u16string_view end = text.substr(text.size() - 4);
  return end[0] == u'.' && (end[1] | 0x20) == u'x' && (end[2] | 0x20) == u'l' && (end[3] | 0x20) == u's';
}

// Writes the workbook through a temporary file beside the path; an existing file stays whole
// when anything fails.
bool SaveBook(const xlb::CBook& book, const CString& path, std::string& error) {
  if (path.IsEmpty()) {
    error = "no file name";
    return false;
  }
  std::vector<uint8_t> bytes;
  const bool built = EndsWithXls(path) ? xlb::WriteXls(book, bytes, error) : xlb::WriteXlsx(book, bytes, error);
  if (!built) return false;
  if (CAtomicFile::Write(Utf8(path), bytes)) return true;
  error = "the file could not be written";
  return false;
}

CString XdgOpenMeaning(int status) {
  switch (status) {
    case 1: return u"Error in command line syntax.";
    case 2: return u"One of the files passed on the command line did not exist.";
    case 3: return u"A required tool could not be found.";
    case 4: return u"The action failed.";
    default: return u"The desktop's opener could not be started.";
  }
}

// Saves the workbook in the exports folder and hands it to the desktop.
void LeaveOpen(const xlb::CBook& book) {
  const std::string path = NewExportFile("Export", ".xlsx");
  std::string error;
  if (path.empty()) throw CXlError(kUnspecified, kSource, u"The exports folder cannot be written.");
  const CString file(FromUtf8(path));
  if (!SaveBook(book, file, error)) {
    unlink(path.c_str());
    throw CXlError(kUnspecified, kSource, CString(FromUtf8(error)));
  }
  int status = -1;
  if (!AfxOpenWithDesktop(file, status)) throw CXlError(status, u"xdg-open", file);
}

std::u16string ClipboardText() {
  std::vector<BYTE> bytes;
  if (!GetClipboardBytes(CF_UNICODETEXT, bytes, kLargestClipboard)) return {};
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t c = 0; c < text.size(); ++c) text[c] = char16_t(bytes[2 * c] | bytes[2 * c + 1] << 8);
  if (const size_t end = text.find(u'\0'); end != std::u16string::npos) text.resize(end);
  return text;
}

void ShowError(const CXlError& error, UINT icon) {
  CString format = XlBridgeString(IDS_XL_ERROR);
  char code[16];
  snprintf(code, sizeof code, "%08lx", static_cast<unsigned long>(uint32_t(error.Error())));
  CString text;
  const CString parts[] = {CString(FromUtf8(code)), error.ErrorMessage(), error.Source(), error.Description()};
  int from = 0, part = 0;
  for (const char16_t* mark : {u"%08lx", u"%s", u"%s", u"%s"}) {
    const int at = format.Find(mark, from);
    if (at < 0) break;
    const int length = int(std::char_traits<char16_t>::length(mark));
    format = format.Left(at) + parts[part] + format.Mid(at + length);
    from = at + parts[part++].GetLength();
  }
  AfxMessageBox(format, MB_OK | icon);
}

void CleanText(std::u16string& text) {
  for (char16_t& c : text)
    if (c == u'\u00A0' || std::iswspace(c)) c = u' ';
  const size_t first = text.find_first_not_of(u' ');
  text = first == std::u16string::npos ? std::u16string() : text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

bool SameText(const CString& a, const char16_t* b) { return a.CompareNoCase(b) == 0; }

}  // namespace

CXlError::CXlError(long code, const CString& source, const CString& description)
    : std::runtime_error(Utf8(description)), m_code(code), m_source(source), m_description(description) {}

CString CXlError::ErrorMessage() const {
  if (m_source == u"xdg-open") return XdgOpenMeaning(int(m_code));
  if (m_code == kUnspecified) return u"Unspecified error";
  return u"Unknown error";
}

// The application stand-in (the workbook being filled) and the current worksheet of it.
struct CExportExcel::CRefs {
  std::unique_ptr<xlb::CBook> application;
  xlb::CBook* worksheet = nullptr;
};

CExportExcel::CExportExcel() : m_refs(new CRefs) {}

CExportExcel::~CExportExcel() { delete m_refs; }

bool CExportExcel::Open() {
  m_refs->application = std::make_unique<xlb::CBook>();
  m_refs->worksheet = nullptr;
  return true;
}

bool CExportExcel::Paste(std::list<CAdvExportExcelInfo>* formats, bool autoFit) {
  if (!m_refs->application) throw CXlError(kUnspecified, kSource, u"No workbook is open.");
  m_refs->worksheet = m_refs->application.get();
  ApplyFormats(*m_refs->worksheet, formats);
  m_refs->worksheet->Paste(ClipboardText(), UserLocale());
  if (autoFit) m_refs->worksheet->AutoFit(UserLocale());
  return true;
}

bool CExportExcel::Save(LPCWSTR path) {
  if (!m_refs->application || !path) return false;
  std::string error;
  return SaveBook(*m_refs->application, CString(path), error);
}

bool CExportExcel::Close(int leaveOpen) {
  std::unique_ptr<xlb::CBook> book = std::move(m_refs->application);
  m_refs->worksheet = nullptr;
  if (!leaveOpen || !book) return true;
  try {
    LeaveOpen(*book);
  } catch (const CXlError& error) {
    accumulateError(error);
    return false;
  }
  return true;
}

void CExportExcel::CheckForMappedColumn(CString header, int column, int* roles) {
  if (SameText(header, u"Value"))
    roles[0] = column;
  else if (SameText(header, u"maps to") || SameText(header, u"mapsto") || SameText(header, u"map to") ||
           SameText(header, u"mapto"))
    roles[1] = column;
  else if (SameText(header, u"default"))
    roles[2] = column;
  else if (SameText(header, u"Comparator"))
    roles[3] = column;
}

void CExportExcel::CheckForSecurityColumn(CString header, int column, int* roles) {
  if (SameText(header, u"User Name") || SameText(header, u"UserName") || SameText(header, u"User ID"))
    roles[0] = column;
  else if (SameText(header, u"Password") || SameText(header, u"Pwd"))
    roles[1] = column;
}

CString CExportExcel::getBSTRVal(const xls::CSheetCells& values, bool date1904, int row, int column) {
  const xls::CSheetCell* cell = values.Find(values.firstRow + row - 1, values.firstColumn + column - 1);
  if (!cell) return CString();
  XLocaleInfo& locale = UserLocale();
  std::u16string text;
  auto plain = [&](double value) {
    std::u16string decimal = u".";
    locale.LocaleInfo(decimal, kDecimalSeparator);
    std::u16string out;
    for (const char16_t c : xls::CNumberFormat::NumberText(value)) out += c == u'.' ? decimal : std::u16string(1, c);
    return out;
  };
  switch (cell->kind) {
    case xls::CSheetCell::Error: return CString();
    case xls::CSheetCell::Text: text = cell->text; break;
    case xls::CSheetCell::Boolean: text = cell->number != 0 ? u"TRUE" : u"FALSE"; break;
    case xls::CSheetCell::Number:
      if (xls::CNumberFormat::IsDate(cell->format)) {
        locale.FormatDate(text, std::floor(xls::CNumberFormat::OleDate(std::floor(cell->number), date1904)), u"%x",
                          nullptr);
      } else if (xls::CNumberFormat::IsCurrency(cell->format)) {
        std::u16string symbol;
        if (!locale.LocaleInfo(symbol, kCurrencySymbol) || symbol.empty()) symbol = u"$";
        text = plain(std::round(cell->number * 10000) / 10000) + symbol;
      } else {
        text = plain(cell->number);
      }
      break;
    default: break;
  }
  CleanText(text);
  return CString(text);
}

void CExportExcel::accumulateError(const CXlError& error) { ShowError(error, 0); }

bool CExportExcel::Read(IHelpXlsFilling* filler) {
  if (!filler) return false;
  const CString name = filler->GetFileName();
  if (name.IsEmpty()) return false;
  try {
    std::string error;
    std::u16string password;
    bool cancelled = false;
    const std::unique_ptr<xls::CWorkbook> book = xls::OpenWorkbookAsking(Utf8(name), password, error, cancelled);
    if (!book) throw CXlError(kUnspecified, kSource, CString(FromUtf8(error)));
    const auto& sheets = book->Sheets();
    if (sheets.empty()) return true;
    size_t active = book->ActiveSheet() < sheets.size() ? book->ActiveSheet() : sheets.size();
    for (size_t s = 0; active >= sheets.size() && s < sheets.size(); ++s)
      if (!sheets[s].hidden) active = s;
    if (active >= sheets.size()) active = 0;
    xls::CSheetCells cells;
    if (!book->ReadSheet(active, cells, error)) throw CXlError(kUnspecified, kSource, CString(FromUtf8(error)));
    int roles[4] = {1, 2, 0, 4};
    const bool mapping = filler->IsMappingSheet();
    for (int c = 1; c <= cells.columnCount; ++c) {
      const xls::CSheetCell* header = cells.Find(cells.firstRow, cells.firstColumn + c - 1);
      if (!header || header->kind != xls::CSheetCell::Text) continue;
      if (mapping)
        CheckForMappedColumn(CString(header->text), c, roles);
      else
        CheckForSecurityColumn(CString(header->text), c, roles);
    }
    const bool date1904 = book->Date1904();
    auto text = [&](int row, int column) { return column > 0 ? getBSTRVal(cells, date1904, row, column) : CString(); };
    for (int r = filler->HasHeaderRow() ? 2 : 1; r <= cells.rowCount; ++r) {
      const bool isDefault = roles[2] > 0 && text(r, roles[2]).CompareNoCase(u"1") == 0;
      filler->AddRow(text(r, roles[0]), text(r, roles[1]), text(r, roles[3]), isDefault);
    }
    return true;
  } catch (const CXlError& error) {
    accumulateError(error);
  } catch (const std::bad_alloc&) {
    AfxMessageBox(XlBridgeString(IDS_XL_UNKNOWN_ERROR), MB_OK);
  }
  return false;
}

bool g_fnDoXlPaste(bool autoFit, LPCWSTR savePath, std::list<CAdvExportExcelInfo>* formats, bool leaveOpen, bool,
                   LPCWSTR text, bool) {
  try {
    xlb::CBook book;
    ApplyFormats(book, formats);
    book.Paste(text ? CorrectedText(std::u16string(text)) : ClipboardText(), UserLocale());
    if (autoFit) book.AutoFit(UserLocale());
    if (savePath && *savePath) {
      std::string error;
      SaveBook(book, CString(savePath), error);  // a failed save leaves the send to go on
    }
    if (leaveOpen) LeaveOpen(book);
    return true;
  } catch (const CXlError& error) {
    ShowError(error, MB_ICONERROR);
  }
  return false;
}

#include "XlsSource/CXlsSource.h"

#include <sys/stat.h>

#include <cmath>
#include <cwctype>
#include <vector>

#include "CDataReciever.h"
#include "XlBridge/NumberFormat.h"
#include "XlBridge/PwdDialog.h"
#include "XlBridge/Workbook.h"
#include "XlsStrings.h"
#include "VLZtxx/CLocaleService.h"
#include "ZT5Wizard/AdapterRecords.h"
#include "ZT5Wizard/CImportColumnNames.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CProjectUpdateGuard.h"
#include "ZT5Wizard/RefreshRun.h"
#include "vlx/XIFHolder.h"
#include "platform/Secret.h"
#include "vlx/XProject.h"

namespace {

constexpr LCTYPE kDecimalSeparator = 0x0E;
constexpr LCTYPE kCurrencySymbol = 0x14;
// The hour, minute and second codes and the time separator of the user's settings.
constexpr const char16_t* kTimeCodes[] = {u"h", u"m", u"s", u":"};
// Number formats reach the receivers for the first 21 rows of the used range.
constexpr int kFormatRows = 21;
const std::u16string kGeneral = u"General";

XLocaleInfo& UserLocale(CImportManager* manager) {
  static CLocaleService fallback;
  XProject* project = manager->GetXProject();
  XIFHolder* host = project ? project->GetIFHolder() : nullptr;
  return host && host->getLocaleInfo() ? *host->getLocaleInfo() : fallback;
}

bool IsTimeFormat(const std::u16string& format) {
  int found = 0;
  for (const char16_t* code : kTimeCodes) found += format.find(code) != std::u16string::npos;
  return found > 2 * int(std::size(kTimeCodes)) / 3;
}

// A cell's text as the spreadsheet's value array gives it, or as the sheet displays it.
class CCellText {
public:
  CCellText(XLocaleInfo& locale, bool date1904, bool displayed)
      : m_locale(locale), m_date1904(date1904), m_displayed(displayed) {
    std::u16string decimal;
    if (locale.LocaleInfo(decimal, kDecimalSeparator)) m_decimal = decimal;
    locale.LocaleInfo(m_money, kCurrencySymbol);
  }

  std::u16string Text(const xls::CSheetCell* cell) const {
    if (!cell) return {};
    if (m_displayed) return Displayed(*cell);
    std::u16string text;
    switch (cell->kind) {
      case xls::CSheetCell::Error: return {};
      case xls::CSheetCell::Text: text = cell->text; break;
      case xls::CSheetCell::Boolean: text = cell->number != 0 ? u"TRUE" : u"FALSE"; break;
      case xls::CSheetCell::Number: text = NumberValue(*cell); break;
      default: break;
    }
    CleanCellText(text);
    return text;
  }

private:
  std::u16string Displayed(const xls::CSheetCell& cell) const {
    switch (cell.kind) {
      case xls::CSheetCell::Number: return xls::CNumberFormat::Display(cell.number, cell.format, m_date1904);
      case xls::CSheetCell::Boolean: return cell.number != 0 ? u"TRUE" : u"FALSE";
      default: return cell.text;
    }
  }
  // A date loses its time of day, money carries the locale's symbol, a time shows as displayed.
  std::u16string NumberValue(const xls::CSheetCell& cell) const {
    if (xls::CNumberFormat::IsDate(cell.format)) {
      std::u16string text;
      const double day = std::floor(xls::CNumberFormat::OleDate(std::floor(cell.number), m_date1904));
      m_locale.FormatDate(text, day, u"%x", nullptr);
      return text;
    }
    if (xls::CNumberFormat::IsCurrency(cell.format)) return Plain(std::round(cell.number * 10000) / 10000) + m_money;
    if (IsTimeFormat(cell.format)) return xls::CNumberFormat::Display(cell.number, cell.format, m_date1904);
    return Plain(cell.number);
  }
  std::u16string Plain(double value) const {
    std::u16string text;
    for (const char16_t c : xls::CNumberFormat::NumberText(value)) text += c == u'.' ? m_decimal : std::u16string(1, c);
    return text;
  }

  XLocaleInfo& m_locale;
  bool m_date1904;
  bool m_displayed;
  std::u16string m_decimal = u".";
  std::u16string m_money;
};

// Hands the non-empty rows of one sheet's used range to the receiver, until it ends the sheet or
// the import's limit of records is reached.
// During a refresh with the main program's progress display every row, empty ones included, is
// one step and may be aborted.
void ReadRows(IExcelSheetDataReciever* receiver, const xls::CSheetCells& cells, int rows, int columns, int records,
              const CCellText& texts, bool progress) {
  if (progress) {
    TProgressTask task{false, rows, 0};
    CRPSingleton::instance().StartProgressTask(task);
  }
  auto step = [progress] {
    if (!progress) return;
    CRPSingleton::instance().CheckAbort();
    CRPSingleton::instance().StepIt();
  };
  int row = 0;
  for (int r = 0; r < rows && (records < 0 || row < records); ++r) {
    std::vector<std::pair<CString, const std::u16string*>> line;
    bool empty = true;
    for (int c = 0; c < columns; ++c) {
      const xls::CSheetCell* cell = cells.Find(cells.firstRow + r, cells.firstColumn + c);
      line.emplace_back(CString(texts.Text(cell)), cell ? &cell->format : &kGeneral);
      empty = empty && line.back().first.IsEmpty();
    }
    if (empty) {
      step();
      continue;
    }
    bool more = true;
    for (int c = 0; c < columns && more; ++c) {
      const CString format = r < kFormatRows ? CString(*line[size_t(c)].second) : CString();
      more = receiver->OnCell(c, row, line[size_t(c)].first, r < kFormatRows ? &format : nullptr);
    }
    step();
    if (!more) return;
    ++row;
  }
}

// The earlier stored form of a workbook password: each UTF-16 unit combined with this mask.
constexpr char16_t kOlderPasswordMask = 0xA5C3;
constexpr int kPasswordPid = 1223;
// A stored password beyond this is no password of ours.
constexpr LONG kLargestStoredPassword = 4096;

// The workbook password stored with the import: sealed, or in the earlier masked form.
void LoadStoredPassword(CImportManager* manager, std::u16string& password) {
  password.clear();
  const LONG size = manager->GetParamBinary(kPasswordPid, 0, nullptr, -1);
  if (size < 1 || size > kLargestStoredPassword) return;
  std::string stored(size_t(size), '\0');
  if (manager->GetParamBinary(kPasswordPid, size, stored.data(), -1) != size) return;
  if (secret::IsSealed(stored)) {
    std::string plain;
    if (secret::Open(stored, plain)) password = FromUtf8(plain).str();
    return;
  }
  for (size_t at = 0; at + 1 < stored.size(); at += 2)
    password += char16_t((uint8_t(stored[at]) | uint8_t(stored[at + 1]) << 8) ^ kOlderPasswordMask);
}

// Stored only sealed: without the user's key nothing is stored.
void StorePassword(CImportManager* manager, const std::u16string& password) {
  std::string sealed;
  if (password.empty() || !secret::Seal(ToUtf8(password), sealed)) return;
  manager->PutParamBinary(kPasswordPid, LONG(sealed.size()), sealed.data(), -1);
}

}  // namespace

void CleanCellText(std::u16string& text) {
  for (char16_t& c : text)
    if (c == u'\u00A0' || std::iswspace(c)) c = u' ';
  const size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string::npos) {
    text.clear();
    return;
  }
  text = text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

CXlsSource::CXlsSource(CImportManager* manager) : m_manager(manager) {
  CImportColumnNames::Reinit();
  m_sheet = manager->GetParamLong(1070, -1);
}

void CXlsSource::CantOpen(IExcelSheetDataReciever* receiver) {
  receiver->OnReadError();
  m_manager->PutMessage(kMessageFatal, XlsString(IDS_XLS_CANT_OPEN, {m_manager->GetInputSource()}), -1);
}

bool CXlsSource::ReadSheets(IExcelSheetDataReciever* receiver, const int32_t* sheets, int32_t count, bool displayed) {
  const CString& path = m_manager->GetInputSource();
  struct stat info {};
  if (path.IsEmpty() || ::stat(ToUtf8(path.str()).c_str(), &info) != 0) {
    m_manager->PutMessage(kMessageFatal, XlsString(IDS_XLS_CANT_OPEN, {path}), -1);
    m_manager->SetCanceled(true);
    return false;
  }
  std::string error;
  std::u16string password;
  LoadStoredPassword(m_manager, password);
  bool cancelled = false;
  const std::unique_ptr<xls::CWorkbook> workbook = xls::OpenWorkbookAsking(ToUtf8(path.str()), password, error, cancelled);
  if (!workbook) {
    CantOpen(receiver);
    return false;
  }
  StorePassword(m_manager, password);
  std::vector<int32_t> list(sheets, sheets && count > 0 ? sheets + count : sheets);
  if (list.empty())
    for (size_t s = 0; s < workbook->Sheets().size(); ++s) list.push_back(int32_t(s));
  const CCellText texts(UserLocale(m_manager), workbook->Date1904(), displayed);
  bool begun = false;
  for (const int32_t s : list) {
    xls::CSheetCells cells;
    if (s < 0 || !workbook->ReadSheet(size_t(s), cells, error)) {
      CantOpen(receiver);
      return begun;
    }
    begun = receiver->BeginSheet(cells.rowCount, cells.columnCount, s + 1, CString(workbook->Sheets()[size_t(s)].name));
    if (!begun) continue;
    int32_t rows = -1, columns = -1;
    receiver->GetLimits(rows, columns);
    if (rows < 0 || rows > cells.rowCount) rows = cells.rowCount;
    if (columns < 0 || columns > cells.columnCount) columns = cells.columnCount;
    ReadRows(receiver, cells, rows, columns, m_manager->GetImportLimit(), texts, IsRefreshProgress(*m_manager));
  }
  return begun;
}

bool CXlsSource::BuildRecords(bool build, IKeepalive* keepalive) {
  m_manager->PutParamLong(1162, 1, -1);
  const LONG sheet = m_manager->GetParamLong(1070, -1), setup = m_manager->GetParamLong(1013, -1),
             header = m_manager->GetParamLong(1014, -1);
  const bool recognition = m_manager->GetParamLong(1162, -1) > 0;
  if (sheet != m_sheet) {
    for (const int pid : {1015, 1020, 1135}) m_manager->PutParamBinary(pid, 0, nullptr, -1);
    m_rebuild = true;
  } else if (setup != m_setup || header != m_header || recognition != m_recognition) {
    m_rebuild = true;
  }
  m_sheet = sheet;
  m_setup = setup;
  m_header = header;
  m_recognition = recognition;
  if (!build) return m_rebuild;
  if (!m_rebuild) return true;
  m_manager->PutMessage(kMessageNotice, XlsString(IDS_XLS_ADAPTER), -1);
  ClearProjectData();
  CProjectUpdateGuard guard(m_manager->GetXProject(), true, 0);
  CDataReciever builder(m_manager, this, keepalive);
  const int32_t chosen = m_sheet < 0 ? 0 : int32_t(m_sheet);
  if (!ReadSheets(&builder, &chosen, 1, false)) return false;
  if (m_manager->GetParamLong(1014, -1) == 0) ApplyHeaderRow();
  builder.ApplyColumnTypes();
  m_rebuild = false;
  return true;
}

XPtr<XChScenario> CXlsSource::ClearProjectData() { return adapter_records::ClearProjectRecords(m_manager); }

void CXlsSource::ApplyHeaderRow() {
  m_manager->PutMessage(kMessageNotice, XlsString(IDS_XLS_HEADERS), -1);
  adapter_records::NameFieldsFromFirstRecord(m_manager);
}

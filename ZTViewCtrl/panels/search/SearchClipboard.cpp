// How rows leave the Search panel: the dragged person's record, the copied table, and the copy a
// workbook takes.
#include "ZTViewCtrl/SearchPanel.h"

#include "XlBridge/ExportExcel.h"
#include "ZTViewCtrl/XCopyHelper.h"
#include "panels/search/SearchGrid.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr size_t kSearchRecordSize = 16;
constexpr UINT IDS_CANT_OPEN_EXCEL_APP = 4623;

void PutLittleEndian(std::vector<BYTE>& bytes, size_t at, uint64_t value, int count) {
  for (int i = 0; i < count; ++i) bytes[at + size_t(i)] = BYTE(value >> (8 * i));
}

uint64_t GetLittleEndian(const std::vector<BYTE>& bytes, size_t at, int count) {
  uint64_t value = 0;
  for (int i = 0; i < count; ++i) value |= uint64_t(bytes[at + size_t(i)]) << (8 * i);
  return value;
}

bool PutClipboardText(CWnd* owner, const CString& text) {
  if (!OpenClipboard(owner->GetSafeHwnd())) return false;
  const bool emptied = EmptyClipboard();
  if (emptied) {
    const BYTE* chars = reinterpret_cast<const BYTE*>(text.GetString());
    SetClipboardData(CF_UNICODETEXT, std::vector<BYTE>(chars, chars + (size_t(text.GetLength()) + 1) * sizeof(WCHAR)));
  }
  CloseClipboard();
  return emptied;
}

}  // namespace

CSearchPanel::TPersonCfInfo::TPersonCfInfo(const CSearchPanel* panel, EHowCreate how, XChPerson* person)
    : howCreate(how), stamp(panel ? panel->getTimeStamp() : 0), id(person ? person->GetKey64() : 0) {}

std::vector<BYTE> CSearchPanel::TPersonCfInfo::serialize() const {
  std::vector<BYTE> bytes(kSearchRecordSize);
  PutLittleEndian(bytes, 0, stamp, 4);
  PutLittleEndian(bytes, 4, uint32_t(howCreate), 4);
  PutLittleEndian(bytes, 8, uint64_t(id), 8);
  return bytes;
}

bool CSearchPanel::TPersonCfInfo::serialize(const std::vector<BYTE>& bytes) {
  if (bytes.size() != kSearchRecordSize) return false;
  stamp = uint32_t(GetLittleEndian(bytes, 0, 4));
  howCreate = EHowCreate(int32_t(GetLittleEndian(bytes, 4, 4)));
  id = LONGLONG(GetLittleEndian(bytes, 8, 8));
  return true;
}

bool CSearchPanel::TPersonCfInfo::findPerson(CSearchPanel* panel, XChPerson** person) const {
  return panel && panel->findPersonByCfInfo(*this, person);
}

UINT CSearchPanel::s_fnGetSearchClipboardFmt() {
  static const UINT format = RegisterClipboardFormat(u"CF_Zentara5.searchfmt");
  return format;
}

bool CSearchPanel::findPersonByCfInfo(const TPersonCfInfo& record, XChPerson** person) {
  if (!person || !m_project || record.stamp != m_stamp) return false;
  auto* found = dynamic_cast<XChPerson*>(m_project->FindObject(LONG(record.id & 0xFFFFFFFF), LONG(record.id >> 32)));
  if (!found) return false;
  found->AddRef();
  *person = found;
  return true;
}

bool CSearchPanel::findPerson(const CPanelPersonRecord& record, XChPerson** person) {
  TPersonCfInfo info;
  info.stamp = record.stamp;
  info.howCreate = TPersonCfInfo::EHowCreate(record.howCreate);
  info.id = LONGLONG(record.personId);
  return findPersonByCfInfo(info, person);
}

BOOL CSearchGrid::OnDndCacheGlobalData(COleDataSource& source, ROWCOL, ROWCOL) {
  ROWCOL row = 0, col = 0;
  if (!m_panel || !GetCurrentCell(&row, &col)) return FALSE;
  XChPerson* person = m_panel->personOfRow(row);
  if (!person) return FALSE;
  const auto how = m_panel->dragCopies() ? CSearchPanel::TPersonCfInfo::ehcCopy : CSearchPanel::TPersonCfInfo::ehcMove;
  source.CacheGlobalData(CLIPFORMAT(CSearchPanel::s_fnGetSearchClipboardFmt()),
                         CSearchPanel::TPersonCfInfo(m_panel, how, person).serialize());
  SetSelection(CGXRange());
  return TRUE;
}

void CSearchPanel::OnSearchResults() {
  if (!m_grid || m_rowCount == 0) return;
  const bool none = m_grid->GetSelectedRanges().empty();
  if (none) m_grid->SetSelection(CGXRange(1, CSearchGrid::kFirstCol, m_rowCount, m_grid->GetColCount()));
  m_grid->Copy();
  m_grid->SetSelection(CGXRange());
}

bool CSearchPanel::copyForXL() {
  if (!m_grid || m_rowCount == 0 || m_columnIds.empty()) return false;
  std::vector<ROWCOL> rows = m_grid->GetSelectedRows(), cols = m_grid->GetSelectedCols();
  ROWCOL current = 0, currentCol = 0;
  if (rows.empty() && m_grid->GetCurrentCell(&current, &currentCol)) {
    rows = {current};
    cols = {currentCol};
  }
  const ROWCOL lastCol = m_grid->GetColCount();
  CGXRange range(1, CSearchGrid::kFirstCol, m_rowCount, lastCol);
  if (rows.size() > 1 || cols.size() > 1)
    range = CGXRange(rows.front(), std::max(cols.front(), CSearchGrid::kFirstCol), rows.back(), std::max(cols.back(), CSearchGrid::kFirstCol));
  m_grid->SetSelection(CGXRange(0, range.left, range.bottom, range.right));
  CString text;
  for (ROWCOL row = 0; row <= range.bottom; row = row == 0 ? range.top : row + 1) {
    for (ROWCOL col = range.left; col <= range.right; ++col) {
      if (col > range.left) text += u'\t';
      text += m_grid->GetValueRowCol(row, col);
    }
    text += u"\r\n";
  }
  return PutClipboardText(m_grid, text);
}

void CSearchPanel::PrepareAdvExportExcelInfo(std::list<CAdvExportExcelInfo>& list) {
  list.clear();
  if (!m_grid || m_rowCount == 0 || m_columnIds.empty()) return;
  const int count = int(m_grid->GetColCount()) - 1;
  for (int i = 0; i < count; ++i) list.push_back({0, i, 1});
  for (int i = 0; i < count; ++i) {
    XPtr<XChFieldDef> definition;
    const bool known = m_project && m_project->GetFieldDef(m_columnIds[size_t(i)], &definition) && definition;
    list.push_back({-1, i, known ? int(definition->GetType()) : 1});
  }
}

void CSearchPanel::OnSearchSendToExcel() {
  if (!m_grid) return;
  CGXGridParam& param = *m_grid->GetParam();
  param.SetLockUpdate(true);
  CExportExcel excel;
  if (!excel.Open()) {
    param.SetLockUpdate(false);
    CString text;
    AfxLoadString(IDS_CANT_OPEN_EXCEL_APP, text);
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
    return;
  }
  std::list<CAdvExportExcelInfo> columns;
  if (copyForXL() && IsClipboardFormatAvailable(CF_UNICODETEXT)) {
    PrepareAdvExportExcelInfo(columns);
    CWaitCursor wait;
    CXCopyHelper::CorrectClipboardTextForExcel();
    try {
      excel.Paste(&columns, true);
      excel.Close(1);
    } catch (const CXlError& error) {
      AfxMessageBox(error.Description(), MB_OK | MB_ICONERROR);
    }
  } else {
    excel.Close(0);
  }
  param.SetLockUpdate(false);
}

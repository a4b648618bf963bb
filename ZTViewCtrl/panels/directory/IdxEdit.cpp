// The directory grid's editing and input: the editing text of a cell, the edited value written to
// the person through the host as one step, the keys and presses, and what a copy or a drag carries.
#include <QImage>

#include <algorithm>
#include <memory>
#include <utility>

#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "ZTChart/editors/EditValidators.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/text/LinkOpener.h"
#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/IDirectoryEdit.h"
#include "ZTViewCtrl/PersonsPalette.h"
#include "panels/directory/IdxCtl.h"
#include "platform/ResModule.h"
#include "platform/StringArguments.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScrollView.h"
#include "vlx/XData.h"
#include "vlx/XLocaleInfo.h"

namespace {

constexpr UINT IDS_NOT_VALID_VALUE = 12229, IDB_DRAG_PERSON = 12638, IDS_UNABLE_TO_OPEN_LINK = 12340;
constexpr WORD kLinkAttribute = 4;

XVariant StoredValue(XChPerson* person, XChFieldDef* fieldDef) {
  XVariant value;
  XPtr<XChFieldVal> field;
  if (person && fieldDef && person->GetFieldVal(fieldDef->GetId(), &field) && field)
    if (auto* data = dynamic_cast<XObject*>(field.get())) data->GetValue(&value);
  return value;
}

CString WithoutLineBreaks(CString text) {
  text.Replace(u"\r\n", u" ");
  text.Replace(u"\n", u" ");
  text.Replace(u"\r", u" ");
  return text;
}

bool TabKey(UINT key) { return key == VK_TAB; }

// Whether a date pattern shows a year: its own year mark, or the locale's short date, which does.
bool ShowsYear(const CString& pattern) {
  if (pattern.IsEmpty()) return true;
  for (int i = 0; i + 1 < pattern.GetLength(); ++i) {
    if (pattern[i] != u'%') continue;
    WCHAR mark = pattern[i + 1];
    if (mark == u'#' && i + 2 < pattern.GetLength()) mark = pattern[i + 2];
    if (mark == u'y' || mark == u'Y' || mark == u'x' || mark == u'c') return true;
  }
  return false;
}

}  // namespace

// The editor protocol ----------------------------------------------------------------------------

bool CIdxCtl::OnActivateEditor(XChartApp*) {
  m_editorActive = true;
  return true;
}

bool CIdxCtl::OnDeActivateEditor(XChartApp*) {
  if (!m_editorActive) return true;
  m_editorActive = false;
  if (IsEditing()) TransferCurrentCell();
  return true;
}

void CIdxCtl::CloseActiveEditor() {
  if (IsEditing() && !TransferCurrentCell()) CancelEditing();
}

// Starting and ending an edit --------------------------------------------------------------------

BOOL CIdxCtl::OnStartEditing(ROWCOL row, ROWCOL col) {
  if (!canEditCells() || !PersonAt(row) || !getIdxColumn(col)) return FALSE;
  if (m_app && m_app->GetActiveZTEditor() != this && m_app->ActivateNewZTEditor(this) != this) return FALSE;
  return TRUE;
}

BOOL CIdxCtl::OnEndEditing(ROWCOL row, ROWCOL col) {
  static bool s_ending = false;
  if (!s_ending && m_app) {
    s_ending = true;
    if (m_app->GetActiveZTEditor() == this) m_app->ActivateNewZTEditor(nullptr);
    else if (m_editorActive) OnDeActivateEditor(m_app);
    s_ending = false;
  }
  return CGXGridWnd::OnEndEditing(row, col);
}

bool CIdxCtl::editingText(const CIdxColumn& column, XChPerson* person, CString& text) {
  XVariant value = StoredValue(person, column.fieldDef.get());
  if (value.IsEmpty()) return false;
  XLocaleInfo* info = locale();
  XIFHolder* host = m_project ? m_project->GetIFHolder() : nullptr;
  switch (column.Type()) {
    case eftText: text = WithoutLineBreaks(value.GetText()); return true;
    case eftName: {
      std::u16string formatted = value.GetText();
      if (info) info->FormatName(formatted, value.GetText(), 0);
      text = WithoutLineBreaks(formatted.c_str());
      return true;
    }
    case eftMoney: {
      CMoneyStyle style(CMoneyStyle::kAllMembers);
      column.fieldDef->GetMoneyStyle(style);
      return FormatEditMoney(value, style, text, host);
    }
    case eftAmount: {
      CAmountStyle style(CAmountStyle::kAllMembers);
      column.fieldDef->GetAmountStyle(style);
      return FormatEditAmount(value, style, text, host);
    }
    case eftDate: {
      CDateTimeStyle style(CDateTimeStyle::M_DATE_TIME_FORMAT);
      const CString format = column.fieldDef->GetDateTimeStyle(style) ? CString(style.dateTimeFormat.GetText()) : CString();
      // A date is always edited with its year: a pattern without one gives the locale's short date.
      if (ShowsYear(format) || !info || value.Tag() != XVariant::kDate) return false;
      std::u16string shown;
      info->FormatDate(shown, value.GetDouble(), u"%x", nullptr);
      text = shown.c_str();
      return true;
    }
    default: return false;
  }
}

CString CIdxCtl::EditingTextOf(ROWCOL row, ROWCOL col, const CString& shown) {
  CIdxColumn* column = getIdxColumn(col);
  XChPerson* person = PersonAt(row);
  CString text;
  // A text the user was sent back with stays as typed.
  if (!column || !person || shown != GetValueRowCol(row, col) || !editingText(*column, person, text)) return shown;
  return text;
}

// Storing ----------------------------------------------------------------------------------------

CString CIdxCtl::transformValue(const CString& text) {
  CString out;
  const int length = text.GetLength();
  for (int i = 0; i < length; ++i) {
    const WCHAR ch = text[i];
    if (ch != u'\\' || i + 1 == length) {
      out += ch;
      continue;
    }
    const WCHAR next = text[++i];
    switch (next) {
      case u'n': out += u'\n'; break;
      case u'r': out += u'\r'; break;
      case u't': out += u'\t'; break;
      default:
        out += u'\\';
        out += next;
    }
  }
  return out;
}

bool CIdxCtl::parseValue(const CIdxColumn& column, const CString& typed, XVariant& value) {
  CString text = typed;
  text.Trim();
  value.Reset();
  switch (column.Type()) {
    case eftText:
    case eftName:
      if (!typed.IsEmpty()) value.SetString(transformValue(typed).GetString());
      return true;
    case eftMoney: {
      if (text.IsEmpty()) return true;
      CMoneyStyle style(CMoneyStyle::kAllMembers);
      column.fieldDef->GetMoneyStyle(style);
      CY money = 0;
      if (!CZTMoneyValidator::ParseMoney(text.GetString(), style, money, locale())) return false;
      value.SetMoney(money);
      return true;
    }
    case eftAmount: {
      if (text.IsEmpty()) return true;
      CAmountStyle style(CAmountStyle::kAllMembers);
      column.fieldDef->GetAmountStyle(style);
      double number = 0;
      if (!CZTAmountValidator::ParseAmount(text.GetString(), style, number, locale())) return false;
      value.SetDouble(number);
      return true;
    }
    case eftDate: {
      if (text.IsEmpty()) return true;
      XLocaleInfo* info = locale();
      double date = 0;
      if (!info || !info->ParseDate(text.GetString(), date)) return false;
      value.Reset(XVariant::kDate);
      value.SetDouble(date);
      return true;
    }
    default: return false;
  }
}

BOOL CIdxCtl::OnValidateCell(ROWCOL row, ROWCOL col) {
  CIdxColumn* column = getIdxColumn(col);
  XVariant value;
  if (!column || !PersonAt(row) || parseValue(*column, EditingText(), value)) return TRUE;
  // A typo never erases the value: the user stays in the cell, told which field refused it.
  CString message;
  AfxLoadString(IDS_NOT_VALID_VALUE, message);
  SetWarningText(FillArguments(message, {column->label}));
  return FALSE;
}

BOOL CIdxCtl::StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType how, int type) {
  CIdxColumn* column = getIdxColumn(col);
  XChPerson* person = PersonAt(row);
  IDirectoryEdit* edit = getIDirEdit();
  if (!style || !style->GetIncludeValue() || type < 0 || !column || !person || !canEditCells() || !edit ||
      column->IsPicture() || !column->fieldDef)
    return CGXGridWnd::StoreStyleRowCol(row, col, style, how, type);
  XVariant value;
  if (!parseValue(*column, style->GetValueRef(), value)) return FALSE;
  if (needSort()) initSortInfo(true);
  XPtr<XChPerson> held(person);
  return edit->changePersonField(held.get(), column->fieldDef->GetId(), value);
}

// Opening editors and selecting ------------------------------------------------------------------

void CIdxCtl::doOpenEditor(XChPerson* person, CIdxColumn* column) {
  SetSelection(CGXRange());
  ROWCOL row = 0;
  if (!findPrsn(person, row) || m_columns.empty()) return;
  const ROWCOL col = column ? ROWCOL(column - m_columns.data()) + kFirstCol : kFirstCol;
  SetCurrentCell(row, col);
  if (GetSafeHwnd()) SetFocus();
  if (!canEditCells()) return;
  if (IsEditing()) TransferCurrentCell();
  else StartEditing();
}

bool CIdxCtl::doEditLink(ROWCOL row, ROWCOL col) {
  SetSelection(CGXRange());
  if (GetSafeHwnd()) SetFocus();
  XChPerson* person = PersonAt(row);
  const CIdxColumn* column = getIdxColumn(col);
  IDirectoryEdit* edit = getIDirEdit();
  XPtr<XChFieldVal> value;
  if (!person || !column || !column->IsLink() || !column->fieldDef || !edit) return false;
  if (!person->GetFieldVal(column->fieldDef->GetId(), &value) || !value) return false;
  return edit->editFieldHyperlink(value.get());
}

bool CIdxCtl::doSelectAll() {
  if (!canSelectAll()) return false;
  CUpdateLock lock(*this);
  SetSelection(CGXRange());
  SetCurrentCell(kFirstRow, kFirstCol);
  SetSelection(CGXRange(kFirstRow, kIconCol, GetRowCount(), GetColCount()));
  return true;
}

void CIdxCtl::correctCurrentCell() {
  ROWCOL row = 0, col = 0;
  if (!GetCurrentCell(&row, &col) || !row || !col) return;
  ROWCOL wantRow = row, wantCol = col;
  if (row == kLabelRow && GetRowCount() >= kFirstRow) wantRow = kFirstRow;
  if (col == kIconCol && GetColCount() >= kFirstCol) wantCol = kFirstCol;
  if (wantRow != row || wantCol != col) SetCurrentCell(wantRow, wantCol);
}

// Keys and presses -------------------------------------------------------------------------------

bool CIdxCtl::newPersonOnDown() {
  CPersonsPalette* panel = getPersonPalette();
  if (GetAppKind() != 0 || !isOrphansVisible() || !isEditableActiveXChart() || !panel) return false;
  if (IsEditing() && !TransferCurrentCell()) return true;
  SetSelection(CGXRange());
  panel->OnNewPerson();
  return true;
}

BOOL CIdxCtl::OnGridKeyDown(UINT key, UINT repeat, UINT flags) {
  ROWCOL row = 0, col = 0;
  GetCurrentCell(&row, &col);
  const ROWCOL rows = GetRowCount(), cols = GetColCount();
  BOOL taken = FALSE;
  if (key == VK_DELETE) {
    if (CPersonsPalette* panel = getPersonPalette()) panel->PostMessage(UM_DELETEPERSONS, 0, 0);
    taken = TRUE;
  } else if (key == VK_DOWN && row && row == rows && rows >= kFirstRow) {
    // The last row goes no further; with unassigned persons shown a new one is added below.
    newPersonOnDown();
    taken = TRUE;
  } else if ((key == VK_DOWN || key == VK_RETURN) && row == kLabelRow && rows >= kFirstRow) {
    SetCurrentCell(kFirstRow, std::max(col, kFirstCol));
    taken = TRUE;
  } else if (TabKey(key) && !m_columns.empty() && rows > kFirstRow && row >= kFirstRow) {
    const bool back = (flags & MK_SHIFT) != 0;
    if (!back && col == cols && row < rows) SetCurrentCell(row + 1, kFirstCol), taken = TRUE;
    else if (back && col == kFirstCol && row > kFirstRow) SetCurrentCell(row - 1, cols), taken = TRUE;
  }
  if (!taken) taken = CGXGridWnd::OnGridKeyDown(key, repeat, flags);
  correctCurrentCell();
  return taken;
}

BOOL CIdxCtl::PreTranslateMessage(MSG* message) {
  if (message->message != WM_KEYDOWN || message->wParam != VK_DELETE || IsEditing()) return CGXGridWnd::PreTranslateMessage(message);
  OnGridKeyDown(VK_DELETE, 1, 0);
  return TRUE;
}

BOOL CIdxCtl::OnLButtonHitRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
  if (needClickMsg()) return FALSE;
  if (CString address = linkOf(row, col); !address.IsEmpty()) {
    SetCurrentCell(row, col);
    m_linkPress = {row, col, address};
    return FALSE;
  }
  return CGXGridWnd::OnLButtonHitRowCol(row, col, flags, point);
}

void CIdxCtl::OnLButtonReleasedRowCol(ROWCOL row, ROWCOL col, int hit, UINT, CPoint) {
  const CLinkPress press = std::exchange(m_linkPress, CLinkPress());
  if (!press.address.IsEmpty() && hit == GX_CELLHIT && row == press.row && col == press.col) goUrl(press.address);
}

BOOL CIdxCtl::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
  if (row == kLabelRow && col >= kFirstCol && getIdxColumn(col)) {
    userHitLabel(col, flags);
    return TRUE;
  }
  if (row == kLabelRow && col == kIconCol) {
    doSelectAll();
    return TRUE;
  }
  const BOOL handled = CGXGridWnd::OnLButtonClickedRowCol(row, col, flags, point);
  correctCurrentCell();
  return handled;
}

void CIdxCtl::OnLButtonClickedOutside(UINT, CPoint) {
  CPersonsPalette* panel = getPersonPalette();
  if (needClickMsg()) {
    if (panel && GetAppKind() == 0) panel->doCreateNewDirectoryDlg();
    return;
  }
  SetSelection(CGXRange());
  g_fnForceCloseActiveEditor();
  g_fnForceCloseActiveTableEditor();
}

XChPerson* CIdxCtl::onlySelectedPerson(ROWCOL row, ROWCOL col) const {
  const CGXRange selection = GetSelection();
  ROWCOL currentRow = 0, currentCol = 0;
  const bool selected = selection.IsValid()
                            ? selection.top == row && selection.bottom == row && selection.left <= col && col <= selection.right
                            : GetCurrentCell(&currentRow, &currentCol) && currentRow == row && currentCol == col;
  return selected ? const_cast<CIdxCtl*>(this)->PersonAt(row) : nullptr;
}

BOOL CIdxCtl::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
  // The second press on a link is a link press too: it opens no editor.
  if (needClickMsg() || (row == kLabelRow && col == kIconCol) || !linkOf(row, col).IsEmpty()) return TRUE;
  if (col == kIconCol) {
    XChPerson* person = onlySelectedPerson(row, col);
    CPersonsPalette* panel = getPersonPalette();
    if (person && panel && !isOrphan(person)) {
      panel->OnFindPerson();
      return TRUE;
    }
  }
  return CGXGridWnd::OnLButtonDblClkRowCol(row, col, flags, point);
}

HCURSOR CIdxCtl::OnGridCursor(CPoint point, int hit) {
  static const std::unique_ptr<CIcon, bool (*)(HCURSOR)> link(LoadCursor(nullptr, MAKEINTRESOURCEW(IDC_LINK_CURSOR)), DestroyCursor);
  if (needClickMsg()) return GetAppKind() == 0 && m_promptRect.PtInRect(point) ? link.get() : nullptr;
  ROWCOL row = 0, col = 0;
  if (hit != GX_CELLHIT || HitTest(point, &row, &col) != GX_CELLHIT) return nullptr;
  if (isLinkCell(row, col, point)) return link.get();
  if (col != kIconCol) return nullptr;
  XChPerson* person = onlySelectedPerson(row, col);
  if (GetAppKind() != 0 || !person || !isOrphan(person)) return nullptr;
  static const std::unique_ptr<CIcon, bool (*)(HCURSOR)> drag(LoadCursor(nullptr, MAKEINTRESOURCEW(IDC_DRAG_CURSOR)), DestroyCursor);
  return drag.get();
}

LRESULT CIdxCtl::OnMouseActivate(WPARAM window, LPARAM hit) {
  CPersonsPalette* panel = getPersonPalette();
  return panel ? panel->SendMessage(WM_MOUSEACTIVATE, window, hit) : MA_ACTIVATE;
}

void CIdxCtl::OnContextMenu(CWnd* window, CPoint point) {
  if (CPersonsPalette* panel = getPersonPalette()) panel->handleContextMenu(window, point);
}

// Links ------------------------------------------------------------------------------------------

bool CIdxCtl::isLink(const CGXStyle& style, CString& address) {
  address = style.GetUserAttribute(kLinkAttribute);
  return !address.IsEmpty();
}

CString CIdxCtl::linkOf(ROWCOL row, ROWCOL col) {
  CString address;
  if (row >= kFirstRow && row <= GetRowCount() && col >= kFirstCol && col <= GetColCount())
    isLink(ComposeStyleRowCol(row, col), address);
  return address;
}

bool CIdxCtl::isLinkCell(ROWCOL row, ROWCOL col, CPoint point) {
  ROWCOL hitRow = 0, hitCol = 0;
  return HitTest(point, &hitRow, &hitCol) == GX_CELLHIT && hitRow == row && hitCol == col && !linkOf(row, col).IsEmpty();
}

bool CIdxCtl::openCurrentLink() {
  ROWCOL row = 0, col = 0;
  const CString address = GetCurrentCell(&row, &col) ? linkOf(row, col) : CString();
  if (address.IsEmpty()) return false;
  goUrl(address);
  return true;
}

void CIdxCtl::goUrl(const CString& address) {
  m_pendingLink = address;
  PostMessage(UM_OPENURL, 0, 0);
}

LRESULT CIdxCtl::OnOpenUrl(WPARAM, LPARAM) {
  const CString link = std::exchange(m_pendingLink, CString());
  if (link.IsEmpty()) return 0;
  CString folder;
  CZTView* view = m_app ? m_app->getActiveView() : nullptr;
  if (CDocument* document = view ? view->GetDocument() : nullptr) {
    folder = document->GetPathName();
    folder = folder.Left(std::max(0, folder.ReverseFind(u'/')));
  }
  CAskingFileConfirmer confirmer;
  const bool worker = isViewerApp();
  if (!ExShellExecute(link.GetString(), 1, worker ? 1 : 0, folder.GetString(), worker ? nullptr : &confirmer) &&
      !confirmer.Declined()) {
    CString message;
    AfxLoadString(IDS_UNABLE_TO_OPEN_LINK, message);
    AfxMessageBox(message, MB_OK | MB_ICONERROR);
  }
  return 0;
}

// Copying and dragging ---------------------------------------------------------------------------

bool CIdxCtl::copyForXL() {
  if (!m_directory || m_columns.empty()) return false;
  CGXRange range = GetSelection();
  if (!range.IsValid()) {
    ROWCOL row = 0, col = 0;
    GetCurrentCell(&row, &col);
    range = CGXRange(row, col);
  }
  const bool block = range.IsValid() && (range.bottom > range.top || range.right > range.left);
  if (!block) range = CGXRange(kFirstRow, kFirstCol, GetRowCount(), GetColCount());
  range.left = std::max(range.left, kFirstCol);
  range.top = std::max(range.top, kFirstRow);
  CString text;
  for (ROWCOL col = range.left; col <= range.right; ++col) {
    if (col > range.left) text += u'\t';
    text += getIdxColumn(col)->label;
  }
  text += u"\r\n";
  for (ROWCOL row = range.top; row <= range.bottom && row <= GetRowCount(); ++row) {
    for (ROWCOL col = range.left; col <= range.right; ++col) {
      if (col > range.left) text += u'\t';
      text += WithoutLineBreaks(GetValueRowCol(row, col));
    }
    text += u"\r\n";
  }
  if (!OpenClipboard(GetSafeHwnd())) return false;
  const bool emptied = EmptyClipboard();
  if (emptied) {
    const BYTE* chars = reinterpret_cast<const BYTE*>(text.GetString());
    SetClipboardData(CF_UNICODETEXT, std::vector<BYTE>(chars, chars + (size_t(text.GetLength()) + 1) * sizeof(WCHAR)));
  }
  CloseClipboard();
  return emptied;
}

void CIdxCtl::PrepareAdvExportExcelInfo(std::list<CAdvExportExcelInfo>& list) {
  list.clear();
  if (GetRowCount() == 0 || GetColCount() == 0) return;
  const int count = int(m_columns.size());
  for (int i = 0; i < count; ++i) list.push_back({0, i, 1});
  for (int i = 0; i < count; ++i) {
    const EFieldType type = m_columns[size_t(i)].Type();
    list.push_back({-1, i, m_columns[size_t(i)].fieldDef ? int(type) : 1});
  }
}

BOOL CIdxCtl::DndStartDragDrop(ROWCOL row, ROWCOL) { return !DragRecord(row).empty(); }

int CIdxCtl::HitTest(CPoint point, ROWCOL* row, ROWCOL* col) {
  ROWCOL hitRow = 0, hitCol = 0;
  const int hit = CGXGridWnd::HitTest(point, &hitRow, &hitCol);
  if (row) *row = hitRow;
  if (col) *col = hitCol;
  if (hit != GX_SELEDGEHIT) return hit;
  XChPerson* person = PersonAt(hitRow);
  return person && isOrphan(person) ? GX_SELEDGEHIT : GX_CELLHIT;
}

BOOL CIdxCtl::OnDndCacheGlobalData(COleDataSource& source, ROWCOL row, ROWCOL) {
  std::vector<BYTE> record = DragRecord(row);
  if (record.empty()) return FALSE;
  source.CacheGlobalData(CLIPFORMAT(CPersonsPalette::s_fnGetUnassgndPersonsFmt()), std::move(record));
  // The dragged picture: the person of bitmap 12638 on its white, which shows through.
  const LPCWSTR name = MAKEINTRESOURCEW(IDB_DRAG_PERSON);
  QImage picture;
  if (HINSTANCE module = AfxFindResourceHandle(name, RT_BITMAP); module && LoadResourceImage(module, name, RT_BITMAP, picture)) {
    QImage clear = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < clear.height(); ++y)
      for (int x = 0; x < clear.width(); ++x)
        if (clear.pixel(x, y) == qRgb(255, 255, 255)) clear.setPixel(x, y, qRgba(0, 0, 0, 0));
    source.SetDragImage(clear, 0, 0);
  }
  return TRUE;
}

std::vector<BYTE> CIdxCtl::DragRecord(ROWCOL row) {
  XChPerson* person = PersonAt(row);
  CPersonsPalette* panel = getPersonPalette();
  if (GetAppKind() != 0 || !panel || !person || !isOrphan(person)) return {};
  return CPersonsPalette::TPersonCfInfo(panel, person).serialize();
}

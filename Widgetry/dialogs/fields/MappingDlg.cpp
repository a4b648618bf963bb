#include "Widgetry/MappingDlg.h"

#include <QApplication>
#include <algorithm>
#include <iterator>

#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "Widgetry/DefineFieldsDlg.h"
#include "Widgetry/ImagePreview.h"
#include "ZTChart/editors/EditValidators.h"
#include "dialogs/WidgetryStrings.h"
#include "VLZtxx/CMapsTo6.h"
#include "platform/SysColors.h"
#include "VLZtxx/CLocaleService.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListCtrl.h"
#include "vlx/XChPosition.h"
#include "vlx/XData.h"
#include "vlx/XIFHolder.h"
#include "platform/ui/MessageBox.h"
#include "XlBridge/ExportExcel.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/XCopyHelper.h"
#include "ZTViewCtrl/XChartApp.h"
#include "ZTViewCtrl/ZTFileDialog.h"
#include "dialogs/fields/GridButtons.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Keyboard.h"

namespace {

using CMapRow = CCmnFieldDef::CMapRow;

CString Code(long long value) { return FromUtf8(std::to_string(value)); }

// "Cannot format %s as %s" with its two texts in turn.
CString CannotFormat(const CString& text, DWORD schema) {
  CString message = WidgetryString(5069);
  const int first = message.Find(u"%s");
  if (first < 0) return message;
  message = message.Left(first) + text + message.Mid(first + 2);
  const int second = message.Find(u"%s", first + text.GetLength());
  if (second >= 0)
    message = message.Left(second) + XGetFieldSchemaName(EFieldSchema(schema & ~efsCalculated), false) + message.Mid(second + 2);
  return message;
}

// The locale of the working list's project, the fixed default without one.
XLocaleInfo& MappingLocale(CCGridDefineLabels* owner) {
  static CLocaleService fallback;
  CCmnFieldDefList* list = nullptr;
  if (owner) owner->getFieldDefList(&list);
  XProject* project = list ? list->GetXProject() : nullptr;
  XIFHolder* holder = project ? project->GetIFHolder() : nullptr;
  return holder && holder->getLocaleInfo() ? *holder->getLocaleInfo() : fallback;
}

// A number key as the start of its text reads, 0 without one.
double LeadingNumber(const CString& text) {
  try {
    size_t used = 0;
    return std::stod(ToUtf8(text.str()), &used);
  } catch (...) {
    return 0;
  }
}

}  // namespace

// Value cells

CGXClearCmb::CGXClearCmb(CMapTable* grid) : CGXComboBox(grid, 0xCD25, 0xCD26, 2), m_pTable(grid) {}

CMappingDlg* CGXClearCmb::dialog() const { return m_pTable ? m_pTable->dialog() : nullptr; }

void CGXClearCmb::OnFillDroppedList(std::vector<CString>& items, ROWCOL row, ROWCOL) {
  CMappingDlg* owner = dialog();
  if (!owner) return;
  // The map is in key order already; the display texts follow it.
  for (const auto& [normal, shown] : owner->suggestions())
    if (owner->isFree(shown, row)) items.push_back(shown);
}

void CGXClearCmb::OnEditChanged(const CString& text, ROWCOL row, ROWCOL) {
  CMappingDlg* owner = dialog();
  if (!owner || text.IsEmpty() || GetDroppedState()) return;
  const bool exact = owner->matchCase();
  for (const auto& [normal, shown] : owner->suggestions()) {
    if (shown.GetLength() <= text.GetLength()) continue;
    const CString start = shown.Left(text.GetLength());
    if ((exact ? start == text : start.CompareNoCase(text) == 0) && owner->isFree(shown, row)) {
      DropDown();
      return;
    }
  }
}

// Maps To cells

CEditCtl::CEditCtl(CMapTable* grid, CCmnFieldDef* field) : CGXEditControl(grid, 5449), m_pTable(grid), m_pField(field) {
  if (field && (field->getSchema() & 0xFF) == eftPicture) {
    m_pBrowse = new CXBrowseBtn(this);
    AddChild(m_pBrowse);
  }
}

void CEditCtl::OnInitChildren(ROWCOL, ROWCOL, const CRect& rect) {
  if (!m_pBrowse) return;
  const int width = std::min(16, std::max(0, int(rect.Width()) - 2));
  m_pBrowse->SetRect(CRect(rect.right - 1 - width, rect.top + 1, rect.right - 1, rect.bottom - 1));
}

void CEditCtl::OnClickedButton(CGXChild* child) {
  if (child == m_pBrowse && m_pTable && m_pTable->dialog()) m_pTable->dialog()->browsePicture();
}

BOOL CEditCtl::OnValidate(ROWCOL row, ROWCOL col) {
  CGXGridCore* grid = Grid();
  const int type = m_pField ? m_pField->getSchema() & 0xFF : 0;
  if (grid && (type == eftMoney || type == eftAmount)) {
    const CString& text = grid->EditingText();
    for (int i = 0; i < text.GetLength(); ++i) {
      const WCHAR c = text[i];
      if ((c == u'-' && i == 0) || (c >= u'0' && c <= u'9') || c == u',' || c == u'.') continue;
      // A text that is no number is emptied, as the engine would read it.
      if (auto* table = dynamic_cast<CMapTable*>(grid)) {
        const CGXStyle empty = CGXStyle().SetValue(CString());
        table->StoreStyleRowCol(row, col, &empty, gxOverride);
      }
      break;
    }
  }
  return CGXEditControl::OnValidate(row, col);
}

// The grid

ROWCOL CMapTable::GetRowCount() { return m_pDialog ? ROWCOL(m_pDialog->workingRows().size()) : 0; }

void CMapTable::OnGridInitialUpdate() {
  CGXGridWnd::OnGridInitialUpdate();
  RegisterControl(5449, new CEditCtl(this, m_pDialog ? m_pDialog->field() : nullptr), u"ZT Edit Ctrl");
  RegisterControl(5450, new CGXClearCmb(this), u"ZT Combobox Ctrl");
  SetColCount(4);
  SetRowCount(GetRowCount());
  HideCols(0, 0);
  HideCols(ecComparator, ecComparator);
  const UINT headers[] = {5180, 5062, 5063, 5065};
  for (ROWCOL col = 1; col <= 4; ++col) {
    const CGXStyle header = CGXStyle().SetValue(WidgetryString(headers[col - 1]));
    CGXGridCore::StoreStyleRowCol(0, col, &header, gxOverride);
  }
  CRect client;
  GetClientRect(&client);
  const int third = std::max(20, int(client.Width() - 1) / 3);
  SetColWidth(ecValue, ecDefault, third);
}

BOOL CMapTable::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how, int type) {
  const BOOL stored = CGXGridWnd::GetStyleRowCol(row, col, style, how, type);
  CMapRow* line = row >= 1 && type >= 0 && m_pDialog ? m_pDialog->rowAt(row) : nullptr;
  if (!line) return stored;
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  switch (col) {
    case ecComparator: {
      const int kind = m_pDialog->field()->getSchema() & 0xFF;
      CString list;
      if (kind == eftText || kind == eftName) list = u"=\t0\n" + WidgetryString(5179) + u"\t6\n";
      else if (kind != eftPicture) list = u"=\t0\n>\t1\n>=\t2\n<\t3\n<=\t4\nMin;Max\t5\n";
      style.SetControl(GX_IDS_CTRL_TABBED_COMBOBOX_WND).SetChoiceList(list);
      style.SetValue(Code(line->getComparator(CMapRow::working)));
      break;
    }
    case ecValue: style.SetControl(5450).SetValue(line->getKey(CMapRow::working)); break;
    case ecMapsTo: style.SetControl(5449).SetValue(line->getValue(CMapRow::working)); break;
    case ecDefault: style.SetControl(GX_IDS_CTRL_CHECKBOX3D).SetValue(line->m_bDefault ? u"1" : u"0"); break;
    default: break;
  }
  style.SetInterior(window);
  return TRUE;
}

BOOL CMapTable::StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType how, int type) {
  CMapRow* line = style && style->GetIncludeValue() && row >= 1 && type >= 0 && m_pDialog ? m_pDialog->rowAt(row) : nullptr;
  if (line) {
    const CString& value = style->GetValueRef();
    switch (col) {
      case ecComparator: line->setComparator(LONG(int16_t(LeadingNumber(value))), true); break;
      case ecValue: line->setKey(value, true); break;
      case ecMapsTo:
        line->m_bNewPicture = true;
        line->setValue(value, true);
        break;
      case ecDefault:
        if (LeadingNumber(value) != 0) {
          m_pDialog->field()->doSetDefault(line);
          m_pDialog->PostMessage(CMappingDlg::WM_REFRESH_GRID, 0, 0);
        } else {
          m_pDialog->field()->doSetDefault(nullptr);
        }
        break;
      default: break;
    }
  }
  return CGXGridWnd::StoreStyleRowCol(row, col, style, how, type);
}

BOOL CMapTable::OnValidateCell(ROWCOL row, ROWCOL col) {
  if (col != ecValue || !m_pDialog) return CGXGridWnd::OnValidateCell(row, col);
  const CString message = m_pDialog->checkValue(row, EditingText());
  SetWarningText(message);
  return message.IsEmpty();
}

void CMapTable::leaveTo(int control) {
  SetSelection(CGXRange());
  m_bOutline = false;
  if (m_pDialog)
    if (CWnd* target = m_pDialog->GetDlgItem(control)) target->SetFocus();
  Redraw();
}

void CMapTable::setOutline(bool on) {
  m_bOutline = on;
  Redraw();
}

BOOL CMapTable::OnGridKeyDown(UINT key, UINT, UINT) {
  if (!m_pDialog) return FALSE;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  ROWCOL row = 0, col = 0;
  if (!GetCurrentCell(&row, &col)) {
    SetSelection(CGXRange());
    const bool backward = key == VK_LEFT || key == VK_UP || (key == VK_TAB && shift);
    const bool forward = key == VK_RIGHT || key == VK_DOWN || (key == VK_TAB && !shift);
    if (!backward && !forward) return FALSE;
    leaveTo(backward ? CMappingDlg::IDC_MATCH_CASE : CMappingDlg::IDC_ADD);
    return TRUE;
  }
  switch (key) {
    case VK_DELETE: m_pDialog->OnDelete(); return TRUE;
    case VK_TAB:
    case VK_RIGHT: {
      if (!m_pDialog->validateCurrent()) return TRUE;
      const bool forward = key == VK_RIGHT || !shift;
      if (forward && col == ecDefault) {
        if (row + 1 <= GetRowCount() && !IsRowHidden(row + 1)) SetCurrentCell(row + 1, ecComparator);
        else leaveTo(CMappingDlg::IDC_ADD);
        return TRUE;
      }
      if (!forward && col == ecComparator) break;
      // The kit moves on; the hidden Comparator column is passed over.
      SetCurrentCell(row, forward ? col + 1 : col - 1);
      return TRUE;
    }
    case VK_LEFT:
      if (col != ecComparator) return FALSE;
      if (!m_pDialog->validateCurrent()) return TRUE;
      break;
    case VK_DOWN:
      if (col == ecValue && !shift)
        if (auto* list = dynamic_cast<CGXClearCmb*>(GetControl(row, col))) {
          list->DropDown();
          return TRUE;
        }
      return FALSE;
    default: return FALSE;
  }
  // Backward out of the first column: the row before's last cell, else out of the grid.
  if (row >= 2) SetCurrentCell(row - 1, ecDefault);
  else leaveTo(CMappingDlg::IDC_MATCH_CASE);
  return TRUE;
}

BOOL CMapTable::OnLButtonHitRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) {
  if (!m_pDialog || IsCurrentCell(row, col)) return TRUE;
  return m_pDialog->validateCurrent();
}

void CMapTable::OnDrawTopDC(CDC* dc) {
  if (!dc || GetRowCount() > 0 || !m_bOutline) return;
  CRect client;
  GetClientRect(&client);
  // Three pixels of black inside the edge, nothing filled.
  for (int i = 0; i < 3; ++i) {
    const CRect ring(client.left + i, client.top + i, client.right - i, client.bottom - i);
    dc->FillSolidRect(ring.left, ring.top, ring.Width(), 1, RGB(0, 0, 0));
    dc->FillSolidRect(ring.left, ring.bottom - 1, ring.Width(), 1, RGB(0, 0, 0));
    dc->FillSolidRect(ring.left, ring.top, 1, ring.Height(), RGB(0, 0, 0));
    dc->FillSolidRect(ring.right - 1, ring.top, 1, ring.Height(), RGB(0, 0, 0));
  }
}

void CMapTable::OnChangedSelection() {
  if (m_pDialog) m_pDialog->updateArrows();
}

// The dialog

BEGIN_MESSAGE_MAP(CMappingDlg, CHelpDlg)
ON_BN_CLICKED(CMappingDlg::IDC_ADD, OnAdd)
ON_BN_CLICKED(CMappingDlg::IDC_DELETE, OnDelete)
ON_BN_CLICKED(CMappingDlg::IDC_UP, OnMoveUp)
ON_BN_CLICKED(CMappingDlg::IDC_DOWN, OnMoveDown)
ON_BN_CLICKED(CMappingDlg::IDC_IMPORT, OnImport)
ON_BN_CLICKED(CMappingDlg::IDC_EXPORT, OnExport)
ON_BN_CLICKED(CMappingDlg::IDC_MATCH_CASE, OnKeyFieldChange)
ON_CBN_SELCHANGE(CMappingDlg::IDC_KEY_FIELD, OnKeyFieldChange)
ON_MESSAGE(CMappingDlg::WM_REFRESH_GRID, OnRefreshGrid)
END_MESSAGE_MAP()

CMappingDlg::CMappingDlg(CCmnFieldDef* field, CCGridDefineLabels* parent)
    : CHelpDlg(IDD, parent),
      m_pField(field),
      m_pParent(parent),
      m_pInitialDefault(field ? field->getDefaultRow() : nullptr),
      m_pInitialKey(field ? field->getMappedFD() : nullptr) {
  if (!field) return;
  m_initialMap = field->m_map;
  m_bInitialMatchCase = field->getMatchCase();
  m_rows.assign(field->GetMappedList().begin(), field->GetMappedList().end());
  // A line break in a key shows as "\n" while it is edited.
  for (CMapRow* row : m_rows) {
    CString key = row->getKey(CMapRow::committed);
    if (key.Replace(u"\r\n", u"\\n")) row->setKey(key, false);
  }
}

CMappingDlg::~CMappingDlg() = default;

CMapRow* CMappingDlg::rowAt(ROWCOL row) const { return row >= 1 && row <= m_rows.size() ? m_rows[row - 1] : nullptr; }

bool CMappingDlg::matchCase() const {
  CWnd* box = GetDlgItem(IDC_MATCH_CASE);
  return box && CButton(box->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

CCmnFieldDef* CMappingDlg::selectedKey() const {
  CWnd* combo = GetDlgItem(IDC_KEY_FIELD);
  if (!combo) return nullptr;
  CComboBox keys(combo->GetSafeHwnd());
  const int item = keys.GetCurSel();
  return item >= 0 ? reinterpret_cast<CCmnFieldDef*>(keys.GetItemData(item)) : nullptr;
}

BOOL CMappingDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  CWnd* placeholder = GetDlgItem(IDC_GRID);
  CRect place(0, 0, 300, 150);
  if (placeholder) {
    placeholder->GetWindowRect(&place);
    CPoint topLeft(place.left, place.top), bottomRight(place.right, place.bottom);
    ScreenToClient(&topLeft);
    ScreenToClient(&bottomRight);
    place = CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    placeholder->ShowWindow(SW_HIDE);
  }
  m_pTable = std::make_unique<CMapTable>(this);
  m_pTable->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, place, this, IDC_GRID);
  m_pTable->Initialize();
  m_pTable->SetFocus();
  if (m_toolTips.Create(this)) {
    m_toolTips.AddTool(GetDlgItem(IDC_UP), WidgetryString(5177).GetString());
    m_toolTips.AddTool(GetDlgItem(IDC_DOWN), WidgetryString(5178).GetString());
    m_toolTips.Activate(TRUE);
  }
  CComboBox keys(GetDlgItem(IDC_KEY_FIELD)->GetSafeHwnd());
  int selected = -1;
  CCmnFieldDefList* list = nullptr;
  if (m_pParent) m_pParent->getFieldDefList(&list);
  if (list)
    for (CCmnFieldDef* candidate : *list) {
      if (!candidate->canbeMap() || (candidate->getSchema() & 0xFF) == eftPicture || candidate->getID() == m_pField->getID())
        continue;
      const int item = keys.AddString(candidate->m_name);
      keys.SetItemData(item, DWORD_PTR(candidate));
      if (m_pInitialKey && candidate->getID() == m_pInitialKey->getID()) selected = item;
    }
  if (keys.GetCount() > 0) keys.SetCurSel(selected >= 0 ? selected : 0);
  CButton(GetDlgItem(IDC_MATCH_CASE)->GetSafeHwnd()).SetCheck(m_pField->getMatchCase() ? BST_CHECKED : BST_UNCHECKED);
  GetDlgItem(IDC_EXPORT)->EnableWindow(!m_rows.empty());
  GetDlgItem(IDC_DELETE)->EnableWindow(!m_rows.empty());
  doKeyFieldChange(true);
  refresh(false);
  updateArrows();
  if (!m_rows.empty()) m_pTable->SetCurrentCell(1, CMapTable::ecValue);
  return TRUE;
}

void CMappingDlg::sortRows() {
  CCmnFieldDef* key = selectedKey();
  if (!key) return;
  const int type = key->getSchema() & 0xFF;
  const bool exact = matchCase();
  XLocaleInfo& locale = MappingLocale(m_pParent);
  auto* money = dynamic_cast<CMoneyStyle*>(key->getProp(XP_MONEY));
  auto amount = [&](const CString& text) {
    CY value = 0;
    return locale.ParseMoney(text.GetString(), value, money) ? value : CY(0);
  };
  std::stable_sort(m_rows.begin(), m_rows.end(), [&](const CMapRow* a, const CMapRow* b) {
    const CString& x = a->getKey(CMapRow::committed);
    const CString& y = b->getKey(CMapRow::committed);
    if (type == eftMoney) return amount(x) < amount(y);
    if (type == eftAmount) return LeadingNumber(x) < LeadingNumber(y);
    return exact ? x.Compare(y) < 0 : x.CompareNoCase(y) < 0;
  });
}

namespace {

// The key field's values in the boxes, as texts by its type.
struct CKeyWalk {
  LONG field;
  int type;
  XLocaleInfo* locale;
  XProperty* format;
  bool exact;
  std::map<CString, CString>* suggestions;
};

void CollectKey(XChPosition* box, void* context) {
  auto* walk = static_cast<CKeyWalk*>(context);
  XPtr<XChField> shown;
  XPtr<XChFieldVal> value;
  if (!box || !box->GetField(walk->field, &shown) || !shown || !shown->GetFieldVal(&value) || !value) return;
  auto* object = dynamic_cast<XObject*>(value.get());
  XVariant read;
  if (!object || !object->GetValue(&read)) return;
  CString text;
  std::u16string formatted;
  switch (walk->type) {
    case eftText:
    case eftName:
      text = read.Tag() == XVariant::kText ? CString(read.GetText()) : object->GetName();
      text.Replace(u"\r\n", u"\\n");
      break;
    case eftMoney:
      if (read.Tag() == XVariant::kMoney) walk->locale->FormatMoney(formatted, read.GetMoney(), dynamic_cast<CMoneyStyle*>(walk->format));
      text = CString(formatted.c_str());
      break;
    case eftAmount:
      if (read.Tag() == XVariant::kNumber) walk->locale->FormatAmount(formatted, read.GetDouble(), dynamic_cast<CAmountStyle*>(walk->format));
      text = CString(formatted.c_str());
      break;
    default: break;
  }
  CString normal = text;
  if (!walk->exact) normal.MakeUpper();
  walk->suggestions->emplace(normal, text);
}

}  // namespace

void CMappingDlg::doKeyFieldChange(bool sort) {
  m_suggestions.clear();
  CCmnFieldDef* key = selectedKey();
  if (!key) return;
  XLocaleInfo& locale = MappingLocale(m_pParent);
  const int type = key->getSchema() & 0xFF;
  if (key->m_nState == CCmnFieldDef::stNew) {
    // A new key field has no values in the boxes yet; a mapped one offers its own map's values.
    if (key->isMap() && key->m_map) {
      const bool exact = key->m_map->IsMatchCase();
      for (auto entry = key->m_map->Begin(); entry != key->m_map->End(); ++entry) {
        const XVariant& value = entry->second;
        XProperty* format = value.Tag() == XVariant::kMoney    ? key->getProp(XP_MONEY)
                            : value.Tag() == XVariant::kNumber ? key->getProp(XP_AMOUNT)
                                                                : nullptr;
        const CString text = CCmnFieldDef::getVarText(value, locale, format, key->getSchema());
        CString normal = text;
        if (!exact) normal.MakeUpper();
        m_suggestions.emplace(normal, text);
      }
    }
  } else {
    CCmnFieldDefList* list = nullptr;
    if (m_pParent) m_pParent->getFieldDefList(&list);
    XProject* project = list ? list->GetXProject() : nullptr;
    XProperty* format = type == eftMoney ? key->getProp(XP_MONEY) : type == eftAmount ? key->getProp(XP_AMOUNT) : nullptr;
    if (project) {
      CKeyWalk walk{key->getID(), type, &locale, format, matchCase(), &m_suggestions};
      project->ForEachPosition(&CollectKey, &walk);
    }
  }
  if (sort) sortRows();
}

bool CMappingDlg::isFree(const CString& suggestion, ROWCOL row) const {
  const bool exact = matchCase();
  for (ROWCOL other = 1; other <= m_rows.size(); ++other) {
    if (other == row) continue;
    const CString& key = m_rows[other - 1]->getKey(CMapRow::working);
    if (exact ? key == suggestion : key.CompareNoCase(suggestion) == 0) return false;
  }
  return true;
}

CString CMappingDlg::checkValue(ROWCOL row, const CString& text) const {
  if (text.IsEmpty()) return WidgetryString(5148);
  const bool exact = matchCase();
  for (ROWCOL other = 1; other <= m_rows.size(); ++other) {
    if (other == row) continue;
    const CString& key = m_rows[other - 1]->getKey(CMapRow::working);
    if (exact ? key == text : key.CompareNoCase(text) == 0) return WidgetryString(5115);
  }
  return CString();
}

bool CMappingDlg::validateCurrent() {
  if (!m_pTable) return true;
  if (m_pTable->IsEditing()) return m_pTable->TransferCurrentCell() != FALSE;
  ROWCOL row = 0, col = 0;
  if (!m_pTable->GetCurrentCell(&row, &col) || col != CMapTable::ecValue) return true;
  const CMapRow* line = rowAt(row);
  const CString message = line ? checkValue(row, line->getKey(CMapRow::working)) : CString();
  if (message.IsEmpty()) return true;
  AfxMessageBox(message, MB_OK);
  return false;
}

void CMappingDlg::refresh(bool store) {
  if (!m_pTable) return;
  if (store && m_pTable->IsEditing()) m_pTable->TransferCurrentCell();
  m_pTable->SetRowCount(ROWCOL(m_rows.size()));
  m_pTable->HideCols(CMapTable::ecComparator, CMapTable::ecComparator);
  m_pTable->Redraw();
}

void CMappingDlg::updateArrows() {
  ROWCOL row = 0, col = 0;
  const bool current = m_pTable && m_pTable->GetCurrentCell(&row, &col);
  const bool several = m_rows.size() > 1;
  if (CWnd* up = GetDlgItem(IDC_UP)) up->EnableWindow(several && current && row > 1);
  if (CWnd* down = GetDlgItem(IDC_DOWN)) down->EnableWindow(several && current && row < m_rows.size());
}

LRESULT CMappingDlg::OnRefreshGrid(WPARAM store, LPARAM) {
  refresh(store != 0);
  return 0;
}

void CMappingDlg::OnKeyFieldChange() {
  doKeyFieldChange(false);
  refresh(false);
}

void CMappingDlg::OnAdd() {
  if (!validateCurrent()) return;
  auto* row = new CMapRow;
  m_rows.push_back(row);
  m_added.push_back(row);
  GetDlgItem(IDC_EXPORT)->EnableWindow(TRUE);
  GetDlgItem(IDC_DELETE)->EnableWindow(TRUE);
  refresh(false);
  m_pTable->SetFocus();
  m_pTable->SetCurrentCell(ROWCOL(m_rows.size()), CMapTable::ecValue);
  m_pTable->StartEditing();
  updateArrows();
}

void CMappingDlg::OnDelete() {
  ROWCOL row = 0, col = 0;
  if (!m_pTable || !m_pTable->GetCurrentCell(&row, &col) || !rowAt(row)) return;
  if (AfxMessageBox(WidgetryString(5149), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  m_pTable->CancelEditing();
  m_removed.push_back(m_rows[row - 1]);
  m_rows.erase(m_rows.begin() + long(row - 1));
  refresh(false);
  m_pTable->SetSelection(CGXRange());
  if (!m_rows.empty()) m_pTable->SetCurrentCell(std::min<ROWCOL>(row, ROWCOL(m_rows.size())), col);
  GetDlgItem(IDC_EXPORT)->EnableWindow(!m_rows.empty());
  GetDlgItem(IDC_DELETE)->EnableWindow(!m_rows.empty());
  updateArrows();
}

void CMappingDlg::move(int by) {
  if (!validateCurrent()) return;
  ROWCOL row = 0, col = 0;
  if (!m_pTable->GetCurrentCell(&row, &col)) return;
  const long to = long(row) - 1 + by;
  if (row < 1 || to < 0 || to >= long(m_rows.size())) return;
  std::swap(m_rows[row - 1], m_rows[size_t(to)]);
  refresh(false);
  m_pTable->SetCurrentCell(ROWCOL(to + 1), col);
  updateArrows();
}

void CMappingDlg::OnMoveUp() { move(-1); }
void CMappingDlg::OnMoveDown() { move(1); }

namespace {

constexpr UINT kSelectPicture = 5054, kPictureFilter = 5349, kWorkbookFilter = 5066, kCantOpenExcel = 4623;
CMappingDlg::PictureDialog g_pictureDialog = nullptr;
CMappingDlg::PictureDialog g_exportDialog = nullptr;

// The Windows filter "text|patterns|...||" as the dialogs take it: the same text.
CString Filter(UINT id) { return WidgetryString(id); }

// One line of the exported table: the cells separated by tabs, ended by CR LF.
void AddLine(CString& text, std::initializer_list<CString> cells) {
  bool first = true;
  for (const CString& cell : cells) {
    if (!first) text += u"\t";
    text += cell;
    first = false;
  }
  text += u"\r\n";
}

void PutClipboardText(const CString& text) {
  std::vector<BYTE> bytes;
  for (int i = 0; i < text.GetLength(); ++i) {
    bytes.push_back(BYTE(text[i] & 0xFF));
    bytes.push_back(BYTE(text[i] >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  SetClipboardData(CF_UNICODETEXT, std::move(bytes));
}

}  // namespace

void CMappingDlg::SetPictureDialog(PictureDialog dialog) { g_pictureDialog = dialog; }
void CMappingDlg::SetExportDialog(PictureDialog dialog) { g_exportDialog = dialog; }

void CMappingDlg::browsePicture() {
  ROWCOL row = 0, col = 0;
  CMapRow* line = m_pTable && m_pTable->GetCurrentCell(&row, &col) ? rowAt(row) : nullptr;
  if (!line) return;
  WCHAR file[260] = {};
  const CString title = WidgetryString(kSelectPicture), filter = Filter(kPictureFilter);
  tagXOFN request{};
  request.hwndOwner = this;
  request.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  request.nKind = ZTFD_PICTURES | ZTFD_PREVIEW;
  request.lpstrTitle = title.GetString();
  request.lpstrFilter = filter.GetString();
  request.lpstrFile = file;
  request.nMaxFile = 260;
  request.nHelpID = 289;
  CImagePreview preview(AfxGetChartApp());
  request.pPreview = &preview;
  if (!(g_pictureDialog ? g_pictureDialog : CommonGetOpenFileName)(&request) || !file[0]) return;
  line->m_bNewPicture = true;
  line->setValue(CString(file), true);
  line->m_bOwnPicture = true;
  // The dialog tells a web address by its file type and an "Open as Link" by its save type.
  line->m_bLoader = request.nFileType == 1;
  line->m_bLinked = request.nSaveType == 1;
  refresh(false);
}

void CMappingDlg::OnExport() {
  if (!validateCurrent()) return;
  CExportExcel excel;
  if (!excel.Open()) {
    AfxMessageBox(WidgetryString(kCantOpenExcel), MB_OK | MB_ICONERROR);
    return;
  }
  // Every spreadsheet program here reads both formats.
  const CString filter = Filter(kWorkbookFilter);
  WCHAR file[260] = {};
  tagXOFN request{};
  request.hwndOwner = this;
  request.lpstrFilter = filter.GetString();
  request.lpstrDefExt = u"xls";
  request.lpstrFile = file;
  request.nMaxFile = 260;
  request.nHelpID = 289;
  if (!(g_exportDialog ? g_exportDialog : CommonGetSaveFileName)(&request) || !file[0]) {
    excel.Close(0);
    return;
  }
  // The selected rows, or all, under the three visible headers.
  ROWCOL first = 1, last = ROWCOL(m_rows.size());
  if (m_pTable) {
    const CGXRange selected = m_pTable->GetSelection();
    if (selected.IsValid() && selected.bottom > selected.top) {
      first = std::max<ROWCOL>(1, selected.top);
      last = std::min<ROWCOL>(last, selected.bottom);
    }
  }
  CString text;
  AddLine(text, {WidgetryString(5062), WidgetryString(5063), WidgetryString(5065)});
  for (ROWCOL row = first; row <= last; ++row) {
    const CMapRow* line = rowAt(row);
    AddLine(text, {line->getKey(CMapRow::working), line->getValue(CMapRow::working), line->m_bDefault ? u"1" : u"0"});
  }
  if (OpenClipboard(GetSafeHwnd())) {
    EmptyClipboard();
    PutClipboardText(text);
    CloseClipboard();
  }
  if (IsClipboardFormatAvailable(CF_UNICODETEXT)) {
    CWaitCursor wait;
    CXCopyHelper::CorrectClipboardTextForExcel();
    excel.Paste(nullptr, false);
    excel.Save(file);
    excel.Close(0);
  }
  if (OpenClipboard(GetSafeHwnd())) {
    EmptyClipboard();
    CloseClipboard();
  }
  if (m_pTable) m_pTable->SetSelection(CGXRange());
}

BOOL CMappingDlg::PreTranslateMessage(MSG* message) {
  if (message && message->message == WM_KEYDOWN && m_pTable &&
      (message->wParam == VK_TAB || message->wParam == VK_LEFT || message->wParam == VK_UP ||
       message->wParam == VK_RIGHT || message->wParam == VK_DOWN)) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const WPARAM key = message->wParam;
    const bool backward = key == VK_LEFT || key == VK_UP || (key == VK_TAB && shift);
    // The dialog's controls need not be windows of ours: the focused widget itself.
    const HWND focused = QApplication::focusWidget();
    auto is = [&](int id) {
      CWnd* control = GetDlgItem(id);
      return control && focused && control->GetSafeHwnd() == focused;
    };
    // Into the grid: its first or last cell, or the frame of an empty grid.
    auto enter = [&](ROWCOL row, ROWCOL col) {
      m_pTable->SetFocus();
      if (m_rows.empty()) m_pTable->setOutline(true);
      else m_pTable->SetCurrentCell(row, col);
    };
    if (!backward && is(IDC_MATCH_CASE)) {
      enter(1, CMapTable::ecComparator);
      return TRUE;
    }
    if (!backward && is(IDCANCEL)) {
      GetDlgItem(IDC_KEY_FIELD)->SetFocus();
      return TRUE;
    }
    if (backward && is(IDC_ADD)) {
      enter(ROWCOL(m_rows.size()), CMapTable::ecDefault);
      return TRUE;
    }
    if (backward && is(IDC_KEY_FIELD)) {
      GetDlgItem(IDCANCEL)->SetFocus();
      return TRUE;
    }
  }
  return CHelpDlg::PreTranslateMessage(message);
}

bool CMappingDlg::report(CMapRow* row, const CString& text, CMapTable::EColumn column) {
  m_bCommitted = false;
  const auto at = std::find(m_rows.begin(), m_rows.end(), row);
  if (m_pTable && at != m_rows.end()) m_pTable->SetCurrentCell(ROWCOL(at - m_rows.begin() + 1), column);
  return AfxMessageBox(text, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

bool CMappingDlg::ReportKeyError(CMapRow* row) {
  CCmnFieldDef* key = m_pField ? m_pField->getMappedFD() : nullptr;
  if (!row || !key) return true;
  return report(row, CannotFormat(row->getKey(CMapRow::committed), key->getSchema()), CMapTable::ecValue);
}

bool CMappingDlg::ReportValueError(CMapRow* row) {
  if (!row) return true;
  const CString text = row->m_bOwnPicture ? WidgetryString(5081)
                                          : CannotFormat(row->getValue(CMapRow::committed), m_pField->getSchema());
  return report(row, text, CMapTable::ecMapsTo);
}

void CMappingDlg::OnOK() {
  if (!validateCurrent()) return;
  m_bCommitted = true;
  if (CCmnFieldDef* key = selectedKey()) m_pField->doSetMappedFD(key);
  m_pField->doSetMacthCase(matchCase());
  for (CMapRow* row : m_rows) {
    CString key = row->getKey(CMapRow::working);
    key.Replace(u"\\n", u"\r\n");
    row->setKey(key, true);
    row->commit();
  }
  CCmnFieldDefList* list = nullptr;
  if (m_pParent) m_pParent->getFieldDefList(&list);
  XPtr<CMapsTo6> map(new CMapsTo6(list ? list->GetXProject() : nullptr));
  m_pField->m_map = map;
  std::list<CMapRow*> rows(m_rows.begin(), m_rows.end());
  m_pField->ConvertToCMapsTo6(map.get(), rows, this);
  if (!m_bCommitted) {
    refresh(false);
    return;
  }
  // A removed row goes for good; it must not stay the field's default row.
  for (CMapRow* row : m_removed) {
    if (m_pField->getDefaultRow() == row) m_pField->doSetDefault(nullptr);
    delete row;
  }
  m_removed.clear();
  m_added.clear();
  m_pField->ReplaceMappedList(&rows);
  m_pField->setRefillMapRow(false);
  CHelpDlg::OnOK();
}

void CMappingDlg::OnCancel() {
  if (m_pTable) m_pTable->CancelEditing();
  m_pField->undoChanges();
  for (CMapRow* row : m_added) {
    if (m_pField->getDefaultRow() == row) m_pField->doSetDefault(nullptr);
    delete row;
  }
  m_added.clear();
  m_pField->doSetDefault(m_pInitialDefault);
  m_pField->doSetMappedFD(m_pInitialKey);
  m_pField->doSetMacthCase(m_bInitialMatchCase);
  m_pField->m_map = m_initialMap;
  CHelpDlg::OnCancel();
}

// Imports

namespace {

CString Normalised(CString text, bool matchCase) {
  if (!matchCase) text.MakeUpper();
  return text;
}

LONG ComparatorOf(CString text, int type) {
  text.Replace(u" ", u"");
  const bool textual = type == eftText || type == eftName;
  const std::pair<const char16_t*, LONG> codes[] = {{u">", 1}, {u">=", 2}, {u"<", 3}, {u"<=", 4},
                                                      {u"Min,Max", 5}, {u"Min;Max", 5}, {u"Contains", 6}};
  for (const auto& [name, code] : codes)
    if (text.CompareNoCase(name) == 0) return (code == 6) == textual ? code : 0;
  return 0;
}

struct CValueWalk {
  LONG field;
  bool person;
  std::set<std::u16string> texts;
};

void CollectValue(XChPosition* box, void* context) {
  auto* walk = static_cast<CValueWalk*>(context);
  XPtr<XChField> shown;
  XPtr<XChFieldVal> value;
  if (!box || !box->GetField(walk->field, &shown) || !shown || !shown->GetFieldVal(&value) || !value) return;
  auto* object = dynamic_cast<XObject*>(value.get());
  XVariant read;
  if (!object || !object->GetValue(&read)) return;
  if (walk->person && read.Tag() != XVariant::kText) return;
  CString text = read.Tag() == XVariant::kText ? CString(read.GetText()) : object->GetName();
  text.Replace(u"\r\n", u"\\n");
  if (!text.IsEmpty()) walk->texts.insert(text.str());
}

}  // namespace

void CMappingDlg::buildImportIndex() {
  m_importIndex.clear();
  for (CMapRow* row : m_rows) m_importIndex.insert(Normalised(row->getKey(CMapRow::working), matchCase()));
}

void CMappingDlg::removeAllRows() {
  m_importIndex.clear();
  if (m_pTable) m_pTable->CancelEditing();
  m_removed.insert(m_removed.end(), m_rows.begin(), m_rows.end());
  m_rows.clear();
  refresh(false);
  GetDlgItem(IDC_EXPORT)->EnableWindow(FALSE);
  GetDlgItem(IDC_DELETE)->EnableWindow(FALSE);
}

void CMappingDlg::importRow(const CString& key, const CString& value, const CString& comparator, bool isDefault,
                            int duplicates, bool replace) {
  if (key.IsEmpty()) return;
  const CString marker = WidgetryString(5065);
  const bool makeDefault = isDefault || key.CompareNoCase(marker) == 0 || value.CompareNoCase(marker) == 0;
  const CString normal = Normalised(key, matchCase());
  if (!m_importIndex.insert(normal).second) {
    for (CMapRow* existing : m_rows)
      if (Normalised(existing->getKey(CMapRow::working), matchCase()) == normal) {
        if (duplicates == 1 && replace) {
          existing->setValue(value, true);
          existing->m_bNewPicture = true;
        }
        if (makeDefault) m_pField->doSetDefault(existing);
        return;
      }
  }
  auto* row = new CMapRow;
  row->setKey(key, false);
  row->setValue(value, false);
  if ((m_pField->getSchema() & 0xFF) != eftPicture) row->setComparator(ComparatorOf(comparator, m_pField->getSchema() & 0xFF), false);
  row->m_bNewPicture = true;
  m_rows.push_back(row);
  m_added.push_back(row);
  GetDlgItem(IDC_EXPORT)->EnableWindow(TRUE);
  GetDlgItem(IDC_DELETE)->EnableWindow(TRUE);
  if (makeDefault) m_pField->doSetDefault(row);
  refresh(false);
}

void CMappingDlg::selectKeyField(LONG id) {
  CComboBox keys(GetDlgItem(IDC_KEY_FIELD)->GetSafeHwnd());
  for (int i = 0; i < keys.GetCount(); ++i)
    if (auto* field = reinterpret_cast<CCmnFieldDef*>(keys.GetItemData(i)); field && field->getID() == id) {
      keys.SetCurSel(i);
      break;
    }
  doKeyFieldChange(true);
  refresh(false);
}

namespace {

// The workbook's rows into the Mapping dialog, by the Import dialog's options.
class CMappedFill : public IHelpXlsFilling {
public:
  CMappedFill(CMappingDlg& mapping, CMapImport& import) : m_mapping(mapping), m_import(import) {}
  void AddRow(CString key, CString value, CString comparator, bool isDefault) override {
    m_mapping.importRow(key, value, comparator, isDefault, m_import.m_bDeleteExisting ? 0 : 1, m_import.m_bReplace);
  }
  bool HasHeaderRow() override { return m_import.m_bIgnoreFirstRow; }
  CString GetFileName() override { return m_import.m_strPath; }
  int GetKind() override { return 2; }
  bool IsMappingSheet() override { return true; }

private:
  CMappingDlg& m_mapping;
  CMapImport& m_import;
};

CMapImport::FileDialog g_importDialog = nullptr;

}  // namespace

void CMapImport::SetFileDialog(FileDialog dialog) { g_importDialog = dialog; }

void CMappingDlg::doRunImport(CMapImport* given) {
  if (!validateCurrent()) return;
  CMapImport own(this);
  CMapImport* import = given ? given : &own;
  const INT_PTR answer = import->DoModal();
  if (answer == IDOK && import->m_bFromFile) {
    if (import->m_bDeleteExisting) removeAllRows();
    else buildImportIndex();
    {
      CWaitCursor wait;
      CExportExcel excel;
      CMappedFill fill(*this, *import);
      excel.Read(&fill);
    }
    PostMessage(WM_REFRESH_GRID, 1, 0);
    if (m_pTable && !m_rows.empty()) m_pTable->SetCurrentCell(1, CMapTable::ecMapsTo);
  }
  if (answer == IDOK && !import->m_bFromFile) {
    CCmnFieldDefList* list = nullptr;
    if (m_pParent) m_pParent->getFieldDefList(&list);
    if (XProject* project = list ? list->GetXProject() : nullptr) {
      CMapChartImport chart(project, !import->m_bDeleteExisting, this);
      if (chart.DoModal() == IDOK && m_pTable) {
        if (m_pTable->IsEditing()) m_pTable->TransferCurrentCell();
        m_pTable->SetSelection(CGXRange());
      }
    }
  }
  updateArrows();
  m_importIndex.clear();
}

BEGIN_MESSAGE_MAP(CMapImport, CHelpDlg)
ON_BN_CLICKED(CMapImport::IDC_FROM_CHART, OnFromChart)
ON_BN_CLICKED(CMapImport::IDC_FROM_FILE, OnFromFile)
ON_BN_CLICKED(CMapImport::IDC_DELETE_EXISTING, OnDeleteExisting)
END_MESSAGE_MAP()

bool CMapImport::checked(int id) const {
  CWnd* box = GetDlgItem(id);
  return box && CButton(box->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

BOOL CMapImport::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  auto set = [&](int id, bool on) { CButton(GetDlgItem(id)->GetSafeHwnd()).SetCheck(on ? BST_CHECKED : BST_UNCHECKED); };
  set(IDC_FROM_FILE, m_bFromFile);
  set(IDC_FROM_CHART, !m_bFromFile);
  set(IDC_IGNORE_FIRST, m_bIgnoreFirstRow && m_bFromFile);
  GetDlgItem(IDC_IGNORE_FIRST)->EnableWindow(m_bFromFile);
  set(IDC_DELETE_EXISTING, m_bDeleteExisting);
  set(IDC_REPLACE, m_bReplace && !m_bDeleteExisting);
  GetDlgItem(IDC_REPLACE)->EnableWindow(!m_bDeleteExisting);
  return TRUE;
}

void CMapImport::OnFromChart() {
  CButton(GetDlgItem(IDC_IGNORE_FIRST)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
  GetDlgItem(IDC_IGNORE_FIRST)->EnableWindow(FALSE);
}

void CMapImport::OnFromFile() { GetDlgItem(IDC_IGNORE_FIRST)->EnableWindow(TRUE); }

void CMapImport::OnDeleteExisting() {
  const bool remove = checked(IDC_DELETE_EXISTING);
  if (remove) CButton(GetDlgItem(IDC_REPLACE)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
  GetDlgItem(IDC_REPLACE)->EnableWindow(!remove);
}

void CMapImport::OnOK() {
  m_bFromFile = checked(IDC_FROM_FILE);
  m_bIgnoreFirstRow = checked(IDC_IGNORE_FIRST);
  m_bDeleteExisting = checked(IDC_DELETE_EXISTING);
  m_bReplace = checked(IDC_REPLACE);
  if (m_bFromFile) {
    // Every spreadsheet program here reads both formats.
    const CString filter = WidgetryString(kWorkbookFilter);
    WCHAR file[260] = {};
    tagXOFN request{};
    request.hwndOwner = this;
    request.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    request.lpstrFilter = filter.GetString();
    request.lpstrFile = file;
    request.nMaxFile = 260;
    request.nHelpID = 289;
    // Without a file the dialog stays.
    if (!(g_importDialog ? g_importDialog : CommonGetOpenFileName)(&request) || !file[0]) return;
    m_strPath = CString(file);
  }
  CHelpDlg::OnOK();
}

BEGIN_MESSAGE_MAP(CMapChartImport, CHelpDlg)
ON_CBN_SELCHANGE(CMapChartImport::IDC_FIELD, OnFieldChange)
END_MESSAGE_MAP()

CMapChartImport::CMapChartImport(XProject* project, bool checkDuplicates, CMappingDlg* mapping)
    : CHelpDlg(IDD, mapping), m_project(project), m_bCheckDuplicates(checkDuplicates), m_pMapping(mapping) {}

std::vector<CString> CMapChartImport::ValuesOf(XProject* project, CCmnFieldDef* field) {
  std::vector<CString> out;
  if (!project || !field) return out;
  if (field->m_nState == CCmnFieldDef::stNew) {
    if (field->isMap() && field->m_map) {
      XLocaleInfo* locale = nullptr;
      if (XIFHolder* holder = project->GetIFHolder()) locale = holder->getLocaleInfo();
      static CLocaleService fallback;
      std::set<std::u16string> texts;
      for (auto entry = field->m_map->Begin(); entry != field->m_map->End(); ++entry) {
        const CString text = CCmnFieldDef::getVarText(entry->second, locale ? *locale : fallback, nullptr, field->getSchema());
        if (!text.IsEmpty()) texts.insert(text.str());
      }
      for (const auto& text : texts) out.emplace_back(text.c_str());
    }
    return out;
  }
  CValueWalk walk{field->getID(), (field->getSchema() & 0xFF) == eftName, {}};
  project->ForEachPosition(&CollectValue, &walk);
  for (const auto& text : walk.texts) out.emplace_back(text.c_str());
  return out;
}

CCmnFieldDef* CMapChartImport::selected() const {
  CComboBox fields(GetDlgItem(IDC_FIELD)->GetSafeHwnd());
  const int item = fields.GetCurSel();
  return item >= 0 ? reinterpret_cast<CCmnFieldDef*>(fields.GetItemData(item)) : nullptr;
}

BOOL CMapChartImport::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  CComboBox fields(GetDlgItem(IDC_FIELD)->GetSafeHwnd());
  CCmnFieldDefList* list = nullptr;
  CCGridDefineLabels* defineFields = m_pMapping ? m_pMapping->owner() : nullptr;
  if (defineFields) defineFields->getFieldDefList(&list);
  const CCmnFieldDef* inGrid = defineFields ? defineFields->getSelectedFieldDef() : nullptr;
  const CCmnFieldDef* key = m_pMapping ? m_pMapping->field()->getMappedFD() : nullptr;
  int chosen = -1;
  if (list)
    for (CCmnFieldDef* field : *list) {
      const int type = field->getSchema() & 0xFF;
      if (type == eftPicture || type == eftDate || field->m_nState == CCmnFieldDef::stDeleted) continue;
      if (inGrid && field->getID() == inGrid->getID()) continue;
      const int item = fields.AddString(field->m_name);
      fields.SetItemData(item, DWORD_PTR(field));
      if (key && field->getID() == key->getID()) chosen = item;
    }
  if (fields.GetCount() > 0) fields.SetCurSel(chosen >= 0 ? chosen : 0);
  CListCtrl(GetDlgItem(IDC_PREVIEW)->GetSafeHwnd()).InsertColumn(0, u"");
  OnFieldChange();
  return TRUE;
}

void CMapChartImport::OnFieldChange() {
  CListCtrl preview(GetDlgItem(IDC_PREVIEW)->GetSafeHwnd());
  preview.DeleteAllItems();
  CCmnFieldDef* field = selected();
  bool any = false;
  for (const CString& text : ValuesOf(m_project.get(), field)) {
    preview.InsertItem(preview.GetItemCount(), text);
    any = any || !text.IsEmpty();
  }
  if (field) preview.SetColumnHeading(0, field->m_name);
  preview.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
  GetDlgItem(IDOK)->EnableWindow(any);
}

void CMapChartImport::OnOK() {
  CCmnFieldDef* field = selected();
  if (field && m_pMapping) {
    m_pMapping->selectKeyField(field->getID());
    int duplicates = 2;
    if (!m_bCheckDuplicates) {
      m_pMapping->removeAllRows();
      duplicates = 0;
    } else {
      m_pMapping->buildImportIndex();
    }
    CListCtrl preview(GetDlgItem(IDC_PREVIEW)->GetSafeHwnd());
    for (int i = 0; i < preview.GetItemCount(); ++i)
      m_pMapping->importRow(preview.GetItemText(i, 0), CString(), CString(), false, duplicates, true);
  }
  CHelpDlg::OnOK();
}

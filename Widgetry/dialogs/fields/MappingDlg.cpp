#include "Widgetry/MappingDlg.h"

#include <algorithm>

#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "Widgetry/DefineFieldsDlg.h"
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

// Maps To cells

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
    case ecValue: style.SetControl(GX_IDS_CTRL_EDIT).SetValue(line->getKey(CMapRow::working)); break;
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

BOOL CMapTable::OnGridKeyDown(UINT key, UINT, UINT) {
  if (key == VK_DELETE && m_pDialog) {
    m_pDialog->OnDelete();
    return TRUE;
  }
  return FALSE;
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
  sortRows();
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
  std::stable_sort(m_rows.begin(), m_rows.end(), [&](const CMapRow* a, const CMapRow* b) {
    const CString& x = a->getKey(CMapRow::committed);
    const CString& y = b->getKey(CMapRow::committed);
    if (type == eftMoney || type == eftAmount) return LeadingNumber(x) < LeadingNumber(y);
    return exact ? x.Compare(y) < 0 : x.CompareNoCase(y) < 0;
  });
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

void CMappingDlg::OnKeyFieldChange() { refresh(false); }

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
  sortRows();
  refresh(false);
}

void CMappingDlg::doRunImport(CMapImport* given) {
  if (!validateCurrent()) return;
  CMapImport own(this);
  CMapImport* import = given ? given : &own;
  if (import->DoModal() == IDOK && !import->m_bFromFile) {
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
  // A workbook is read once the workbook bridge is there; until then nothing is imported.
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

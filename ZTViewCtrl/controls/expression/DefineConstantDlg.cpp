// The Define Constants dialog and its table.
#include "ZTViewCtrl/DefineConstantDlg.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "ZTViewCtrl/ExpressionsWarning.h"
#include "controls/ExpressionWalk.h"
#include "platform/OleDate.h"
#include "platform/ResModule.h"
#include "platform/SysColors.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MsgMap.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

constexpr UINT IDS_EMPTY_NAME = 12429, IDS_UNNAMED = 12430, IDS_CNST_NAME = 12431, IDS_CNST_TYPE = 12432, IDS_CNST_VALUE = 12433,
               IDS_BAD_NUMBER = 12434, IDS_BAD_DATE = 12435, IDS_DELETE_ONE = 12436, IDS_DELETE_MANY = 12437,
               IDS_NOT_UNIQUE = 12438, IDS_ICON_CONTROL = 12439, IDS_BAD_NAME = 12440, IDS_COMBO_CONTROL = 12263,
               IDS_EDIT_CONTROL = 52512, IDB_TYPE_ICONS = 11195, IDS_CNST_WILL_BE_DELETED_FROM = 12135,
               IDS_CNST_GROUP = 12128, IDS_CNST_REPORT = 12133, IDS_CNST_COND_FORMAT = 12127, IDS_CNST_CHART_RULE = 12264,
               IDS_CNST_SUB_CHARTING = 12265, IDS_CNST_FORMULA_FIELD = 13105;
constexpr const WCHAR* kStepName = u"Constants";

constexpr DLGITEMTEMPLATE kConstantItems[] = {
    {EDlgItemKind::Text, CDefineConstantDlg::IDC_TABLE, u"", 7, 7, 286, 130, WS_BORDER},
    {EDlgItemKind::Button, CDefineConstantDlg::IDC_ADD, u"&Add", 7, 144, 50, 14, WS_TABSTOP},
    {EDlgItemKind::Button, CDefineConstantDlg::IDC_DELETE, u"&Delete", 61, 144, 50, 14, WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 189, 144, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 243, 144, 50, 14, WS_TABSTOP},
};
constexpr DLGTEMPLATE kConstantTemplate{CDefineConstantDlg::IDD, u"Define Constants",
                                        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 300, 165, u"MS Shell Dlg", 8,
                                        kConstantItems, std::size(kConstantItems)};

CString CnstText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

CString CnstDecimal(long long n) {
  const std::string text = std::to_string(n);
  return CString(std::u16string(text.begin(), text.end()));
}

int CnstInteger(const CString& text) {
  int value = 0;
  for (int i = 0; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9' && value < 1000000; ++i) value = value * 10 + (text[i] - u'0');
  return value;
}

int ConstantIcon(int type) { return type == XVariant::kText ? 5 : type == XVariant::kNumber ? 1 : type == XVariant::kDate ? 6 : 0; }

CString TypeList() {
  const std::pair<EFieldSchema, int> types[] = {{efsGeneral, XVariant::kText}, {efsDate, XVariant::kDate}, {efsNumber, XVariant::kNumber}};
  CString list;
  for (const auto& [schema, code] : types) {
    const WCHAR* name = XGetFieldSchemaName(schema, schema == efsGeneral);
    list += CString(name ? name : u"") + u"\t" + CnstDecimal(code) + u"\n";
  }
  return list;
}

XPtr<XProject> ConstantProject(XChConstant* constant) {
  auto* object = dynamic_cast<XObject*>(constant);
  return XPtr<XProject>(object ? object->GetProject() : nullptr);
}

CString ConstantName(XChConstant* constant) {
  auto* object = dynamic_cast<XObject*>(constant);
  return object ? object->GetName() : CString();
}

// The lines of the conditions that use constants about to go.
struct CUseCheck {
  std::set<XChConstant*> constants;
  std::vector<CExpressionsWarning::CheckResult> lines;
};

int CheckUse(CExpression* expression, EExpLocation location, const CString* name, void* data) {
  auto& check = *static_cast<CUseCheck*>(data);
  XPtr<XIterator> used;
  expression->GetConstants(&used);
  CString names;
  XPtr<vlx::XObj> item;
  while (used && used->GetNext(&item)) {
    auto* constant = dynamic_cast<XChConstant*>(item.get());
    if (constant && check.constants.count(constant)) {
      if (!names.IsEmpty()) names += u", ";
      names += u"\"" + ConstantName(constant) + u"\"";
    }
    item = nullptr;
  }
  if (names.IsEmpty()) return 0;
  CString place;
  switch (location) {
    case eelRefGroup: place = FillMarks(CnstText(IDS_CNST_GROUP), {*name}); break;
    case eelReport: place = FillMarks(CnstText(IDS_CNST_REPORT), {*name}); break;
    case eelCondFormat: place = FillMarks(CnstText(IDS_CNST_COND_FORMAT), {*name}); break;
    case eelChartRule: place = FillMarks(CnstText(IDS_CNST_CHART_RULE), {*name}); break;
    case eelSubCharting: place = CnstText(IDS_CNST_SUB_CHARTING); break;
    case eelFieldFormula: place = FillMarks(CnstText(IDS_CNST_FORMULA_FIELD), {*name}); break;
  }
  check.lines.push_back({FillMarks(CnstText(IDS_CNST_WILL_BE_DELETED_FROM), {names, place}), false});
  return 0;
}

}  // namespace

// ---- rows ----

bool CDefineConstantTbl::CConstantDesc::IsReadOnly() const { return m_constant && m_constant->GetId() == kTodayId; }

bool CDefineConstantTbl::CConstantDesc::IsChanged() const {
  return !m_constant || Name() != m_loadedName || valueType != m_loadedType || m_valueText != m_loadedText;
}

// ---- table ----

CDefineConstantTbl::CDefineConstantTbl(CDefineConstantDlg* dialog) : m_pDialog(dialog) {
  m_images.Create(IDB_TYPE_ICONS, 16, 0, RGB(255, 0, 255));
}

CDefineConstantTbl::~CDefineConstantTbl() = default;

void CDefineConstantTbl::LoadRows(IConstantEdit* editor) {
  m_rows.clear();
  XPtr<XIterator> constants;
  if (editor) editor->getConstants(&constants);
  XPtr<vlx::XObj> item;
  while (constants && constants->GetNext(&item)) {
    auto* constant = dynamic_cast<XChConstant*>(item.get());
    XPtr<XProperty> property;
    const CConstantStyle* style = nullptr;
    if (constant && constant->GetConstantStyle(&property) && property) style = dynamic_cast<const CConstantStyle*>(property.get());
    if (style) {
      CConstantDesc row;
      row.value = style->value;
      row.valueType = style->valueType;
      row.m_constant = XPtr<XChConstant>(constant);
      XVariant value;
      if (auto* object = dynamic_cast<XObject*>(constant)) object->GetValue(&value);
      if (editor->cvtValue(value, XVariant::kText) && value.Tag() == XVariant::kText) row.m_valueText = value.GetText();
      row.m_loadedName = row.Name();
      row.m_loadedType = row.valueType;
      row.m_loadedText = row.m_valueText;
      m_rows.push_back(row);
    }
    item = nullptr;
  }
  SetRowCount(GetRowCount());
}

void CDefineConstantTbl::OnGridInitialUpdate() {
  CGXGridWnd::OnGridInitialUpdate();
  const bool editing = m_pDialog && m_pDialog->IsEditingEnabled();
  RegisterControl(kIconCtl, new CCnstTypeIconCtl(this, &m_images), CnstText(IDS_ICON_CONTROL).GetString());
  RegisterControl(GX_IDS_CTRL_EDIT, new CCnstNameCtl(this), CnstText(IDS_EDIT_CONTROL).GetString());
  RegisterControl(kComboCtl, new CCnstTableCombobox(this), CnstText(IDS_COMBO_CONTROL).GetString());
  GetParam()->m_bAllowSelection = true;
  SetColCount(4);
  SetRowCount(GetRowCount());
  const UINT headers[] = {0, IDS_CNST_NAME, IDS_CNST_TYPE, IDS_CNST_VALUE};
  for (ROWCOL col = 1; col <= 4; ++col) {
    CGXStyle header;
    header.SetControl(GX_IDS_CTRL_STATIC).SetValue(headers[col - 1] ? CnstText(headers[col - 1]) : CString());
    header.SetFontWeight(400).SetEnabled(false);
    CGXGridCore::StoreStyleRowCol(0, col, &header, gxOverride);
  }
  CGXStyle standard;
  standard.SetFontWeight(400).SetInterior(GetSysColor(COLOR_WINDOW)).SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  standard.SetReadOnly(!editing);
  ChangeStandardStyle(standard, gxOverride);
  m_bSetUp = true;
  LayoutColumns();
}

void CDefineConstantTbl::LayoutColumns() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  SetColWidth(ecnIcon, ecnIcon, 28);
  const int width = std::max(0, int(client.Width()) - 28 - GetColWidth(0));
  SetColWidth(ecnName, ecnName, width / 2);
  SetColWidth(ecnType, ecnValue, width / 4 - 1);
}

BOOL CDefineConstantTbl::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how, int type) {
  const BOOL stored = CGXGridWnd::GetStyleRowCol(row, col, style, how, type);
  if (row < 1 || col < 1 || row > m_rows.size() || type < 0) return stored;
  CConstantDesc& desc = m_rows[row - 1];
  LOGFONT font{};
  font.lfHeight = -9;  // 12 pixels
  font.lfWeight = 400;
  std::char_traits<WCHAR>::copy(font.lfFaceName, u"Arial", 6);
  style.SetFont(font);
  if (desc.IsReadOnly()) style.SetReadOnly(true);
  switch (col) {
    case ecnIcon: style.SetControl(kIconCtl).SetValue(CnstDecimal(ConstantIcon(desc.valueType))).SetReadOnly(true); break;
    case ecnName: style.SetControl(GX_IDS_CTRL_EDIT).SetValue(desc.Name()); break;
    case ecnType: style.SetControl(kComboCtl).SetChoiceList(TypeList()).SetValue(CnstDecimal(desc.valueType)); break;
    case ecnValue: {
      // An empty number shows 0, an empty date today, which then becomes the row's value.
      if (desc.m_valueText.IsEmpty() && (desc.valueType == XVariant::kNumber || desc.valueType == XVariant::kDate)) {
        XVariant value;
        if (desc.valueType == XVariant::kNumber) value.SetDouble(0);
        else {
          value.Reset(XVariant::kDate);
          value.SetDouble(std::floor(CurrentOleDate()));
        }
        IConstantEdit* editor = m_pDialog ? m_pDialog->GetConstantEdit() : nullptr;
        if (editor && editor->cvtValue(value, XVariant::kText) && value.Tag() == XVariant::kText) {
          if (desc.valueType == XVariant::kDate) desc.m_valueText = value.GetText();
          style.SetControl(GX_IDS_CTRL_EDIT).SetValue(CString(value.GetText()));
          break;
        }
      }
      style.SetControl(GX_IDS_CTRL_EDIT).SetValue(desc.m_valueText);
      break;
    }
  }
  return TRUE;
}

bool CDefineConstantTbl::convertText(const CString& text, int type, CString& converted) {
  IConstantEdit* editor = m_pDialog ? m_pDialog->GetConstantEdit() : nullptr;
  if (!editor) return false;
  XVariant value;
  value.SetString(text.GetString());
  if (!editor->cvtValue(value, type) || !editor->cvtValue(value, XVariant::kText) || value.Tag() != XVariant::kText) return false;
  converted = value.GetText();
  return true;
}

CString CDefineConstantTbl::failureText(int type) const {
  return CnstText(type == XVariant::kDate ? IDS_BAD_DATE : IDS_BAD_NUMBER);
}

BOOL CDefineConstantTbl::StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType how, int type) {
  if (!style || !style->GetIncludeValue() || row < 1 || row > m_rows.size() || col < 1 || type < 0)
    return CGXGridWnd::StoreStyleRowCol(row, col, style, how, type);
  CConstantDesc& desc = m_rows[row - 1];
  const CString& text = style->GetValueRef();
  switch (col) {
    case ecnName: {
      CString name = text;
      name.Replace(u"\r\n", u" ");
      desc.value.SetString(name.GetString());
      break;
    }
    case ecnType: {
      const int wanted = CnstInteger(text);
      if (wanted != XVariant::kText && wanted != XVariant::kNumber && wanted != XVariant::kDate) break;
      if (!desc.m_valueText.IsEmpty()) {
        CString converted;
        if (!convertText(desc.m_valueText, wanted, converted)) {
          SetWarningText(failureText(wanted));
          AfxMessageBox(GetWarningText().GetString(), MB_OK | MB_ICONEXCLAMATION);
          break;
        }
        desc.m_valueText = converted;
      }
      desc.valueType = wanted;
      break;
    }
    case ecnValue: {
      CString converted;
      desc.m_valueText = desc.valueType == XVariant::kText ? text : convertText(text, desc.valueType, converted) ? converted : text;
      break;
    }
    default: break;
  }
  Redraw();
  return TRUE;
}

BOOL CDefineConstantTbl::OnValidateCell(ROWCOL row, ROWCOL col) {
  if (row < 1 || row > m_rows.size()) return CGXGridWnd::OnValidateCell(row, col);
  const CString text = EditingText();
  if (col == ecnName) {
    CString name = text;
    name.Replace(u"\r\n", u" ");
    UINT refusal = 0;
    if (name.IsEmpty()) refusal = IDS_EMPTY_NAME;
    else if (name.Find(u']') >= 0) refusal = IDS_BAD_NAME;
    else
      for (size_t i = 0; i < m_rows.size(); ++i)
        if (i != row - 1 && m_rows[i].Name() == name) refusal = IDS_NOT_UNIQUE;
    if (refusal) {
      SetWarningText(CnstText(refusal));
      return FALSE;
    }
  } else if (col == ecnValue) {
    const int type = m_rows[row - 1].valueType;
    CString converted;
    if (type != XVariant::kText && !convertText(text, type, converted)) {
      SetWarningText(failureText(type));
      return FALSE;
    }
  }
  return CGXGridWnd::OnValidateCell(row, col);
}

void CDefineConstantTbl::OnModifyCell(ROWCOL, ROWCOL col) {
  if (col == ecnType && IsEditing()) TransferCurrentCell();
}

bool CDefineConstantTbl::ValidateCurrent() {
  SetWarningText(CString());
  if (!IsEditing()) return true;
  return TransferCurrentCell() != FALSE;
}

std::vector<ROWCOL> CDefineConstantTbl::selectedRows() {
  std::vector<ROWCOL> rows;
  const CGXRange selection = GetSelection();
  if (selection.IsValid())
    for (ROWCOL row = std::max<ROWCOL>(selection.top, 1); row <= selection.bottom && row <= m_rows.size(); ++row) rows.push_back(row);
  return rows;
}

bool CDefineConstantTbl::CanDelete() {
  std::vector<ROWCOL> rows = selectedRows();
  if (rows.size() > 1) return true;
  if (rows.empty()) {
    ROWCOL row = 0, col = 0;
    GetCurrentCell(&row, &col);
    if (row >= 1 && row <= m_rows.size()) rows.push_back(row);
  }
  return rows.size() == 1 && !m_rows[rows.front() - 1].IsReadOnly();
}

void CDefineConstantTbl::AddRow() {
  const CString base = CnstText(IDS_UNNAMED);
  CString name = base;
  const auto taken = [&](const CString& candidate) {
    return std::any_of(m_rows.begin(), m_rows.end(), [&](const CConstantDesc& row) { return row.Name() == candidate; });
  };
  for (int n = 1; taken(name); ++n) name = base + CnstDecimal(n);
  CConstantDesc row;
  row.value.SetString(name.GetString());
  row.valueType = XVariant::kText;
  m_rows.push_back(row);
  SetRowCount(GetRowCount());
  SetFocus();
  SetCurrentCell(GetRowCount(), ecnName);
  StartEditing();
}

void CDefineConstantTbl::DeleteRows() {
  std::vector<ROWCOL> rows = selectedRows();
  if (rows.empty()) {
    ROWCOL row = 0, col = 0;
    GetCurrentCell(&row, &col);
    if (row >= 1 && row <= m_rows.size()) rows.push_back(row);
  }
  // The built-in constant stays.
  rows.erase(std::remove_if(rows.begin(), rows.end(), [&](ROWCOL row) { return m_rows[row - 1].IsReadOnly(); }), rows.end());
  if (rows.empty()) return;
  std::sort(rows.rbegin(), rows.rend());
  CUseCheck check;
  XPtr<XProject> project;
  for (ROWCOL row : rows)
    if (XChConstant* constant = m_rows[row - 1].m_constant.get()) {
      check.constants.insert(constant);
      if (!project) project = ConstantProject(constant);
    }
  if (project) ForEachExpression(project.get(), &CheckUse, &check);
  if (!check.lines.empty()) {
    if (CExpressionsWarning::ShowResults(check.lines, nullptr) != 6) return;
  } else if (AfxMessageBox(rows.size() > 1 ? IDS_DELETE_MANY : IDS_DELETE_ONE, MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return;
  }
  SetSelection(CGXRange());
  for (ROWCOL row : rows) {
    if (m_rows[row - 1].m_constant) m_deleted.push_back(m_rows[row - 1].m_constant);
    m_rows.erase(m_rows.begin() + long(row - 1));
  }
  SetRowCount(GetRowCount());
  if (!m_rows.empty()) SetCurrentCell(1, 1);
  Redraw();
}

BOOL CDefineConstantTbl::OnGridKeyDown(UINT key, UINT repeat, UINT flags) {
  ROWCOL row = 0, col = 0;
  GetCurrentCell(&row, &col);
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  // Tab (and Right) runs through the rows and out to the buttons around the table.
  if ((key == VK_TAB || key == VK_RIGHT) && row && m_pDialog) {
    if (col == ecnIcon && shift) {
      if (row > 1) SetCurrentCell(row - 1, ecnValue);
      else if (CWnd* cancel = m_pDialog->GetDlgItem(IDCANCEL)) cancel->SetFocus();
      return TRUE;
    }
    if (col == ecnValue && row < GetRowCount()) return SetCurrentCell(row + 1, ecnIcon), TRUE;
    if (col == ecnValue && !shift) {
      if (CWnd* add = m_pDialog->GetDlgItem(CDefineConstantDlg::IDC_ADD); add && add->IsWindowVisible() && add->IsWindowEnabled())
        return add->SetFocus(), TRUE;
    }
  }
  // Down opens a type cell's list, as a click on its button does.
  if (key == VK_DOWN && !shift && row && col == ecnType && !m_rows[row - 1].IsReadOnly())
    if (auto* types = dynamic_cast<CGXTabbedComboBoxWnd*>(GetControl(row, col)); types && types->GetButton()) {
      types->OnClickedButton(types->GetButton());
      return TRUE;
    }
  if (key == VK_DELETE && m_pDialog) {
    m_pDialog->OnDelete();
    return TRUE;
  }
  return CGXGridWnd::OnGridKeyDown(key, repeat, flags);
}

void CDefineConstantTbl::OnChangedSelection() {
  if (m_pDialog) m_pDialog->updateBtnState();
}

// ---- dialog ----

BEGIN_MESSAGE_MAP(CDefineConstantDlg, CHelpDlg)
ON_BN_CLICKED(IDC_ADD, OnAdd)
ON_BN_CLICKED(IDC_DELETE, OnDelete)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
// Today's date changes at midnight: the table is drawn again then.
constexpr UINT_PTR kMidnightTimer = 1;
constexpr UINT kMidnightPeriod = 2000;
}  // namespace

CDefineConstantDlg::CDefineConstantDlg(IConstantEdit* constants, CWnd* parent)
    : CHelpDlg(kConstantTemplate, parent), m_constants(constants) {}

CDefineConstantDlg::~CDefineConstantDlg() {
  if (m_table) m_table->DestroyWindow();
}

bool CDefineConstantDlg::IsEditingEnabled() {
  XPtr<XIterator> constants;
  return m_constants && m_constants->getConstants(&constants);
}

BOOL CDefineConstantDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  CWnd* placeholder = GetDlgItem(IDC_TABLE);
  CRect place(0, 0, 400, 200);
  if (placeholder) {
    placeholder->GetWindowRect(&place);
    CPoint topLeft(place.left, place.top), bottomRight(place.right, place.bottom);
    ScreenToClient(&topLeft);
    ScreenToClient(&bottomRight);
    place = CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    placeholder->ShowWindow(SW_HIDE);
  }
  m_table = std::make_unique<CDefineConstantTbl>(this);
  m_table->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, this, IDC_TABLE);
  m_table->Initialize();
  m_table->LoadRows(m_constants);
  m_table->SetFocus();
  if (m_table->GetRowCount()) m_table->SetCurrentCell(1, 1);
  initLayout();
  updateBtnState();
  SetTimer(kMidnightTimer, kMidnightPeriod);
  return TRUE;
}

void CDefineConstantDlg::OnTimer(UINT_PTR id) {
  if (id != kMidnightTimer || !m_table) return;
  COleDateParts now;
  if (OleDateToParts(CurrentOleDate(), now) && now.hour == 0 && now.minute == 0 && now.second <= 2) m_table->Redraw();
}

void CDefineConstantDlg::OnDestroy() { KillTimer(kMidnightTimer); }

BOOL CDefineConstantDlg::PreTranslateMessage(MSG* message) {
  if (message->message == WM_KEYDOWN && message->wParam == VK_TAB && m_table && m_table->GetRowCount()) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    CWnd* focus = CWnd::GetFocus();
    CWnd* add = GetDlgItem(IDC_ADD);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    // From the buttons around the table, Tab goes into it at its near end.
    if ((shift && focus && focus == add) || (!shift && focus && focus == cancel)) {
      if (shift) m_table->SetCurrentCell(m_table->GetRowCount(), CDefineConstantTbl::ecnValue);
      else m_table->SetCurrentCell(1, CDefineConstantTbl::ecnIcon);
      m_table->SetFocus();
      return TRUE;
    }
  }
  return CHelpDlg::PreTranslateMessage(message);
}

void CDefineConstantDlg::initLayout() {
  if (m_table) m_table->LayoutColumns();
}

void CDefineConstantDlg::updateBtnState() {
  const bool editing = IsEditingEnabled();
  for (int id : {IDC_ADD, IDC_DELETE})
    if (CWnd* button = GetDlgItem(id)) button->ShowWindow(editing ? SW_SHOW : SW_HIDE);
  if (CWnd* remove = GetDlgItem(IDC_DELETE)) remove->EnableWindow(m_table && m_table->CanDelete());
}

bool CDefineConstantDlg::ValidateEditField() {
  if (!m_table || m_table->ValidateCurrent()) return true;
  // The grid has shown its warning when it refused the cell.
  m_table->SetFocus();
  return false;
}

void CDefineConstantDlg::OnAdd() {
  if (!IsEditingEnabled() || !ValidateEditField()) return;
  m_table->AddRow();
  updateBtnState();
}

void CDefineConstantDlg::OnDelete() {
  if (!IsEditingEnabled() || !ValidateEditField()) return;
  m_table->DeleteRows();
  updateBtnState();
  if (CWnd* add = GetDlgItem(IDC_ADD)) add->SetFocus();
}

void CDefineConstantDlg::OnOK() {
  if (IsEditingEnabled() && m_table) {
    if (!ValidateEditField()) return;
    const auto& rows = m_table->Rows();
    const auto& deleted = m_table->Deleted();
    // Only what changed is written: an OK that changes nothing leaves no undo step.
    const bool changed = !deleted.empty() || std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row.IsChanged(); });
    if (changed) {
      if (CZTTransaction* step = m_constants->beginConstantChange(kStepName)) {
        // Deletions first: a new row may take the name of a deleted constant.
        for (const XPtr<XChConstant>& constant : deleted) m_constants->changeConstant(constant.get(), CString(), XVariant());
        for (const auto& row : rows) {
          if (!row.IsChanged()) continue;
          XVariant value;
          value.SetString(row.m_valueText.GetString());
          if (!m_constants->cvtValue(value, row.valueType)) value.Reset();
          m_constants->changeConstant(row.m_constant.get(), row.Name(), value);
        }
        m_constants->endConstantChange(step);
      }
    }
  }
  CHelpDlg::OnOK();
}

#include "dialogs/fields/FieldTable.h"

#include <algorithm>
#include <string>

#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "Widgetry/DefineFieldsDlg.h"
#include "dialogs/WidgetryStrings.h"
#include "platform/SysColors.h"

namespace {

constexpr DWORD kFormulaFlag = efsCalculated;

CString Decimal(long long value) {
  const std::string digits = std::to_string(value);
  return FromUtf8(digits);
}

long long ReadInteger(const CString& text) {
  try {
    return std::stoll(ToUtf8(text.str()));
  } catch (...) {
    return -1;
  }
}

CString SchemaName(DWORD schema, bool shortName) { return XGetFieldSchemaName(EFieldSchema(schema), shortName); }

// One list line: the text, a tab, the key.
CString Line(const CString& text, long long key) { return text + u"\t" + Decimal(key) + u"\n"; }

CFieldDefStyle* TableKindOf(CCmnFieldDef* field) {
  return field ? dynamic_cast<CFieldDefStyle*>(field->getProp(XP_FIELD_DEF)) : nullptr;
}

int FunctionOf(const CCmnFieldDef* field) {
  const CCmnPropFormulaFmt* formula = field ? field->getFormula() : nullptr;
  return formula ? formula->function : 0;
}

bool IsTextFunction(int code) {
  switch (code) {
    case ef6Lwr: case ef6Upr: case ef6Trm: case ef6Slt: case ef6Srt: case ef6Smd: return true;
    default: return false;
  }
}

}  // namespace

// Update scope

CFldTbl::CUpdateScope::CUpdateScope(CFldTbl& table) : m_table(table), m_outer(table.m_pScope == nullptr) {
  if (!m_outer) return;
  table.m_pScope = this;
  table.GetParam()->SetLockUpdate(true);
}

CFldTbl::CUpdateScope::~CUpdateScope() {
  if (!m_outer) return;
  m_table.m_pScope = nullptr;
  m_table.GetParam()->SetLockUpdate(false);
  m_table.Redraw();
}

// The table

BEGIN_MESSAGE_MAP(CFldTbl, CGXGridWnd)
ON_MESSAGE(CFldTbl::WM_UPDATE_ROWS_STATE, OnUpdateRowsState)
END_MESSAGE_MAP()

CFldTbl::CFldTbl(CCGridDefineLabels* dialog, CCmnFieldDefList& list) : m_list(list), m_pDialog(dialog) {
  m_images.Create(IDB_FIELD_TYPE_ICONS, 16, 0, 0xFF00FF);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  CString numbers, texts;
  for (DWORD schema : {efsNumber, efsMoney, efsPercentage}) numbers += Line(SchemaName(schema, false), schema);
  for (DWORD schema : {efsEMail, efsGeneral, efsName, efsPhone, efsSSN, efsTitle, efsZipCode, efsZipCode4})
    texts += Line(schema == efsGeneral ? WidgetryString(IDS_CATEGORY_GENERAL) : SchemaName(schema, false), schema);
  m_numberStyle.SetControl(kComboCtl).SetChoiceList(numbers).SetInterior(window);
  m_textStyle.SetControl(kComboCtl).SetChoiceList(texts).SetInterior(window);
  m_plainStyle.SetControl(GX_IDS_CTRL_STATIC).SetValue(CString()).SetInterior(window);
  m_formatStyle.SetControl(kFmtCtl).SetEnabled(true).SetValue(CString()).SetInterior(window);
}

CFldTbl::~CFldTbl() = default;

CFldTbl* CFldTbl::doCrtInDlg(UINT id, CCGridDefineLabels* dialog, CCmnFieldDefList& list) {
  if (!dialog) return nullptr;
  CWnd* placeholder = dialog->GetDlgItem(int(id));
  CRect place(0, 0, 400, 200);
  if (placeholder) {
    placeholder->GetWindowRect(&place);
    CPoint topLeft(place.left, place.top), bottomRight(place.right, place.bottom);
    dialog->ScreenToClient(&topLeft);
    dialog->ScreenToClient(&bottomRight);
    place = CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    placeholder->ShowWindow(SW_HIDE);
  }
  auto* table = new CFldTbl(dialog, list);
  table->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, place, dialog, id);
  table->Initialize();
  table->SetFocus();
  if (!list.empty()) table->SetCurrentCell(1, 1);
  return table;
}

void CFldTbl::doRegAllCtls(CGXGridCore* grid) {
  if (!grid) return;
  doRegCtl(kIconCtl, grid);
  doRegCtl(GX_IDS_CTRL_EDIT, grid);
  doRegCtl(kFmtCtl, grid);
}

void CFldTbl::doRegCtl(UINT id, CGXGridCore* grid) {
  if (!grid) return;
  auto* derived = dynamic_cast<IDerivedCustomControl*>(grid);
  const bool own = derived && derived->hasDerivedCustomCtrl();
  switch (id) {
    case kIconCtl:
      grid->RegisterControl(WORD(id), own ? static_cast<CGXControl*>(derived->getIconCtl()) : new CFldTypeIconCtl(grid),
                            WidgetryString(IDS_ICON_CONTROL));
      break;
    case kFmtCtl:
      grid->RegisterControl(WORD(id), own ? static_cast<CGXControl*>(derived->getFldFmtCtl()) : new CFldFmtFrmlCtl(grid),
                            WidgetryString(IDS_FORMAT_CONTROL));
      break;
    case GX_IDS_CTRL_EDIT: grid->RegisterControl(GX_IDS_CTRL_EDIT, new CFldNameCtl(grid), u"Edit"); break;
    default: break;
  }
}

CCmnFieldDef* CFldTbl::getFldDef(ROWCOL row) {
  if (row == 0 || row > m_list.size()) return nullptr;
  return *std::next(m_list.begin(), long(row - 1));
}

int CFldTbl::getFldTypeByFD(const CCmnFieldDef* field) {
  if (!field) return 0;
  const DWORD schema = field->getSchema();
  if ((schema & kFormulaFlag) && !field->isMap()) return eftFormulaType;
  switch (schema & 0xFF) {
    case eftText: case eftName: return eftText;
    case eftMoney: case eftAmount: return eftAmount;
    case eftPicture: return eftPicture;
    case eftDate: return eftDate;
    default: return 0;
  }
}

CCmnFieldDef* CFldTbl::getSelectedFldDef(ROWCOL* row) {
  ROWCOL current = 0, col = 0;
  if (!GetCurrentCell(&current, &col) || current == 0) {
    if (row) *row = 0;
    return nullptr;
  }
  if (row) *row = current;
  return getFldDef(current);
}

std::vector<ROWCOL> CFldTbl::selectedRows() {
  std::vector<ROWCOL> rows;
  const CGXRange selection = GetSelection();
  if (selection.IsValid())
    for (ROWCOL r = std::max<ROWCOL>(selection.top, 1); r <= selection.bottom && r <= GetRowCount(); ++r)
      if (!IsRowHidden(r)) rows.push_back(r);
  return rows;
}

bool CFldTbl::isRowsSelected() { return !selectedRows().empty(); }

bool CFldTbl::isFieldDefSelected(const CCmnFieldDef* field) const {
  if (!field) return false;
  for (ROWCOL row : m_selectedRows)
    if (CCmnFieldDef* shown = const_cast<CFldTbl*>(this)->getFldDef(row); shown && shown->getID() == field->getID())
      return true;
  return false;
}

bool CFldTbl::needMarkCol(EColNum column, bool& ascending) const {
  if (column != m_sortColumn || m_sortColumn == ecnNone) return false;
  ascending = m_sortDirection != 0;
  return true;
}

ROWCOL CFldTbl::GetRowCount() { return ROWCOL(m_list.size()); }

const CString& CFldTbl::typeName(int type) const {
  static const CString none;
  const auto found = m_typeNames.find(type);
  return found == m_typeNames.end() ? none : found->second;
}

CString CFldTbl::typeList(const CCmnFieldDef* field) {
  const bool map = field && field->isMap();
  CString list;
  const std::pair<int, CString> all[] = {
      {eftText, SchemaName(efsGeneral, true)},     {eftDate, SchemaName(efsDate, false)},
      {eftPicture, SchemaName(efsPicture, false)}, {eftAmount, SchemaName(efsNumber, false)},
      {eftFormulaType, WidgetryString(IDS_TYPE_FORMULA)},
  };
  for (const auto& [type, text] : all) {
    m_typeNames[type] = text;
    if (map && (type == eftDate || type == eftFormulaType)) continue;
    list += Line(text, type);
  }
  return list;
}

void CFldTbl::OnGridInitialUpdate() {
  CGXGridWnd::OnGridInitialUpdate();
  doRegAllCtls(this);
  RegisterControl(WORD(kComboCtl), new CFldTableCombobox(this), WidgetryString(IDS_COMBO_CONTROL));
  CUpdateScope scope(*this);
  GetParam()->m_bAllowSelection = true;
  SetColCount(7);
  SetRowCount(GetRowCount());
  HideCols(0, 0);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const UINT headers[] = {0, IDS_HEADER_NAME, IDS_HEADER_TYPE, IDS_HEADER_CATEGORY, IDS_HEADER_LINK, IDS_HEADER_FORMAT,
                          IDS_HEADER_OPTIONS};
  for (ROWCOL col = 1; col <= 7; ++col) {
    CGXStyle header;
    header.SetControl(kIconCtl).SetValue(headers[col - 1] ? WidgetryString(headers[col - 1]) : CString());
    header.SetFontWeight(400).SetEnabled(false);
    CGXGridCore::StoreStyleRowCol(0, col, &header, gxOverride);
  }
  doLayoutColumns(true);
  (void)window;
}

void CFldTbl::doLayoutColumns(bool fixed) {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty() || GetColCount() <= 4) return;
  if (fixed) {
    SetColWidth(ecnIcon, ecnIcon, 28);
    SetColWidth(ecnLink, ecnLink, 90);
    SetColWidth(ecnFormat, ecnOptions, 70);
  }
  const int free = (client.Width() - GetColWidth(7) - GetColWidth(6) - GetColWidth(5) - GetColWidth(1)) / int(GetColCount() - 4);
  SetColWidth(ecnName, ecnType, free);
  SetColWidth(ecnCategory, ecnCategory, free - 1);
}

BOOL CFldTbl::OnTrackColWidthMove(ROWCOL col, int width) {
  return col > ecnIcon && CGXGridWnd::OnTrackColWidthMove(col, width);
}

const CCmnFieldDef* CFldTbl::formulaRef(const CCmnFieldDef* field) {
  const CCmnPropFormulaFmt* formula = field ? field->getFormula() : nullptr;
  return formula ? m_list.getFieldDefByID(formula->getLineFdId(0)) : nullptr;
}

BOOL CFldTbl::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how, int type) {
  const BOOL stored = CGXGridWnd::GetStyleRowCol(row, col, style, how, type);
  CCmnFieldDef* field = row >= 1 && col >= 1 && type >= 0 ? getFldDef(row) : nullptr;
  if (!field) return stored;
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const int kind = getFldTypeByFD(field);
  const int function = FunctionOf(field);
  switch (col) {
    case ecnIcon: {
      int icon = 0;
      if (field->getOwner() == efoComputed) icon = field->isMap() ? 7 : 2;
      else icon = kind == eftText ? 5 : kind == eftAmount ? 1 : kind == eftDate ? 6 : 0;
      style.SetControl(kIconCtl).SetValue(Decimal(icon)).SetInterior(window);
      break;
    }
    case ecnName: style.SetControl(GX_IDS_CTRL_EDIT).SetValue(field->m_name).SetInterior(window); break;
    case ecnType:
      style.SetControl(kComboCtl).SetChoiceList(typeList(field)).SetValue(Decimal(kind)).SetInterior(window);
      break;
    case ecnCategory: {
      if (kind == eftText) {
        style.ChangeStyle(m_textStyle, gxOverride);
        style.SetValue(Decimal(field->m_lastTextSchema & ~kFormulaFlag));
      } else if (kind == eftAmount) {
        style.ChangeStyle(m_numberStyle, gxOverride);
        style.SetValue(Decimal(field->m_lastNumberSchema & ~kFormulaFlag));
      } else if (kind == eftFormulaType) {
        style.ChangeStyle(m_plainStyle, gxOverride);
        DWORD wanted = 0;
        if (IsTextFunction(function)) {
          style.SetValue(SchemaName(efsGeneral, false));
        } else if (function == ef6Ref) {
          const CCmnFieldDef* ref = formulaRef(field);
          if (ref) style.SetValue(SchemaName(ref->getSchema() & ~kFormulaFlag, false));
        } else if (function == ef6Eqs && field->m_bFormulaIsDate) {
          style.SetValue(SchemaName(efsDate, false));
          wanted = efsDate | kFormulaFlag;
        } else {
          style.ChangeStyle(m_numberStyle, gxOverride);
          style.SetValue(Decimal(field->m_lastNumberSchema & ~kFormulaFlag));
          if (function == ef6Day || function == ef6Len || function == ef6Mon || function == ef6Yer || function == ef6Eqs)
            wanted = (field->m_lastNumberSchema & ~kFormulaFlag) | kFormulaFlag;
        }
        if (wanted && DWORD(field->getSchema()) != wanted && m_pDialog)
          m_pDialog->ChangeFieldCategory(field, EFieldSchema(wanted));
      } else {
        style.ChangeStyle(m_plainStyle, gxOverride);
      }
      break;
    }
    case ecnLink:
      if (kind == eftText || kind == eftPicture)
        style.SetControl(GX_IDS_CTRL_CHECKBOX3D).SetValue(field->isLink() ? u"1" : u"0").SetInterior(window);
      else
        style.SetControl(GX_IDS_CTRL_STATIC).SetValue(CString()).SetInterior(window);
      style.SetHorizontalAlignment(DT_CENTER);
      break;
    case ecnFormat: {
      int family = field->GetFieldType(nullptr);
      if (family == 0) family = field->getSchema() & 0xFF;
      const DWORD plain = field->getSchema() & ~kFormulaFlag;
      UINT tip = 0;
      if (family == 1 && plain == efsEMail) tip = IDS_FORMAT_TIP_EMAIL;
      else if (family == 2) tip = IDS_FORMAT_TIP_NAME;
      else if (family == 3 && plain == efsMoney) tip = IDS_FORMAT_TIP_MONEY;
      else if (family == 3 && plain == efsPercentage) tip = IDS_FORMAT_TIP_PERCENT;
      else if (family == 4) tip = IDS_FORMAT_TIP_NUMBER;
      else if (family == 6) tip = IDS_FORMAT_TIP_DATE;
      std::vector<LONG> lines;
      bool button = false;
      if (field->needFormat() || field->isFormula(&lines)) {
        if (function == ef6Ref) {
          const CCmnFieldDef* ref = formulaRef(field);
          button = ref && ref->needFormat();
        } else {
          button = !IsTextFunction(function);
        }
      }
      style.ChangeStyle(button ? m_formatStyle : m_plainStyle, gxOverride);
      style.SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, tip ? WidgetryString(tip) : CString());
      break;
    }
    case ecnOptions:
      if (field->needFormula() || field->isMap()) {
        style.ChangeStyle(m_formatStyle, gxOverride);
        style.SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, WidgetryString(field->isMap() ? IDS_MAP_TIP : IDS_FORMULA_TIP));
        if (field->getOwner() == efoComputed) style.SetValue(field->isMap() ? u"7" : u"2");
      } else {
        style.ChangeStyle(m_plainStyle, gxOverride);
      }
      break;
    default: break;
  }
  // Arial, about 12 pixels, normal weight.
  LOGFONT font = style.GetFont();
  font.lfHeight = -9;
  font.lfWeight = 400;
  style.SetFont(font);
  return TRUE;
}

BOOL CFldTbl::StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType how, int type) {
  CCmnFieldDef* field = style && style->GetIncludeValue() && row >= 1 && col >= 1 && type >= 0 ? getFldDef(row) : nullptr;
  if (field) {
    const CString& value = style->GetValueRef();
    bool changed = false;
    switch (col) {
      case ecnName: {
        CString name = value;
        name.Replace(u"\r\n", u" ");
        field->m_name = name;
        changed = true;
        break;
      }
      case ecnType: {
        const long long wanted = ReadInteger(value);
        if (wanted >= 0 && m_pDialog && m_pDialog->ChangeFieldType(field, int(wanted))) {
          m_pDialog->doUpdateAddMapBtnState();
          changed = true;
        }
        break;
      }
      case ecnCategory: {
        const long long read = ReadInteger(value);
        if (read <= 0 || !m_pDialog) break;
        const int kind = getFldTypeByFD(field);
        DWORD schema = DWORD(read);
        if (kind == eftFormulaType || field->isMap()) schema |= kFormulaFlag;
        if (m_pDialog->ChangeFieldCategory(field, EFieldSchema(schema))) {
          if (kind == eftAmount || kind == eftFormulaType) field->m_lastNumberSchema = EFieldSchema(schema);
          else if (kind == eftText) field->m_lastTextSchema = EFieldSchema(schema);
          changed = true;
        }
        break;
      }
      case ecnLink:
        if (CFieldDefStyle* kind = TableKindOf(field)) {
          if (value != u"0" && !value.IsEmpty()) kind->flags |= CFieldDefStyle::F_HYPERLINKED;
          else kind->flags &= ~DWORD(CFieldDefStyle::F_HYPERLINKED);
          kind->members |= CFieldDefStyle::M_HYPERLINKED;
          changed = true;
        }
        break;
      default: break;
    }
    if (changed) field->SetChangedFlag();
  }
  return CGXGridWnd::StoreStyleRowCol(row, col, style, how, type);
}

void CFldTbl::OnModifyCell(ROWCOL, ROWCOL col) {
  if ((col == ecnType || col == ecnCategory) && IsEditing()) TransferCurrentCell();
}

void CFldTbl::doAddFld(EFieldSchema schema, CString name, bool quiet, bool hyperlinked) {
  {
    CUpdateScope scope(*this);
    m_list.addNewField(schema, name, quiet, hyperlinked);
    SetRowCount(GetRowCount());
  }
  if (quiet) return;
  SetFocus();
  startEditing(GetRowCount(), ecnName);
}

void CFldTbl::startEditing(ROWCOL row, ROWCOL col) {
  SetFocus();
  SetCurrentCell(row, col);
  StartEditing();
}

void CFldTbl::doFormat(ROWCOL row) {
  if (row && m_pDialog)
    if (CCmnFieldDef* field = getFldDef(row)) m_pDialog->doFormat(field);
}

void CFldTbl::doFormula(ROWCOL row) {
  if (row && m_pDialog)
    if (CCmnFieldDef* field = getFldDef(row)) m_pDialog->doFormula(field);
}

void CFldTbl::doHideFieldDefRow(const CCmnFieldDef* field) {
  if (!field) return;
  for (ROWCOL row = 1; row <= GetRowCount(); ++row)
    if (CCmnFieldDef* shown = getFldDef(row); shown && shown->getID() == field->getID()) {
      shown->m_nState = CCmnFieldDef::stDeleted;
      HideRows(row, row);
    }
}

void CFldTbl::OnChangedSelection() {
  if (m_pDialog) m_pDialog->updateBtnState();
}

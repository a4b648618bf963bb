#include "Widgetry/DefineFieldsDlg.h"

#include <algorithm>
#include <set>

#include "VLZtxx/FormulaServices.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "dialogs/fields/FieldTable.h"
#include "Widgetry/MappingDlg.h"
#include "dialogs/fields/PrimaryEmailDlg.h"
#include "dialogs/WidgetryStrings.h"
#include "VLZtxx/CMapsTo6.h"
#include "platform/ui/Controls.h"
#include "vlx/XPropAgent.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MessageBox.h"
#include "sheets/PropSheetCallBack.h"
#include "VLZtsm/CExpression.h"
#include "VLZtxx/CTypeChange.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XUpdator.h"

namespace {

constexpr DWORD kDefineFormulaBit = efsCalculated;
constexpr LCTYPE kCurrency = 0x14;

// Each "%s" in turn takes the next text.
CString Formatted(CString format, std::initializer_list<CString> texts) {
  CString out;
  auto next = texts.begin();
  for (int i = 0; i < format.GetLength(); ++i) {
    if (format[i] == u'%' && i + 1 < format.GetLength() && format[i + 1] == u's' && next != texts.end()) {
      out += *next++;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

bool Ask(UINT id) { return AfxMessageBox(WidgetryString(id), MB_YESNO | MB_ICONEXCLAMATION) == IDYES; }

CFieldDefStyle* FieldStyle(CCmnFieldDef* field) {
  return field ? dynamic_cast<CFieldDefStyle*>(field->getProp(XP_FIELD_DEF)) : nullptr;
}

void SetSchema(CCmnFieldDef* field, DWORD schema) {
  if (CFieldDefStyle* kind = FieldStyle(field)) {
    kind->schema = EFieldSchema(schema);
    kind->members |= CFieldDefStyle::M_SCHEMA;
  }
}

void SetOwner(CCmnFieldDef* field, EFieldOwner owner) {
  if (CFieldDefStyle* kind = FieldStyle(field)) {
    kind->owner = owner;
    kind->members |= CFieldDefStyle::M_OWNER;
  }
}

// The project's defaults for the schema in place of the field's properties; the field-definition
// property stays.
void FreshProperties(CCmnFieldDefList& list, CCmnFieldDef* field, DWORD schema) {
  XPtr<XProperty> kind;
  if (XProperty* own = field->getProp(XP_FIELD_DEF)) own->Duplicate(&kind);
  XPtr<XProperty> formula;
  if (XProperty* own = field->getProp(XP_FORMULA6)) own->Duplicate(&formula);
  field->m_props.RemoveAll();
  list.BuildPropList(EFieldSchema(schema), field->m_props);
  if (kind) field->m_props.Find(XP_FIELD_DEF)->CopyFrom(*kind);
  if (formula && field->getProp(XP_FORMULA6)) field->getProp(XP_FORMULA6)->CopyFrom(*formula);
}

// The types the table offers, by their names as questions show them.
CString TypeName(int type) {
  switch (type) {
    case 0: return WidgetryString(IDS_TYPE_FORMULA);
    case eftText: return XGetFieldSchemaName(efsGeneral, true);
    case eftAmount: return XGetFieldSchemaName(efsNumber, false);
    case eftPicture: return XGetFieldSchemaName(efsPicture, false);
    case eftDate: return XGetFieldSchemaName(efsDate, false);
    default: return CString();
  }
}

DWORD SchemaOfType(int type) {
  switch (type) {
    case eftAmount: return efsNumber;
    case eftPicture: return efsPicture;
    case eftDate: return efsDate;
    default: return efsGeneral;
  }
}

XLocaleInfo* LocaleOf(XProject* project) {
  XIFHolder* holder = project ? project->GetIFHolder() : nullptr;
  return holder ? holder->getLocaleInfo() : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CCGridDefineLabels, CHelpDlg)
ON_BN_CLICKED(CCGridDefineLabels::IDC_ADD, OnAdd)
ON_BN_CLICKED(CCGridDefineLabels::IDC_ADD_MAPPED, OnAddMapped)
ON_BN_CLICKED(CCGridDefineLabels::IDC_DELETE, OnDelete)
ON_BN_CLICKED(CCGridDefineLabels::IDC_PREDEFINED, OnPredefined)
ON_BN_CLICKED(CCGridDefineLabels::IDC_DUPLICATES, OnDuplicates)
END_MESSAGE_MAP()

INT_PTR DoSetupFields(CCmnFieldDefList& list, IXPropSheetCallBack* callback, CWnd* parent) {
  CCGridDefineLabels dialog(list, callback, parent);
  return dialog.DoModal() == IDOK ? IDOK : IDCANCEL;
}

CCGridDefineLabels::CCGridDefineLabels(CCmnFieldDefList& list, IXPropSheetCallBack* callback, CWnd* parent)
    : CHelpDlg(IDD, parent), m_list(list), m_pCallback(callback) {
  // The dotted-line field is the first project field marked so.
  for (CCmnFieldDef* field : list)
    if (field->m_engine && (field->getFlags() & 0x10)) {
      m_nDottedLineId = field->getID();
      break;
    }
  if (XProject* project = list.GetXProject()) {
    CProjectStyle settings(CProjectStyle::M_PROJECT_FLAG14);
    if (project->GetProjectStyle(settings)) m_bDottedOption = settings.projectFlag14 != 0;
  }
  m_nOpeningDottedId = m_nDottedLineId;
  m_bOpeningOption = m_bDottedOption;
  list.m_nDottedLineId = m_nDottedLineId;
  list.m_nDottedLineOption = m_bDottedOption ? 1 : 0;
  if (auto* style = dynamic_cast<CChartStyle*>(list.m_chartStyle.get())) {
    auto idOf = [](const XPtr<vlx::XObj>& field) {
      auto* definition = dynamic_cast<XChFieldDef*>(field.get());
      return definition ? definition->GetId() : -1;
    };
    list.m_nDuplicateKeyId = idOf(style->dottedField1);
    list.m_nDuplicateKeyId2 = idOf(style->dottedField2);
  }
  if (XProject* project = list.GetXProject())
    if (XIFHolder* holder = project->GetIFHolder()) m_pHub = holder->getApp();
  if (m_pHub) m_pHub->RegisterNotify(this, true);
}

void CCGridDefineLabels::OnDuplicates() {
  if (auto* caller = dynamic_cast<ICallDottedLineDialog*>(m_pCallback); caller && m_list.GetXProject())
    caller->ShowDottedLineDialog(this);
}

void CCGridDefineLabels::InitKeyControls(CComboBox* keys, CButton* identify, CButton* autoUpdate) {
  const CCmnFieldDef* dotted = m_list.getFieldDefByID(m_nDottedLineId);
  const bool set = dotted && dotted->m_nState != CCmnFieldDef::stDeleted;
  if (identify) {
    identify->EnableWindow(!m_list.empty());
    identify->SetCheck(set ? BST_CHECKED : BST_UNCHECKED);
  }
  if (autoUpdate) {
    autoUpdate->SetCheck(m_bDottedOption ? BST_CHECKED : BST_UNCHECKED);
    autoUpdate->EnableWindow(set);
  }
  if (!keys) return;
  keys->EnableWindow(set);
  keys->ResetContent();
  int selected = 0;
  for (CCmnFieldDef* field : m_list) {
    if (field->m_nState == CCmnFieldDef::stDeleted || field->isMap() || (field->getSchema() & kDefineFormulaBit)) continue;
    const int item = keys->AddString(field->m_name);
    keys->SetItemData(item, DWORD_PTR(field->getID()));
    if (set && field == dotted) selected = item;
  }
  if (keys->GetCount() > 0) keys->SetCurSel(selected);
}

void CCGridDefineLabels::Apply(LONG keyField, bool autoUpdate, LONG showMode, LONG showField1, LONG showField2) {
  m_nDottedLineId = keyField;
  m_bDottedOption = autoUpdate;
  m_list.m_nDuplicateKeyId = showField1;
  m_list.m_nDuplicateKeyId2 = showField2;
  if (auto* style = dynamic_cast<CChartStyle*>(m_list.m_chartStyle.get()))
    style->dottedReport = CChartStyle::DottedReportType(showMode);
}

LONG CCGridDefineLabels::FillShowFieldCombo(CComboBox* combo, bool second) {
  auto* style = dynamic_cast<CChartStyle*>(m_list.m_chartStyle.get());
  const LONG mode = style ? LONG(style->dottedReport) : 0;
  if (!combo) return mode;
  combo->ResetContent();
  if (second) {
    combo->SetItemData(combo->AddString(u""), DWORD_PTR(LONG(-1)));
    combo->SetCurSel(0);
  }
  const LONG wanted = second ? m_list.m_nDuplicateKeyId2 : m_list.m_nDuplicateKeyId;
  int selected = -1, firstName = -1;
  for (CCmnFieldDef* field : m_list) {
    if (field->m_nState == CCmnFieldDef::stDeleted || (field->getSchema() & 0xFF) == eftPicture) continue;
    const int item = combo->AddString(field->m_name);
    combo->SetItemData(item, DWORD_PTR(field->getID()));
    if (field->getID() == wanted) selected = item;
    if (firstName < 0 && (field->getSchema() & ~kDefineFormulaBit) == efsName) firstName = item;
  }
  if (selected < 0 && !second) selected = firstName;
  if (selected >= 0) combo->SetCurSel(selected);
  return mode;
}

void CCGridDefineLabels::FillFormatProperties(CStdPropList* list) {
  if (!list) return;
  if (m_list.m_labelText) list->Add(m_list.m_labelText.get());
  if (m_list.m_labelShadow) list->Add(m_list.m_labelShadow.get());
}

CCGridDefineLabels::~CCGridDefineLabels() { UnregisterFrom(m_pHub); }

BOOL CCGridDefineLabels::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  m_pTable.reset(CFldTbl::doCrtInDlg(IDC_GRID, this, m_list));
  updateBtnState();
  return TRUE;
}

bool CCGridDefineLabels::validTable() {
  CFldTbl::TValidateInfo* info = nullptr;
  if (!m_pTable || m_pTable->isValidFld(&info)) return true;
  AfxMessageBox(info->message, MB_OK | MB_ICONEXCLAMATION);
  m_pTable->returnToInvalidCell();
  return false;
}

void CCGridDefineLabels::OnAdd() {
  if (!validTable()) return;
  m_pTable->doAddFld(efsGeneral, CString(), false, false);
  doUpdateAddMapBtnState();
}

void CCGridDefineLabels::OnAddMapped() {
  if (!validTable() || !m_pTable) return;
  const size_t before = m_list.size();
  m_pTable->doAddFld(efsGeneral, CString(), false, false);
  if (m_list.size() == before) return;
  CCmnFieldDef* mapped = m_list.back();
  doMappedField(mapped, true, false);
  for (CCmnFieldDef* key : m_list)
    if (key != mapped && key->canbeMap() && !key->isMap() && (key->getSchema() & 0xFF) != eftPicture) {
      mapped->doSetMappedFD(key);
      break;
    }
  doUpdateAddMapBtnState();
}

void CCGridDefineLabels::OnDelete() {
  if (!m_pTable) return;
  m_pTable->doDeleteFld(true);
  updateBtnState();
  correctExpressions();
  for (CCmnFieldDef* field : m_list) {
    if (field->m_nState != CCmnFieldDef::stDeleted) continue;
    if (field->getID() == m_list.m_nDuplicateKeyId) m_list.m_nDuplicateKeyId = -1;
    if (field->getID() == m_list.m_nDuplicateKeyId2) m_list.m_nDuplicateKeyId2 = -1;
  }
}

void CCGridDefineLabels::OnPredefined() {
  if (!validTable()) return;
  CSelectFieldsDlg choice(this, this);
  choice.DoModal();
}

void CCGridDefineLabels::OnOK() {
  XProject* project = m_list.GetXProject();
  for (CCmnFieldDef* field : m_list)
    if (field->isMap() && field->needRefill() && project) {
      XPtr<CMapsTo6> map(new CMapsTo6(project));
      field->ConvertToCMapsTo6(map.get(), field->GetMappedList(), nullptr);
      field->m_map = map;
    }
  if (m_pTable && m_pTable->IsEditing() && !m_pTable->TransferCurrentCell()) return;
  if (!validTable()) return;
  // A dotted-line field that was deleted counts as none.
  if (const CCmnFieldDef* dotted = m_list.getFieldDefByID(m_nDottedLineId); !dotted || dotted->m_nState == CCmnFieldDef::stDeleted)
    m_nDottedLineId = -1;
  if (m_nDottedLineId != m_nOpeningDottedId || m_bDottedOption != m_bOpeningOption) {
    m_list.m_nDottedLineId = m_nDottedLineId;
    m_list.m_nPrevDottedLineId = m_nOpeningDottedId;
    m_list.m_nDottedLineOption = m_bDottedOption ? 1 : 0;
    m_list.setNeedNewDottedLine(true);
  }
  m_list.restoreFirstOrder();
  CHelpDlg::OnOK();
}

void CCGridDefineLabels::OnCancel() {
  if (m_pTable) m_pTable->CancelEditing();
  CHelpDlg::OnCancel();
}

BOOL CCGridDefineLabels::PreTranslateMessage(MSG* message) {
  if (message && message->message == WM_KEYDOWN && m_pTable &&
      (message->wParam == VK_TAB || message->wParam == VK_LEFT || message->wParam == VK_RIGHT)) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool forward = (message->wParam == VK_TAB && !shift) || message->wParam == VK_RIGHT;
    CWnd* focus = CWnd::GetFocus();
    const HWND focused = focus ? focus->GetSafeHwnd() : nullptr;
    if (forward && cancelButton() && focused == cancelButton()->GetSafeHwnd()) {
      m_pTable->SetFocus();
      m_pTable->SetCurrentCell(1, 1);
      return TRUE;
    }
    if (!forward && addButton() && focused == addButton()->GetSafeHwnd()) {
      ROWCOL hidden = 0;
      for (ROWCOL row = 1; row <= m_pTable->GetRowCount(); ++row) hidden += m_pTable->IsRowHidden(row) ? 1 : 0;
      m_pTable->SetFocus();
      m_pTable->SetCurrentCell(m_pTable->GetRowCount() - hidden, CFldTbl::ecnOptions);
      return TRUE;
    }
  }
  return CHelpDlg::PreTranslateMessage(message);
}

CCmnFieldDef* CCGridDefineLabels::getSelectedFieldDef() { return m_pTable ? m_pTable->getSelectedFldDef(nullptr) : nullptr; }

bool CCGridDefineLabels::isFDKeyForMap(const CCmnFieldDef* key, CCmnFieldDef* mapped) const {
  return key && mapped && mapped->m_nState != CCmnFieldDef::stDeleted && mapped->isMap() &&
         mapped->getMappedFD() && mapped->getMappedFD()->getID() == key->getID();
}

void CCGridDefineLabels::updateBtnState() {
  if (CWnd* remove = GetDlgItem(IDC_DELETE)) remove->EnableWindow(m_pTable && m_pTable->isRowsSelected());
  doUpdateAddMapBtnState();
}

void CCGridDefineLabels::doUpdateAddMapBtnState() {
  const bool key = std::any_of(m_list.begin(), m_list.end(), [](const CCmnFieldDef* field) {
    const int type = field->getSchema() & 0xFF;
    return field->m_nState != CCmnFieldDef::stDeleted && !field->isMap() && !(field->getSchema() & kDefineFormulaBit) &&
           type != eftPicture && type != eftDate;
  });
  if (CWnd* button = GetDlgItem(IDC_ADD_MAPPED)) button->EnableWindow(key);
}

// Dependents

void CCGridDefineLabels::checkFormulas(bool deletion, CCmnFieldDef* field, bool fit, int type, bool withMapped) {
  m_dependents.clear();
  m_dependentNames.clear();
  if (!field) field = getSelectedFieldDef();
  if (field) collect(deletion, field, fit, type, withMapped);
}

void CCGridDefineLabels::collect(bool deletion, CCmnFieldDef* field, bool fit, int type, bool withMapped) {
  auto add = [&](CCmnFieldDef* dependent) {
    if (std::find(m_dependents.begin(), m_dependents.end(), dependent) != m_dependents.end()) return false;
    m_dependents.push_back(dependent);
    m_dependentNames.push_back(dependent->m_name);
    return true;
  };
  if (withMapped)
    for (CCmnFieldDef* mapped : m_list)
      if (isFDKeyForMap(field, mapped) && add(mapped)) collect(true, mapped, false, -1, true);
  const int fieldType = field->getSchema() & 0xFF;
  for (CCmnFieldDef* formula : m_list) {
    std::vector<LONG> lines;
    if (formula == field || formula->m_nState == CCmnFieldDef::stDeleted || !formula->isFormula(&lines)) continue;
    if (std::find(lines.begin(), lines.end(), field->getID()) == lines.end()) continue;
    if (m_pTable && m_pTable->isFieldDefSelected(formula)) continue;
    bool dependent;
    if (deletion || type >= 0) {
      dependent = !(type == 0 || type == CFldTbl::getFldTypeByFD(formula));
      if (deletion) dependent = true;
    } else {
      const int function = formula->getFormula() ? formula->getFormula()->function : 0;
      const bool textual = function == ef6Len || function == ef6Lwr || function == ef6Trm || function == ef6Upr ||
                           function == ef6Slt || function == ef6Smd || function == ef6Srt;
      const bool fits = textual ? (fieldType == 1 || fieldType == 2 || fieldType == 4) : (fieldType == 3 || fieldType == 4);
      dependent = !fits && !(fit && (field->getSchema() & ~kDefineFormulaBit) == (formula->getSchema() & ~kDefineFormulaBit));
    }
    if (dependent && add(formula)) collect(false, formula, false, -1, true);
  }
}

int CCGridDefineLabels::doExpressionWarning(const std::vector<XChFieldDef*>&) {
  // The check of conditional formats, reports and groups against the planned types is not there
  // yet: nothing is asked.
  return 0;
}

void CCGridDefineLabels::correctFormulas(CCmnFieldDefArray& dependents) {
  const CCmnFieldDefArray all = dependents;
  for (CCmnFieldDef* field : all) correctAllChilds(field);
}

void CCGridDefineLabels::correctExpressions() {
  auto deleted = [&](vlx::XObj* used) {
    auto* engine = dynamic_cast<XChFieldDef*>(used);
    for (CCmnFieldDef* field : m_list)
      if (field->m_nState == CCmnFieldDef::stDeleted && engine && (field->m_engine.get() == engine || field->getID() == engine->GetId()))
        return true;
    return false;
  };
  for (CCmnFieldDef* field : m_list) {
    CCmnPropFormulaFmt* formula = field->getFormula();
    if (field->m_nState == CCmnFieldDef::stDeleted || !formula || !formula->expression) continue;
    XPtr<XIterator> used;
    bool drop = false;
    // The answer tells of an any-field node; the fields named come in the list either way.
    formula->expression->GetFieldDefs(&used);
    for (XPtr<vlx::XObj> next; !drop && used && used->GetNext(&next);) drop = deleted(next.get());
    if (!drop) continue;
    formula->expression = nullptr;
    formula->hasExpression = 0;
    formula->members |= CFormula6::M_EXPRESSION;
    field->SetChangedFlag();
  }
}

void CCGridDefineLabels::OnItemsChanged(XUpdator* updator) {
  // Another open project's changes are not this list's.
  if (!updator || !m_list.GetXProject() || updator->GetProject() != m_list.GetXProject()) return;
  std::map<vlx::XObj*, vlx::CTypeChange*> changes;
  if (!updator->GetTypeChanges(changes) || changes.empty()) return;
  const std::map<vlx::XObj*, expression::ITypeChange*> typed(changes.begin(), changes.end());
  for (CCmnFieldDef* field : m_list) {
    CCmnPropFormulaFmt* formula = field->getFormula();
    if (field->m_nState == CCmnFieldDef::stDeleted || !formula || !(field->getSchema() & kDefineFormulaBit)) continue;
    if (formula->expression) formula->expression->ChangeTypes(typed);
    // An argument names what it takes by reference.
    for (auto& argument : formula->arguments) {
      const auto found = argument.second.GetObject() ? changes.find(argument.second.GetObject()) : changes.end();
      XVariant changed;
      if (found != changes.end() && found->second && found->second->GetChangeValue(changed)) argument.second = changed;
    }
    field->SetChangedFlag();
  }
}

void CCGridDefineLabels::correctAllChilds(CCmnFieldDef* field) {
  if (!field || field->m_nState == CCmnFieldDef::stDeleted) return;
  // Marked first, so that a formula cycle ends.
  field->m_nState = CCmnFieldDef::stDeleted;
  for (CCmnFieldDef* user : m_list) {
    std::vector<LONG> lines;
    if (user != field && user->m_nState != CCmnFieldDef::stDeleted && user->isFormula(&lines) &&
        std::find(lines.begin(), lines.end(), field->getID()) != lines.end())
      correctAllChilds(user);
  }
  if (m_pTable) m_pTable->doHideFieldDefRow(field);
}

void CCGridDefineLabels::doCheckForPrimaryEmail() {
  CCmnFieldDef* first = nullptr;
  for (CCmnFieldDef* field : m_list) {
    bool primary = false;
    if (field->m_nState == CCmnFieldDef::stDeleted || !field->isEmail(&primary)) continue;
    if (primary) return;
    if (!first) first = field;
  }
  if (!first) return;
  if (CFieldDefStyle* kind = FieldStyle(first)) {
    kind->flags |= CFieldDefStyle::F_PRIMARY_EMAIL;
    kind->members |= CFieldDefStyle::M_PRIMARY_EMAIL;
  }
  first->SetChangedFlag();
}

// Types and categories

bool CCGridDefineLabels::ChangeFieldType(CCmnFieldDef* field, int type) {
  if (!field || CFldTbl::getFldTypeByFD(field) == type) return false;
  std::vector<CCmnFieldDef*> keyed;
  for (CCmnFieldDef* mapped : m_list)
    if (isFDKeyForMap(field, mapped)) keyed.push_back(mapped);
  if (keyed.empty() && field->isMap() && !field->GetMappedList().empty() && !Ask(IDS_MAP_TYPE_CHANGE)) return false;
  for (CCmnFieldDef* mapped : keyed) {
    const bool removes = type == eftPicture || type == eftDate || type == 0;
    const CString text = removes ? Formatted(WidgetryString(IDS_TYPE_REMOVES_MAP), {TypeName(type), mapped->m_name})
                                 : Formatted(WidgetryString(IDS_KEY_TYPE_CHANGE), {mapped->m_name, mapped->m_name});
    if (AfxMessageBox(text, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return false;
  }
  if (field->m_nState != CCmnFieldDef::stNew && !Ask(IDS_TYPE_CHANGE)) return false;
  checkFormulas(false, field, false, type, false);
  if (doExpressionWarning({}) == IDNO) return false;
  correctFormulas(m_dependents);
  if (type == 0) {
    if (!doFormula(field)) return false;
    doChangeMapValues(field, field->getSchema(), nullptr);
    return true;
  }
  const DWORD schema = SchemaOfType(type);
  if (field->isMap()) {
    SetSchema(field, schema | kDefineFormulaBit);
    m_list.doChangeFormulaGtg(EFieldSchema(schema | kDefineFormulaBit), field->m_props);
  } else {
    SetSchema(field, schema);
    FreshProperties(m_list, field, schema);
    SetSchema(field, schema);
  }
  if (type == eftText) field->m_lastTextSchema = EFieldSchema(schema);
  if (type == eftAmount) field->m_lastNumberSchema = EFieldSchema(schema);
  XPtr<XProperty> format;
  field->GetFieldType(&format);
  doChangeMapValues(field, field->getSchema(), format.get());
  return true;
}

bool CCGridDefineLabels::ChangeFieldCategory(CCmnFieldDef* field, EFieldSchema schema) {
  if (!field || field->getSchema() == schema) return false;
  bool wasPrimary = false;
  const bool wasEmail = field->isEmail(&wasPrimary);
  checkFormulas(false, field, false, -1, false);
  if (doExpressionWarning({}) == IDNO) return false;
  correctFormulas(m_dependents);
  const bool plain = !(field->getSchema() & kDefineFormulaBit) && !field->isMap();
  if (plain) FreshProperties(m_list, field, schema);
  else m_list.doChangeFormulaGtg(schema, field->m_props);
  SetSchema(field, schema);
  const DWORD bare = DWORD(schema) & ~kDefineFormulaBit;
  if (auto* money = dynamic_cast<CMoneyStyle*>(field->getProp(XP_MONEY)); money && bare == efsMoney) {
    if (std::u16string_view(money->currencySymbol) == u"%") {
      // The system's currency symbol, "$" when there is none.
      std::u16string symbol;
      XLocaleInfo* locale = LocaleOf(m_list.GetXProject());
      if (!locale || !locale->LocaleInfo(symbol, kCurrency) || symbol.empty()) symbol = u"$";
      money->SetCurrencySymbol(symbol);
      money->members |= CMoneyStyle::M_CURRENCY_SYMBOL;
    }
  } else if (money && bare == (efsPercentage & ~kDefineFormulaBit)) {
    static const int patterns[] = {4, 5, 6, 7, 8, 10, 13, 15};
    if (std::find(std::begin(patterns), std::end(patterns), money->negativeOrder) == std::end(patterns)) {
      money->negativeOrder = 4;
      money->members |= CMoneyStyle::M_NEGATIVE_ORDER;
    }
  } else if (wasPrimary || bare == efsEMail || wasEmail) {
    doCheckForPrimaryEmail();
  }
  XPtr<XProperty> format;
  field->GetFieldType(&format);
  doChangeMapValues(field, schema, format.get());
  return true;
}

void CCGridDefineLabels::doChangeMapValues(CCmnFieldDef* field, EFieldSchema schema, XProperty* format) {
  if (!field) return;
  const int type = schema & 0xFF;
  if (!field->isMap()) {
    for (CCmnFieldDef* mapped : m_list) {
      if (!isFDKeyForMap(field, mapped)) continue;
      if (type == eftPicture || type == eftDate || type == 0 || (schema & kDefineFormulaBit)) {
        if (m_pTable) m_pTable->doHideFieldDefRow(mapped);
        else mapped->m_nState = CCmnFieldDef::stDeleted;
      } else {
        if (mapped->m_map) mapped->m_map->SetKeyType(schema, format);
        mapped->setRefillMapRow(true);
      }
    }
    return;
  }
  if (type == eftDate) {
    doMappedField(field, false, false);
  } else {
    if (field->m_map) field->m_map->SetValType(schema, format, format);
    field->setRefillMapRow(true);
  }
}

// Formats, formulas and mapped fields

void CCGridDefineLabels::doFormat(CCmnFieldDef* field) {
  if (!field) return;
  EXProperty kind;
  switch ((field->getSchema() >> 8) & 0xFF) {
    case 7: kind = XP_NAME; break;
    case 8: kind = XP_DATE_TIME; break;
    case 9: kind = XP_AMOUNT; break;
    case 10: case 11: kind = XP_MONEY; break;
    case 13: {
      CPrimaryEmail choice(this);
      choice.DoModal();
      if (m_pTable) m_pTable->Redraw();
      return;
    }
    default: return;
  }
  if (!m_pCallback || m_pCallback->runDialogBasedProperty(&field->m_props, kind, this, 0) != 1) return;
  field->SetChangedFlag();
  if (kind == XP_AMOUNT || kind == XP_MONEY) doChangeMapValues(field, field->getSchema(), field->getProp(kind));
}

bool CCGridDefineLabels::doFormula(CCmnFieldDef* field) {
  if (!field) return false;
  const bool wasMap = field->isMap();
  if (wasMap) doMappedField(field, false, false);
  const EFieldOwner owner = field->getOwner();
  SetOwner(field, efoComputed);
  if (owner != efoComputed) field->m_bBecomingFormula = true;
  CCmnPropFormulaFmt* formula = field->getFormula();
  XPtr<XProperty> kept;
  if (formula) formula->Duplicate(&kept);
  const bool accepted = formula && m_pCallback && m_pCallback->runFormulasSheet(formula, this) == 1;
  if (!accepted) {
    SetOwner(field, owner);
    if (wasMap) doMappedField(field, true, false);
    field->m_bBecomingFormula = false;
    return false;
  }
  checkFormulas(false, field, true, -1, false);
  if (doExpressionWarning({}) == IDNO) {
    if (kept) formula->CopyFrom(*kept);
    field->m_bBecomingFormula = false;
    return false;
  }
  correctFormulas(m_dependents);
  const EFieldSchema result = EFieldSchema(XGetSchemaFormula(formula, field->getSchema()) | kDefineFormulaBit);
  if (result != field->getSchema()) {
    m_list.doChangeFormulaGtg(result, field->m_props);
    SetSchema(field, result);
  }
  field->m_bBecomingFormula = false;
  field->m_lastNumberSchema = result;
  field->SetChangedFlag();
  if (m_pTable) m_pTable->Redraw();
  return true;
}

bool CCGridDefineLabels::doMappedField(CCmnFieldDef* field, bool makeMapped, bool showDialog) {
  if (!field) return false;
  field->SetChangedFlag();
  if (field->needRefill()) field->ConvertCMapsTo6ToRow();
  if (makeMapped) {
    if (showDialog) {
      CMappingDlg mapping(field, this);
      if (mapping.DoModal() != IDOK) {
        if (m_pTable) m_pTable->Redraw();
        return field->isMap();
      }
    }
    SetOwner(field, efoComputed);
    SetSchema(field, field->getSchema() | kDefineFormulaBit);
    if (CCmnPropFormulaFmt* formula = field->getFormula()) {
      formula->function = ef6Map;
      formula->range = ef6RangeMgr;
      formula->members |= CFormula6::M_FUNCTION;
    }
    m_list.doChangeFormulaGtg(field->getSchema(), field->m_props);
  } else {
    SetOwner(field, efoPerson);
    const DWORD schema = field->getSchema() & ~kDefineFormulaBit;
    FreshProperties(m_list, field, schema);
    SetSchema(field, schema);
    SetOwner(field, efoPerson);
    if (CCmnPropFormulaFmt* formula = field->getFormula()) {
      formula->function = ef6None;
      formula->range = ef6None;
      formula->resetLines();
    }
  }
  if (m_pTable) m_pTable->Redraw();
  return field->isMap();
}

// Predefined fields

void* CCGridDefineLabels::OnStartAdd() {
  return m_pTable ? new CFldTbl::CUpdateScope(*m_pTable) : nullptr;  // ended by OnFinishAdd
}

void CCGridDefineLabels::AddField(EFieldSchema schema, const CString& name, bool hyperlinked) {
  if (!m_pTable) return;
  m_pTable->doAddFld(schema, name, true, hyperlinked);
  if (schema == efsEMail) doCheckForPrimaryEmail();
  doUpdateAddMapBtnState();
}

void CCGridDefineLabels::OnFinishAdd(void* token) { delete static_cast<CFldTbl::CUpdateScope*>(token); }

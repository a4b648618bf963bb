// The condition editor: its forms, lists, enabling rules, the rows built into a tree and a tree
// shown in the rows.
#include "ZTViewCtrl/ExpressionCtrl.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "VLZtsm/CExprAnyFieldNode.h"
#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprIsHiddenNode.h"
#include "VLZtsm/CExprLogNode.h"
#include "VLZtsm/CExprValueNode.h"
#include "VLZtsm/CExprVarNode.h"
#include "VLZtxx/CTypeChange.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "ZTViewCtrl/DefineConstantDlg.h"
#include "ZTViewCtrl/XChartApp.h"
#include "controls/expression/ExpressionLevels.h"
#include "platform/OleDate.h"
#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XData.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"
#include "vlx/XUpdator.h"

using namespace expression;

namespace {

constexpr UINT IDS_ANY_FIELD = 12075, IDS_AND = 12073, IDS_OR = 12074, IDS_TRANSLATE = 12120, IDS_WRONG = 12150,
               IDS_TEXT_ONLY = 12151, IDS_ENTER_NUMBER = 12152, IDS_ENTER_DATE = 12159, IDS_BAD_LEVELS = 12171,
               IDS_INTERNAL = 12253, IDS_SELECT_FIELD = 12254, IDS_CHART = 12170, IDS_SUB_CHART = 12126,
               IDS_TYPE_MISMATCH = 12149, IDS_NO_FIELD = 12116;

using C = CExpressionCtrl;
constexpr DWORD kCombo = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

#define ZT_ROW(r, y)                                                                          \
  {EDlgItemKind::ComboBox, C::IDC_FIELD0 + r, u"", 7, y, 80, 120, kList},                     \
      {EDlgItemKind::ComboBox, C::IDC_COMPARE0 + r, u"", 91, y, 70, 120, kList},              \
      {EDlgItemKind::ComboBox, C::IDC_VALUE0 + r, u"", 165, y, 110, 120, kCombo}
#define ZT_ANDOR(r, y) {EDlgItemKind::ComboBox, C::IDC_ANDOR0 + r, u"", 7, y, 40, 60, kList}

constexpr DLGITEMTEMPLATE kOneRow[] = {ZT_ROW(0, 4)};
constexpr DLGITEMTEMPLATE kRowsItems[] = {
    ZT_ROW(0, 4), ZT_ANDOR(0, 20), ZT_ROW(1, 36), ZT_ANDOR(1, 52), ZT_ROW(2, 68), ZT_ANDOR(2, 84), ZT_ROW(3, 100),
    {EDlgItemKind::Button, C::IDC_MATCH_CASE, u"M&atch Case", 7, 120, 80, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, C::IDC_WHOLE_WORD, u"Match Who&le Word", 91, 120, 90, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
};
constexpr DLGITEMTEMPLATE kFullItems[] = {
    {EDlgItemKind::Button, C::IDC_BY_WIZARD, u"Edit Criteria by &wizard", 7, 4, 120, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, C::IDC_MANUALLY, u"Edit Criteria &manually", 131, 4, 120, 10, BS_AUTORADIOBUTTON},
    {EDlgItemKind::Text, C::IDC_LABEL_ANDOR, u"&And/OR:", 7, 18, 40, 8, 0},
    {EDlgItemKind::Text, C::IDC_LABEL_FIELD, u"&Field Name:", 51, 18, 60, 8, 0},
    {EDlgItemKind::Text, C::IDC_LABEL_COMPARE, u"C&omparison:", 135, 18, 60, 8, 0},
    {EDlgItemKind::Text, C::IDC_LABEL_VALUE, u"Con&tents:", 209, 18, 60, 8, 0},
    {EDlgItemKind::ComboBox, C::IDC_FIELD0, u"", 51, 28, 80, 120, kList},
    {EDlgItemKind::ComboBox, C::IDC_COMPARE0, u"", 135, 28, 70, 120, kList},
    {EDlgItemKind::ComboBox, C::IDC_VALUE0, u"", 209, 28, 100, 120, kCombo},
    ZT_ANDOR(0, 44),
    {EDlgItemKind::ComboBox, C::IDC_FIELD0 + 1, u"", 51, 44, 80, 120, kList},
    {EDlgItemKind::ComboBox, C::IDC_COMPARE0 + 1, u"", 135, 44, 70, 120, kList},
    {EDlgItemKind::ComboBox, C::IDC_VALUE0 + 1, u"", 209, 44, 100, 120, kCombo},
    ZT_ANDOR(1, 60),
    {EDlgItemKind::ComboBox, C::IDC_FIELD0 + 2, u"", 51, 60, 80, 120, kList},
    {EDlgItemKind::ComboBox, C::IDC_COMPARE0 + 2, u"", 135, 60, 70, 120, kList},
    {EDlgItemKind::ComboBox, C::IDC_VALUE0 + 2, u"", 209, 60, 100, 120, kCombo},
    ZT_ANDOR(2, 76),
    {EDlgItemKind::ComboBox, C::IDC_FIELD0 + 3, u"", 51, 76, 80, 120, kList},
    {EDlgItemKind::ComboBox, C::IDC_COMPARE0 + 3, u"", 135, 76, 70, 120, kList},
    {EDlgItemKind::ComboBox, C::IDC_VALUE0 + 3, u"", 209, 76, 100, 120, kCombo},
    {EDlgItemKind::Button, C::IDC_LIMIT, u"&Limit to", 7, 96, 45, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::ComboBox, C::IDC_LEVEL_TYPE, u"", 55, 94, 60, 60, kList | WS_DISABLED},
    {EDlgItemKind::Text, C::IDC_LEVEL_LABEL, u"Le&vel:", 120, 96, 25, 8, 0},
    {EDlgItemKind::Edit, C::IDC_LEVELS, u"", 147, 94, 80, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_DISABLED},
    {EDlgItemKind::Text, C::IDC_LEVEL_HINT,
     u"Enter level numbers separated by commas or level range using numerical operators >,<,>=,<=", 7, 110, 300, 16, 0},
    {EDlgItemKind::Text, C::IDC_TEXT_LABEL, u"&Criteria:", 7, 18, 60, 8, 0},
    {EDlgItemKind::Edit, C::IDC_TEXT, u"", 7, 28, 302, 78, ES_MULTILINE | WS_BORDER | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, C::IDC_MATCH_CASE, u"M&atch Case", 7, 130, 80, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, C::IDC_WHOLE_WORD, u"Match Who&le Word", 91, 130, 90, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, C::IDC_CONSTANTS, u"Co&nstants...", 249, 128, 60, 14, WS_TABSTOP},
};
#undef ZT_ROW
#undef ZT_ANDOR

constexpr DWORD kFormStyle = WS_CHILD | WS_VISIBLE;
constexpr DLGTEMPLATE kOneRowTemplate{13024, nullptr, kFormStyle, 282, 20, u"MS Shell Dlg", 8, kOneRow, std::size(kOneRow)};
constexpr DLGTEMPLATE kRowsTemplate{13025, nullptr, kFormStyle, 282, 134, u"MS Shell Dlg", 8, kRowsItems, std::size(kRowsItems)};
constexpr DLGTEMPLATE kFullTemplate{12099, nullptr, kFormStyle, 316, 146, u"MS Shell Dlg", 8, kFullItems, std::size(kFullItems)};

const DLGTEMPLATE& TemplateOf(EExprCtrlMode mode) {
  return mode == eecmOneRow ? kOneRowTemplate : mode == eecmRows ? kRowsTemplate : kFullTemplate;
}

CString Text(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

// The comparison texts: modes 0 and 1 use the signs, mode 2 the words.
CString CompareText(int code, bool words) {
  static constexpr UINT kWords[] = {12845, 12846, 12850, 12851, 12849, 12847};
  static constexpr const WCHAR* kSigns[] = {u"=", u"!=", u"<=", u"<", u">=", u">"};
  static constexpr UINT kOthers[] = {13106, 13107, 12059, 12213, 12214, 12238, 12239};
  if (code >= 0 && code <= 5) return words ? Text(kWords[code]) : CString(kSigns[code]);
  return code >= 6 && code <= 12 ? Text(kOthers[code - 6]) : CString();
}

CString NameOfField(vlx::XObj* field) {
  if (auto* named = dynamic_cast<INamed*>(field)) {
    XVariant name;
    named->getName(name);
    return name.Tag() == XVariant::kText ? CString(name.GetText()) : CString();
  }
  auto* object = dynamic_cast<XObject*>(field);
  return object ? object->GetName() : CString();
}

ERetValueType ResultType(int valueType) {
  switch (valueType) {
    case XVariant::kText: return rvText;
    case XVariant::kByte: return rvBool;
    case XVariant::kMoney:
    case XVariant::kNumber: return rvNumber;
    case XVariant::kDate: return rvDate;
    default: return rvNone;
  }
}

XLocaleInfo* LocaleOf(XProject* project) {
  XIFHolder* host = project ? project->GetIFHolder() : nullptr;
  return host ? host->getLocaleInfo() : nullptr;
}

std::u16string Digits(const char* format, long long value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
}

// While the constants dialog is open: the type changes of the project's items, applied to a copy
// of the condition.
class CNotifyTypeChanged : public INotifyElement {
public:
  CNotifyTypeChanged(XChartApp* app, XProject* project, CExpression* copy) : m_app(app), m_project(project), m_copy(copy) {
    if (m_app) m_app->RegisterNotify(this, false);
  }
  ~CNotifyTypeChanged() override {
    if (m_app) UnregisterFrom(m_app);
  }
  void OnItemsChanged(XUpdator* updator) override {
    std::map<vlx::XObj*, vlx::CTypeChange*> changes;
    if (!updator || updator->GetProject() != m_project || !m_copy || !updator->GetTypeChanges(changes) || changes.empty()) return;
    const std::map<vlx::XObj*, ITypeChange*> retyped(changes.begin(), changes.end());
    if (m_copy->ChangeTypes(retyped)) ++m_changes;
  }
  void OnSelectionChanged(ISelectionChange*, CZTView*) override {}
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject*) override {}
  int Changes() const { return m_changes; }

private:
  XChartApp* m_app;
  XProject* m_project;
  CExpression* m_copy;
  int m_changes = 0;
};

}  // namespace

CExpressionCtrl::CExpressionCtrl(XProject* project, EExprCtrlMode mode, CExpression* initial, bool groupCondition,
                                 IConstantEdit* constants, INamed** namedList)
    : ETSLayoutFormView(TemplateOf(mode)), m_project(project), m_mode(mode), m_expression(initial),
      m_groupCondition(groupCondition), m_constants(constants), m_named(namedList) {}

CExpressionCtrl::~CExpressionCtrl() = default;

UINT CExpressionCtrl::GetResourceId(EExprCtrlMode mode) { return TemplateOf(mode).id; }

BOOL CExpressionCtrl::Create(CRect rect, CWnd* parent, bool size) {
  const CSize own(TemplateOf(m_mode).cx, TemplateOf(m_mode).cy);
  CRect place = rect;
  if (!size) place = CRect(rect.left, rect.top, rect.left + 1, rect.top + 1);
  if (!CreateForm(parent, place)) return FALSE;
  if (!size) MoveFrame(CRect(rect.left, rect.top, rect.left + TemplateSize().cx, rect.top + TemplateSize().cy));
  (void)own;
  SetScrolling(m_mode != eecmFull && m_scroll);
  Initialize();
  Show(IDC_CONSTANTS, m_showConstants);
  if (!m_showLevel)
    for (int id = IDC_LEVEL_TYPE; id <= IDC_LIMIT; ++id) Show(id, false);
  return TRUE;
}

BOOL CExpressionCtrl::OnInitDialog() {
  ETSLayoutFormView::OnInitDialog();
  for (int row = 0; row < LineCount(); ++row) m_values[size_t(row)].SubclassDlgItem(IDC_VALUE0 + row, this);
  // Value boxes and the text stretch with the form; the rest keeps its place.
  for (int row = 0; row < LineCount(); ++row) Layout().AddItem(IDC_VALUE0 + row, 0, 0, 1, 0);
  if (m_mode == eecmFull) {
    Layout().AddItem(IDC_TEXT, 0, 0, 1, 1);
    for (int id : {IDC_MATCH_CASE, IDC_WHOLE_WORD}) Layout().AddItem(id, 0, 1, 0, 1);
    Layout().AddItem(IDC_CONSTANTS, 1, 1, 1, 1);
  }
  return TRUE;
}

void CExpressionCtrl::Initialize() {
  m_initialising = true;
  for (int row = 0; row + 1 < LineCount(); ++row) {
    CComboBox box = AndOrBox(row);
    box.ResetContent();
    const std::pair<CString, int> items[] = {{CString(u"         "), -1}, {Text(IDS_OR), 0}, {Text(IDS_AND), 1}};
    for (const auto& [text, data] : items) box.SetItemData(box.AddString(text.GetString()), DWORD_PTR(data));
    box.SetCurSel(0);
  }
  if (CWnd* type = GetDlgItem(IDC_LEVEL_TYPE)) {
    CComboBox box(type->GetSafeHwnd());
    box.ResetContent();
    box.AddString(Text(IDS_CHART).GetString());
    box.AddString(Text(IDS_SUB_CHART).GetString());
    box.SetCurSel(0);
  }
  FillLabelName();
  FillMode(m_rowForm, true);
  for (int row = 0; row < LineCount(); ++row) FillCriteriaEdit(row);
  m_initialising = false;
}

// ---- fields

vlx::XObj* CExpressionCtrl::GetFieldDef(int id) const {
  if (m_named) {
    for (INamed** item = m_named; *item; ++item)
      if ((*item)->getID() == id) return *item;
    return nullptr;
  }
  XPtr<XChFieldDef> field;
  if (!m_project || id < 0 || !m_project->GetFieldDef(id, &field)) return nullptr;
  return field.get();
}

int CExpressionCtrl::GetFieldType(vlx::XObj* field) {
  if (auto* named = dynamic_cast<INamed*>(field)) return named->GetFieldType(nullptr);
  auto* def = dynamic_cast<XChFieldDef*>(field);
  return def ? def->GetType() : 0;
}

int CExpressionCtrl::GetValueType(vlx::XObj* field) {
  if (auto* named = dynamic_cast<INamed*>(field)) {
    switch (named->GetValueType()) {
      case rvText:
      case rvName: return XVariant::kText;
      case rvBool: return XVariant::kByte;
      case rvNumber: return XVariant::kNumber;
      case rvDate: return XVariant::kDate;
      default: return 0;
    }
  }
  switch (GetFieldType(field)) {
    case eftMoney: return XVariant::kMoney;
    case eftAmount: return XVariant::kNumber;
    case eftPicture: return 1;
    case eftDate: return XVariant::kDate;
    case eftNone:
    case eftText:
    case eftName: return XVariant::kText;
    default: return 0;
  }
}

int CExpressionCtrl::GetId(vlx::XObj* field) {
  if (auto* named = dynamic_cast<INamed*>(field)) return named->getID();
  auto* def = dynamic_cast<XChFieldDef*>(field);
  return def ? def->GetId() : -1;
}

vlx::XObj* CExpressionCtrl::DoFindField(const WCHAR* name) const {
  if (!m_named) return nullptr;
  for (INamed** item = m_named; *item; ++item)
    if (NameOfField(*item).CompareNoCase(name) == 0) return *item;
  return nullptr;
}

// ---- controls

CComboBox CExpressionCtrl::FieldBox(int row) const {
  CWnd* item = GetDlgItem(IDC_FIELD0 + row);
  return CComboBox(item ? item->GetSafeHwnd() : nullptr);
}
CComboBox CExpressionCtrl::CompareBox(int row) const {
  CWnd* item = GetDlgItem(IDC_COMPARE0 + row);
  return CComboBox(item ? item->GetSafeHwnd() : nullptr);
}
CComboBox CExpressionCtrl::AndOrBox(int row) const {
  CWnd* item = GetDlgItem(IDC_ANDOR0 + row);
  return CComboBox(item ? item->GetSafeHwnd() : nullptr);
}

int CExpressionCtrl::SelectedData(const CComboBox& box) {
  const int at = box.GetSafeHwnd() ? box.GetCurSel() : -1;
  return at < 0 ? -1 : int(LONG(box.GetItemData(at)));
}

bool CExpressionCtrl::SelectData(CComboBox& box, int data) {
  for (int i = 0; box.GetSafeHwnd() && i < box.GetCount(); ++i)
    if (int(LONG(box.GetItemData(i))) == data) {
      box.SetCurSel(i);
      return true;
    }
  return false;
}

void CExpressionCtrl::Enable(int id, bool on) {
  if (CWnd* item = GetDlgItem(id)) item->EnableWindow(on);
}
void CExpressionCtrl::Show(int id, bool on) {
  if (CWnd* item = GetDlgItem(id)) item->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

bool CExpressionCtrl::Message(UINT id, UINT icon, int focusId) {
  if (CWnd* item = focusId ? GetDlgItem(focusId) : nullptr) item->SetFocus();
  if (m_showMessages) AfxMessageBox(Text(id).GetString(), MB_OK | icon);
  return false;
}

void CExpressionCtrl::FillLabelName() {
  m_boxFieldLeftOut = false;
  for (int row = 0; row < LineCount(); ++row) {
    CComboBox box = FieldBox(row);
    const int kept = SelectedData(box);
    box.ResetContent();
    box.SetItemData(box.AddString(Text(IDS_ANY_FIELD).GetString()), DWORD_PTR(-1));
    if (m_named) {
      for (INamed** item = m_named; *item; ++item)
        box.SetItemData(box.AddString(NameOfField(*item).GetString()), DWORD_PTR(LONG((*item)->getID())));
    } else if (m_project) {
      XPtr<XIterator> fields;
      m_project->EnumFieldDefs(&fields);
      XPtr<vlx::XObj> item;
      while (fields && fields->GetNext(&item)) {
        auto* field = dynamic_cast<XChFieldDef*>(item.get());
        if (field && m_groupCondition && field->GetKind() == efoComputed) {
          CFormula6 formula;
          if (field->GetFormula6(formula) && !formula.hasExpression) {
            m_boxFieldLeftOut = true;
            item = nullptr;
            continue;
          }
        }
        if (field) box.SetItemData(box.AddString(NameOfField(field).GetString()), DWORD_PTR(LONG(field->GetId())));
        item = nullptr;
      }
    }
    if (!SelectData(box, kept)) box.SetCurSel(0);
    RefillOperators(row);
  }
}

void CExpressionCtrl::RefillOperators(int row) {
  CComboBox box = CompareBox(row);
  if (!box.GetSafeHwnd()) return;
  vlx::XObj* field = GetFieldDef(SelectedData(FieldBox(row)));
  const int type = field ? GetValueType(field) : -1;
  const int kind = !field ? 0 : type == XVariant::kText ? 1 : (type >= 5 && type <= 8) ? 2 : 3;
  const int previous = SelectedData(box);
  box.ResetContent();
  const bool words = m_mode == eecmFull;
  const auto add = [&](int code) { box.SetItemData(box.AddString(CompareText(code, words).GetString()), DWORD_PTR(code)); };
  if (kind != 3)
    for (int code : {8, 0, 1, 5, 3, 4, 2, 6, 7})
      if (kind != 2 || code < 6) add(code);
  add(kIsEmpty);
  if (kind != 0)
    for (int code : {kIsNotEmpty, kIsHidden, kIsNotHidden}) add(code);
  int& remembered = m_remembered[size_t(row)];
  if (!(remembered >= 0 && SelectData(box, remembered)) && !SelectData(box, previous)) {
    box.SetCurSel(0);
    if (remembered < 0) remembered = previous;
  }
  if (box.IsWindowEnabled()) ifNeedDisableContents(row);
}

void CExpressionCtrl::ifNeedDisableContents(int row) {
  const int code = SelectedData(CompareBox(row));
  Enable(IDC_VALUE0 + row, code < kIsHidden);
}

void CExpressionCtrl::ifNeedDisableEverything(int from) {
  if (from == 0) {
    ifNeedDisableContents(0);
    from = 1;
  }
  bool enabled = true;
  for (int row = 1; row < from && row < LineCount(); ++row) {
    CWnd* field = GetDlgItem(IDC_FIELD0 + row);
    enabled = enabled && field && field->IsWindowEnabled();
  }
  for (int row = from; row < LineCount(); ++row) {
    enabled = enabled && SelectedData(AndOrBox(row - 1)) >= 0;
    for (int id : {IDC_COMPARE0 + row, IDC_FIELD0 + row, IDC_VALUE0 + row}) Enable(id, enabled);
    if (row + 1 < LineCount()) Enable(IDC_ANDOR0 + row, enabled);
    if (enabled) ifNeedDisableContents(row);
  }
}

void CExpressionCtrl::DisableAllControls(bool reset) {
  Enable(IDC_TEXT, false);
  Enable(IDC_TEXT_LABEL, false);
  for (int row = 0; row < LineCount(); ++row) {
    CComboBox field = FieldBox(row);
    if (reset) field.SetCurSel(0);
    OnFieldChanged(row);
    if (reset) {
      CComboBox compare = CompareBox(row);
      compare.SetCurSel(0);
      m_values[size_t(row)].SetWindowText(CString());
    }
    for (int id : {IDC_FIELD0 + row, IDC_VALUE0 + row, IDC_COMPARE0 + row}) Enable(id, false);
    if (row + 1 < LineCount()) {
      CComboBox andOr = AndOrBox(row);
      if (reset) andOr.SetCurSel(0);
      Enable(IDC_ANDOR0 + row, false);
    }
  }
  for (int id : {IDC_LEVELS, IDC_LIMIT, IDC_LEVEL_TYPE, IDC_MATCH_CASE, IDC_WHOLE_WORD, IDC_BY_WIZARD, IDC_MANUALLY}) Enable(id, false);
}

void CExpressionCtrl::EnableFirstRow() {
  for (int id : {IDC_FIELD0, IDC_VALUE0, IDC_ANDOR0, IDC_COMPARE0, IDC_LIMIT, IDC_MATCH_CASE, IDC_WHOLE_WORD, IDC_BY_WIZARD,
                 IDC_MANUALLY, IDC_TEXT_LABEL, IDC_TEXT})
    Enable(id, true);
}

void CExpressionCtrl::SwitchControls() {
  const bool rows = m_rowForm || m_mode != eecmFull;
  for (int id = IDC_LABEL_ANDOR; id <= IDC_LABEL_VALUE; ++id) Show(id, rows);
  for (int row = 0; row < LineCount(); ++row) {
    for (int id : {IDC_FIELD0 + row, IDC_COMPARE0 + row, IDC_VALUE0 + row}) Show(id, rows);
    if (row + 1 < LineCount()) Show(IDC_ANDOR0 + row, rows);
  }
  for (int id = IDC_LEVEL_TYPE; id <= IDC_LIMIT; ++id) Show(id, rows && m_showLevel);
  Show(IDC_TEXT, !rows);
  Show(IDC_TEXT_LABEL, !rows);
}

void CExpressionCtrl::SetCtrlSnapMode(bool textForm) {
  // Under the rows the check boxes stay at their distance from the level controls, which keep their
  // place; under the text they go down with its bottom edge.
  if (m_mode == eecmFull && (m_showLevel || textForm))
    for (int id : {IDC_MATCH_CASE, IDC_WHOLE_WORD}) Layout().SetFractions(id, 0, textForm ? 1 : 0, 0, textForm ? 1 : 0);
  Layout().Layout();
}

// ---- forms

void CExpressionCtrl::setExpression(CExpression* expression, bool quiet) {
  m_expression = XPtr<CExpression>(expression);
  if (GetSafeHwnd() && !FillMode(m_rowForm, quiet)) m_expression = nullptr;
}

bool CExpressionCtrl::FillMode(bool rowForm, bool quiet) {
  // What the form shows changes here, not what the user asked for.
  const bool wasFilling = std::exchange(m_initialising, true);
  const bool result = fillMode(rowForm, quiet);
  m_initialising = wasFilling;
  return result;
}

bool CExpressionCtrl::fillMode(bool rowForm, bool quiet) {
  if (m_mode != eecmOneRow && m_expression) {
    const CountOptions& options = m_expression->GetOptions();
    if (CWnd* box = GetDlgItem(IDC_MATCH_CASE)) CButton(box->GetSafeHwnd()).SetCheck(options.m_bCaseSensitive ? 1 : 0);
    if (CWnd* box = GetDlgItem(IDC_WHOLE_WORD)) CButton(box->GetSafeHwnd()).SetCheck(options.m_bWholeWord ? 1 : 0);
  }
  if (m_expression && m_expression->IsEmpty()) m_expression = nullptr;
  bool result = true;
  if (m_mode != eecmFull) {
    result = FillByExpression();
    m_rowForm = true;
  } else {
    if (rowForm) {
      if (!FillByExpression()) {
        if (quiet || AfxMessageBox(Text(IDS_TRANSLATE).GetString(), MB_YESNO | MB_ICONQUESTION) != IDYES) rowForm = false;
      }
    }
    m_rowForm = rowForm;
    if (!rowForm) {
      CString text = u"TRUE";
      if (m_expression) {
        if (m_boxFieldLeftOut) text = u"FALSE";
        else {
          std::u16string written;
          m_expression->Stringize(written, LocaleOf(m_project.get()));
          text = CString(written);
        }
      }
      if (CWnd* box = GetDlgItem(IDC_TEXT)) box->SetWindowText(text);
    }
    if (CWnd* wizard = GetDlgItem(IDC_BY_WIZARD)) CButton(wizard->GetSafeHwnd()).SetCheck(m_rowForm ? 1 : 0);
    if (CWnd* manual = GetDlgItem(IDC_MANUALLY)) CButton(manual->GetSafeHwnd()).SetCheck(m_rowForm ? 0 : 1);
  }
  SwitchControls();
  if (m_mode == eecmFull) SetCtrlSnapMode(!m_rowForm);
  return result;
}

bool CExpressionCtrl::getExpression(CExpression** out, bool showMessages) {
  m_showMessages = showMessages;
  if (!m_expression && !getExpression()) return false;
  return out && XObjCopyRef(m_expression.get(), out);
}

bool CExpressionCtrl::getExpression() {
  m_expression = nullptr;
  const bool built = (m_mode == eecmFull && !m_rowForm) ? FromText() : FromRows();
  if (!built || !m_expression) return false;
  CountOptions options = m_expression->GetOptions();
  const auto checked = [this](int id) {
    CWnd* box = GetDlgItem(id);
    return m_mode != eecmOneRow && box && CButton(box->GetSafeHwnd()).GetCheck() == 1;
  };
  options.m_bCaseSensitive = checked(IDC_MATCH_CASE);
  options.m_bWholeWord = checked(IDC_WHOLE_WORD);
  XPtr<IExprNode> root;
  m_expression->GetRootNode(&root);
  m_expression = XPtr<CExpression>(new CExpression(root.get(), &options));
  return true;
}

bool CExpressionCtrl::FromText() {
  CWnd* box = GetDlgItem(IDC_TEXT);
  const CString text = box ? box->GetWindowText() : CString();
  CExprParser parser(!m_named && m_groupCondition, m_named ? this : nullptr, m_groupCondition);
  XPtr<CExpression> read = parser.ReadExpression(text, m_project.get());
  if (read) {
    m_expression = read;
    return true;
  }
  if (box) {
    CEdit edit(box->GetSafeHwnd());
    edit.SetSel(parser.GetErrorPosition(), text.GetLength());
    box->SetFocus();
  }
  if (m_showMessages) {
    const CString message = parser.GetLastError().IsEmpty() ? Text(IDS_WRONG) : parser.GetLastError();
    AfxMessageBox(message.GetString(), MB_OK | MB_ICONERROR);
  }
  return false;
}

bool CExpressionCtrl::FromRows() {
  NodePtr root = GetSubExpression(0);
  if (!root) return false;
  if (m_mode != eecmOneRow)
    for (int row = 1; row < LineCount(); ++row) {
      const int oper = SelectedData(AndOrBox(row - 1));
      if (oper < 0) break;
      NodePtr next = GetSubExpression(row);
      if (!next) return false;
      root = NodePtr(new CExprLogNode(root.get(), next.get(), CExprLogNode::EOrAndOper(oper)));
    }
  if (m_mode == eecmFull) {
    NodePtr level;
    if (!GetLevelNode(level)) return false;
    if (level) root = root->IsEmpty() ? level : NodePtr(new CExprLogNode(root.get(), level.get(), CExprLogNode::oaAnd));
  }
  m_expression = XPtr<CExpression>(new CExpression(root.get(), nullptr));
  return true;
}

// ---- one row

NodePtr CExpressionCtrl::GetSubExpression(int row) {
  const int id = SelectedData(FieldBox(row));
  vlx::XObj* field = GetFieldDef(id);
  if (id != -1 && !field) return (Message(IDS_INTERNAL, MB_ICONERROR, IDC_FIELD0 + row), nullptr);
  const int code = SelectedData(CompareBox(row));
  if (code == kIsEmpty) {
    if (field) return NodePtr(new CExprIsHiddenNode(field, CExprIsHiddenNode::hoIsEmpty));
    XVariant empty;
    empty.SetString(u"");
    return NodePtr(new CExprBinaryNode(new CExprAnyFieldNode(), new CExprConstNode(empty, false), CExprBinaryNode::opEQ));
  }
  if (code >= kIsHidden) {
    if (!field) return (Message(IDS_SELECT_FIELD, MB_ICONWARNING, IDC_FIELD0 + row), nullptr);
    return NodePtr(new CExprIsHiddenNode(field, CExprIsHiddenNode::EOPerator(code - kIsHidden)));
  }
  if (code < 0) return nullptr;
  const int valueType = !field || GetFieldType(field) == eftPicture ? XVariant::kText : GetValueType(field);
  if (code >= CExprBinaryNode::opLike && field && valueType != XVariant::kText)
    return (Message(IDS_TEXT_ONLY, MB_ICONWARNING, IDC_FIELD0 + row), nullptr);
  const CString text = m_values[size_t(row)].GetWindowText();
  int at = 0;
  while (at < text.GetLength() && (text[at] == u' ' || text[at] == u'\t')) ++at;
  if (at < text.GetLength() && text[at] == u'=') {
    ++at;
    while (at < text.GetLength() && (text[at] == u' ' || text[at] == u'\t')) ++at;
  }
  NodePtr right;
  const int close = at < text.GetLength() && text[at] == u'[' ? text.Find(u']', at) : -1;
  if (close > at) {
    right = ReadField(row, text.Mid(at + 1, close - at - 1).GetString(), valueType, code);
  } else {
    right = ReadConst(row, text, valueType, field);
  }
  if (!right) return nullptr;
  NodePtr left = field ? NodePtr(new CExprValueNode(field)) : NodePtr(new CExprAnyFieldNode());
  return NodePtr(new CExprBinaryNode(left.get(), right.get(), CExprBinaryNode::EBinaryOper(code)));
}

NodePtr CExpressionCtrl::ReadField(int row, const WCHAR* name, int valueType, int oper) {
  vlx::XObj* found = nullptr;
  if (m_named) found = DoFindField(name);
  else if (m_project) {
    XPtr<XIterator> fields;
    m_project->EnumFieldDefs(&fields);
    XPtr<vlx::XObj> item;
    while (!found && fields && fields->GetNext(&item)) {
      if (dynamic_cast<XChFieldDef*>(item.get()) && NameOfField(item.get()).CompareNoCase(name) == 0) found = item.get();
      item = nullptr;
    }
  }
  if (found) {
    const int foundType = GetFieldType(found) == eftPicture ? XVariant::kText : GetValueType(found);
    if (CExprBinaryNode::AcceptableTypes(ResultType(valueType), ResultType(foundType), oper)) return NodePtr(new CExprValueNode(found));
    return (Message(IDS_TYPE_MISMATCH, MB_ICONERROR, IDC_VALUE0 + row), nullptr);
  }
  if (name[0] == u'$' && m_project) {
    XPtr<XIterator> constants;
    m_project->EnumConstants(&constants);
    XPtr<vlx::XObj> item;
    while (constants && constants->GetNext(&item)) {
      auto* constant = dynamic_cast<XChConstant*>(item.get());
      if (constant && u"$" + NameOfField(item.get()) == CString(name)) return NodePtr(new CExprVarNode(constant));
      item = nullptr;
    }
  }
  return (Message(IDS_NO_FIELD, MB_ICONERROR, IDC_VALUE0 + row), nullptr);
}

NodePtr CExpressionCtrl::ReadConst(int row, const CString& text, int valueType, vlx::XObj* field) {
  XLocaleInfo* locale = LocaleOf(m_project.get());
  XVariant value;
  auto* def = dynamic_cast<XChFieldDef*>(field);
  switch (valueType) {
    case XVariant::kMoney: {
      CMoneyStyle money;
      CY amount = 0;
      double number = 0;
      if (locale && locale->ParseMoney(text.GetString(), amount, def && def->GetMoneyStyle(money) ? &money : nullptr)) value.SetMoney(amount);
      else if (locale && locale->ParseAmount(text.GetString(), number, nullptr)) value.SetDouble(number);
      else return (Message(IDS_ENTER_NUMBER, MB_ICONWARNING, IDC_VALUE0 + row), nullptr);
      break;
    }
    case XVariant::kNumber: {
      CAmountStyle amount;
      double number = 0;
      if (!locale || !locale->ParseAmount(text.GetString(), number, def && def->GetAmountStyle(amount) ? &amount : nullptr))
        return (Message(IDS_ENTER_NUMBER, MB_ICONWARNING, IDC_VALUE0 + row), nullptr);
      value.SetDouble(number);
      break;
    }
    case XVariant::kDate: {
      double date = 0;
      CString trimmed = text;
      trimmed.Trim();
      if (!locale || !locale->ParseDate(trimmed.GetString(), date)) return (Message(IDS_ENTER_DATE, MB_ICONWARNING, IDC_VALUE0 + row), nullptr);
      value.Reset(XVariant::kDate);
      value.SetDouble(date);
      break;
    }
    default: value.SetString(text.GetString()); break;
  }
  return NodePtr(new CExprConstNode(value, false));
}

// ---- a tree in the rows

bool CExpressionCtrl::FillByExpression() {
  if (!m_expression) {
    ifNeedDisableEverything(0);
    return true;
  }
  XPtr<CExpression> kept = m_expression;
  XPtr<IExprNode> root;
  m_expression->GetRootNode(&root);
  NodePtr rest(root.get());
  bool levelExact = true;
  if (m_mode == eecmFull) levelExact = FillLevel(root.get(), rest);
  int row = 0;
  const bool rowsExact = !rest || FillByExpression(rest.get(), row, false);
  for (int r = row; r + 1 <= LineCount() - 1; ++r) {
    if (r == 0) continue;
    CComboBox andOr = AndOrBox(r - 1);
    andOr.SetCurSel(0);
  }
  ifNeedDisableEverything(0);
  for (int r = 0; r < LineCount(); ++r) RefillOperators(r);
  m_expression = kept;
  return levelExact && rowsExact;
}

bool CExpressionCtrl::FillByExpression(IExprNode* node, int& row, bool isRightChild) {
  if (!node || row >= LineCount()) return false;
  if (auto* log = dynamic_cast<CExprLogNode*>(node)) {
    bool exact = FillByExpression(log->GetLeft().get(), row, false);
    if (row >= LineCount()) return false;
    if (row > 0) {
      CComboBox andOr = AndOrBox(row - 1);
      SelectData(andOr, log->GetOper());
    }
    exact = FillByExpression(log->GetRight().get(), row, true) && exact;
    return exact && !isRightChild;
  }
  if (auto* binary = dynamic_cast<CExprBinaryNode*>(node)) {
    const bool field = FillField(binary, row), data = FillCompAndData(binary, row);
    ++row;
    return field && data;
  }
  if (auto* hidden = dynamic_cast<CExprIsHiddenNode*>(node)) {
    const bool filled = FillByHidden(hidden, row);
    ++row;
    return filled;
  }
  return false;
}

bool CExpressionCtrl::FillField(CExprBinaryNode* node, int row) {
  if (node->GetOperation() > CExprBinaryNode::opContains) return false;
  CComboBox box = FieldBox(row);
  IExprNode* left = node->GetLeft().get();
  bool ok = true;
  if (left->GetType() == IExprNode::etAnyField) SelectData(box, -1);
  else if (auto* value = dynamic_cast<CExprValueNode*>(left)) {
    ok = SelectData(box, GetId(value->GetFieldDef()));
    FillCriteriaEdit(row);
  } else ok = false;
  RefillOperators(row);
  return ok;
}

bool CExpressionCtrl::FillByHidden(CExprIsHiddenNode* node, int row) {
  CComboBox field = FieldBox(row);
  const bool ok = SelectData(field, GetId(node->GetFieldDef()));
  RefillOperators(row);
  CComboBox compare = CompareBox(row);
  SelectData(compare, int(node->OPer()) + kIsHidden);
  m_remembered[size_t(row)] = int(node->OPer()) + kIsHidden;
  return ok;
}

bool CExpressionCtrl::FillCompAndData(CExprBinaryNode* node, int row) {
  int code = node->GetOperation();
  if (code > CExprBinaryNode::opContains) return false;
  IExprNode* right = node->GetRight().get();
  vlx::XObj* field = GetFieldDef(SelectedData(FieldBox(row)));
  auto* def = dynamic_cast<XChFieldDef*>(field);
  XLocaleInfo* locale = LocaleOf(m_project.get());
  std::u16string text;
  bool ok = true;
  if (auto* value = dynamic_cast<CExprValueNode*>(right)) {
    const CString name = NameOfField(value->GetFieldDef());
    ok = !name.IsEmpty();
    text = u"[" + name.str() + u"]";
  } else if (auto* variable = dynamic_cast<CExprVarNode*>(right)) {
    text = u"[$" + variable->Name() + u"]";
  } else if (auto* constant = dynamic_cast<CExprConstNode*>(right)) {
    const XVariant& v = constant->GetValue();
    switch (v.Tag()) {
      case XVariant::kText:
        text = v.GetText();
        if (text.empty() && code == CExprBinaryNode::opEQ) code = kIsEmpty;
        break;
      case XVariant::kLong: text = Digits("%ld", v.GetLong()); break;
      case XVariant::kMoney: {
        CMoneyStyle money;
        if (locale) locale->FormatMoney(text, v.GetMoney(), def && def->GetMoneyStyle(money) ? &money : nullptr);
        else {
          // Two decimals, cut.
          std::u16string digits = Digits("%lld", v.GetMoney() < 0 ? -v.GetMoney() : v.GetMoney());
          if (digits.size() < 5) digits.insert(0, 5 - digits.size(), u'0');
          digits.resize(digits.size() - 2);
          digits.insert(digits.size() - 2, 1, u'.');
          text = (v.GetMoney() < 0 ? u"-" : u"") + digits;
        }
        break;
      }
      case XVariant::kNumber: {
        CAmountStyle amount;
        if (locale) locale->FormatAmount(text, v.GetDouble(), def && def->GetAmountStyle(amount) ? &amount : nullptr);
        else {
          char buffer[64];
          std::snprintf(buffer, sizeof buffer, "%.15lg", v.GetDouble());
          text = std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
        }
        break;
      }
      case XVariant::kDate: {
        if (locale) locale->FormatDate(text, v.GetDouble(), nullptr, nullptr);
        else {
          COleDateParts p;
          if (OleDateToParts(v.GetDouble(), p)) {
            char buffer[64];
            int n = std::snprintf(buffer, sizeof buffer, "%d/%d/%d", p.month, p.day, p.year);
            if (p.hour || p.minute || p.second) n += std::snprintf(buffer + n, sizeof buffer - size_t(n), " %02d:%02d", p.hour, p.minute);
            if (p.second) std::snprintf(buffer + n, sizeof buffer - size_t(n), ":%02d", p.second);
            text = std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
          }
        }
        break;
      }
      default: ok = false; break;
    }
  } else {
    ok = false;
  }
  if (ok) m_values[size_t(row)].SetWindowText(CString(text));
  CComboBox compare = CompareBox(row);
  SelectData(compare, code);
  m_remembered[size_t(row)] = code;
  return ok;
}

void CExpressionCtrl::FillCriteriaEdit(int row) {
  CCriteriaEdit& box = m_values[size_t(row)];
  if (!box.GetSafeHwnd()) return;
  box.ClearValues();
  vlx::XObj* field = GetFieldDef(SelectedData(FieldBox(row)));
  if (!field) return;
  CCriteriaFillContext context;
  context.name = NameOfField(field);
  context.locale = LocaleOf(m_project.get());
  CollectCriteriaValues(m_project.get(), context);
  box.SetValues(context.values);
}

// ---- level limit

bool CExpressionCtrl::GetLevelNode(NodePtr& out) {
  out = nullptr;
  CWnd* limit = GetDlgItem(IDC_LIMIT);
  if (!limit || CButton(limit->GetSafeHwnd()).GetCheck() != 1) return true;
  CWnd* type = GetDlgItem(IDC_LEVEL_TYPE);
  const bool absolute = !type || CComboBox(type->GetSafeHwnd()).GetCurSel() == 0;
  CWnd* levels = GetDlgItem(IDC_LEVELS);
  const CString text = levels ? levels->GetWindowText() : CString();
  int stop = 0;
  out = exprlevels::BuildLevelList(text, absolute, stop);
  if (out) return true;
  if (levels) CEdit(levels->GetSafeHwnd()).SetSel(stop, stop);
  Message(IDS_BAD_LEVELS, MB_ICONWARNING, IDC_LEVELS);
  return false;
}

bool CExpressionCtrl::FillLevel(IExprNode* root, NodePtr& rest) {
  CWnd* limit = GetDlgItem(IDC_LIMIT);
  if (limit) CButton(limit->GetSafeHwnd()).SetCheck(0);
  Enable(IDC_LEVEL_TYPE, false);
  Enable(IDC_LEVELS, false);
  rest = NodePtr(root);
  exprlevels::CLevelPart part = exprlevels::ReadLevelPart(root);
  if (part.found) rest = nullptr;
  else if (auto* log = dynamic_cast<CExprLogNode*>(root); log && log->GetOper() == CExprLogNode::oaAnd) {
    part = exprlevels::ReadLevelPart(log->GetRight().get());
    if (part.found) rest = log->GetLeft();
  }
  if (!part.found) return true;
  if (limit) CButton(limit->GetSafeHwnd()).SetCheck(1);
  Enable(IDC_LEVEL_TYPE, !m_groupCondition);
  Enable(IDC_LEVELS, true);
  if (CWnd* type = GetDlgItem(IDC_LEVEL_TYPE)) CComboBox(type->GetSafeHwnd()).SetCurSel(part.absolute || m_groupCondition ? 0 : 1);
  if (CWnd* levels = GetDlgItem(IDC_LEVELS)) levels->SetWindowText(part.text);
  return part.exact && (!m_groupCondition || part.absolute);
}

// ---- handlers

void CExpressionCtrl::ChangeData(XProject* project) {
  m_project = XPtr<XProject>(project);
  FillLabelName();
  m_expression = nullptr;
}

void CExpressionCtrl::OnFieldChanged(int row) {
  m_expression = nullptr;
  RefillOperators(row);
  FillCriteriaEdit(row);
}

void CExpressionCtrl::OnCompareChanged(int row) {
  m_expression = nullptr;
  ifNeedDisableContents(row);
  m_remembered[size_t(row)] = -1;
}

void CExpressionCtrl::OnAndOrChanged(int row) {
  m_expression = nullptr;
  ifNeedDisableEverything(row + 1);
}

void CExpressionCtrl::OnLimitClicked() {
  m_expression = nullptr;
  CWnd* limit = GetDlgItem(IDC_LIMIT);
  const bool on = limit && CButton(limit->GetSafeHwnd()).GetCheck() == 1;
  Enable(IDC_LEVELS, on);
  Enable(IDC_LEVEL_TYPE, on && !m_groupCondition);
}

void CExpressionCtrl::OnByWizard() {
  if (m_inHandler || m_rowForm) return;
  m_inHandler = true;
  if (getExpression()) FillMode(true, false);
  else FillMode(false, true);
  m_inHandler = false;
}

void CExpressionCtrl::OnManually() {
  if (m_inHandler || !m_rowForm) return;
  m_inHandler = true;
  if (getExpression()) FillMode(false, true);
  else FillMode(true, true);
  m_inHandler = false;
}

void CExpressionCtrl::OnConstants() {
  if (!m_constants) return;
  if (!m_expression && !getExpression()) return;
  const XPtr<CExpression> copy = m_expression->Copy();
  XIFHolder* host = m_project ? m_project->GetIFHolder() : nullptr;
  int changes = 0;
  {
    CNotifyTypeChanged watch(host ? host->getApp() : AfxGetChartApp(), m_project.get(), copy.get());
    CDefineConstantDlg dialog(m_constants, GetParent());
    dialog.DoModal();
    changes = watch.Changes();
  }
  if (changes) setExpression(copy.get(), false);
}

bool CExpressionCtrl::isFocusInExpression(CWnd* window) const {
  QWidget* widget = window ? window->GetSafeHwnd() : nullptr;
  if (!widget) return false;
  std::vector<int> ids{IDC_MATCH_CASE, IDC_WHOLE_WORD};
  for (int row = 0; row < kRows; ++row) ids.insert(ids.end(), {IDC_FIELD0 + row, IDC_COMPARE0 + row, IDC_VALUE0 + row, IDC_ANDOR0 + row});
  for (int id : ids)
    if (CWnd* item = GetDlgItem(id); item && item->GetSafeHwnd())
      if (item->GetSafeHwnd() == widget || item->GetSafeHwnd()->isAncestorOf(widget)) return true;
  return false;
}

bool CExpressionCtrl::focusRowControl(bool last) {
  std::vector<int> ids;
  for (int row = 0; row < LineCount(); ++row) ids.insert(ids.end(), {IDC_FIELD0 + row, IDC_COMPARE0 + row, IDC_VALUE0 + row, IDC_ANDOR0 + row});
  if (last) std::reverse(ids.begin(), ids.end());
  for (int id : ids)
    if (CWnd* item = GetDlgItem(id); item && item->IsWindowVisible() && item->IsWindowEnabled()) {
      item->SetFocus();
      return true;
    }
  return false;
}

BOOL CExpressionCtrl::PreTranslateMessage(MSG* message) {
  // Copy and paste stay with the edit that has the focus, whatever keys the windows above take.
  if (message->message == WM_KEYDOWN && (message->wParam == 'C' || message->wParam == 'V') && GetKeyState(VK_CONTROL) < 0 &&
      GetKeyState(VK_MENU) >= 0) {
    QWidget* focus = QApplication::focusWidget();
    const bool copy = message->wParam == 'C';
    if (focus && GetSafeHwnd() && GetSafeHwnd()->isAncestorOf(focus)) {
      if (auto* line = qobject_cast<QLineEdit*>(focus)) return (copy ? line->copy() : line->paste(), TRUE);
      if (auto* lines = qobject_cast<QPlainTextEdit*>(focus)) return (copy ? lines->copy() : lines->paste(), TRUE);
    }
  }
  return ETSLayoutFormView::PreTranslateMessage(message);
}

BOOL CExpressionCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (m_initialising) return ETSLayoutFormView::OnCommand(wParam, lParam);
  if (code == CBN_SELCHANGE) {
    if (id >= IDC_FIELD0 && id < IDC_FIELD0 + kRows) return (OnFieldChanged(id - IDC_FIELD0), TRUE);
    if (id >= IDC_COMPARE0 && id < IDC_COMPARE0 + kRows) return (OnCompareChanged(id - IDC_COMPARE0), TRUE);
    if (id >= IDC_ANDOR0 && id < IDC_ANDOR0 + kRows - 1) return (OnAndOrChanged(id - IDC_ANDOR0), TRUE);
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_LIMIT: return (OnLimitClicked(), TRUE);
      case IDC_BY_WIZARD: return (OnByWizard(), TRUE);
      case IDC_MANUALLY: return (OnManually(), TRUE);
      case IDC_CONSTANTS: return (OnConstants(), TRUE);
      default: break;
    }
  }
  if ((id >= IDC_VALUE0 && id < IDC_VALUE0 + kRows) || id == IDC_TEXT || id == IDC_LEVELS || id == IDC_LEVEL_TYPE ||
      id == IDC_MATCH_CASE || id == IDC_WHOLE_WORD)
    m_expression = nullptr;
  return ETSLayoutFormView::OnCommand(wParam, lParam);
}

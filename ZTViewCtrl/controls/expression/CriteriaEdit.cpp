// The value box of a condition row.
#include "ZTViewCtrl/CriteriaEdit.h"

#include <QComboBox>
#include <QLineEdit>

#include "ZTChart/elements/content/CComparer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Messages.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"

namespace {

bool textBefore(const CString& a, const CString& b) { return a.str() < b.str(); }

}  // namespace

bool CCriteriaValueLess::operator()(const CCriteriaValue& a, const CCriteriaValue& b) const {
  const DWORD tag = a.m_value.Tag();
  // Values of different kinds never meet in one field's list; ordering them by kind keeps the
  // set's order sound all the same.
  if (tag != b.m_value.Tag()) return tag < b.m_value.Tag();
  switch (tag) {
    case XVariant::kText: return textBefore(CString(a.m_value.GetText()), CString(b.m_value.GetText()));
    case XVariant::kLong: return a.m_value.GetLong() < b.m_value.GetLong();
    case XVariant::kMoney: return a.m_value.GetMoney() < b.m_value.GetMoney();
    case XVariant::kNumber:
    case XVariant::kDate: return a.m_value.GetDouble() < b.m_value.GetDouble();
    default: return textBefore(a.m_text, b.m_text);
  }
}

CCriteriaEdit::~CCriteriaEdit() = default;

BOOL CCriteriaEdit::SubclassDlgItem(int id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  auto* box = item ? qobject_cast<QComboBox*>(item->GetSafeHwnd()) : nullptr;
  if (!box) return FALSE;
  Attach(box);
  SetDlgCtrlID(id);
  return TRUE;
}

int CCriteriaEdit::SetValues(CCriteriaValueSet& values) {
  m_values.clear();
  for (const CCriteriaValue& value : values) m_values.insert(value);
  FillCombo();
  return 1;
}

void CCriteriaEdit::ClearValues() {
  m_values.clear();
  m_keptText = GetWindowText();
  ResetContent();
  SetWindowText(m_keptText);
}

void CCriteriaEdit::FillCombo() {
  m_keptText = GetWindowText();
  ResetContent();
  SetWindowText(m_keptText);
  for (const CCriteriaValue& value : m_values) AddString(value.m_text.GetString());
  // The first string added would become the edit text.
  SetWindowText(m_keptText);
}

BOOL CCriteriaEdit::PreTranslateMessage(MSG* message) {
  if (message->message == WM_KEYDOWN && (GetKeyState(VK_CONTROL) & 0x8000)) {
    auto* box = qobject_cast<QComboBox*>(GetSafeHwnd());
    QLineEdit* edit = box ? box->lineEdit() : nullptr;
    if (message->wParam == 'C' || message->wParam == 'c') {
      if (edit) edit->copy();
      return TRUE;
    }
    if (message->wParam == 'V' || message->wParam == 'v') {
      if (edit) edit->paste();
      return TRUE;
    }
  }
  return CComboBox::PreTranslateMessage(message);
}

void CheckPosName(XChPosition* position, void* data) {
  auto& context = *static_cast<CCriteriaFillContext*>(data);
  XPtr<XIterator> fields;
  if (position) position->EnumFields(&fields);
  XPtr<vlx::XObj> item;
  while (fields && fields->GetNext(&item)) {
    auto* field = dynamic_cast<XChField*>(item.get());
    XPtr<XChFieldDef> definition;
    if (!field || !field->GetFieldDef(&definition) || !definition) continue;
    auto* named = dynamic_cast<XObject*>(definition.get());
    if (!named || named->GetName() != context.name) continue;
    XPtr<XChFieldVal> fieldVal;
    if (!field->GetFieldVal(&fieldVal) || !fieldVal) continue;
    XVariant value;
    if (auto* stored = dynamic_cast<XObject*>(fieldVal.get())) stored->GetValue(&value);
    CString text;
    // A date is listed with its year even where its boxes leave the year out.
    if (field->GetType() == eftDate && value.Tag() == XVariant::kDate && context.locale) {
      std::u16string date;
      context.locale->FormatDate(date, value.GetDouble(), nullptr, nullptr);
      text = CString(date.c_str());
    } else {
      text = GetFieldValText(fieldVal.get());
    }
    if (text.IsEmpty()) continue;
    context.values.insert(CCriteriaValue(value, text, field->GetSchema()));
  }
}

void CollectCriteriaValues(XProject* project, CCriteriaFillContext& context) {
  if (!project) return;
  if (!context.locale)
    if (XIFHolder* host = project->GetIFHolder()) context.locale = host->getLocaleInfo();
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  XPtr<vlx::XObj> scenario;
  while (scenarios && scenarios->GetNext(&scenario)) {
    XPtr<XIterator> charts;
    if (auto* one = dynamic_cast<XChScenario*>(scenario.get())) one->EnumCharts(&charts);
    XPtr<vlx::XObj> chart;
    while (charts && charts->GetNext(&chart)) {
      if (auto* walked = dynamic_cast<XChart*>(chart.get())) walked->ForEachBox(&CheckPosName, &context, 1, 0);
      chart = nullptr;
    }
    scenario = nullptr;
  }
}

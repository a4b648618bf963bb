#include "ZTViewCtrl/XFieldVal.h"

#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChPosition.h"
#include "vlx/XData.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"

namespace {

double Today(XChFieldDef* fieldDef) {
  XProject* project = XGetProject(fieldDef);
  XIFHolder* holder = project ? project->GetIFHolder() : nullptr;
  XLocaleInfo* locale = holder ? holder->getLocaleInfo() : nullptr;
  return locale ? locale->CurrentDate() : 0.0;
}

}  // namespace

CXFieldVal::CXFieldVal(XChFieldDef* fieldDef) : m_fieldDef(fieldDef) {
  if (!fieldDef) return;
  const DWORD kind = SchemaToValueKind(fieldDef->GetType());
  if (kind == XVariant::kDate) {
    m_value.Reset(XVariant::kDate);
    m_value.SetDouble(Today(fieldDef));
    return;
  }
  fieldDef->GetEmptyValue(m_value);
  if (m_value.Tag() != kind) m_value.Reset(kind);
}

CXFieldVal::CXFieldVal(XChFieldVal* value) {
  if (!value) return;
  value->GetFieldDef(&m_fieldDef);
  CFieldValStyle style(CFieldValStyle::M_VALUE);
  if (value->GetFieldValStyle(style) && (style.members & CFieldValStyle::M_VALUE) && style.value.Tag() == XVariant::kText)
    m_link = style.value.GetText();
  if (auto* data = dynamic_cast<XObject*>(value)) data->GetValue(&m_value);
}

void CXFieldVal::setLink(const WCHAR* link) {
  m_link = link ? CString(link) : CString();
  m_dirty |= kLinkSet;
}

bool CXFieldVal::isLink() const {
  CFieldDefStyle style(CFieldDefStyle::M_HYPERLINKED);
  constexpr DWORD kHyperlinked = 0x08;
  return m_fieldDef && m_fieldDef->GetFieldDefStyle(style) && (style.flags & kHyperlinked) != 0;
}

void CXFieldVal::setStr(const WCHAR* text) {
  m_value.SetString(text ? text : u"");
  Changed();
}

void CXFieldVal::setLong(LONG value) {
  m_value.SetTag5(value);
  Changed();
}

void CXFieldVal::setMoney(LONGLONG value) {
  m_value.SetMoney(value);
  Changed();
}

void CXFieldVal::setDouble(double value) {
  m_value.SetDouble(value);
  Changed();
}

void CXFieldVal::setXPicture(vlxpu::IPUPicture* picture) {
  m_value.SetObject(picture);
  Changed();
}

bool CXFieldVal::getXPicture(vlxpu::IPUPicture** picture) const {
  if (!picture) return false;
  *picture = nullptr;
  auto* held = m_value.Tag() == XVariant::kObject ? dynamic_cast<vlxpu::IPUPicture*>(m_value.GetObject()) : nullptr;
  if (!held) return false;
  held->AddRef();
  *picture = held;
  return true;
}

IZtImage* CXFieldVal::getZtImage() const {
  XPtr<vlxpu::IPUPicture> picture;
  return getXPicture(&picture) ? picture->GetImage() : nullptr;
}

bool CXFieldVal::Format(CString& text) const {
  if (!m_fieldDef) return false;
  XVariant shown = m_value;
  m_fieldDef->FormatValue(shown);
  if (shown.Tag() != XVariant::kText) return false;
  text = shown.GetText();
  return true;
}

const WCHAR* CXFieldVal::getFormatedValue() {
  if (m_dirty & kFormatDue) {
    CString text;
    if (Format(text)) m_formatted = text;
  }
  return m_formatted.GetString();
}

void CXFieldVal::getFormatedValue(CString& text) const {
  if (!Format(text)) text.Empty();
}

CXFieldValVector::CXFieldValVector(XChPosition* box) {
  XPtr<XIterator> fields;
  if (box) box->EnumFields(&fields);
  for (XPtr<vlx::XObj> next; fields && fields->GetNext(&next);) {
    auto* field = dynamic_cast<XChField*>(next.get());
    XPtr<XChFieldVal> value;
    if (field && field->GetFieldVal(&value) && value) m_values.push_back(new CXFieldVal(value.get()));
  }
}

CXFieldValVector::CXFieldValVector(XChPerson* person) {
  XPtr<XIterator> values;
  if (person) person->EnumFieldVals(&values);
  for (XPtr<vlx::XObj> next; values && values->GetNext(&next);)
    if (auto* value = dynamic_cast<XChFieldVal*>(next.get())) m_values.push_back(new CXFieldVal(value));
}

CXFieldValVector::CXFieldValVector(XProject* project, EFieldOwner owner) {
  if (!project || owner != efoPerson) return;
  XPtr<XIterator> fieldDefs;
  project->EnumFieldDefs(&fieldDefs);
  for (XPtr<vlx::XObj> next; fieldDefs && fieldDefs->GetNext(&next);)
    if (auto* fieldDef = dynamic_cast<XChFieldDef*>(next.get()); fieldDef && fieldDef->GetKind() == efoPerson)
      m_values.push_back(new CXFieldVal(fieldDef));
}

CXFieldValVector::~CXFieldValVector() {
  while (!m_values.empty()) {
    delete m_values.back();
    m_values.pop_back();
  }
}

XProject* CXFieldValVector::getXProject() const {
  return m_values.empty() || !m_values.front()->getFieldDef() ? nullptr : XGetProject(m_values.front()->getFieldDef());
}

bool CXFieldValVector::isSameXChart(const CXFieldValVector& other) const {
  return !m_values.empty() && m_values.size() == other.m_values.size() && getXProject() &&
         getXProject() == other.getXProject();
}

void CXFieldValVector::setReadOnly() {
  for (CXFieldVal* value : m_values) value->setReadOnly();
}

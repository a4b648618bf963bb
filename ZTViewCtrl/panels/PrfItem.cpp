#include "panels/PrfItem.h"

#include <QUrl>

#include "VLZtxx/utils/DefaultStyles.h"
#include "ZTViewCtrl/XFieldVal.h"
#include "panels/ProfileCtl.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"

CPrfItem::CPrfItem(CProfileCtl* grid, XChProfileItem* item) : m_grid(grid), m_item(item) { Reload(); }

void CPrfItem::Reload() {
  if (auto* named = dynamic_cast<XObject*>(m_item.get())) m_label = named->GetName();
  m_style = CProfileItemStyle(CProfileItemStyle::kAllMembers);
  if (m_item) m_item->GetItemStyle(m_style, m_grid->GetPosition());
}

CXFieldVal* CPrfItem::GetFieldVal() const {
  XChFieldDef* fieldDef = GetFieldDef();
  return fieldDef ? m_grid->FindValue(fieldDef) : nullptr;
}

XChFieldDef* CPrfItem::GetFieldDef() const {
  XProject* project = m_item ? XGetProject(m_item.get()) : nullptr;
  XPtr<XChFieldDef> fieldDef;
  if (!project || !project->GetFieldDef(m_item->GetId(), &fieldDef)) return nullptr;
  return fieldDef.get();  // the project holds it
}

bool CPrfItem::IsComputed() const {
  XChFieldDef* fieldDef = GetFieldDef();
  return fieldDef && fieldDef->GetKind() == efoComputed;
}

bool CPrfItem::IsPicture() const {
  XChFieldDef* fieldDef = GetFieldDef();
  return fieldDef && fieldDef->GetType() == eftPicture;
}

bool CPrfItem::IsLink() const {
  CXFieldVal* value = GetFieldVal();
  return value && value->isLink();
}

bool CPrfItem::HasLink() const {
  if (CXFieldVal* value = GetFieldVal()) return value->hasLink();
  if (GetFieldDef()) return false;
  const CString text = GetText(false);
  const QUrl url(QString::fromUtf16(text.GetString(), text.GetLength()), QUrl::StrictMode);
  return url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty();
}

bool CPrfItem::GetLinkText(CString& text) const {
  text.Empty();
  if (CXFieldVal* value = GetFieldVal()) {
    text = value->getLink();
    if (text.IsEmpty()) text = value->getFormatedValue();
  } else if (!GetFieldDef()) {
    text = GetText(false);
  }
  return !text.IsEmpty();
}

CString CPrfItem::GetText(bool labelColumn) const {
  if (labelColumn && !IsFullWidth()) return m_label;
  if (CXFieldVal* value = GetFieldVal()) return value->getFormatedValue();
  if (GetFieldDef()) return CString();
  return m_style.value.Tag() == XVariant::kText ? CString(m_style.value.GetText()) : CString();
}

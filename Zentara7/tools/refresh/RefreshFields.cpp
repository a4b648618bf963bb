// The values of a paired target box or unassigned person brought up to the source's, one command
// and one log event per changed value.
#include "VLZtxx/ObjectValues.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "ZT5Wizard/RefreshKeyField.h"
#include "tools/deltareports/ReportTexts.h"
#include "tools/merge/MergeHelpers.h"
#include "tools/refresh/RefreshChart.h"
#include "tools/refresh/RefreshCompare.h"
#include "tools/refresh/RefreshEvents.h"
#include "tools/refresh/RefreshImpl.h"
#include "tools/refresh/RefreshLog.h"
#include "tools/refresh/RefreshTexts.h"
#include "vlx/XCommand.h"

namespace Refresh {

namespace {

constexpr LONG kLastSuccess = 9;

CString NameOf(XChFieldVal* value) {
  XPtr<XChFieldDef> definition;
  CString name;
  if (value->GetFieldDef(&definition) && definition) XObjectGetName(definition.get(), name);
  return name;
}

}  // namespace

bool IsPositionLocked(XChPosition* position) {
  CPosLayout layout(0x1E1FA);
  return position && position->GetPosLayout(layout, 0) && (layout.flags & CPosLayout::F_LOCKED) != 0;
}

DWORD GetObjectFlags(vlx::XObj* object) {
  auto* chartObject = object ? dynamic_cast<XObject*>(object) : nullptr;
  return chartObject ? chartObject->GetMarks() : 0;
}

LONG FindTargetField(const IDMAP& mapping, LONG sourceFieldId) {
  for (const auto& [target, entry] : mapping.entries)
    if (entry.first == sourceFieldId) return target;
  return -1;
}

bool CRefreshChart::Execute(const XCommand& command) {
  m_project->ExecuteCommand(command);
  return m_project->GetResult() <= kLastSuccess;
}

CString CRefreshChart::ValueText(XChFieldVal* value) const {
  CString text;
  FieldValueText(m_project.get(), value, text);
  return text;
}

CString CRefreshChart::PositionKeyText(XChPosition* position) const {
  XPtr<XChField> field;
  XPtr<XChFieldVal> value;
  if (!position->GetField(m_keyFieldId, &field) || !field || !field->GetFieldVal(&value)) return CString();
  return ValueText(value.get());
}

CString CRefreshChart::PersonKeyText(XChPerson* person) const {
  XPtr<XChFieldVal> value;
  return person->GetFieldVal(m_keyFieldId, &value) && value ? ValueText(value.get()) : CString();
}

CRefreshChart::EValueChange CRefreshChart::CompareValue(XChFieldVal* target, XChFieldVal* source, XVariant& value) {
  XPtr<XChFieldDef> targetDefinition, sourceDefinition;
  if (!target->GetFieldDef(&targetDefinition) || !source->GetFieldDef(&sourceDefinition) || !targetDefinition ||
      !sourceDefinition || !IsFieldsMappingAllowed(sourceDefinition->GetType(), targetDefinition->GetType()))
    return vcNone;
  switch (CompareFieldValues(target, source, MergeCharts::ProjectLocale(m_project.get()), value)) {
    case crDifferent: XObjectGetValue(source, value); return vcChange;
    case crDifferentConverted: return vcChange;
    case crOutOfRange: return vcOutOfRange;
    default: return vcNone;
  }
}

void CRefreshChart::LogOutOfRange(const CString& id, XChFieldVal* target, XChFieldVal* source) {
  CRefreshLog* log = m_owner ? m_owner->GetLog() : nullptr;
  if (log)
    log->WriteLine(u"In record with id <" + id + u"> field <" + NameOf(target) + u"> keeps its value: <" +
                   ValueText(source) + u"> is out of range.");
}

// The target field is assigned, then its link; a locked box takes neither and logs once.
bool CRefreshChart::RefreshValue(XChFieldVal* target, XChFieldVal* source, const TLinkFields& links,
                                 const TFieldEvents& events) {
  XVariant value;
  const EValueChange change = CompareValue(target, source, value);
  if (change == vcOutOfRange) LogOutOfRange(events.id, target, source);
  CString oldLink, newLink;
  const bool linkDiffers = links.target && links.source && DeltaReports::GetFieldLinkText(links.target, oldLink) &&
                           DeltaReports::GetFieldLinkText(links.source, newLink) &&
                           oldLink.str() != newLink.str();
  if (events.locked && (change == vcChange || linkDiffers)) return false;
  if (change == vcChange) {
    const CString oldText = ValueText(target);
    XCommand assign(kAssignCode, nullptr, target);
    assign.value = value;
    if (Execute(assign) && events.log && !events.id.IsEmpty() && m_owner)
      m_owner->Log(events.valueEvent, {events.id, NameOf(target), oldText, ValueText(target)});
  }
  if (linkDiffers) {
    XPropAuto<CPropT<CFieldValStyle, XP_FIELD_VAL>> link(CFieldValStyle::M_VALUE);
    link.value.SetString(newLink.GetString());
    if (Execute(XCommand(&link, static_cast<vlx::XObj*>(target))) && events.log && !events.id.IsEmpty() && m_owner)
      m_owner->Log(events.linkEvent, {events.id, NameOf(target), oldLink, newLink});
  }
  return true;
}

void CRefreshChart::RefreshPositionFields(XChPosition* target, XChPosition* source, bool fullCopy, bool log) {
  IDMAP* mapping = m_owner ? m_owner->GetFieldMapping() : nullptr;
  if (!mapping) return;
  const TFieldEvents events{PositionKeyText(target), !fullCopy && IsPositionLocked(target), log, evPositionField,
                            evPositionLink};
  for (const auto& [targetId, entry] : mapping->entries) {
    if (!entry.second && !fullCopy) continue;
    XPtr<XChField> to, from;
    XPtr<XChFieldVal> toValue, fromValue;
    if (!target->GetField(targetId, &to) || !to || !source->GetField(entry.first, &from) || !from) continue;
    if (!to->GetFieldVal(&toValue) || !toValue || !from->GetFieldVal(&fromValue) || !fromValue) continue;
    if (!RefreshValue(toValue.get(), fromValue.get(), {to.get(), from.get()}, events)) {
      if (log && m_owner) m_owner->Log(evLockedDiffers, {events.id});
      return;
    }
  }
}

void CRefreshChart::RefreshOrphanFields(XChPerson* target, XChPerson* source, bool log) {
  IDMAP* mapping = m_owner ? m_owner->GetFieldMapping() : nullptr;
  if (!mapping) return;
  const TFieldEvents events{PersonKeyText(target), false, log, evOrphanField, evOrphanLink};
  for (const auto& [targetId, entry] : mapping->entries) {
    XPtr<XChFieldVal> to, from;
    if (!target->GetFieldVal(targetId, &to) || !to || !source->GetFieldVal(entry.first, &from) || !from) continue;
    RefreshValue(to.get(), from.get(), {}, events);
  }
}

}  // namespace Refresh

// The commands that change existing objects: values, properties, members and links.
#include "VLZtxx/ClassIds.h"
#include "objects/core/CAutoUpdate.h"
#include "project/CCommandTargets.h"
#include "project/CCommandDispatcher.h"
#include "project/CProject.h"
#include "vlx/XCast.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProperty.h"

namespace vlx {

namespace {

constexpr LONG kBadArguments = -2;
constexpr LONG kNoDataObject = -5;
constexpr LONG kAddMembers = -52;
constexpr LONG kLinkObject = -68;

// Formula fields keep their values: what a box shows of them comes from their formula.
bool IsGuardedField(XDataUnknown* target) {
  XPtr<XChFieldDef> definition;
  const LONG cls = target->GetClassId();
  if (cls == kFieldValueClass) {
    auto* value = XCast<XChFieldVal>(target);
    if (!value || !value->GetFieldDef(&definition)) return false;
  } else if (cls == kFieldClass) {
    auto* field = XCast<XChField>(target);
    if (!field || !field->GetFieldDef(&definition)) return false;
  } else {
    return false;
  }
  return definition && definition->GetKind() == efoComputed;
}

// The elements of an object argument: those of its iterator, or the object itself.
template <class I>
std::vector<XPtr<I>> ArgumentElements(const XVariant& argument, bool (*query)(XObj*, I**)) {
  std::vector<XPtr<I>> elements;
  XObj* const object = argument.Tag() == XVariant::kObject ? argument.GetObject() : nullptr;
  if (!object) return elements;
  XPtr<XIterator> iterator;
  if (!XObjQueryIterator(object, &iterator)) {
    XPtr<I> element;
    if (query(object, &element)) elements.push_back(element);
    return elements;
  }
  XPtr<XObj> item;
  for (iterator->Restart(); iterator->GetNext(&item);) {
    XPtr<I> element;
    if (query(item.get(), &element)) elements.push_back(element);
  }
  return elements;
}

bool AsProperty(XObj* object, XProperty** out) {
  auto* property = XCast<XProperty>(object);
  return XObjCopyRef(property, out);
}

bool AsData(XObj* object, XDataUnknown** out) { return XObjQueryData(object, out); }

}  // namespace

void CCommandDispatcher::assignValue(const XCommand& command) {
  CCommandTargets targets(command);
  if (!targets.Current()) return;
  m_project.BeginUpdate(0, 0, true);
  for (; targets.Current() && m_project.GetResult() <= kFailureAbove; targets.Next()) {
    CDataUnknown* const target = m_project.Own(targets.Current());
    if (target && !IsGuardedField(target)) target->CallSetValue(command.value);
  }
  m_project.EndUpdate(0, false);
}

void CCommandDispatcher::applyProperties(const XCommand& command) {
  CCommandTargets targets(command);
  if (!targets.Current()) return;
  m_project.BeginUpdate(0, 0, true);
  for (; targets.Current() && m_project.GetResult() <= kFailureAbove; targets.Next()) {
    CDataUnknown* const target = m_project.Own(targets.Current());
    if (!target) continue;
    for (const XPtr<XProperty>& property : ArgumentElements<XProperty>(command.value, &AsProperty)) {
      if (m_project.GetResult() > kFailureAbove) break;
      target->CallWriteProp(property.get());
    }
  }
  m_project.EndUpdate(0, false);
}

void CCommandDispatcher::addMembers(const XCommand& command) {
  CCommandTargets targets(command);
  if (!targets.Current() || command.value.Tag() != XVariant::kObject || !command.value.GetObject()) return;
  const LONG extra = command.kind == kAddFlaggedMembersCode ? 1 : 0;
  CAutoUpdate update(static_cast<XProject*>(&m_project));
  for (; targets.Current(); targets.Next()) {
    auto* target = XCast<CDataUnknown>(targets.Current());
    if (!target) continue;
    for (const XPtr<XDataUnknown>& element : ArgumentElements<XDataUnknown>(command.value, &AsData))
      target->SetValueById(kAddMembers, element.get(), extra);
  }
}

void CCommandDispatcher::linkObject(const XCommand& command) {
  CCommandTargets targets(command);
  if (!targets.Current()) return;
  const DWORD tag = command.value.Tag();
  if (tag == XVariant::kLong) return;  // a class id without an object links nothing
  if (tag != XVariant::kObject) return m_project.SetStatus(kBadArguments, false);
  XPtr<XDataUnknown> linked;
  if (!command.value.GetObject() || !XObjQueryData(command.value.GetObject(), &linked) || !linked)
    return m_project.SetStatus(kNoDataObject, false);
  if (!m_project.Own(targets.Current()) || !m_project.Own(linked)) return;
  const LONG classId = linked->GetClassId();
  m_project.BeginUpdate(0, 0, true);
  for (; targets.Current() && m_project.GetResult() <= kFailureAbove; targets.Next())
    if (auto* target = XCast<CDataUnknown>(targets.Current())) target->SetValueById(kLinkObject, linked.get(), classId);
  m_project.EndUpdate(0, false);
}

}  // namespace vlx

#include "Widgetry/XGroup.h"

#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"

XGroup::XGroup() { members = kAllFields; }

XGroup::XGroup(const XGroup& other) : CPropT(other) { *this = other; }

XGroup& XGroup::operator=(const XGroup& other) {
  if (this == &other) return *this;
  CExpGroupStyle::operator=(other);
  members = other.members & kAllFields;
  name = other.name;
  m_deleted = other.m_deleted;
  m_original = other.m_original;
  return *this;
}

void XGroup::NewGroup(XGroup** out, XChExpGroup* group) {
  if (!out) return;
  *out = new XGroup;
  (*out)->AddRef();
  (*out)->m_original = group;
  if (!group) return;
  GetObjectProp(group, *out);
  if (auto* named = dynamic_cast<XObject*>(group)) (*out)->name = named->GetName();
  (*out)->members = 0;
}

void XGroup::ReleaseGroup() {
  m_original.Release();
  members = kAllFields;
}

void XGroup::Delete() {
  m_deleted = 1;
  members = kAllFields;
}

void XGroup::Save(XProject* project) {
  if (!project) return;
  if (!m_original) {
    if (m_deleted) return;
    project->CreateRefGroup(&m_original);
  }
  if (m_deleted) {
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(m_original.get())));
    return;
  }
  if (!IsModified() || !m_original) return;
  auto* target = static_cast<vlx::XObj*>(m_original.get());
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(static_cast<XProperty*>(this)), target));
  project->ExecuteCommand(XCommand(name.GetString(), target));
  // A refused command leaves the copy modified, so that the change is not taken for saved (the
  // project keeps a failure as its result until the update closes).
  if (IsSuccessCode(project->GetResult())) members = 0;
}

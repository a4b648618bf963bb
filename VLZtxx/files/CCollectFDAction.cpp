#include "files/CCollectFDAction.h"

#include "VLZtxx/ClassIds.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr LONG kNameRole = 1, kTitleRole = 2;

}  // namespace

CCollectFDAction::CCollectFDAction(XProject* project) {
  XPtr<XIterator> all;
  if (project) project->EnumFieldDefs(&all);
  if (all) all->Restart();
  for (XPtr<XObj> item; all && all->GetNext(&item) && item;)
    if (XDataUnknown* data = item->QueryData()) {
      m_held.emplace(data);
      m_unused.insert(data);
    }
  for (LONG role : {kNameRole, kTitleRole}) {
    XPtr<XChFieldDef> basic;
    if (project && project->GetFieldDef(project->GetRoleFieldDefId(role), &basic) && basic) m_unused.erase(basic->QueryData());
  }
}

// Every real box keeps a field and possibly a value for every definition, shown or not: only its
// layout shows a field.
void CCollectFDAction::Apply(XDataUnknown* object) {
  const LONG classId = object ? object->GetClassId() : 0;
  if (!object || m_unused.empty() || classId == kFieldValueClass || classId == kFieldClass) return;
  object->DoEnum(this);  // only the references count; children get their own Apply
}

void CCollectFDAction::VisitRef(XObj* object) {
  if (XDataUnknown* data = object ? object->QueryData() : nullptr; data && data->GetClassId() == kFieldDefClass) m_unused.erase(data);
}

}  // namespace vlx

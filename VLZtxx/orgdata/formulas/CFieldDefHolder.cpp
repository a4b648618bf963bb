#include "orgdata/formulas/CFieldDefHolder.h"

#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace vlxutils {

bool CFieldDefHolder::ResolveFieldDef(LONG id, vlx::XObj** field) {
  XPtr<XChFieldDef> found;
  if (!m_project || !m_project->GetFieldDef(id, &found)) return XObjCopyRef(static_cast<vlx::XObj*>(nullptr), field);
  return XObjCopyRef(static_cast<vlx::XObj*>(found.get()), field);
}

bool CFieldDefHolder::ResolveConstant(LONG id, vlx::XObj** constant) {
  XPtr<XChConstant> found;
  if (!m_project || !m_project->GetConstant(id, &found)) return XObjCopyRef(static_cast<vlx::XObj*>(nullptr), constant);
  return XObjCopyRef(static_cast<vlx::XObj*>(found.get()), constant);
}

}  // namespace vlxutils

// The dotted-line rings of a refreshed chart: drawn again from the marked field, or, when the
// import's dotted-line field is not mapped, linked as the source's rings are linked.
#include <set>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "ZT5Wizard/CRPSingleton.h"
#include "tools/refresh/RefreshChart.h"
#include "tools/refresh/RefreshImpl.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace Refresh {

namespace {

constexpr DWORD kDottedLineMark = 0x10, kRingMember = 0x80;

bool HasDottedLineMark(XChFieldDef* field) {
  CFieldDefStyle style(CFieldDefStyle::M_FLAG4);
  return field->GetFieldDefStyle(style) && (style.flags & kDottedLineMark) != 0;
}

bool ProjectHasMarkedField(XProject* project) {
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);)
    if (XPtr<XChFieldDef> field(item.get()); field && HasDottedLineMark(field.get())) return true;
  return false;
}

// Whether the project leaves its dotted lines to follow the field by themselves.
bool FollowsDottedLineField(XProject* project) {
  CProjectStyle style(CProjectStyle::M_PROJECT_FLAG14);
  return project->GetProjectStyle(style) && style.projectFlag14 != 0;
}

}  // namespace

void CRefreshChart::UpdateDottedLines(CRefreshChart& source) {
  const bool follows = FollowsDottedLineField(m_project.get());
  if (ProjectHasMarkedField(m_project.get())) {
    if (!follows) m_chart->RegroupBoxes();
    return;
  }
  const auto* import = dynamic_cast<CImportRefreshImpl*>(m_owner);
  if (!import || !(import->GetOptionFlags() & CImportRefreshImpl::kSortField)) return;
  const IDMAP* mapping = m_owner->GetFieldMapping();
  const LONG fieldId = mapping ? FindTargetField(*mapping, import->GetSortField()) : -1;
  if (fieldId != -1) {
    XPtr<XChFieldDef> field;
    if (!m_project->GetFieldDef(fieldId, &field) || !field) return;
    XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> mark(CFieldDefStyle::M_FLAG4);
    field->GetFieldDefStyle(mark);
    mark.flags |= kDottedLineMark;
    if (Execute(XCommand(&mark, static_cast<vlx::XObj*>(field.get()))) && !follows) m_chart->RegroupBoxes();
    return;
  }
  m_chart->ClearBoxGroups();
  std::set<XChPosition*> handled;
  source.ForEachNumberedPosition([&](XChPosition* position) { LinkRing(position, source, handled); });
}

// The target box of the ring's first member takes the others' target boxes into its ring.
void CRefreshChart::LinkRing(XChPosition* first, CRefreshChart& source, std::set<XChPosition*>& handled) {
  CRPSingleton::instance().CheckAbort();
  if (!(first->GetFlags(0) & kRingMember) || handled.count(first)) return;
  XChPosition* const target = MatchOf(first, source);
  if (!target) return;
  handled.insert(first);
  XPtr<CStdListIterator> members(new CStdListIterator);
  XPtr<XChPosition> member(first);
  // Damaged links may never lead back to the first box: a box seen before ends the walk too.
  for (XPtr<XChPosition> next, link; member->GetNextDotted(&next, &link) && next && handled.insert(next.get()).second;
       member = next) {
    if (XChPosition* match = MatchOf(next.get(), source)) members->push_front(XPtr<vlx::XObj>(static_cast<vlx::XObj*>(match)));
  }
  if (members->empty()) return;
  XCommand link(kAddMembersCode, static_cast<vlx::XObj*>(static_cast<XIterator*>(members.get())), static_cast<vlx::XObj*>(target));
  Execute(link);
}

}  // namespace Refresh

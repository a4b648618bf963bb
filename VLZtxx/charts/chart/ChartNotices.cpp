// What reaches a chart of objects created and deleted elsewhere in the project: its references
// follow, and its children hear of the field definitions and profiles.
#include <vector>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CSplitStyle.h"
#include "charts/chart/CChart.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "vlx/XChReports.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

bool Hidden(XDataUnknown* profile) {
  XPtr<XChProfile> typed(static_cast<XObj*>(profile));
  CProfileStyle style;
  return typed && typed->GetProfileStyle(style) && (style.flags & CProfileStyle::M_EXCLUDE_FROM_SELECTOR);
}

// The id of the first object of the project's list other than the one leaving; profiles that are
// hidden are passed over.
LONG FirstOther(XProject* project, LONG classId, XDataUnknown* leaving) {
  XPtr<XIterator> list;
  if (!project) return -1;
  if (classId == kIndexClass) project->EnumIndexes(&list);
  else if (classId == kReportClass) project->EnumReports(&list);
  else project->EnumProfiles(&list);
  if (list) list->Restart();
  for (XPtr<XObj> item; list && list->GetNext(&item) && item;) {
    XPtr<XDataUnknown> data(item.get());
    if (data && data.get() != leaving && !(classId == kProfileClass && Hidden(data.get()))) return data->GetKey();
  }
  return -1;
}

}  // namespace

void CChart::tellChildren(bool designs, bool clamping, bool drawings, const std::function<void(CDataUnknown*)>& tell) {
  std::vector<Held> receivers;  // a copy: a child may leave while it is told
  if (designs)
    for (const auto& [level, design] : m_boxDesigns) receivers.push_back(design);
  if (drawings) {
    receivers.insert(receivers.end(), m_freeDrawings.begin(), m_freeDrawings.end());
    receivers.insert(receivers.end(), m_boundDrawings.begin(), m_boundDrawings.end());
  }
  if (clamping && m_clamping) receivers.push_back(m_clamping);
  if (designs) {
    for (const auto& [id, subChart] : m_subCharts) receivers.push_back(subChart);
    if (m_unassigned) receivers.push_back(m_unassigned);
  }
  for (const Held& receiver : receivers) tell(receiver.get());
}

void CChart::OnWatchedCreated(XDataUnknown* created) {
  const LONG id = created->GetKey();
  switch (created->GetClassId()) {
    case kCriteriaClass:
      if (m_clamping) m_clamping->OnWatchedCreated(created);
      break;
    case kIndexClass:
      if (!m_index) SetValueById(kIndexValue, &id, 0);
      break;
    case kReportClass:
      if (!m_report) SetValueById(kReportValue, &id, 0);
      break;
    case kProfileClass:
      if (!m_profile && !Hidden(created)) SetValueById(kProfileValue, &id, 0);
      break;
    case kFieldDefClass:
      tellChildren(true, true, false, [created](CDataUnknown* child) { child->OnWatchedCreated(created); });
      break;
    default: break;
  }
}

// A split by the leaving field becomes a split by number, two boxes a page.
void CChart::dropSplitField(XDataUnknown* fieldDef) {
  XPtr<CPropT<CSplitStyle, XP_SPLIT>> split;
  if (!CPropT<CSplitStyle, XP_SPLIT>::Create(&split)) return;
  LONG members = 0;
  XPtr<XDataUnknown> parameter(m_splitParam.GetObject());
  if (m_splitMode == 1 && parameter.get() == fieldDef) {
    split->splitMode = 0;
    split->splitValue.SetTag5(2);
    members |= CSplitStyle::M_SPLIT_MODE | CSplitStyle::M_SPLIT_VALUE;
  }
  if (m_splitRef && static_cast<XDataUnknown*>(m_splitRef.get()) == fieldDef) members |= CSplitStyle::M_SPLIT_REF;
  if (!members) return;
  split->SetMembers(members);
  WriteProp(split.get());
}

void CChart::OnWatchedDeleted(XDataUnknown* deleted) {
  const LONG none = -1;
  auto mine = [deleted](const Held& held) { return held && static_cast<XDataUnknown*>(held.get()) == deleted; };
  auto tell = [deleted](CDataUnknown* child) { child->OnWatchedDeleted(deleted); };
  switch (deleted->GetClassId()) {
    case kCriteriaClass:
      if (m_filterGroup && m_filterGroup->GetKey() == deleted->GetKey()) SetValueById(kFilterValue, &none, 0);
      tellChildren(false, true, true, tell);
      break;
    case kIndexClass:
    case kReportClass:
      if (mine(deleted->GetClassId() == kIndexClass ? m_index : m_report)) {
        const LONG next = FirstOther(project(), deleted->GetClassId(), deleted);
        SetValueById(deleted->GetClassId() == kIndexClass ? kIndexValue : kReportValue, &next, 0);
      }
      break;
    case kProfileClass:
      tellChildren(true, true, false, tell);
      if (mine(m_profile)) {
        const LONG next = FirstOther(project(), kProfileClass, deleted);
        SetValueById(kProfileValue, &next, 0);
      }
      break;
    case kRefGroupClass:
      if (mine(m_filterGroup)) SetValueById(kFilterValue, &none, 0);
      break;
    case kFieldDefClass:
      if (mine(m_field1)) SetValueById(kField1Value, &none, 0);
      if (mine(m_field2)) SetValueById(kField2Value, &none, 0);
      dropSplitField(deleted);
      tellChildren(true, true, false, tell);
      break;
    default: break;
  }
}

namespace {

bool Lists(XIterator* list, XObj* object) {
  if (list) list->Restart();
  for (XPtr<XObj> item; list && list->GetNext(&item) && item;)
    if (item.get() == object) return true;
  return false;
}

}  // namespace

void CChart::ApplyTypeChanges(const CTypeChangeMap& changes) {
  CExpression* formula = splitFormula();
  if (!formula || changes.empty()) return;
  XPtr<XIterator> constants, fieldDefs;
  formula->GetConstants(&constants);
  formula->GetFieldDefs(&fieldDefs);
  XObj* first = changes.begin()->first;
  if (Lists(constants.get(), first) || Lists(fieldDefs.get(), first)) announce(kSettingsChanged);
  if (replaying()) return;
  XPtr<CExpression> retyped = formula->Copy();
  if (!retyped || !retyped->ChangeTypes(changes)) return;
  XPtr<CPropT<CSplitStyle, XP_SPLIT>> split;
  if (!CPropT<CSplitStyle, XP_SPLIT>::Create(&split)) return;
  if (!retyped->IsEmpty() && retyped->Size600() > 0) split->splitValue.SetObject(retyped.get());
  split->SetMembers(CSplitStyle::M_SPLIT_VALUE);
  WriteProp(split.get());
}

}  // namespace vlx

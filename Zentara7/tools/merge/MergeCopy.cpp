// Boxes and persons of project 2 brought into the result, and boxes moved there.
#include "VLZtxx/CCopyPropSelector.h"
#include "VLZtxx/ChartUtils.h"
#include "VLZtxx/ObjectValues.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "tools/common/NewBoxLook.h"
#include "tools/deltareports/ReportTexts.h"
#include "tools/merge/MergeHelpers.h"
#include "tools/merge/MergeRun.h"
#include "vlx/XCommand.h"

namespace MergeCharts {

XChPosition* CMergeRun::WholeChart(XChart* chart) const { return ChartTopBox(chart).get(); }

XChPosition* CMergeRun::CopyPositionToResult(XChPosition* source, XChPosition* parent, bool* reused) {
  XPtr<XChPosition> under(parent ? parent : WholeChart(m_chart1.get()));
  if (!under || !source) ThrowMergeError();
  XPtr<XChPosition> host = under, group;
  if (under->GetCoManagerGroup(&group) && group) host = group;
  const XPtr<XChPosition> look = NewBoxLook(host.get());
  XPtr<XChPosition> made;
  const LONG placement = source->GetKind() == kAssistantKind ? 3 : 2;
  if (!host->Insert(placement, &made) || !made) ThrowMergeError();
  CCopyPropSelector selector;
  if (look && look.get() != made.get()) vlxutils::CopyPositionProperties(made.get(), look.get(), nullptr, &selector);
  XPtr<XChPerson> orphan;
  if (FindPerson1ForPosition2(source, &orphan, true)) {
    if (const XPtr<XChPerson> shown = PersonShownIn(made.get())) Run(XCommand(static_cast<vlx::XObj*>(shown.get())));
    XPtr<XChOffice> office;
    if (made->GetOffice(&office) && office)
      Run(XCommand(kAssignCode, static_cast<vlx::XObj*>(orphan.get()), static_cast<vlx::XObj*>(office.get())));
    if (reused) *reused = true;
  }
  CopyFieldValues(made.get(), source);
  return made.get();  // the chart keeps the box
}

void CMergeRun::CopyFieldValues(XChPosition* target, XChPosition* source) {
  for (const auto& [id1, id2] : m_fieldMap) {
    XPtr<XChField> to, from;
    if (!target->GetField(id1, &to) || !to || !source->GetField(id2, &from) || !from) continue;
    XCommand assign(kAssignCode, nullptr, to.get());
    XGetItemValue(from.get(), assign.value);
    Run(assign);
    CString toLink, fromLink;
    if (!DeltaReports::GetFieldLinkText(to.get(), toLink) || !DeltaReports::GetFieldLinkText(from.get(), fromLink) ||
        toLink.str() == fromLink.str())
      continue;
    XPtr<XChFieldVal> value;
    if (!to->GetFieldVal(&value) || !value) continue;
    XPropAuto<CPropT<CFieldValStyle, XP_FIELD_VAL>> link(CFieldValStyle::M_VALUE);
    link.value.SetString(fromLink.GetString());
    Run(XCommand(&link, static_cast<vlx::XObj*>(value.get())));
  }
}

void CMergeRun::CopyPersonValues(XChPerson* target, XChPerson* source) {
  for (const auto& [id1, id2] : m_fieldMap) {
    XPtr<XChFieldVal> to, from;
    if (!target->GetFieldVal(id1, &to) || !to || !source->GetFieldVal(id2, &from) || !from) continue;
    XCommand assign(kAssignCode, nullptr, to.get());
    XObjectGetValue(from.get(), assign.value);
    Run(assign);
  }
}

XPtr<XChPerson> CMergeRun::CreatePersonForPosition(XChPosition* source) {
  XPtr<XChPerson> person;
  if (!m_scenario1 || m_scenario1->CreatePerson(&person) < 0 || !person) return {};
  const XPtr<XChPerson> shown = PersonShownIn(source);
  if (!shown) return {};  // the new person stays without values
  CopyPersonValues(person.get(), shown.get());
  return person;
}

XPtr<XChPerson> CMergeRun::CreatePersonCopy(XChPerson* source) {
  XPtr<XChPerson> person;
  if (!m_scenario1 || m_scenario1->CreatePerson(&person) < 0 || !person) return {};
  CopyPersonValues(person.get(), source);
  return person;
}

void CMergeRun::MovePosition(XChPosition* box, XChPosition* parent) {
  XPtr<XChPosition> under(parent ? parent : WholeChart(m_chart1.get()));
  Run(XCommand(kAttachCode, static_cast<vlx::XObj*>(under.get()), static_cast<vlx::XObj*>(box)));
}

}  // namespace MergeCharts

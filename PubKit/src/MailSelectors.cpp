#include "PubKit/MailSelectors.h"

#include <set>

#include "MailStrings.h"
#include "PubKit/ProjectLookup.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace MailAddress {

namespace {

// Marks of the chart's group filter: the box is hidden, or shown only though it does not match.
constexpr DWORD kFilteredOut = 0x30;

XPtr<XChPerson> PersonOf(XChPosition* box) {
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  if (box->GetOffice(&office) && office) office->GetPerson(&person);
  return person;
}

// Calls visit(box) for every box of the project.
template <class Visit>
void ForEachProjectBox(XProject* project, Visit visit) {
  project->ForEachBox([](XChPosition* box, void* context) { (*static_cast<Visit*>(context))(box); }, &visit);
}

template <class Visit>
void ForEachChartBox(XChart* chart, Visit visit) {
  chart->ForEachBox([](XChPosition* box, void* context) { (*static_cast<Visit*>(context))(box); }, &visit, 1, 0);
}

}  // namespace

bool CTypeSelector::GetSelectorTitle(CString* title) {
  if (!title || !GetSource()) return false;
  *title = MailString(IDS_MAIL_ALL_RECORDS);
  return true;
}

bool CTypeSelector::CollectItems(std::vector<XPtr<vlx::XObj>>* items) {
  XProject* project = GetSource() ? XGetProject(GetSource()) : nullptr;
  if (!items || !project) return false;
  ForEachProjectBox(project, [items](XChPosition* box) {
    if (XPtr<XChPerson> person = PersonOf(box)) items->emplace_back(person.get());
  });
  return true;
}

bool CGroupSelector::GetSelectorTitle(CString* title) {
  auto* group = dynamic_cast<XChExpGroup*>(GetSource());
  if (!title || !group) return false;
  *title = pubkit::ObjectName(group);
  return true;
}

bool CGroupSelector::CollectItems(std::vector<XPtr<vlx::XObj>>* items) {
  auto* group = dynamic_cast<XChExpGroup*>(GetSource());
  XProject* project = group ? XGetProject(group) : nullptr;
  if (!items || !project) return false;
  std::set<XChPerson*> seen;
  ForEachProjectBox(project, [&](XChPosition* box) {
    if (!group->ContainsBox(box)) return;
    XPtr<XChPerson> person = PersonOf(box);
    if (person && seen.insert(person.get()).second) items->emplace_back(person.get());
  });
  return true;
}

bool CChartSelector::GetSelectorTitle(CString* title) {
  auto* chart = dynamic_cast<XChart*>(GetSource());
  if (!title || !chart) return false;
  *title = pubkit::ObjectName(chart);
  return true;
}

bool CChartSelector::CollectItems(std::vector<XPtr<vlx::XObj>>* items) {
  auto* chart = dynamic_cast<XChart*>(GetSource());
  if (!items || !chart) return false;
  if (!m_orphans) {
    ForEachChartBox(chart, [items](XChPosition* box) {
      if (!(box->GetFlags(0) & kFilteredOut)) items->emplace_back(box);
    });
    return true;
  }
  XPtr<XChScenario> scenario;
  chart->GetScenario(&scenario);
  XPtr<XIterator> persons;
  if (scenario) scenario->EnumPersons(&persons);
  pubkit::ForEach<XChPerson>(persons.get(), [&](XChPerson* person) {
    if (person->IsUnassigned(chart)) items->emplace_back(person);
  });
  return true;
}

}  // namespace MailAddress

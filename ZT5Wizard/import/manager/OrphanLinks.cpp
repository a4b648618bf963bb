// A chart left with several top boxes: who reports to whom below each of them is kept, so that
// it can be written into the persons' data once the chart is built.
#include <utility>
#include <vector>

#include "ZT5Wizard/CImportManager.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

// Marks a top box whose branch keeps its own links.
constexpr DWORD kKeepsLinksMark = 0x200;

XPtr<XChart> FirstChartOf(XProject* project) {
  XPtr<XIterator> items;
  XPtr<vlx::XObj> item;
  project->EnumScenarios(&items);
  XPtr<XChScenario> scenario(items && items->GetNext(&item) ? item.get() : nullptr);
  if (!scenario) return nullptr;
  scenario->EnumCharts(&items);
  return XPtr<XChart>(items && items->GetNext(&item) ? item.get() : nullptr);
}

// The chart's boxes of its hierarchy's top records.
std::vector<XPtr<XChPosition>> TopBoxes(XChart* chart) {
  std::vector<XPtr<XChPosition>> tops;
  XPtr<XChHierarchy> hierarchy;
  chart->GetHierarchy(&hierarchy);
  XPtr<XIterator> records;
  if (hierarchy) hierarchy->EnumDown(&records);
  for (XPtr<vlx::XObj> item; records && records->GetNext(&item);) {
    XPtr<XChRecord> record(item.get());
    XPtr<XChPosition> box;
    if (record && record->GetBox(chart, &box) && box) tops.push_back(box);
  }
  return tops;
}

XPtr<XChPerson> PersonOf(XChPosition* box) {
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  if (box->GetOffice(&office) && office) office->GetPerson(&person);
  return person;
}

// The persons a box shows: those of a multi-record box's members, else its own.
std::vector<XPtr<XChPerson>> PersonsOf(XChPosition* box) {
  std::vector<XPtr<XChPerson>> persons;
  XPtr<XIterator> members;
  box->EnumRecords(&members);
  for (XPtr<vlx::XObj> item; members && members->GetNext(&item);)
    if (XPtr<XChPosition> member(item.get()); member)
      if (XPtr<XChPerson> person = PersonOf(member.get()); person) persons.push_back(person);
  if (persons.empty())
    if (XPtr<XChPerson> own = PersonOf(box); own) persons.push_back(own);
  return persons;
}

// Every (person of a box, person of a box below it) of the branch, depth first.
void CollectLinks(XChPosition* parent, std::vector<std::pair<XPtr<XChPerson>, XPtr<XChPerson>>>& links) {
  const XPtr<XChPerson> head = PersonOf(parent);
  XPtr<XIterator> children;
  parent->EnumChildren(&children);
  for (XPtr<vlx::XObj> item; children && children->GetNext(&item);) {
    XPtr<XChPosition> child(item.get());
    if (!child) continue;
    if (head)
      for (const XPtr<XChPerson>& person : PersonsOf(child.get())) links.emplace_back(head, person);
    CollectLinks(child.get(), links);
  }
}

}  // namespace

void CImportManager::PrepareOrphansHierarchy() {
  const XPtr<XChart> chart = m_project ? FirstChartOf(m_project) : nullptr;
  if (!chart) return;
  const std::vector<XPtr<XChPosition>> tops = TopBoxes(chart.get());
  if (tops.size() < 2) return;
  for (const XPtr<XChPosition>& top : tops) {
    auto* object = dynamic_cast<XObject*>(top.get());
    if (!object || !(object->GetMarks() & kKeepsLinksMark)) CollectLinks(top.get(), m_orphanLinks);
  }
}

void CImportManager::MakeOrphansHierarchy() {
  if (m_project)
    for (const auto& [parent, child] : m_orphanLinks) m_project->ExecuteCommand(XCommand(kAttachCode, parent.get(), child.get()));
  m_orphanLinks.clear();
}

#include "copy/CCopyPersons.h"

#include "VLZtxx/ClassIds.h"
#include "charts/copies/CopyHelpers.h"
#include "orgdata/boxes/CPosition.h"
#include "project/CProject.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace vlx {

namespace {


}  // namespace

CCopyPersons::CCopyPersons(XProject* source) : CCopyStorage(source, true, nullptr) {
  if (TargetProject()) TargetProject()->BeginBulkUpdate();
}

// Finished as a new project is: field definitions entered, one bulk level closed, undo on.
CCopyPersons::~CCopyPersons() {
  CProject* const target = TargetProject();
  if (!target) return;
  XPtr<XIterator> fieldDefs;
  target->EnumFieldDefs(&fieldDefs);
  target->ExecuteCommand(XCommand(kAddMembersCode, fieldDefs.get(), static_cast<XProject*>(target)));
  target->EndBulkUpdate();
  target->SetNotifyFlag(true);
}

void CCopyPersons::AddPerson(XChPerson* person) {
  CDataUnknown* const data = DataObject(person);
  if (!data) return Fail();
  XPtr<XChScenario> scenario;
  person->GetScenario(&scenario);
  if (!m_scenario) {
    m_scenario = scenario;
    AddObject(scenario.get());
    XPtr<XDataUnknown> cache;
    if (CDataUnknown* owner = DataObject(scenario.get())) owner->GetSubObject(kChartCacheClass, 0, &cache);
    AddObject(cache.get());
  } else if (scenario.get() != m_scenario.get()) {
    return Fail();
  }
  AddObject(data);
}

bool CCopyPersons::BeginObject(LONG classId, LONG id, bool write) {
  if (!write) {
    if (m_openScenarios > 0) return false;  // a scenario comes without its content
    if (classId == kScenarioClass) ++m_openScenarios;
    return true;
  }
  if (!CCopyStorage::BeginObject(classId, id, write)) return false;
  if (classId == kScenarioClass) makeFirstBox();
  if (classId == kPersonClass && m_box) {
    if (const XPtr<XChOffice> holder = PersonHolderOf(m_box.get())) {
      XCommand assign(kAssignCode, static_cast<XDataUnknown*>(Current()), holder.get());
      TargetProject()->ExecuteCommand(assign);
    }
    m_box.Release();
  }
  return true;
}

void CCopyPersons::makeFirstBox() {
  auto* scenario = dynamic_cast<XChScenario*>(Current());
  XPtr<XChHierarchy> hierarchy;
  XPtr<XChart> chart;
  XPtr<XChSubChart> main;
  if (!scenario || scenario->CreateHierarchy(&hierarchy) < 0 || !hierarchy || hierarchy->CreateChart(&chart) < 0 ||
      !chart || !chart->GetMainSubChart(&main) || !main)
    return;
  m_box = MakeOrdinaryBox(scenario, DataObject(hierarchy.get()), DataObject(main->GetTopPosition()));
}

void CCopyPersons::PutValue(LONG id, const void* data, LONG extra) {
  if (IsCachePersonLink(id)) return;
  CCopyStorage::PutValue(id, data, extra);
}

void CCopyPersons::EndObject(LONG classId, LONG id, bool write) {
  if (!write && classId == kScenarioClass) --m_openScenarios;
  CCopyStorage::EndObject(classId, id, write);
}

}  // namespace vlx

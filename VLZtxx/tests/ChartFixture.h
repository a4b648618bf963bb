#pragma once
// A real project with a scenario, a hierarchy and charts, and a stand-in box design for the
// duplicate-id checks.
#include <vector>

#include <gtest/gtest.h>

#include "ProjectFakes.h"
#include "RecordingWriter.h"
#include "charts/chart/CChart.h"
#include "charts/scenarios/CScenario.h"
#include "objects/core/CDataHolded.h"
#include "project/CDoing.h"

namespace chartfixture {

// A level design that holds nothing, to offer a chart a second child under a taken id.
class CLevelDesign : public vlx::CDataHolded {
public:
  using CDataHolded::CDataHolded;
  LONG GetClassId() override { return vlx::kBoxDesignClass; }
  bool HasName() override { return false; }
  CString GetName() override { return CString(); }
  void ChildRemoved(vlx::CDataUnknown*) override {}
};

class ChartTest : public ::testing::Test {
protected:
  ChartTest() {
    project->CreateScenario(&scenarioIf, nullptr);
    scenario = XPtr<vlx::CScenario>(dynamic_cast<vlx::CScenario*>(scenarioIf.get()));
    if (scenario) scenario->CreateHierarchy(&hierarchy);
  }
  XPtr<vlx::CChart> NewChart(XChHierarchy* in = nullptr) {
    XPtr<XChart> made;
    if (XChHierarchy* owner = in ? in : hierarchy.get()) owner->CreateChart(&made);
    return XPtr<vlx::CChart>(dynamic_cast<vlx::CChart*>(made.get()));
  }
  template <class T>
  void Set(vlx::CDataUnknown* object, LONG id, T value, LONG length = 0) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    object->SetValueById(id, &value, length);
  }
  void Delete(vlx::CDataUnknown* object) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Delete(static_cast<XDataUnknown*>(object));
  }
  void Undo(LONG count = -1) {
    XCommand command(11, nullptr, nullptr);
    command.value.SetTag5(count);
    project->ExecuteCommand(command);
  }
  std::vector<LONG> ChartIds() {
    std::vector<LONG> ids;
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    charts->Restart();
    for (XPtr<vlx::XObj> item; charts->GetNext(&item) && item;) ids.push_back(XPtr<XChart>(item.get())->GetId());
    return ids;
  }

  projectfakes::CHost host;
  XPtr<vlx::CProject> project = projectfakes::NewProject(host);
  XPtr<XChScenario> scenarioIf;
  XPtr<vlx::CScenario> scenario;
  XPtr<XChHierarchy> hierarchy;
};

}  // namespace chartfixture

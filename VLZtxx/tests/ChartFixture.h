#pragma once
// A real project with a scenario, a hierarchy and charts, and a stand-in box design for the
// duplicate-id checks.
#include <vector>

#include <gtest/gtest.h>

#include "ProjectFakes.h"
#include "RecordingWriter.h"
#include "charts/chart/CChart.h"
#include "charts/scenarios/CScenario.h"
#include "charts/subcharts/CSubChart.h"
#include "orgdata/boxes/CPosition.h"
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

// A chart of the fixture's hierarchy with its top box, and boxes made under it.
class ChartBoxesTest : public ChartTest {
protected:
  ChartBoxesTest() : chart(NewChart()) {
    XPtr<XChSubChart> main;
    chart->GetMainSubChart(&main);
    top = main ? main->GetTopBox() : nullptr;
  }
  // A record of the hierarchy with an office of its own id.
  LONG Record() {
    const LONG id = scenario->CreateOffice(nullptr);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<XDataUnknown> data(hierarchy.get());
    project->Create(data.get(), vlx::kRecordClass, id, nullptr);
    return id;
  }
  // A box under the parent, with an office and a record of its own id.
  XPtr<vlx::CPosition> Box(vlx::CPosition* parent) {
    const LONG id = Record();
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    return XPtr<vlx::CPosition>(dynamic_cast<vlx::CPosition*>(project->Create(static_cast<XDataUnknown*>(parent), vlx::kPositionClass, id, nullptr)));
  }
  // A position without a record: a group node.
  XPtr<vlx::CPosition> Node(vlx::CPosition* parent, LONG id) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    return XPtr<vlx::CPosition>(dynamic_cast<vlx::CPosition*>(project->Create(static_cast<XDataUnknown*>(parent), vlx::kPositionClass, id, nullptr)));
  }
  XPtr<vlx::CSubChart> SubChartAt(vlx::CPosition* box) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    return XPtr<vlx::CSubChart>(dynamic_cast<vlx::CSubChart*>(
        project->Create(static_cast<XDataUnknown*>(chart.get()), vlx::kSubChartClass, box->GetKey(), nullptr)));
  }
  std::vector<LONG> Walk(bool skipHidden = false) {
    std::vector<LONG> ids;
    chart->ForEachBox([](XChPosition* box, void* out) { static_cast<std::vector<LONG>*>(out)->push_back(box->GetId()); },
                      &ids, 1, skipHidden);
    return ids;
  }
  void Link(vlx::CPosition* a, vlx::CPosition* b) {
    Set(chart.get(), vlx::CChart::kGroupPairValue, (static_cast<LONGLONG>(a->GetKey()) << 32) | static_cast<ULONG>(b->GetKey()));
  }

  XPtr<vlx::CChart> chart;
  vlx::CPosition* top = nullptr;
};

}  // namespace chartfixture

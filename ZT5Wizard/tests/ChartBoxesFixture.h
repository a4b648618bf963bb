#pragma once
// A project whose first chart has boxes, and an import manager bound to it.
#include <memory>
#include <vector>

#include "ImportFixture.h"
#include "VLZtxx/ProjectCreation.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"

struct ChartBoxesFixture : ImportFixture {
  std::unique_ptr<CImportManager> manager;
  XPtr<XChart> chart;
  XPtr<XChPosition> top;

  void SetUp() override {
    ImportFixture::SetUp();
    scenario = nullptr;
    project = nullptr;
    ASSERT_EQ(XCreateProject(&project, &host, true, nullptr), 0);
    XPtr<XIterator> items;
    XPtr<vlx::XObj> item;
    project->EnumScenarios(&items);
    ASSERT_TRUE(items && items->GetNext(&item));
    scenario = XPtr<XChScenario>(item.get());
    scenario->EnumCharts(&items);
    ASSERT_TRUE(items && items->GetNext(&item));
    chart = XPtr<XChart>(item.get());
    const std::vector<XPtr<XChPosition>> tops = TopBoxes();
    ASSERT_EQ(tops.size(), 1u);
    top = tops.front();
    manager = std::make_unique<CImportManager>(db.get());
    ASSERT_TRUE(manager->Create(project.get(), nullptr, true, false, false));
  }
  void TearDown() override {
    manager.reset();
    ImportFixture::TearDown();
  }
  std::vector<XPtr<XChPosition>> TopBoxes() const {
    std::vector<XPtr<XChPosition>> tops;
    XPtr<XChHierarchy> hierarchy;
    chart->GetHierarchy(&hierarchy);
    XPtr<XIterator> records;
    if (hierarchy) hierarchy->EnumDown(&records);
    for (XPtr<vlx::XObj> item; records && records->GetNext(&item);) {
      XPtr<XChRecord> record(item.get());
      XPtr<XChPosition> box;
      if (record && record->GetBox(chart.get(), &box) && box) tops.push_back(box);
    }
    return tops;
  }
  static XPtr<XChPosition> Below(XChPosition* box) {
    XPtr<XChPosition> made;
    box->InsertSubordinate(&made, -1, true);
    return made;
  }
  static XPtr<XChPerson> PersonOf(XChPosition* box) {
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    if (box->GetOffice(&office) && office) office->GetPerson(&person);
    return person;
  }
  void SetValue(XChPosition* box, LONG field, const WCHAR* text) {
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    XPtr<XChFieldVal> value;
    ASSERT_TRUE(box->GetOffice(&office) && office->GetPerson(&person) && person->GetFieldVal(field, &value));
    project->ExecuteCommand(XCommand(text, value.get()));
  }
};

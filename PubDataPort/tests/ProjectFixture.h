#pragma once
// A new project of one scenario and two charts, with the keys of the charts and their main
// sub-charts, for the tests of the data interface.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProjectEntries.h"

inline LONGLONG Key(vlx::XObj* object) { return dynamic_cast<XObject*>(object)->GetKey64(); }

inline bool Exists(const std::string& path) {
  struct stat info{};
  return stat(path.c_str(), &info) == 0;
}

inline std::string Narrow(const CString& text) { return std::string(text.str().begin(), text.str().end()); }

struct ProjectFixture : ::testing::Test {
  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChScenario> scenario;
  std::vector<LONGLONG> charts, subCharts;

  void SetUp() override {
    XCreateProject(&project, &host, false, nullptr);
    project->CreateNamedScenario(&scenario, u"", false);
    XPtr<XChart> second;
    scenario->CreateChart(&second, nullptr, nullptr, u"", false);
    XPtr<XIterator> list;
    scenario->EnumCharts(&list);
    XPtr<vlx::XObj> chart;
    while (list && list->GetNext(&chart)) {
      charts.push_back(Key(chart.get()));
      XPtr<XChSubChart> main;
      dynamic_cast<XChart*>(chart.get())->GetMainSubChart(&main);
      subCharts.push_back(Key(main.get()));
    }
  }
  void SetLong(int pid, LONG value) { XSetProjectLong(project.get(), pid, -1, value); }
  XChart* Chart(size_t i) {
    return dynamic_cast<XChart*>(project->FindObject(static_cast<LONG>(charts[i]), static_cast<LONG>(charts[i] >> 32)));
  }
};

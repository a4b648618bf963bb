#pragma once
// A new project of one scenario and two charts, with the keys of the charts and their main
// sub-charts, for the tests of the data interface.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MemoryPidStore.h"
#include "NullHost.h"
#include "PubKit/CPubDocStructure.h"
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
  void SetText(int pid, LONG index, const WCHAR* text) {
    XVariant value;
    value.SetString(text);
    project->SetParameterValue(pid, index, value);
  }
  // The publish manager's edit of the job, written into the project's parameters.
  template <class Edit>
  void EditJob(Edit edit) {
    CMemoryPidStore store;
    CPubDocStructure job(project.get());
    job.SetPidManager(&store);
    edit(job);
    job.Save();
    for (const auto& [key, text] : store.texts) SetText(key.first, key.second, text.c_str());
    for (const auto& [key, bytes] : store.blocks) {
      XVariant block;
      block.SetBytes(static_cast<LONG>(bytes.size()), bytes.data());
      project->SetParameterValue(key.first, key.second, block);
    }
  }
  XChart* Chart(size_t i) {
    return dynamic_cast<XChart*>(project->FindObject(static_cast<LONG>(charts[i]), static_cast<LONG>(charts[i] >> 32)));
  }
};

#pragma once
// Charts for the comparison tests: each side is a project of its own with one chart, whose boxes
// the tests hang under the first box and fill field by field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FixedLocaleHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "res/MainResources.h"
#include "tools/deltareports/DeltaReportRun.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace deltafixture {

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline XVariant Text(const char16_t* text) {
  XVariant value;
  value.SetString(text);
  return value;
}
inline XVariant Number(double number) {
  XVariant value;
  value.SetDouble(number);
  return value;
}

// One project with one chart.
struct CSide {
  CFixedLocaleHost host;
  XPtr<XProject> project;
  XPtr<XChart> chart;
  XPtr<XChPosition> top;

  CSide() {
    XCreateProject(&project, &host, false, nullptr);
    XPtr<XChScenario> scenario;
    project->CreateNamedScenario(&scenario, u"", true);
    XPtr<XChSubChart> subChart;
    project->GetFirstSubChart(&subChart);
    subChart->GetChart(&chart);
    XPtr<XIterator> children;
    dynamic_cast<vlx::XChartTree*>(chart.get())->GetRootPosition()->EnumChildren(&children);
    XPtr<vlx::XObj> first;
    if (children) children->GetNext(&first);
    top = XPtr<XChPosition>(first.get());
  }

  LONGLONG ChartId() { return dynamic_cast<XObject*>(chart.get())->GetKey64(); }

  LONG Field(const char16_t* name, EFieldSchema schema, bool link = false) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
    XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> style(CFieldDefStyle::M_SCHEMA |
                                                          (link ? CFieldDefStyle::M_HYPERLINKED : 0));
    style.schema = schema;
    if (link) style.flags = CFieldDefStyle::F_HYPERLINKED;
    project->ExecuteCommand(XCommand(&style, static_cast<vlx::XObj*>(field.get())));
    return field->GetId();
  }

  XPtr<XChPosition> Box(XChPosition* parent = nullptr) {
    XPtr<XChPosition> box;
    (parent ? parent : top.get())->InsertSubordinate(&box, -1, true);
    return box;
  }

  void Set(XChPosition* box, LONG field, const XVariant& value) {
    XPtr<XChField> shown;
    ASSERT_TRUE(box->GetField(field, &shown) && shown);
    XCommand assign(kAssignCode, nullptr, shown.get());
    assign.value = value;
    project->ExecuteCommand(assign);
  }

  // The link kept in the value's field-value style.
  void SetLink(XChPosition* box, LONG field, const char16_t* target) {
    XPtr<XChField> shown;
    XPtr<XChFieldVal> value;
    ASSERT_TRUE(box->GetField(field, &shown) && shown && shown->GetFieldVal(&value) && value);
    XPropAuto<CPropT<CFieldValStyle, XP_FIELD_VAL>> link(CFieldValStyle::M_VALUE);
    link.value.SetString(target);
    project->ExecuteCommand(XCommand(&link, static_cast<vlx::XObj*>(value.get())));
  }
};

// The Compare side, the To side and the settings of a run over them.
struct DeltaFixture : ::testing::Test {
  DeltaFixture() { GetMainResources(); }  // the report's texts
  CSide compare, to;
  DeltaReports::TDeltaReportSettings settings;

  void Keys(LONG compareKey, LONG toKey) {
    settings.compareProject = compare.project;
    settings.toProject = to.project;
    settings.compareChartId = compare.ChartId();
    settings.toChartId = to.ChartId();
    settings.compareKeyField = compareKey;
    settings.toKeyField = toKey;
  }
};

}  // namespace deltafixture

#pragma once
// Two one-chart projects for the merge tests, each keyed by a numeric field "Id" and carrying a
// text field "Note", and the settings of a merge of the second into the first. The MergeInfo
// fields of the result are read back box by box and person by person.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "DeltaReportFixture.h"
#include "VLZtxx/ObjectValues.h"
#include "tools/merge/MergeRun.h"
#include "vlx/XChPosition.h"

namespace mergefixture {

using deltafixture::Number;
using deltafixture::Text;

struct CMergeSide : deltafixture::CSide {
  LONG key = Field(u"Id", efsNumber);
  LONG note = Field(u"Note", efsGeneral);

  XPtr<XChPosition> Box(XChPosition* parent, double id, const char16_t* noteText = u"") {
    XPtr<XChPosition> box = CSide::Box(parent);
    Set(box.get(), key, Number(id));
    Set(box.get(), note, Text(noteText));
    return box;
  }
  XPtr<XChScenario> Scenario() {
    XPtr<XChScenario> scenario;
    chart->GetScenario(&scenario);
    return scenario;
  }
  // A person of the scenario that fills no box.
  XPtr<XChPerson> Orphan(double id, const char16_t* noteText = u"") {
    XPtr<XChPerson> person;
    project->BeginUpdate(0, 0, true);
    Scenario()->CreatePerson(&person);
    project->EndUpdate(0, false);
    SetPerson(person.get(), key, Number(id));
    SetPerson(person.get(), note, Text(noteText));
    return person;
  }
  void SetPerson(XChPerson* person, LONG field, const XVariant& value) {
    XPtr<XChFieldVal> shown;
    ASSERT_TRUE(person && person->GetFieldVal(field, &shown) && shown);
    XCommand assign(kAssignCode, nullptr, shown.get());
    assign.value = value;
    project->ExecuteCommand(assign);
  }
  // A new person in the box.
  XPtr<XChPerson> Staff(XChPosition* box) {
    XPtr<XChPerson> person;
    XPtr<XChOffice> office;
    project->BeginUpdate(0, 0, true);
    Scenario()->CreatePerson(&person);
    if (box->GetOffice(&office) && office)
      project->ExecuteCommand(XCommand(kAssignCode, static_cast<vlx::XObj*>(person.get()), office.get()));
    project->EndUpdate(0, false);
    return person;
  }
  static LONG RecordOf(XChPosition* box) {
    XPtr<XChRecord> record;
    return box && box->GetRecord(&record) && record ? record->GetId() : -1;
  }
};

using CInfo = std::array<std::u16string, 5>;

inline std::u16string TextOf(vlx::XObj* item) {
  XVariant value;
  if (auto* field = dynamic_cast<XChField*>(item)) XGetItemValue(field, value);
  else XObjectGetValue(item, value);
  return value.Tag() == XVariant::kText ? std::u16string(value.GetText()) : std::u16string();
}

struct MergeFixture : ::testing::Test {
  MergeFixture() { GetMainResources(); }
  CMergeSide one, two;
  MergeCharts::TMergeSettings settings;

  void Choose(XChPosition* top1, XChPosition* top2, DWORD flags) {
    settings.flags = flags;
    settings.project1 = one.project;
    settings.project2 = two.project;
    settings.chart1Id = one.ChartId();
    settings.chart2Id = two.ChartId();
    settings.uniqueField1 = one.key;
    settings.uniqueField2 = two.key;
    settings.topPosition1 = CMergeSide::RecordOf(top1);
    settings.topPosition2 = CMergeSide::RecordOf(top2);
    settings.author1 = u"Ann";
    settings.author2 = u"Bob";
  }
  int Merge(MergeCharts::CMergeRun& run, CString* message = nullptr) {
    MergeCharts::CMergeChartsException* error = nullptr;
    const int result = run.Execute(&error);
    if (error && message) error->GetErrorText(*message);
    delete error;
    return result;
  }
  // The five MergeInfo values of a box or person of the result.
  static CInfo InfoOf(MergeCharts::CMergeRun& run, vlx::XObj* target) {
    CInfo info;
    for (int slot = 0; slot < 5; ++slot) {
      XPtr<vlx::XObj> item;
      if (auto* box = dynamic_cast<XChPosition*>(target)) {
        XPtr<XChField> field;
        if (box->GetField(run.MergeInfoFieldId(slot), &field)) item = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(field.get()));
      } else if (auto* person = dynamic_cast<XChPerson*>(target)) {
        XPtr<XChFieldVal> value;
        if (person->GetFieldVal(run.MergeInfoFieldId(slot), &value))
          item = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(value.get()));
      }
      info[size_t(slot)] = item ? TextOf(item.get()) : u"<none>";
    }
    return info;
  }
  // The key value of a box or person of the result.
  static double KeyOf(vlx::XObj* target, LONG key) {
    XVariant value;
    if (auto* box = dynamic_cast<XChPosition*>(target)) {
      XPtr<XChField> field;
      if (box->GetField(key, &field) && field) XGetItemValue(field.get(), value);
    } else if (auto* person = dynamic_cast<XChPerson*>(target)) {
      XPtr<XChFieldVal> field;
      if (person->GetFieldVal(key, &field) && field) XObjectGetValue(field.get(), value);
    }
    return value.Tag() == XVariant::kNumber ? value.GetDouble() : -1;
  }
};

}  // namespace mergefixture

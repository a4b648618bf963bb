// The field dialogs' working copy: building it over a project of 300 fields (50 formulas and 20
// value maps of 500 rows among them), and turning 10^4 value-map rows back into an engine map,
// beside filling the same map directly.
#include <benchmark/benchmark.h>

#include <string>

#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "Widgetry/CmnFieldDef.h"
#include "VLZtxx/CMapsTo6.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"

namespace {

template <class Style>
XPtr<XProperty> Prop(EXProperty kind, const Style& style) {
  XPtr<XProperty> property;
  XCreateProp(&property, kind);
  *dynamic_cast<Style*>(property.get()) = style;
  property->SetMembers(style.members);
  return property;
}

std::u16string Text(const char* prefix, int n) {
  const std::string text = prefix + std::to_string(n);
  return std::u16string(text.begin(), text.end());
}

XPtr<XChFieldDef> Field(XProject& project, const std::u16string& name, EFieldSchema schema, EFieldOwner owner) {
  XPtr<XChFieldDef> field;
  project.CreateFieldDef(&field, -1);
  CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
  kind.schema = schema;
  kind.owner = owner;
  project.ExecuteCommand(XCommand(Prop(XP_FIELD_DEF, kind).get(), field.get()));
  project.ExecuteCommand(XCommand(name.c_str(), static_cast<vlx::XObj*>(field.get())));
  return field;
}

// 230 plain fields, 50 sums over them and 20 maps of 500 rows keyed on them.
XPtr<XProject> FieldProject(CNullHost& host) {
  XPtr<XProject> project;
  XCreateProject(&project, &host, false, nullptr);
  std::vector<XPtr<XChFieldDef>> plain;
  for (int i = 0; i < 230; ++i) plain.push_back(Field(*project, Text("Field", i), i % 2 ? efsNumber : efsGeneral, efoPerson));
  for (int i = 0; i < 50; ++i) {
    XPtr<XChFieldDef> sum = Field(*project, Text("Sum", i), EFieldSchema(efsNumber | efsCalculated), efoComputed);
    CFormula6 formula(CFormula6::M_FUNCTION);
    formula.function = ef6Sum;
    formula.range = ef6RangeBrn;
    XVariant argument;
    argument.SetObject(plain[size_t(2 * i + 1)].get());
    formula.arguments = {{0, argument}};
    project->ExecuteCommand(XCommand(Prop(XP_FORMULA6, formula).get(), sum.get()));
  }
  for (int i = 0; i < 20; ++i) {
    XPtr<XChFieldDef> mapped = Field(*project, Text("Map", i), EFieldSchema(efsGeneral | efsCalculated), efoComputed);
    XPtr<CMapsTo6> map(new CMapsTo6(project.get()));
    map->SetKeyType(efsGeneral, nullptr);
    map->SetValType(efsGeneral, nullptr, nullptr);
    for (int r = 0; r < 500; ++r) {
      XVariant key, value;
      map->Key(Text("Key", r).c_str(), key);
      value.SetString(Text("Value", r).c_str());
      map->SetAt(key, value, r == 0);
    }
    CFormula6 formula(CFormula6::M_FUNCTION | CFormula6::M_VALUE_MAP);
    formula.function = ef6Map;
    formula.range = ef6RangeSlf;
    XVariant argument;
    argument.SetObject(plain[size_t(2 * i)].get());
    formula.arguments = {{0, argument}};
    formula.valueMap = XPtr<XValueMap>(map.get());
    project->ExecuteCommand(XCommand(Prop(XP_FORMULA6, formula).get(), mapped.get()));
  }
  return project;
}

void BM_WorkingCopyOf300Fields(benchmark::State& state) {
  CNullHost host;
  XPtr<XProject> project = FieldProject(host);
  for (auto _ : state) {
    CCmnFieldDefList list(project.get());
    benchmark::DoNotOptimize(list.size());
  }
}
BENCHMARK(BM_WorkingCopyOf300Fields)->Unit(benchmark::kMillisecond);

constexpr int kRows = 10000;

void BM_RowsToMap(benchmark::State& state) {
  CNullHost host;
  XPtr<XProject> project;
  XCreateProject(&project, &host, false, nullptr);
  CCmnFieldDefList list(project.get());
  CCmnFieldDef* key = list.addNewField(efsGeneral, u"Key", false, false);
  CCmnFieldDef* mapped = list.addNewField(EFieldSchema(efsNumber | efsCalculated), u"Mapped", false, false);
  mapped->doSetMappedFD(key);
  for (int r = 0; r < kRows; ++r) {
    auto* row = new CCmnFieldDef::CMapRow;
    row->setKey(Text("Key", r).c_str(), false);
    row->setValue(Text("", r).c_str(), false);
    mapped->GetMappedList().push_back(row);
  }
  for (auto _ : state) {
    XPtr<CMapsTo6> map(new CMapsTo6(project.get()));
    mapped->ConvertToCMapsTo6(map.get(), mapped->GetMappedList(), nullptr);
    benchmark::DoNotOptimize(map->Count());
  }
}
BENCHMARK(BM_RowsToMap)->Unit(benchmark::kMillisecond);

// The same entries put into a map directly.
void BM_MapDirectly(benchmark::State& state) {
  CNullHost host;
  XPtr<XProject> project;
  XCreateProject(&project, &host, false, nullptr);
  for (auto _ : state) {
    XPtr<CMapsTo6> map(new CMapsTo6(project.get()));
    map->SetKeyType(efsGeneral, nullptr);
    map->SetValType(efsNumber, nullptr, nullptr);
    for (int r = 0; r < kRows; ++r) {
      XVariant key, value;
      map->Key(Text("Key", r).c_str(), key);
      value.SetDouble(r);
      map->SetAt(key, value, false);
    }
    benchmark::DoNotOptimize(map->Count());
  }
}
BENCHMARK(BM_MapDirectly)->Unit(benchmark::kMillisecond);

}  // namespace

#pragma once
// ZtLiteML texts made in place, and the run's chart read back as a tree of person names.
#include <string>
#include <vector>

#include "ImportRunFixture.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "XmlSource/CXmlSource.h"


inline constexpr char kHead[] = "<?xml version=\"1.0\"?>\n";
inline constexpr char kOpen[] = "<Company xmlns=\"x-schema:ZtLiteML.xdr\" title=\"Acme\">";
inline constexpr char kClose[] = "</Company>";

inline std::string Person(const std::string& name, const std::string& inner, const std::string& contact = "<PersonContact/>",
                   const std::string& attributes = "") {
  return "<Person" + attributes + "><PersonName><FormattedName>" + name + "</FormattedName></PersonName>" + contact +
         inner + "</Person>";
}
inline std::string Company(const std::string& persons) { return std::string(kHead) + kOpen + persons + kClose; }

struct XmlFixture : ImportRunFixture {
  // Runs the adapter as Init does.
  bool Import(const std::string& text) {
    CXmlSource source(manager.get());
    return source.OpenSourceFile(FromUtf8(Write("staff.xml", text).string())) && source.BuildRecords();
  }
  XChPosition* Top() {
    XPtr<XIterator> scenarios, charts;
    XPtr<vlx::XObj> scenario, chart;
    project->EnumScenarios(&scenarios);
    if (!scenarios || !scenarios->GetNext(&scenario)) return nullptr;
    dynamic_cast<XChScenario*>(scenario.get())->EnumCharts(&charts);
    if (!charts || !charts->GetNext(&chart)) return nullptr;
    return dynamic_cast<vlx::XChartTree*>(chart.get())->GetRootPosition();
  }
  // The boxes below the top box as "name(child,child)", field 1 of each box's person.
  std::string Tree(XChPosition* box) {
    std::string dump;
    XPtr<XIterator> children;
    box->EnumChildren(&children);
    for (XPtr<vlx::XObj> item; children && children->GetNext(&item);) {
      auto* child = dynamic_cast<XChPosition*>(item.get());
      if (!dump.empty()) dump += ",";
      dump += Value(child, 1);
      const std::string below = Tree(child);
      if (!below.empty()) dump += "(" + below + ")";
    }
    return dump;
  }
  std::string Value(XChPosition* box, LONG field) {
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    XPtr<XChFieldVal> value;
    if (!box->GetOffice(&office) || !office->GetPerson(&person) || !person->GetFieldVal(field, &value)) return "?";
    return Narrow(GetFieldValText(value.get()));
  }
  XPtr<XChPosition> FirstBox() {
    XPtr<XIterator> children;
    Top()->EnumChildren(&children);
    XPtr<vlx::XObj> item;
    return XPtr<XChPosition>(children && children->GetNext(&item) ? dynamic_cast<XChPosition*>(item.get()) : nullptr);
  }
  int Decimals() {
    XPtr<XChFieldDef> id;
    CAmountStyle amount(CAmountStyle::M_NUM_DIGITS);
    return project->GetFieldDef(3, &id) && id->GetAmountStyle(amount) ? amount.numDigits : -1;
  }
  bool HasMessage(const std::string& part) {
    for (const std::string& text : Messages())
      if (text.find(part) != std::string::npos) return true;
    return false;
  }
};

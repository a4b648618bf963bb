#pragma once
// An import project filled as an adapter fills it: text fields name, id, reportsto and dept, one
// office with its person per record. The chart it ends with is read back as a line of text: each
// box by its record's name, "*" on the top mark, its subordinates in brackets.
#include <string>
#include <vector>

#include "ImportFixture.h"
#include "VLZtxx/XChartTree.h"
#include "ZT5Wizard/CBuildSubChartImpl.h"
#include "ZT5Wizard/CHierarchyChanges.h"
#include "ZTChart/elements/content/CComparer.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

using Row = std::vector<const char16_t*>;

struct HierarchyFixture : ImportManagerFixture {
  LONG name = -1, id = -1, reportsTo = -1, dept = -1;

  void SetUp() override {
    ImportManagerFixture::SetUp();
    name = NewField(u"name");
    id = NewField(u"id");
    reportsTo = NewField(u"reportsto");
    dept = NewField(u"dept");
    Keys(id, reportsTo);
  }
  // Cells in the order name, id, reportsto, dept; empty cells leave no value.
  void Records(const std::vector<Row>& rows) {
    const LONG columns[] = {name, id, reportsTo, dept};
    for (const Row& row : rows) {
      XPtr<XChOffice> office;
      scenario->CreateOffice(&office);
      XPtr<XChPerson> person;
      office->GetPerson(&person);
      for (size_t i = 0; i < row.size() && i < 4; ++i) {
        XPtr<XChFieldVal> value;
        if (row[i][0] && person->GetFieldVal(columns[i], &value)) project->ExecuteCommand(XCommand(row[i], value.get()));
      }
    }
  }
  void Keys(LONG position, LONG manager) {
    this->manager->PutParamLong(1016, position, -1);
    this->manager->PutParamLong(1017, manager, -1);
  }
  void Build(CHierarchyChanges* changes = nullptr) { CBuildSubChartImpl(manager.get(), changes).BuildSubChart(); }

  XPtr<XChart> Chart() {
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    XPtr<vlx::XObj> first;
    return XPtr<XChart>(charts && charts->GetNext(&first) ? first.get() : nullptr);
  }
  XChPosition* Root() {
    auto* tree = dynamic_cast<vlx::XChartTree*>(Chart().get());
    return tree ? tree->GetRootPosition() : nullptr;
  }
  static std::vector<XPtr<XChPosition>> Children(XChPosition* box) {
    std::vector<XPtr<XChPosition>> children;
    XPtr<XIterator> list;
    box->EnumChildren(&list);
    XPtr<vlx::XObj> item;
    while (list && list->GetNext(&item)) children.emplace_back(item.get());
    return children;
  }
  std::string Name(XChPosition* box) {
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    XPtr<XChFieldVal> value;
    if (box->GetOffice(&office) && office && office->GetPerson(&person) && person->GetFieldVal(name, &value))
      return Narrow(GetFieldValText(value.get()));
    return "#" + std::to_string(box->GetKind());
  }
  std::string Label(XChPosition* box) {
    auto* object = dynamic_cast<XObject*>(box);
    return Name(box) + (object && (object->GetMarks() & 0x200) ? "*" : "");
  }
  std::string Dump(XChPosition* box) {
    std::string text;
    for (const XPtr<XChPosition>& child : Children(box)) {
      if (!text.empty()) text += " ";
      text += Label(child.get());
      const std::string below = Dump(child.get());
      if (!below.empty()) text += "(" + below + ")";
    }
    return text;
  }
  std::string Tree() {
    XChPosition* root = Root();
    return root ? Dump(root) : "no chart";
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (int i = 0; i < manager->GetStatisticInfo().GetSize(); ++i)
      texts.push_back(Narrow(manager->GetStatisticInfo().GetAt(i).text));
    return texts;
  }
  XPtr<XChPosition> Find(const std::string& wanted) {
    std::vector<XPtr<XChPosition>> pending{XPtr<XChPosition>(Root())};
    while (!pending.empty()) {
      XPtr<XChPosition> box = pending.back();
      pending.pop_back();
      if (box->GetKind() != 5 && Name(box.get()) == wanted) return box;
      for (XPtr<XChPosition>& child : Children(box.get())) pending.push_back(child);
    }
    return {};
  }
};

// The new chart built from the unit files: each top unit's hierarchy below the chart's top, each
// lower unit grafted into the unit above it where its boxes meet the same persons.
#include <deque>
#include <utility>

#include "VLZtxx/ObjectValues.h"
#include "VLZtxx/records/CFormula6.h"
#include "import/consolidation/BoxFieldValues.h"
#include "import/consolidation/CollaborationUtilImpl.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

using consolidation::FieldValues;
using consolidation::TFieldValue;

std::vector<TFieldValue> consolidation::FieldValues(XChPosition* box) {
  std::vector<TFieldValue> values;
  XPtr<XIterator> fields;
  box->EnumFields(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);) {
    auto* field = dynamic_cast<XChField*>(item.get());
    XPtr<XChFieldDef> definition;
    if (!field || !field->GetFieldDef(&definition) || !definition) continue;
    TFieldValue entry;
    XObjectGetName(definition.get(), entry.name);
    entry.schema = field->GetSchema();
    entry.definition = definition;
    XGetItemValue(field, entry.value);
    values.push_back(std::move(entry));
  }
  return values;
}

namespace {

constexpr LONG kSubordinatePlace = 2, kAssistantPlace = 3;

bool IsFormula(EFieldSchema schema) { return (schema & efsCalculated) != 0; }

// No value, an empty text or the project's empty picture.
bool IsEmptyValue(const XVariant& value) {
  if (auto* picture = dynamic_cast<vlxpu::IPUPicture*>(value.GetObject())) return picture->GetKind() == 0;
  return value.IsEmpty() || (value.Tag() == XVariant::kText && value.GetText()[0] == 0);
}

// Two pictures of two files are the same when they come from the same file or address and have
// the same size.
bool SamePicture(const XVariant& a, const XVariant& b) {
  if (IsEmptyValue(a) || IsEmptyValue(b)) return IsEmptyValue(a) && IsEmptyValue(b);
  auto* first = dynamic_cast<vlxpu::IPUPicture*>(a.GetObject());
  auto* second = dynamic_cast<vlxpu::IPUPicture*>(b.GetObject());
  if (!first || !second) return false;
  if (first == second) return true;
  const BYTE kind = first->GetKind();
  if ((kind != 1 && kind != 2) || kind != second->GetKind() || first->GetSourceText() != second->GetSourceText())
    return false;
  double width1 = 0, height1 = 0, width2 = 0, height2 = 0;
  const bool sized1 = first->GetNaturalSize(width1, height1), sized2 = second->GetNaturalSize(width2, height2);
  return sized1 == sized2 && width1 == width2 && height1 == height2;
}

// The field's formula with each field it reads named instead; its condition is left out, as its
// fields belong to the formula's own project.
bool NamedFormula(XChFieldDef* field, CFormula6& formula) {
  if (!field || !field->GetFormula6(formula)) return false;
  formula.members &= ~CFormula6::M_EXPRESSION;
  for (auto& [key, argument] : formula.arguments) {
    CString name;
    if (dynamic_cast<XChFieldDef*>(argument.GetObject()) && XObjectGetName(argument.GetObject(), name))
      argument.SetString(name.GetString());
  }
  return true;
}

bool SameFormula(XChFieldDef* a, XChFieldDef* b) {
  CFormula6 first, second;
  const bool read = NamedFormula(a, first);
  return read == NamedFormula(b, second) && (!read || first.IsEqual(second));
}

// Formula fields of two files compare their formulas, the fields they read by name.
bool ValuesEqual(const TFieldValue& a, const TFieldValue& b) {
  if (a.schema != b.schema) return false;
  if (IsFormula(a.schema)) return SameFormula(a.definition.get(), b.definition.get());
  if ((a.schema & 0xFF) == eftPicture) return SamePicture(a.value, b.value);
  return a.value == b.value;
}

const TFieldValue* Named(const std::vector<TFieldValue>& values, const CString& name) {
  for (const TFieldValue& value : values)
    if (value.name == name) return &value;
  return nullptr;
}

// A counts as the same person as B when their match field agrees, or without one when every
// field A shows agrees with B's field of its name; a field B lacks agrees when A's is empty or a
// formula.
bool SameFieldValues(const std::vector<TFieldValue>& first, const std::vector<TFieldValue>& second, const CString& matchField) {
  if (!matchField.IsEmpty()) {
    const TFieldValue *x = Named(first, matchField), *y = Named(second, matchField);
    return x && y && ValuesEqual(*x, *y);
  }
  for (const TFieldValue& value : first) {
    const TFieldValue* other = Named(second, value.name);
    if (other ? !ValuesEqual(value, *other) : !IsEmptyValue(value.value) && !IsFormula(value.schema)) return false;
  }
  return true;
}

}  // namespace

bool IsPersonBox(XChPosition* box) {
  const LONG kind = box ? box->GetKind() : -1;
  return kind >= 2 && kind <= 4;
}

std::vector<TLowerBox> LowerBoxes(XChPosition* box) {
  std::vector<TLowerBox> lower;
  if (!box) return lower;
  LONG assistants = 0;
  const LONG children = box->GetChildCount(&assistants);
  for (LONG i = 0; i < children; ++i) {
    XPtr<XChPosition> child;
    if (box->GetChild(i, &child) >= 0 && child) lower.push_back({child, false});
  }
  for (LONG i = 0; i < assistants; ++i) {
    XPtr<XChPosition> assistant;
    if (box->GetAssistant(i, &assistant) >= 0 && assistant) lower.push_back({assistant, true});
  }
  return lower;
}

XPtr<XChPosition> TopOfChart(XProject* project) {
  XPtr<XIterator> scenarios, charts;
  XPtr<vlx::XObj> item;
  if (project) project->EnumScenarios(&scenarios);
  if (!scenarios || !scenarios->GetNext(&item)) return {};
  if (auto* scenario = dynamic_cast<XChScenario*>(item.get())) scenario->EnumCharts(&charts);
  XPtr<XChSubChart> main;
  if (!charts || !charts->GetNext(&item)) return {};
  if (auto* chart = dynamic_cast<XChart*>(item.get())) chart->GetMainSubChart(&main);
  // The sub-chart's walk starts at the box its boxes hang under.
  XPtr<XChPosition> top;
  if (main)
    main->ForEachBox([](XChPosition* box, void* context) {
      auto& first = *static_cast<XPtr<XChPosition>*>(context);
      if (!first) first = box;
    }, &top, false, false);
  return top;
}

void _CollaborationUtil::CopyData(XChPosition* source, XChPosition* target) {
  for (const TFieldValue& value : FieldValues(source)) {
    const auto id = m_newFields.find(value.name.str());
    XPtr<XChField> field;
    if (IsFormula(value.schema) || id == m_newFields.end() || !target->GetField(id->second, &field) || !field) continue;
    XCommand assign(kAssignCode, nullptr, field.get());
    assign.value = value.value;
    Execute(assign);
  }
}

void _CollaborationUtil::CopyHierarchy(XChPosition* source, XChPosition* target, CUnitNode& unit) {
  if (!source || !target) return;
  struct TFrame {
    std::vector<TLowerBox> entries;
    size_t next = 0;
    XPtr<XChPosition> target;
  };
  std::vector<TFrame> stack;
  stack.push_back({LowerBoxes(source), 0, XPtr<XChPosition>(target)});
  while (!stack.empty()) {
    TFrame& frame = stack.back();
    if (frame.next == frame.entries.size()) {
      stack.pop_back();
      continue;
    }
    const TLowerBox entry = frame.entries[frame.next++];
    const XPtr<XChPosition> under = frame.target;
    // A box of no person kind only carries its lower boxes, which go where it stood.
    if (!IsPersonBox(entry.box.get())) {
      stack.push_back({LowerBoxes(entry.box.get()), 0, under});
      continue;
    }
    XPtr<XChPosition> made;
    if (!under->Insert(entry.assistant ? kAssistantPlace : kSubordinatePlace, &made) || !made) continue;
    unit.created.push_back(made);
    CopyData(entry.box.get(), made.get());
    stack.push_back({LowerBoxes(entry.box.get()), 0, made});
  }
}

XPtr<XChPosition> _CollaborationUtil::SubChartTop(XChPosition* box, const CString& name, bool onlyNew) {
  XPtr<XChSubChart> subChart;
  XPtr<XChPosition> top;
  if (box->CanCreateSubChart(true) && box->CreateSubChart(&subChart, true) && subChart)
    Execute(XCommand(name.GetString(), subChart.get()));
  else if (onlyNew)
    return top;
  if (!box->GetOpenedSubChart(&subChart, &top) || !top) return {};
  // The sub-chart shows the box again below its top: its boxes go below that one.
  const std::vector<TLowerBox> shown = LowerBoxes(top.get());
  return shown.empty() ? top : shown.front().box;
}

void _CollaborationUtil::MergeBox(XChPosition* entry, bool assistant, CUnitNode& child, CUnitNode& parent) {
  XChPosition* same = nullptr;
  const std::vector<TFieldValue> values = FieldValues(entry);
  for (const XPtr<XChPosition>& made : parent.created) {
    const std::vector<TFieldValue> madeValues = FieldValues(made.get());
    if (SameFieldValues(values, madeValues, m_matchField) && SameFieldValues(madeValues, values, m_matchField)) {
      same = made.get();
      break;
    }
  }
  if (same) {
    const XPtr<XChPosition> below = OpensSubCharts() ? SubChartTop(same, child.text, false) : XPtr<XChPosition>(same);
    if (!below) return;
    if (!child.target) child.target = below;
    CopyHierarchy(entry, below.get(), child);
    return;
  }
  if (!child.target) {
    XChPosition* anchor = parent.target ? parent.target.get() : m_newTop.get();
    const std::vector<TLowerBox> lower = LowerBoxes(anchor);
    child.target = lower.empty() ? XPtr<XChPosition>(anchor) : lower.front().box;
  }
  XPtr<XChPosition> made;
  if (!child.target->Insert(assistant ? kAssistantPlace : kSubordinatePlace, &made) || !made) return;
  child.created.push_back(made);
  CopyData(entry, made.get());
  if (!OpensSubCharts()) {
    CopyHierarchy(entry, made.get(), child);
  } else if (const XPtr<XChPosition> top = SubChartTop(made.get(), child.text, true)) {
    CopyHierarchy(entry, top.get(), child);
  }
}

void _CollaborationUtil::MergeLowerBoxes(CUnitNode& child, CUnitNode& parent) {
  std::vector<TLowerBox> pending = LowerBoxes(TopOfChart(child.project.get()).get());
  std::deque<TLowerBox> entries(pending.begin(), pending.end());
  while (!entries.empty()) {
    const TLowerBox entry = entries.front();
    entries.pop_front();
    if (IsPersonBox(entry.box.get())) {
      MergeBox(entry.box.get(), entry.assistant, child, parent);
      continue;
    }
    const std::vector<TLowerBox> lower = LowerBoxes(entry.box.get());
    entries.insert(entries.begin(), lower.begin(), lower.end());
  }
}

void _CollaborationUtil::BuildChart(CUnitNode& tree) {
  XPtr<XIterator> fields;
  m_newProject->EnumFieldDefs(&fields);
  if (fields && fields->GetSize() > 0)
    Execute(XCommand(kAddMembersCode, fields.get(), static_cast<vlx::XObj*>(m_newProject.get())));

  // Units without a file give way to their own units, down the tree; the top units stay.
  std::vector<CUnitNode*> work;
  for (const std::unique_ptr<CUnitNode>& unit : tree.children) work.push_back(unit.get());
  while (!work.empty()) {
    CUnitNode* node = work.back();
    work.pop_back();
    std::deque<std::unique_ptr<CUnitNode>> queue(std::make_move_iterator(node->children.begin()),
                                                 std::make_move_iterator(node->children.end()));
    node->children.clear();
    while (!queue.empty()) {
      std::unique_ptr<CUnitNode> child = std::move(queue.front());
      queue.pop_front();
      if (child->project) {
        work.push_back(child.get());
        node->children.push_back(std::move(child));
        continue;
      }
      for (size_t i = child->children.size(); i-- > 0;) queue.push_front(std::move(child->children[i]));
    }
  }

  XPtr<XChSubChart> topSubChart;
  if (!tree.children.empty() && m_newProject->GetFirstSubChart(&topSubChart) && topSubChart)
    Execute(XCommand(tree.children.front()->text.GetString(), topSubChart.get()));
  for (const std::unique_ptr<CUnitNode>& unit : tree.children) {
    unit->target = m_newTop;
    CopyHierarchy(TopOfChart(unit->project.get()).get(), m_newTop.get(), *unit);
    std::vector<std::pair<CUnitNode*, CUnitNode*>> grafts;
    for (size_t i = unit->children.size(); i-- > 0;) grafts.emplace_back(unit->children[i].get(), unit.get());
    while (!grafts.empty()) {
      auto [child, parent] = grafts.back();
      grafts.pop_back();
      MergeLowerBoxes(*child, *parent);
      for (size_t i = child->children.size(); i-- > 0;) grafts.emplace_back(child->children[i].get(), child);
    }
  }
}

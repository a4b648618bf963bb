#include "view/PasteContext.h"

#include <algorithm>
#include <string>

#include "VLZtxx/ChartUtils.h"
#include "VLZtxx/PropertyCopy.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CGroupLayout.h"
#include "Widgetry/FieldAssigner.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "view/ViewStrings.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XVariant.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XProperty.h"

namespace {

constexpr LONG kSubordinate = 2, kAssistantRelation = 3, kAssistantKind = 3, kPastedCoManagerKind = 1;
// A side group nested beside its superior's other groups, and its side codes.
constexpr DWORD kNestedSideGroup = 0x4000;
constexpr int32_t kLeftSide = 3, kRightSide = 4;
// The grouping nodes, which show no fields of their own.
constexpr LONG kGroupNode = 5, kSideGroupNode = 6;
// The position-layout members that travel with a pasted box.
constexpr LONG kPastedLayoutMembers = 0xC400;
// The branch style that makes boxes co-managers sharing their subordinates.
constexpr LONG kCoManagerStyle = 20;

bool ShowsFields(XChPosition* position) {
  const LONG kind = position->GetKind();
  return kind != kGroupNode && kind != kSideGroupNode;
}

std::vector<XPtr<XChPosition>> ChildrenOf(XChPosition* position) {
  std::vector<XPtr<XChPosition>> children;
  LONG assistants = 0;
  const LONG count = position->GetChildCount(&assistants);
  for (LONG i = 0; i < count; ++i) {
    XPtr<XChPosition> child;
    position->GetChild(i, &child);
    if (child) children.push_back(child);
  }
  return children;
}

// The number after "_Copy" as a standard decimal reading gives it, or 0 when it is no number
// between 2 and the limit: the digits are read no further than the limit needs.
int CopyNumber(const CString& rest, int limit) {
  int i = 0;
  const int length = rest.GetLength();
  while (i < length && (rest[i] == u' ' || rest[i] == u'\t')) ++i;
  bool negative = false;
  if (i < length && (rest[i] == u'+' || rest[i] == u'-')) negative = rest[i++] == u'-';
  long long value = 0;
  for (; i < length && rest[i] >= u'0' && rest[i] <= u'9'; ++i) {
    value = value * 10 + (rest[i] - u'0');
    if (value > limit) return 0;
  }
  return negative || value < 2 ? 0 : int(value);
}

}  // namespace

std::vector<XPtr<XChDrawing>> FloatingObjectsOf(XChSubChart* subChart) {
  std::vector<XPtr<XChDrawing>> drawings;
  XPtr<XIterator> bound, free;
  if (subChart) subChart->EnumBoundDrawings(&bound), subChart->EnumChartDrawings(&free);
  for (XIterator* list : {bound.get(), free.get()})
    for (XPtr<vlx::XObj> next; list && list->GetNext(&next);)
      if (auto* drawing = dynamic_cast<XChDrawing*>(next.get());
          drawing && std::none_of(drawings.begin(), drawings.end(), [drawing](const auto& d) { return d.get() == drawing; }))
        drawings.emplace_back(drawing);
  return drawings;
}

XPtr<XChPosition> SubChartRoot(XChSubChart* subChart) {
  XPtr<XChPosition> root;
  if (!subChart || (subChart->GetRootBox(&root) && root)) return root;
  XPtr<XChart> chart;
  subChart->GetChart(&chart);
  auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
  return XPtr<XChPosition>(tree ? tree->GetRootPosition() : nullptr);
}

bool HoldsBoxes(XChSubChart* subChart) {
  const XPtr<XChPosition> root = SubChartRoot(subChart);
  LONG assistants = 0;
  return root && (root->GetChildCount(&assistants) > 0 || assistants > 0);
}

CString CopiedSubChartName(const CString& name, const std::vector<CString>& names) {
  const int n = int(names.size());
  std::vector<bool> taken(size_t(n) + 1, false);
  CString upperName(name);
  upperName.MakeUpper();
  const CString copySuffix = ViewString(IDS_COPY_SUFFIX);
  CString suffix(copySuffix);
  suffix.MakeUpper();
  for (CString other : names) {
    other.MakeUpper();
    if (other.GetLength() < upperName.GetLength() || other.Left(upperName.GetLength()) != upperName) continue;
    const CString rest = other.Mid(upperName.GetLength());
    if (rest.IsEmpty()) taken[0] = true;
    else if (rest == suffix) taken[1] = true;
    else if (rest.Left(suffix.GetLength()) == suffix)
      if (const int number = CopyNumber(rest.Mid(suffix.GetLength()), n)) taken[size_t(number)] = true;
  }
  int free = 0;
  while (free < n && taken[size_t(free)]) ++free;
  if (free == 0) return name;
  CString result = name + copySuffix;
  if (free >= 2) result += FromUtf8(std::to_string(free));
  return result;
}

void CPasteContext::CopyPositionLayout(XChPosition* target, XChPosition* source) {
  XPtr<XProperty> layout = ReadProperty(source, XP_POS_LAYOUT);
  if (!layout) return;
  layout->SetMembers(kPastedLayoutMembers);
  m_model->DoCommandOnObject(target, layout.get(), 0, 0);
}

bool CPasteContext::CopyRelative(XChPosition* target, LONG relation, XChPosition* source, XChPosition** copy) {
  XPtr<XChPosition> made;
  if (!target->Insert(relation, &made) || !made) return false;
  CopyPositionLayout(made.get(), source);
  m_pasted->AddTail(made.get());
  (*m_map)[source] = made.get();
  if (copy) {
    *copy = made.get();
    made->AddRef();
  }
  return CopyPositionTree(made.get(), source, false);
}

bool CPasteContext::CopySideGroups(XChPosition* target, const std::vector<XPtr<XChPosition>>& groups) {
  bool left = true;
  for (const XPtr<XChPosition>& group : groups) {
    const std::vector<XPtr<XChPosition>> members = ChildrenOf(group.get());
    if (members.empty()) continue;
    XPtr<XChPosition> made;
    // The engine takes no more groups here: what was made stays.
    if (!target->CreateGroup(&made, false) || !made) return true;
    vlxutils::CopyPositionProperties(made.get(), group.get(), m_assigner, nullptr);
    CopyPositionLayout(made.get(), group.get());
    // New subordinates of the target go into its newest group.
    XPtr<XChPosition> first, coManagers;
    for (const XPtr<XChPosition>& member : members) {
      if (member->GetKind() == kPastedCoManagerKind) {
        if (!coManagers) coManagers = member;
        continue;
      }
      XPtr<XChPosition> copy;
      if (!CopyRelative(target, kSubordinate, member.get(), &copy)) return false;
      if (!first) first = copy;
    }
    if (coManagers && first && !CopyPositionTree(first.get(), coManagers.get(), true)) return false;
    if (!(group->GetFlags(0) & kNestedSideGroup)) {
      left = false;
      continue;
    }
    PlaceSideGroup(target, made.get(), left);
  }
  return true;
}

bool CPasteContext::CopyCoManagers(XChPosition* target, const std::vector<XPtr<XChPosition>>& children) {
  std::vector<XPtr<XChPosition>> made;
  XChPosition* firstSource = nullptr;
  for (const XPtr<XChPosition>& child : children) {
    if (child->GetKind() == kPastedCoManagerKind) continue;
    XPtr<XChPosition> copy;
    if (!CopyRelative(target, kSubordinate, child.get(), &copy)) return false;
    if (!firstSource) firstSource = child.get();
    made.push_back(copy);
  }
  if (made.empty()) return true;
  std::vector<XChPosition*> coManagers;
  for (const XPtr<XChPosition>& copy : made) coManagers.push_back(copy.get());
  m_model->ArrangePositions(coManagers, kCoManagerStyle);
  // The shared subordinates hang from the group the arrangement made; the first co-manager
  // takes its own look again, which the arrangement may have changed.
  if (!CopyPositionTree(made.front().get(), children.front().get(), true)) return false;
  vlxutils::CopyPositionProperties(made.front().get(), firstSource, m_assigner, nullptr);
  CopyPositionLayout(made.front().get(), firstSource);
  return true;
}

void CPasteContext::PlaceSideGroup(XChPosition* target, XChPosition* group, bool left) {
  XPtr<XChPosition> before;
  if (left)
    for (const XPtr<XChPosition>& child : ChildrenOf(target))
      if (child.get() != group && !(child->GetFlags(0) & kNestedSideGroup)) {
        before = child;
        break;
      }
  m_model->DoCommand(CZTCommand(XCommand(kMoveBeforeCode, before.get(), group), 0, 1));
  CGroupLayout side(CGroupLayout::M_GROUP_PARAM1);
  side.groupParam1 = left ? kLeftSide : kRightSide;
  m_model->DoCommandOnObject(group, MakeProperty(XP_GROUP_LAYOUT, side).get(), 6, 0);
}

bool CPasteContext::CopySubChart(XChPosition* target, XChPosition* source) {
  XPtr<XChSubChart> below, made, opened;
  XPtr<XChPosition> root, madeRoot;
  // The top of a sub-chart answers the sub-chart it tops: nothing hangs below it.
  if (!source->GetOpenedSubChart(&below, &root) || !below || !root || root.get() == source) return true;
  // The boxes below the sub-chart's top go under the new box, which then heads a sub-chart of
  // them.
  if (!CopyPositionTree(target, root.get(), true) || !target->CreateSubChart(&made, false) || !made ||
      !target->GetOpenedSubChart(&opened, &madeRoot) || !madeRoot)
    return false;
  (*m_map)[root.get()] = madeRoot.get();
  XCopyAllProperties(made.get(), below.get(), nullptr, m_assigner);
  XPtr<XChart> chart;
  XPtr<XIterator> all;
  std::vector<CString> names;
  if (made->GetChart(&chart) >= 0 && chart) chart->EnumSubCharts(&all);
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
    if (auto* named = dynamic_cast<XObject*>(next.get())) names.push_back(named->GetName());
  auto* sourceName = dynamic_cast<XObject*>(below.get());
  if (sourceName) m_model->RenameSubChart(CopiedSubChartName(sourceName->GetName(), names), made.get());
  CopySubChartDrawings(made.get(), below.get());
  CopyAuxLines(made.get(), below.get());
  CopySubTitles(made.get(), below.get());
  return true;
}

void CPasteContext::CopySubChartDrawings(XChSubChart* target, XChSubChart* source) {
  XPtr<XIterator> drawings;
  source->EnumBoundDrawings(&drawings);
  for (XPtr<vlx::XObj> next; drawings && drawings->GetNext(&next);) {
    auto* drawing = dynamic_cast<XChDrawing*>(next.get());
    XPtr<XChDrawing> made;
    if (drawing) target->CreateDrawing(&made, drawing->GetContentKind());
    if (!made) continue;
    // The copier leaves out anchors into the pasted project; a box's copy takes its place.
    XCopyDrawing(made.get(), drawing, nullptr, m_assigner, false);
    const XPtr<XProperty> read = ReadProperty(drawing, XP_DRAWING);
    const auto* style = dynamic_cast<CDrawingStyle*>(read.get());
    XChPosition* anchor = style && style->binding == BIND_BOX ? CopyOf(dynamic_cast<XChPosition*>(style->anchor.get())) : nullptr;
    if (!anchor) continue;
    CDrawingStyle bound(CDrawingStyle::M_BINDING);
    bound.binding = BIND_BOX;
    bound.anchor = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(anchor));
    m_model->DoCommandOnObject(made.get(), MakeProperty(XP_DRAWING, bound).get(), 6, 0);
  }
}

XPtr<vlx::XObj> CPasteContext::CopiedLineEnd(vlx::XObj* end, XChSubChart* source) const {
  auto* record = dynamic_cast<XChAuxBox*>(end);
  XChPosition* position = record ? record->GetBoxIn(source) : dynamic_cast<XChPosition*>(end);
  XChPosition* copy = position ? CopyOf(position) : nullptr;
  XPtr<XChRecord> made;
  if (!copy || !copy->GetRecord(&made) || !made) return XPtr<vlx::XObj>();
  return XPtr<vlx::XObj>(static_cast<vlx::XObj*>(made.get()));
}

void CPasteContext::CopyAuxLines(XChSubChart* target, XChSubChart* source) {
  XPtr<XChart> chart;
  XPtr<XIterator> lines;
  if (target->GetChart(&chart) < 0 || !chart) return;
  source->EnumAuxLines(&lines);
  for (XPtr<vlx::XObj> next; lines && lines->GetNext(&next);) {
    auto* line = dynamic_cast<XChAuxLine*>(next.get());
    CAuxLineStyle ends(CAuxLineStyle::M_POSITION_ONE | CAuxLineStyle::M_POSITION_TWO);
    if (!line || !line->GetAuxLineStyle(ends)) continue;
    ends.positionOne = CopiedLineEnd(ends.positionOne.get(), source);
    ends.positionTwo = CopiedLineEnd(ends.positionTwo.get(), source);
    // A line needs both its ends.
    XPtr<XChAuxLine> made;
    if (!ends.positionOne || !ends.positionTwo || !chart->CreateAuxLine(&made) || !made) continue;
    XCopyAllProperties(made.get(), line, nullptr, m_assigner);
    ends.members = CAuxLineStyle::M_POSITION_ONE | CAuxLineStyle::M_POSITION_TWO;
    m_model->DoCommandOnObject(made.get(), MakeProperty(XP_AUX_LINE, ends).get(), 6, 0);
  }
}

void CPasteContext::CopySubTitles(XChSubChart* target, XChSubChart* source) {
  constexpr LONG kSubTitles = 7;
  for (LONG id = 0; id < kSubTitles; ++id) {
    XPtr<XChSubTitle> from, to;
    if (source->GetSubTitle(id, &from) && from && target->GetSubTitle(id, &to) && to)
      XCopyAllProperties(to.get(), from.get(), nullptr, m_assigner);
  }
}

bool CPasteContext::CopyPositionTree(XChPosition* target, XChPosition* source, bool top) {
  if (!target || !source) return false;
  if (!top && !CopySubChart(target, source)) return false;
  LONG assistants = 0;
  source->GetChildCount(&assistants);
  for (LONG i = 0; i < assistants; ++i) {
    XPtr<XChPosition> assistant;
    if (source->GetAssistant(i, &assistant) != kAssistantKind || !assistant) break;
    if (!CopyRelative(target, kAssistantRelation, assistant.get())) return false;
  }
  const std::vector<XPtr<XChPosition>> children = ChildrenOf(source);
  if (!children.empty() && children.front()->GetKind() == kSideGroupNode) {
    if (!CopySideGroups(target, children)) return false;
  } else if (!children.empty() && children.front()->GetKind() == kPastedCoManagerKind) {
    if (!CopyCoManagers(target, children)) return false;
  } else {
    for (const XPtr<XChPosition>& child : children)
      if (!CopyRelative(target, kSubordinate, child.get())) return false;
  }
  if (top) return true;
  if (ShowsFields(target)) {
    CopyShownFields(target, source);
    if (!CopyPerson(target, source)) return false;
  }
  vlxutils::CopyPositionProperties(target, source, m_assigner, nullptr);
  CopyPositionLayout(target, source);
  return true;
}

void CPasteContext::CopyShownFields(XChPosition* target, XChPosition* source) {
  XPtr<XIterator> fields;
  target->EnumFields(&fields);
  for (XPtr<vlx::XObj> next; fields && fields->GetNext(&next);) {
    auto* field = dynamic_cast<XChField*>(next.get());
    XPtr<XChField> from;
    const long sourceId = field ? m_assigner->DstToSrc(field->GetId()) : -1;
    if (sourceId < 0 || !source->GetField(LONG(sourceId), &from) || !from) continue;
    XCopyAllProperties(field, from.get(), nullptr, m_assigner);
    // A person's values come with the person.
    XPtr<XChFieldDef> definition;
    if (!field->GetFieldDef(&definition) || !definition || definition->GetKind() == efoPerson) continue;
    XPtr<XChFieldVal> to, value;
    if (!field->GetFieldVal(&to) || !to || !from->GetFieldVal(&value) || !value) continue;
    const EFieldType type = field->GetType();
    XVariant text;
    auto* data = dynamic_cast<XObject*>(value.get());
    if (type != eftText && type != eftName) {
      XCopyAllProperties(to.get(), value.get(), nullptr, m_assigner);
      continue;
    }
    // The text first: its look, copied after it, would not survive a new text.
    if (data && data->GetValue(&text)) m_model->ChangeContents(text, to.get(), 0, 0);
    XCopyProperties(to.get(), value.get(), nullptr, m_assigner);
  }
}

bool CPasteContext::CopyPerson(XChPosition* target, XChPosition* source) {
  XPtr<XChOffice> office;
  XPtr<XChPerson> person, own;
  if (!source->GetOffice(&office) || !office || !office->GetPerson(&person) || !person) return true;
  XPtr<XChOffice> targetOffice;
  const bool made = !(target->GetOffice(&targetOffice) && targetOffice && targetOffice->GetPerson(&own) && own);
  if (made && !m_model->NewPerson(target, &own, nullptr)) return false;
  // A value the target's field cannot take leaves that field as it was.
  m_model->CopyPersonFieldValues(own.get(), person.get(), m_assigner);
  return true;
}

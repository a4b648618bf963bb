#include "charts/designs/CSetDesignSelector.h"

#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "charts/copies/CopyHelpers.h"
#include "orgdata/HostAbort.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace vlx {

namespace {

constexpr LONG kDeepestLevel = 15;
constexpr LONG kConnectorKind = 5, kContainerKind = 6, kAssistantKind = 3, kHeadKind = 1;
constexpr DWORD kSecondLayoutFlag = 0x400000;
constexpr LONG kTakenLayoutMembers = 0x1001E00;  // taken over from the box; the rest stays the item's

template <class Style>
Style* StyleOf(XProperty* property) {
  return dynamic_cast<Style*>(property);
}

// An entry takes the box when it is empty, or when an assistant holds it and the box is none.
void Take(XChPosition*& entry, XChPosition* box) {
  if (!entry || (entry->GetKind() == kAssistantKind && box->GetKind() != kAssistantKind)) entry = box;
}

// The shallowest assistant wins.
void TakeShallower(XChPosition*& entry, XChPosition* box, LONG level, vlxutils::CPositionLevels& levels) {
  if (!entry || levels.Of(entry) > level) entry = box;
}

XChPosition* At(const std::vector<XChPosition*>& table, size_t index) { return index < table.size() ? table[index] : nullptr; }

}  // namespace

CSetDesignSelector::CSetDesignSelector(XChSubChart* subChart, XChart* chart, bool abortCheck)
    : m_subChart(subChart), m_chart(chart), m_abortCheck(abortCheck) {
  if (!m_chart && subChart) subChart->GetChart(&m_chart);
  m_project = ProjectOf(m_chart.get());
  m_sameProject = m_project && m_project == ProjectOf(subChart);
}

void CSetDesignSelector::Apply(IXFieldAssigner* assigner) {
  if (!m_chart || !m_project || !m_subChart) return;
  for (Table* table : {&m_connectors, &m_boxes, &m_layouts, &m_layouts2}) table->assign(2, nullptr);
  XPtr<XChart> holder;
  m_levels = vlxutils::CPositionLevels();
  if (m_subChart->GetChart(&holder) >= 0 && holder) m_subChart->ForEachBox(&CollectBox, this, false, false);
  m_levels = vlxutils::CPositionLevels();
  if (!m_boxes[0]) {
    XPtr<XChBoxDesign> all;
    XPtr<XIterator> fieldDefs;
    m_project->EnumFieldDefs(&fieldDefs);
    if (m_chart->GetBoxDesign(-1, &all) && all)
      m_project->ExecuteCommand(XCommand(kAddMembersCode, fieldDefs.get(), all.get()));
  }
  const size_t n = m_connectors.size();
  if (!m_connectors[1]) m_connectors[1] = n > 2 ? m_connectors[2] : m_connectors[0];
  if (!m_boxes[1]) m_boxes[1] = n > 2 ? m_boxes[2] : m_boxes[0];
  m_assigner = assigner;
  applyLevel(-1, 0);
  applyLevel(0, 1);
  if (n > 2) {
    for (size_t i = 2; i < m_connectors.size(); ++i) {
      checkAbort();
      applyLevel(static_cast<LONG>(i) - 1, i);
    }
    deleteUnusedLevels();
  }
  for (Table* table : {&m_connectors, &m_boxes, &m_layouts, &m_layouts2}) table->clear();
  m_assigner = nullptr;
}

void CSetDesignSelector::CollectBox(XChPosition* box, void* self) {
  if (box) static_cast<CSetDesignSelector*>(self)->collect(box);
}

void CSetDesignSelector::collect(XChPosition* box) {
  const LONG kind = box->GetKind();
  if (kind == kConnectorKind) {
    m_connectors[0] = box;
    return;
  }
  if (kind == kContainerKind) return;
  const LONG level = m_levels.Of(box);
  Table& layouts = (box->GetFlags(0) & kSecondLayoutFlag) ? m_layouts2 : m_layouts;
  if (kind == kAssistantKind) {
    TakeShallower(m_connectors[1], box, level, m_levels);
    if (m_connectors[1] == box) m_boxes[1] = box;
    TakeShallower(layouts[1], box, level, m_levels);
  }
  if (level <= kDeepestLevel) {
    const size_t index = static_cast<size_t>(level + 1);
    for (Table* table : {&m_connectors, &m_boxes, &m_layouts, &m_layouts2})
      if (table->size() < index + 1) table->resize(index + 1, nullptr);
    Take(m_connectors[index], box);
    if (kind != kHeadKind) {
      Take(m_boxes[index], box);
      Take(layouts[index], box);
    }
    if (level == 1) {
      Take(m_boxes[0], box);
      Take(layouts[0], box);
    }
  }
  checkAbort();
}

void CSetDesignSelector::checkAbort() {
  if (m_abortCheck && ReaderAborted(m_project)) throw CAborted{};
}

void CSetDesignSelector::applyLevel(LONG level, size_t index) {
  XPtr<XChBoxDesign> design;
  if (!m_chart->GetBoxDesign(level, &design) || !design) return;
  XPtr<XChDesignList> list;
  design->GetDesignList(-1, &list);
  if (XChPosition* connector = At(m_connectors, index)) copyBoxInto(list, connector, true);
  XChPosition* const box = At(m_boxes, index);
  if (box) {
    copyBoxInto(list, box, false);
    copyFields(design, box);
  }
  XChPosition* const first = At(m_layouts, index);
  copyLayout(list, first ? first : box, CL6PosStyle::M_LAYOUT);
  copyLayout(list, At(m_layouts2, index), CL6PosStyle::M_LAYOUT2);
}

void CSetDesignSelector::copyFields(XChBoxDesign* design, XChPosition* box) {
  if (!m_sameProject && !m_assigner) return;
  XPtr<XIterator> fields;
  box->EnumFields(&fields);
  for (XPtr<XObj> item; fields && fields->GetNext(&item) && item;) {
    auto* field = dynamic_cast<XChField*>(item.get());
    const LONG id = field ? (m_assigner ? m_assigner->AssignField(field->GetId()) : field->GetId()) : -1;
    XPtr<XChDesignList> list;
    if (id != -1 && design->GetDesignList(id, &list) && list) copyBoxInto(list, item.get(), false);
  }
}

void CSetDesignSelector::copyBoxInto(XChDesignList* list, XObj* object, bool connector) {
  auto* proped = dynamic_cast<XProped*>(object);
  if (!list || !proped) return;
  m_list = list;
  m_connectorMode = connector;
  proped->GetProps(0, this, this);
  m_list.Release();
}

// Layouts belong to their project: across projects the design keeps its own.
void CSetDesignSelector::copyLayout(XChDesignList* list, XChPosition* from, LONG member) {
  auto* proped = dynamic_cast<XProped*>(from);
  XPtr<XChDesignItem> item;
  if (!list || !proped || !m_sameProject || !list->GetItem(XP_L6_POS, &item) || !item) return;
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_L6_POS)) return;
  property->SetMembers(member);
  if (proped->GetProp(0, property.get()) && (property->GetMembers() & member)) write(property.get(), item.get());
}

void CSetDesignSelector::deleteUnusedLevels() {
  XPtr<XIterator> designs;
  m_chart->EnumBoxDesigns(&designs);
  XPtr<CStdListIterator> doomed(new CStdListIterator);
  for (XPtr<XObj> item; designs && designs->GetNext(&item) && item;)
    if (auto* design = dynamic_cast<XChBoxDesign*>(item.get()); design && design->GetLevel() >= static_cast<LONG>(m_connectors.size()))
      doomed->push_back(item);
  if (!doomed->empty()) m_project->ExecuteCommand(XCommand(static_cast<XIterator*>(doomed.get())));
}

bool CSetDesignSelector::preAnalyze(XProperty* property) {
  const LONG kind = property ? property->GetPropId() : -1;
  XPtr<XChDesignItem> item;
  if (!m_list || kind < 0 || !m_list->GetItem(kind, &item) || !item) return false;
  bool written = false;
  switch (kind) {
    case XP_BOX: case XP_BOX_SHADOW: written = !m_connectorMode; break;
    case XP_LINE: case XP_LINE_SHADOW: written = m_connectorMode; break;
    case XP_TEXT: case XP_TEXT_SHADOW: case XP_IMAGE: written = true; break;
    case XP_BRANCH_LAYOUT:
      if ((written = m_connectorMode))
        if (auto* style = StyleOf<CBranchLayout>(property)) style->displacement = {0.0, 0.0};
      break;
    case XP_SPACING: written = m_connectorMode; break;
    case XP_POS_LAYOUT:
      if ((written = !m_connectorMode)) {
        property->SetMembers(property->GetMembers() & kTakenLayoutMembers);
        if (auto* style = StyleOf<CPosLayout>(property)) style->boxDisplacement = {0.0, 0.0};
      }
      break;
    case XP_L6_POS: break;
    default: written = kind > XP_POS_LAYOUT && kind <= 56 && !m_connectorMode; break;
  }
  if (written) write(property, item.get());
  return false;
}

void CSetDesignSelector::write(XProperty* property, XChDesignItem* item) {
  m_project->ExecuteCommand(XCommand(kSetPropertyCode, static_cast<XObj*>(property), item));
}

}  // namespace vlx

bool vlxutils::SetBoxDesigns(XChSubChart* subChart, XChart* chart, IXFieldAssigner* assigner, bool abortCheck) {
  const XPtr<vlx::CSetDesignSelector> selector(new vlx::CSetDesignSelector(subChart, chart, abortCheck));
  try {
    selector->Apply(assigner);
  } catch (...) {
    return false;
  }
  return true;
}

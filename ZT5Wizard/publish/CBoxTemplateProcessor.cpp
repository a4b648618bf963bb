#include "publish/CBoxTemplateProcessor.h"

#include <vector>

#include "VLZtxx/records/CDesignItemStyle.h"
#include "publish/TemplateItems.h"
#include "publish/TemplateProps.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace {

using templates::ForEach;

constexpr LONG kBoxOwnList = -1;
// The position-layout fields a template box hands on to boxes: sizing and the fixed size.
constexpr LONG kBoxPosLayoutMembers = 0x102C0;

bool IsBranchStyleKind(LONG kind) {
  return kind == XP_LINE || kind == XP_LINE_SHADOW || kind == XP_BRANCH_LAYOUT || kind == XP_SPACING;
}

void SetOn(XProject* project, XProperty* property, vlx::XObj* target) {
  project->ExecuteCommand(XCommand(kSetPropertyCode, property, target));
}

void CollectBox(XChPosition* box, void* context) {
  static_cast<std::vector<XPtr<XChPosition>>*>(context)->emplace_back(box);
}

}  // namespace

CBoxTemplateProcessor::CBoxTemplateProcessor(XProject* templateProject, XProject* target)
    : m_target(target), m_fromTemplateBox(true) {
  XPtr<XChBoxDesign> design;
  if (templateProject && templateProject->GetBoxDesign(0, &design) && design) Collect(design.get());
}

CBoxTemplateProcessor::CBoxTemplateProcessor(XChBoxDesign* design, XProject* target)
    : m_target(target), m_fromTemplateBox(false) {
  if (design) Collect(design);
}

void CBoxTemplateProcessor::Collect(XChBoxDesign* design) {
  XPtr<XChDesignList> own;
  if (!design->GetDesignList(kBoxOwnList, &own) || !own) return;
  XPtr<XIterator> items;
  own->EnumItems(&items);
  ForEach<XChDesignItem>(items.get(), [this](XChDesignItem* item) {
    CDesignItemStyle style(CDesignItemStyle::M_DESIGN_CODE);
    if (!item->GetStyle(style) || !(style.members & CDesignItemStyle::M_DESIGN_CODE)) return;
    const LONG kind = style.designCode;
    // The content layout reference names the template's own layout, never one of the target's.
    if (IsBranchStyleKind(kind) || kind == XP_L6_POS) return;
    XPtr<XProperty> property;
    if (!XCreateProp(&property, static_cast<EXProperty>(kind))) return;
    property->SetMembers(property->GetAllMembers());
    GetObjectProp(item, property.get());
    m_boxFormats[kind] = property;
  });
}

void CBoxTemplateProcessor::ApplyToPosition(XChPosition* box) {
  for (auto& [kind, property] : m_boxFormats) {
    if (kind == XP_POS_LAYOUT) {
      if (!m_fromTemplateBox) continue;
      // Cut once: later box designs served by this processor see the cut mask too.
      property->SetMembers(property->GetMembers() & kBoxPosLayoutMembers);
    }
    if (property->GetMembers() != 0) SetOn(m_target.get(), property.get(), box);
  }
}

void CBoxTemplateProcessor::ApplyToBoxDesign(XChBoxDesign* design) {
  XPtr<XChDesignList> own;
  if (!design->GetDesignList(kBoxOwnList, &own) || !own) return;
  for (auto& [kind, property] : m_boxFormats) {
    XPtr<XChDesignItem> item;
    if (own->GetOrCreateItem(&item, kind, property->GetMembers()) && item) SetOn(m_target.get(), property.get(), item.get());
  }
}

void CBoxTemplateProcessor::ApplyToSubChart(XChSubChart* subChart) {
  for (const XPtr<XChPosition>& box : templates::VisitSubChartPositions(subChart, true)) ApplyToPosition(box.get());
}

void CBoxTemplateProcessor::ApplyToChart(XChart* chart) {
  std::vector<XPtr<XChPosition>> boxes;
  chart->ForEachBox(CollectBox, &boxes, 1, 0);
  for (const XPtr<XChPosition>& box : boxes) ApplyToPosition(box.get());
  XPtr<XIterator> designs;
  chart->EnumBoxDesigns(&designs);
  ForEach<XChBoxDesign>(designs.get(), [this](XChBoxDesign* design) { ApplyToBoxDesign(design); });
}

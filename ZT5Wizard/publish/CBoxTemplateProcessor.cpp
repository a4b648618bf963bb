#include "publish/CBoxTemplateProcessor.h"

#include <vector>

#include "VLZtxx/records/CDesignItemStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "publish/TemplateItems.h"
#include "publish/TemplateProps.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace {

using templates::ForEach;

constexpr LONG kBoxOwnList = -1;
// The position-layout fields a template box hands on to boxes: sizing and the fixed size.
constexpr LONG kBoxPosLayoutMembers = 0x102C0;

constexpr LONG kLinkTextMembers = 0x98;  // italic, underline, colour

bool IsContentBox(LONG kind) { return kind == 2 || kind == 3 || kind == 4; }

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
  XProject* project = XGetProject(design);
  XPtr<XIterator> lists;
  design->EnumDesignLists(&lists);
  ForEach<XChDesignList>(lists.get(), [&](XChDesignList* list) {
    const LONG id = list->GetId();
    XPtr<XChFieldDef> field;
    if (id != kBoxOwnList && (!project || !project->GetFieldDef(id, &field) || !field)) return;
    XPtr<XIterator> items;
    list->EnumItems(&items);
    ForEach<XChDesignItem>(items.get(), [&](XChDesignItem* item) { CollectItem(item, id, project); });
  });
}

void CBoxTemplateProcessor::CollectItem(XChDesignItem* item, LONG id, XProject* project) {
  CDesignItemStyle style(CDesignItemStyle::M_DESIGN_CODE);
  if (!item->GetStyle(style) || !(style.members & CDesignItemStyle::M_DESIGN_CODE)) return;
  const LONG kind = style.designCode;
  if (id == kBoxOwnList ? IsBranchStyleKind(kind) : kind != XP_TEXT && kind != XP_TEXT_SHADOW) return;
  XPtr<XProperty> property;
  if (!XCreateProp(&property, static_cast<EXProperty>(kind))) return;
  property->SetMembers(property->GetAllMembers());
  GetObjectProp(item, property.get());
  if (id != kBoxOwnList) {
    // A hyperlink shows its own italic, underline and colour.
    if (kind == XP_TEXT && templates::TestFieldDefFlag(project, id))
      property->SetMembers(property->GetMembers() & ~kLinkTextMembers);
    m_fieldFormats[id][kind] = property;
  } else if (kind == XP_L6_POS) {
    // The content layout names the template's own layout: its cells are read, it is not set.
    const auto& layouts = dynamic_cast<CL6PosStyle&>(*property);
    if ((layouts.members & CL6PosStyle::M_LAYOUT) && layouts.layout)
      m_layout.Collect(dynamic_cast<vlxl6::ILSBoxLayout*>(layouts.layout.get()), project);
  } else {
    m_boxFormats[kind] = property;
  }
}

// The text-flag rule: a format that leaves italic, underline and colour alone gives a hyperlink
// field all three, one that sets some gives a plain field none of them.
void CBoxTemplateProcessor::ApplyFieldFormats(const std::map<LONG, LONG>& pairs, const FieldTarget& targetOf) {
  for (const auto& [targetField, templateField] : pairs) {
    auto formats = m_fieldFormats.find(templateField);
    if (formats == m_fieldFormats.end()) continue;
    const bool link = templates::TestFieldDefFlag(m_target.get(), targetField);
    for (auto& [kind, property] : formats->second) {
      XPtr<vlx::XObj> target = targetOf(targetField, kind);
      if (!target) continue;
      const LONG members = property->GetMembers();
      if (kind == XP_TEXT) {
        const bool none = (members & kLinkTextMembers) == 0;
        property->SetMembers(none == link ? members | kLinkTextMembers : members & ~kLinkTextMembers);
      }
      SetOn(m_target.get(), property.get(), target.get());
      property->SetMembers(members);
    }
  }
}

// The fields of the holder's content layout take their template fields' formats; the holder
// gets an adapted copy of the layout when the template has lines for it.
void CBoxTemplateProcessor::ApplyLayoutFormats(vlx::XObj* holder, const FieldTarget& targetOf) {
  XPtr<XProperty> reference = templates::ReadProperty(holder, XP_L6_POS, CL6PosStyle::M_LAYOUT);
  auto* layout = reference ? dynamic_cast<vlxl6::ILSBoxLayout*>(dynamic_cast<CL6PosStyle&>(*reference).layout.get())
                           : nullptr;
  if (!layout) return;
  const std::map<LONG, LONG>& pairs = m_layout.PairsFor(layout, m_target.get());
  XPtr<vlxl6::ILSBoxLayout> copy = m_layout.AdaptedCopy(layout);
  ApplyFieldFormats(pairs, targetOf);
  if (!copy) return;
  auto& layouts = dynamic_cast<CL6PosStyle&>(*reference);
  layouts.layout = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(copy.get()));
  layouts.members = CL6PosStyle::M_LAYOUT;
  SetOn(m_target.get(), reference.get(), holder);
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
  if (!IsContentBox(box->GetKind())) return;
  ApplyLayoutFormats(box, [box](LONG field, LONG) {
    XPtr<XChField> shown;
    return box->GetField(field, &shown) && shown ? XPtr<vlx::XObj>(static_cast<vlx::XObj*>(shown.get()))
                                                 : XPtr<vlx::XObj>();
  });
}

void CBoxTemplateProcessor::ApplyToBoxDesign(XChBoxDesign* design) {
  XPtr<XChDesignList> own;
  if (!design->GetDesignList(kBoxOwnList, &own) || !own) return;
  for (auto& [kind, property] : m_boxFormats) {
    XPtr<XChDesignItem> item;
    if (own->GetOrCreateItem(&item, kind, property->GetMembers()) && item) SetOn(m_target.get(), property.get(), item.get());
  }
  XPtr<XChDesignItem> layouts;
  if (!own->GetItem(XP_L6_POS, &layouts) || !layouts) return;
  ApplyLayoutFormats(layouts.get(), [design](LONG field, LONG kind) {
    XPtr<XChDesignList> list;
    XPtr<XChDesignItem> item;
    if (design->GetDesignList(field, &list) && list) list->GetOrCreateItem(&item, kind, 0);
    return item ? XPtr<vlx::XObj>(static_cast<vlx::XObj*>(item.get())) : XPtr<vlx::XObj>();
  });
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

#include "charts/designs/OldPosLayouts.h"

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "charts/designs/CDesignItem.h"
#include "charts/designs/CDesignList.h"
#include "charts/formats/CDataCached.h"
#include "VLZtxx/records/CDesignItemStyle.h"
#include "orgdata/boxes/FirstGenLayouts.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr DWORD kVersion6 = 0x600F2;
constexpr LONG kLayoutMaskBit = 0x800;
constexpr LONG kEasyKindShift = 16;

bool heldByProject(CDesignItem& item) {
  CDataUnknown* owner = item.GetOwner();
  return owner && owner->GetClassId() == kProjectClass;
}

// The easy design of kind 51 that stands beside one of kind 18 keyed (18 << 16) | n.
LONG companionEasyId(CDesignItem& item) {
  const LONG key = item.GetKey();
  if (!heldByProject(item) || (key >> kEasyKindShift) != XP_POS_LAYOUT) return -1;
  return (LONG(XP_L6_POS) << kEasyKindShift) | (key & 0xFFFF);
}

CDesignItem* companionOf(CDesignItem& item) {
  if (auto* list = dynamic_cast<CDesignList*>(item.GetOwner())) return dynamic_cast<CDesignItem*>(list->Items().Find(XP_L6_POS));
  const LONG id = companionEasyId(item);
  XProject* project = item.Project();
  XPtr<XChEasyDesign> found;
  if (id == -1 || !project || !project->GetEasyDesign(id, &found)) return nullptr;
  return dynamic_cast<CDesignItem*>(found.get());  // the project keeps it
}

// The companion's first layout root, or null.
XObj* companionRoot(CDesignItem& item) {
  CDesignItem* companion = companionOf(item);
  auto* style = companion ? dynamic_cast<CL6PosStyle*>(companion->Held()) : nullptr;
  return style ? style->layout.get() : nullptr;
}

// Reading: the companion is made where the file could not name it, in the position list of a
// box design of the project, or beside a position-layout easy design of the project.
CDesignItem* madeCompanion(CDesignItem& item) {
  if (const LONG id = companionEasyId(item); id != -1) {
    if (XProject* project = item.Project()) project->CreateEasyDesign(nullptr, XP_L6_POS, id);  // or it is there
    return companionOf(item);
  }
  auto* list = dynamic_cast<CDesignList*>(item.GetOwner());
  CDataUnknown* design = list ? list->GetOwner() : nullptr;
  if (!design || design->GetClassId() != kBoxDesignClass || !design->GetOwner() ||
      design->GetOwner()->GetClassId() != kProjectClass)
    return nullptr;
  XPtr<XChDesignItem> made;
  list->GetOrCreateItem(&made, XP_L6_POS, 0);
  return companionOf(item);
}

void giveFirstLayoutBit(CDesignItem& companion) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_DESIGN_ITEM)) return;
  auto& style = dynamic_cast<CDesignItemStyle&>(*property);
  style.designCode = companion.Kind();
  style.designParam = CL6PosStyle::M_LAYOUT;
  style.members = CDesignItemStyle::M_DESIGN_CODE | CDesignItemStyle::M_DESIGN_PARAM;
  companion.CallWriteProp(property.get());
}

void giveFirstLayout(CDesignItem& companion, CDataUnknown* root) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_L6_POS)) return;
  auto& style = dynamic_cast<CL6PosStyle&>(*property);
  style.layout = XPtr<XObj>(static_cast<XObj*>(static_cast<XDataUnknown*>(root)));
  style.members = CL6PosStyle::M_LAYOUT;
  companion.CallWriteProp(property.get());
}

}  // namespace

void WriteOldPosLayoutRefs(CDesignItem& item, XAction* writer, DWORD version) {
  if (version >= kVersion6) return;
  const LONG id = OldLayoutIdFor(item, companionRoot(item), writer);
  if (XPtr<CDataUnknown> old = id == -1 ? XPtr<CDataUnknown>() : item.ProjectRecord(kBoxLayoutClass, id))
    writer->VisitRef(static_cast<XDataUnknown*>(old.get()));
}

void WriteOldPosLayoutValues(CDesignItem& item, XAction* writer, DWORD version) {
  if (version >= kVersion6) return;
  const LONG id = OldLayoutIdFor(item, companionRoot(item), writer);
  if (id == -1) return;
  CDesignItem* companion = companionOf(item);
  if (companion && (companion->Held()->GetMembers() & CL6PosStyle::M_LAYOUT)) {
    const LONG mask = item.Held()->GetMembers() | kLayoutMaskBit;
    writer->VisitValue(CDesignItem::kMaskId, &mask, 0);
  }
  writer->VisitValue(kOldLayoutId, &id, 0);
}

LONG ReadOldPosLayout(CDesignItem& item, const void* data) {
  LONG id = 0;
  XDataFactory* factory = item.GetFactory();
  if (!factory || !factory->IsSuspended() || !ReadStored(data, id) || id == 0) return 0;
  XPtr<CDataUnknown> old = item.ProjectRecord(kBoxLayoutClass, id);
  CDesignItem* companion = old ? madeCompanion(item) : nullptr;
  if (!companion) return 0;
  giveFirstLayoutBit(*companion);
  if (XPtr<CDataUnknown> root = RootFromOldLayout(item, static_cast<XDataUnknown*>(old.get())))
    giveFirstLayout(*companion, root.get());
  return 0;
}

}  // namespace vlx

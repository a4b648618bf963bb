#include "charts/easydesign/CEasyDesign.h"

#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "orgdata/TCreator.h"
#include "orgdata/boxes/EditPosStyleLayouts.h"

namespace vlx {

CEasyDesign::CUnindexedScope::CUnindexedScope(CEasyDesign& design) : m_design(design) {
  m_design.m_unindexed = !design.heldByProject();
}

LONGLONG CEasyDesign::GetKey64() {
  if (m_unindexed) return kNoKey64;
  return (static_cast<LONGLONG>(kClassId) << 32) | static_cast<ULONG>(m_key);
}

bool CEasyDesign::heldByProject() const { return m_pOwner && m_pOwner->GetClassId() == kProjectClass; }

bool CEasyDesign::WrittenAbove() {
  CDataUnknown* list = m_pOwner;
  CDataUnknown* design = list && list->GetKey() == -1 ? list->GetOwner() : nullptr;
  CDataUnknown* rule = design && design->GetClassId() == kBoxDesignClass ? design->GetOwner() : nullptr;
  return Kind() == XP_LINE && rule && rule->GetClassId() == kClampingItemClass;
}

namespace {

bool editsLayouts(XDataUnknown* object) {
  const LONG classId = object ? object->GetClassId() : 0;
  return classId == kFieldDefClass || classId == kProfileClass;
}

}  // namespace

LONG CEasyDesign::SetValueById(LONG valueId, const void* data, LONG length) {
  if (valueId != kLayoutsValue) return CDesignItem::SetValueById(valueId, data, length);
  editLayouts(static_cast<XDataUnknown*>(const_cast<void*>(data)), length == 0);
  return 0;
}

void CEasyDesign::OnWatchedDeleted(XDataUnknown* gone) {
  if (editsLayouts(gone)) SetValueById(kLayoutsValue, gone, 1);
}

// The layouts are edited as copies, so boxes and designs sharing the old ones keep them.
void CEasyDesign::editLayouts(XDataUnknown* object, bool add) {
  XPtr<XProperty> layouts;
  if (Kind() != XP_L6_POS || !editsLayouts(object) || !XCreateProp(&layouts, XP_L6_POS)) return;
  layouts->SetMembers(CL6PosStyle::M_LAYOUT | CL6PosStyle::M_LAYOUT2);
  ReadProp(layouts.get(), 0);
  LONG placedAt = -1;
  auto& style = dynamic_cast<CL6PosStyle&>(*layouts);
  if (EditPosStyleLayouts(style, static_cast<XObj*>(object), add, &placedAt, nullptr)) WriteProp(layouts.get());
}

bool CEasyDesign::Attach() {
  CUnindexedScope scope(*this);
  return CDesignItem::Attach();
}

void CEasyDesign::DropKey() {
  CUnindexedScope scope(*this);
  CDesignItem::DropKey();
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CEasyDesign, vlx::kEasyDesignClass> g_creator
    VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kEasyDesignClass));

}  // namespace

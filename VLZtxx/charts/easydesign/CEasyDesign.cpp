#include "charts/easydesign/CEasyDesign.h"

#include "VLZtxx/properties/XPropIds.h"
#include "orgdata/TCreator.h"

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

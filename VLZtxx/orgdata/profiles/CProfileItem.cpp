#include "orgdata/profiles/CProfileItem.h"

#include "orgdata/TCreator.h"
#include "project/CDoing.h"

namespace vlx {

// The item goes to the end of its profile's list first, so that undo brings it back in place.
void CProfileItem::DropKey() {
  if (m_pOwner && m_pFactory && !m_pFactory->IsReplaying()) {
    const XPlacePair toEnd{static_cast<XDataUnknown*>(this), nullptr};
    m_pOwner->SetValueById(-20, &toEnd, kProfileItemClass);
  }
  CDataHolded::DropKey();
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CProfileItem, vlx::kProfileItemClass> g_creator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kProfileItemClass));

}  // namespace

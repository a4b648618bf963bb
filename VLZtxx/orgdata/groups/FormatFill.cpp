#include "orgdata/groups/FormatFill.h"

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "objects/core/CDataUnknown.h"

namespace vlx {

namespace {

using BoxProp = CPropT<CBoxStyle, XP_BOX>;

}  // namespace

void ReadFill(XDataUnknown* format, CBackground& fill) {
  XPtr<BoxProp> box;
  auto* record = dynamic_cast<CDataUnknown*>(format);
  if (!record || !BoxProp::Create(&box)) return;
  box->SetMembers(CBoxStyle::M_BACKGROUND);
  if (record->GetProp(0, box.get())) fill = box->background;
}

void ApplyFill(CDataUnknown* object, const CBackground& fill, LONG valueId) {
  XPtr<BoxProp> box;
  if (!BoxProp::Create(&box)) return;
  box->background = fill;
  box->SetMembers(CBoxStyle::M_BACKGROUND);
  object->ApplyProp(box.get(), nullptr, valueId, kBckFmtClass, CBoxStyle::M_BACKGROUND);
}

}  // namespace vlx

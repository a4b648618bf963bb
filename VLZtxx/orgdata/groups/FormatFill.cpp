#include "orgdata/groups/FormatFill.h"

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "objects/core/CDataUnknown.h"
#include "objects/core/StoredValue.h"

namespace vlx {

namespace {

using BoxProp = CPropT<CBoxStyle, XP_BOX>;

}  // namespace

bool FillFromRecord(XDataUnknown* record, XProperty* property) {
  auto* data = dynamic_cast<CDataUnknown*>(record);
  if (!data || !property) return false;
  XVariant asked;
  asked.SetObject(property);
  return data->GetValue(asked);
}

void FillFromRecords(XProperty* property, std::span<XDataUnknown* const> records) {
  const LONG asked = property->GetMembers() ? property->GetMembers() : -1;
  LONG filled = 0;
  for (XDataUnknown* record : records) {
    property->SetMembers(asked);
    if (FillFromRecord(record, property)) filled |= property->GetMembers();
  }
  property->SetMembers(filled);
}

bool SetRecordRef(CDataUnknown& owner, XPtr<XDataUnknown>& held, LONG valueId, LONG classId, const void* data) {
  XDataFactory* factory = owner.GetFactory();
  auto* project = factory ? dynamic_cast<CDataUnknown*>(factory->GetProjectObject()) : nullptr;
  XPtr<XDataUnknown> next;
  if (data && project) project->GetSubObject(classId, StoredValue<LONG>(data), &next);
  if (!factory || next.get() == held.get()) return false;
  factory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(static_cast<XDataUnknown*>(&owner), valueId, held.get(), next.get());
  held = next;
  return true;
}

void ApplyItemDefaults(CDataUnknown& item, XChFieldDef* field, bool textKinds, bool pictureKinds) {
  const EXProperty* ids = nullptr;
  const LONG count = item.GetPropIds(&ids);
  for (LONG i = count - 1; i >= 0; --i) {
    const bool text = ids[i] == XP_TEXT || ids[i] == XP_TEXT_SHADOW;
    const bool picture = ids[i] == XP_IMAGE || ids[i] == XP_IMAGE_SHADOW;
    if ((text && !textKinds) || (picture && !pictureKinds) || (!text && !picture && !(textKinds && pictureKinds))) continue;
    XPtr<XProperty> property;
    if (XCreateProp(&property, ids[i]) && XGetItemDefaultStyle(property.get(), ids[i], field)) item.CallWriteProp(property.get());
  }
}

void ReadFill(XDataUnknown* format, CBackground& fill) {
  XPtr<BoxProp> box;
  if (!BoxProp::Create(&box)) return;
  box->SetMembers(CBoxStyle::M_BACKGROUND);
  if (FillFromRecord(format, box.get())) fill = box->background;
}

void ApplyFill(CDataUnknown* object, const CBackground& fill, LONG valueId) {
  XPtr<BoxProp> box;
  if (!BoxProp::Create(&box)) return;
  box->background = fill;
  box->SetMembers(CBoxStyle::M_BACKGROUND);
  object->ApplyProp(box.get(), nullptr, valueId, kBckFmtClass, CBoxStyle::M_BACKGROUND);
}

}  // namespace vlx

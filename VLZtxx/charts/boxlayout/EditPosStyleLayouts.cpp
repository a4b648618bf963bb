#include "charts/boxlayout/EditPosStyleLayouts.h"

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "charts/boxlayout/CL6Root.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"

namespace vlx {

namespace {

struct Edit {
  XChFieldDef* field;
  XDataUnknown* profile;
  bool add;
};

bool apply(CL6Root* layout, const Edit& edit, LONG* key) {
  if (!layout) return false;
  if (edit.add) return layout->PlaceFieldDef(edit.field, key);
  if (edit.field) return layout->RemoveFieldDef(edit.field);
  return edit.profile && layout->RemoveProfile(edit.profile);
}

}  // namespace

LONG EditPosStyleLayouts(CL6PosStyle& record, XObj* object, bool add, LONG* firstKey, LONG* secondKey) {
  for (LONG* key : {firstKey, secondKey})
    if (key) *key = -1;
  auto* data = dynamic_cast<XDataUnknown*>(object);
  const LONG classId = data ? data->GetClassId() : 0;
  XChFieldDef* field = object ? object->QueryFieldDef() : nullptr;
  if (!field) field = dynamic_cast<XChFieldDef*>(object);
  const Edit edit{classId == kProfileClass ? nullptr : field, classId == kProfileClass ? data : nullptr, add};
  if (!edit.field && !edit.profile) return 0;
  LONG changed = 0;
  auto* first = dynamic_cast<CL6Root*>(record.layout.get());
  if (record.members & CL6PosStyle::M_LAYOUT && first) {
    XPtr<CL6Root> copy = first->CreateSingleCopy();
    if (copy && apply(copy.get(), edit, firstKey)) {
      record.layout = XPtr<XObj>(static_cast<XDataUnknown*>(copy.get()));
      changed |= CL6PosStyle::M_LAYOUT;
    }
  }
  auto* second = dynamic_cast<CL6Root*>(record.layout2.get());
  if (record.members & CL6PosStyle::M_LAYOUT2 && second) {
    XPtr<CL6Root> copy = second->CreateMultiRecord(false);
    CL6Root* target = copy && add ? dynamic_cast<CL6Root*>(copy->GetTemplate(kL6SubBoxTemplate)) : copy.get();
    if (copy && apply(target, edit, secondKey)) {
      record.layout2 = XPtr<XObj>(static_cast<XDataUnknown*>(copy.get()));
      changed |= CL6PosStyle::M_LAYOUT2;
    }
  }
  return changed;
}

}  // namespace vlx

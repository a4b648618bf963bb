#include "orgdata/boxes/EditPosStyleLayouts.h"

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "objects/records/L6Keys.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XData.h"

namespace vlx {

namespace {

using vlxl6::ILSBoxLayout;

struct Edit {
  XChFieldDef* field;
  XChProfile* profile;
  bool add;
};

bool apply(ILSBoxLayout* layout, const Edit& edit, LONG* key) {
  if (!layout) return false;
  if (edit.add) return layout->PlaceFieldDef(edit.field, key);
  if (edit.field) return layout->RemoveFieldDef(edit.field);
  return edit.profile && layout->RemoveProfile(edit.profile);
}

// A field removed from a layout that never refers to it leaves it as it is: the copy to edit is
// spared, which matters when a field goes from every box of a large chart.
bool unaffected(ILSBoxLayout* layout, const Edit& edit) {
  return !edit.add && edit.field && !layout->MayRefer(edit.field);
}

// The sub-box of a multi-record copy takes the fields added to it.
ILSBoxLayout* subBoxOf(ILSBoxLayout* layout) {
  XPtr<vlxl6::ILSItem> subBox;
  if (!layout || !layout->GetTemplate(kL6SubBoxTemplate, &subBox)) return nullptr;
  return dynamic_cast<ILSBoxLayout*>(subBox.get());  // the copy holds it
}

}  // namespace

LONG EditPosStyleLayouts(CL6PosStyle& record, XObj* object, bool add, LONG* firstKey, LONG* secondKey) {
  for (LONG* key : {firstKey, secondKey})
    if (key) *key = -1;
  auto* data = dynamic_cast<XDataUnknown*>(object);
  const bool isProfile = data && data->GetClassId() == kProfileClass;
  XChFieldDef* field = object ? object->QueryFieldDef() : nullptr;
  if (!field) field = dynamic_cast<XChFieldDef*>(object);
  const Edit edit{isProfile ? nullptr : field, isProfile ? dynamic_cast<XChProfile*>(object) : nullptr, add};
  if (!edit.field && !edit.profile) return 0;
  LONG changed = 0;
  auto* first = dynamic_cast<ILSBoxLayout*>(record.layout.get());
  XPtr<ILSBoxLayout> copy;
  if (record.members & CL6PosStyle::M_LAYOUT && first && !unaffected(first, edit) && first->CreateSingleCopy(&copy) &&
      apply(copy.get(), edit, firstKey)) {
    record.layout = XPtr<XObj>(copy.get());
    changed |= CL6PosStyle::M_LAYOUT;
  }
  auto* second = dynamic_cast<ILSBoxLayout*>(record.layout2.get());
  copy = nullptr;
  if (record.members & CL6PosStyle::M_LAYOUT2 && second && second->CreateMultiRecord(&copy, false) &&
      apply(add ? subBoxOf(copy.get()) : copy.get(), edit, secondKey)) {
    record.layout2 = XPtr<XObj>(copy.get());
    changed |= CL6PosStyle::M_LAYOUT2;
  }
  return changed;
}

}  // namespace vlx

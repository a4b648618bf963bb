#include "orgdata/boxes/EditPosStyleLayouts.h"

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "objects/records/L6Keys.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XCast.h"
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

thread_local CSharedLayoutEdits* t_sharedEdits = nullptr;

LONG editLayouts(CL6PosStyle& record, XObj* object, bool add, LONG* firstKey, LONG* secondKey);

}  // namespace

CSharedLayoutEdits::CSharedLayoutEdits() : m_outer(t_sharedEdits) { t_sharedEdits = this; }
CSharedLayoutEdits::~CSharedLayoutEdits() { t_sharedEdits = m_outer; }

bool CSharedLayoutEdits::FindRecord(XObj* pattern, XPtr<XDataUnknown>& record) {
  if (!t_sharedEdits || !pattern) return false;
  for (const auto& [kept, found] : t_sharedEdits->m_records)
    if (kept.get() == pattern) {
      record = found;
      return true;
    }
  return false;
}

void CSharedLayoutEdits::KeepRecord(XObj* pattern, XDataUnknown* record) {
  if (t_sharedEdits && pattern && t_sharedEdits->m_records.size() < 2 * kMostEdits)
    t_sharedEdits->m_records.emplace_back(XPtr<XObj>(pattern), XPtr<XDataUnknown>(record));
}

LONG EditPosStyleLayouts(CL6PosStyle& record, XObj* object, bool add, LONG* firstKey, LONG* secondKey) {
  CSharedLayoutEdits* const shared = t_sharedEdits;
  if (!shared) return editLayouts(record, object, add, firstKey, secondKey);
  const LONG members = record.members & (CL6PosStyle::M_LAYOUT | CL6PosStyle::M_LAYOUT2);
  for (const CSharedLayoutEdits::Edit& done : shared->m_edits)
    if (done.layout.get() == record.layout.get() && done.layout2.get() == record.layout2.get() &&
        done.members == members && done.object.get() == object && done.add == add) {
      if (done.changed & CL6PosStyle::M_LAYOUT) record.layout = done.editedLayout;
      if (done.changed & CL6PosStyle::M_LAYOUT2) record.layout2 = done.editedLayout2;
      if (firstKey) *firstKey = done.firstKey;
      if (secondKey) *secondKey = done.secondKey;
      return done.changed;
    }
  if (shared->m_edits.size() >= CSharedLayoutEdits::kMostEdits) return editLayouts(record, object, add, firstKey, secondKey);
  CSharedLayoutEdits::Edit edit{record.layout, record.layout2, XPtr<XObj>(object), members, add, {}, {}, 0, -1, -1};
  edit.changed = editLayouts(record, object, add, &edit.firstKey, &edit.secondKey);
  edit.editedLayout = record.layout;
  edit.editedLayout2 = record.layout2;
  if (firstKey) *firstKey = edit.firstKey;
  if (secondKey) *secondKey = edit.secondKey;
  const LONG changed = edit.changed;
  shared->m_edits.push_back(std::move(edit));
  return changed;
}

namespace {

LONG editLayouts(CL6PosStyle& record, XObj* object, bool add, LONG* firstKey, LONG* secondKey) {
  for (LONG* key : {firstKey, secondKey})
    if (key) *key = -1;
  auto* data = XCast<XDataUnknown>(object);
  const bool isProfile = data && data->GetClassId() == kProfileClass;
  XChFieldDef* field = object ? object->QueryFieldDef() : nullptr;
  if (!field) field = XCast<XChFieldDef>(object);
  const Edit edit{isProfile ? nullptr : field, isProfile ? XCast<XChProfile>(object) : nullptr, add};
  if (!edit.field && !edit.profile) return 0;
  LONG changed = 0;
  auto* first = XCast<ILSBoxLayout>(record.layout.get());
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

}  // namespace

}  // namespace vlx

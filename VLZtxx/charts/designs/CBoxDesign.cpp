#include "charts/designs/CBoxDesign.h"

#include <algorithm>
#include <vector>

#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "charts/designs/CDesignItem.h"
#include "charts/designs/CDesignList.h"
#include "orgdata/boxes/EditPosStyleLayouts.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

bool holdsKind(LONG typeWord, LONG kind) {
  const EXProperty* kinds = nullptr;
  const LONG count = XGetFieldPropIds(&kinds, typeWord);
  return kinds && std::find(kinds, kinds + count, EXProperty(kind)) != kinds + count;
}

LONG classOf(XDataUnknown* object) { return object ? object->GetClassId() : 0; }

bool isLinked(XChFieldDef* field) {
  CFieldDefStyle style(CFieldDefStyle::M_HYPERLINKED);
  return field && field->GetFieldDefStyle(style) && (style.flags & 0x8);
}

constexpr LONG kLinkLook = 0x98;  // italic, underline and colour of a text style

}  // namespace

bool IsFieldListSource(XDataUnknown* object) {
  const LONG classId = classOf(object);
  return classId == kFieldDefClass || classId == kProfileItemClass;
}

CDataUnknown* CBoxDesign::profileAbove() const {
  for (CDataUnknown* above = m_pOwner; above; above = above->GetOwner())
    if (above->GetClassId() == kProfileClass) return above;
  return nullptr;
}

CDesignList* CBoxDesign::ListOf(LONG key) const { return dynamic_cast<CDesignList*>(Lists().Find(key)); }

void CBoxDesign::Seed() {
  CDataUnknown* profile = profileAbove();
  auto* source = profile ? profile : dynamic_cast<CDataUnknown*>(m_pFactory->GetProjectObject());
  XPtr<XIterator> keys;
  if (source) source->GetSubObjects(profile ? kProfileItemClass : kFieldDefClass, &keys);
  XPtr<XObj> element;
  while (keys && keys->GetNext(&element))
    if (auto* object = dynamic_cast<XDataUnknown*>(element.get())) AddList(object->GetKey());
  AddList(-1);
}

void CBoxDesign::FieldListAdded(XDataUnknown*, CDesignList*) {}

void CBoxDesign::OnWatchedCreated(XDataUnknown* made) {
  if (!IsFieldListSource(made) || !m_pFactory) return;
  if (CDesignList* list = AddList(made->GetKey())) FieldListAdded(made, list);
}

void CBoxDesign::OnWatchedDeleted(XDataUnknown* gone) {
  if (!m_pFactory) return;
  if (IsFieldListSource(gone))
    if (CDesignList* list = ListOf(gone->GetKey())) m_pFactory->Delete(static_cast<XDataUnknown*>(list));
  const LONG classId = classOf(gone);
  if (classId == kFieldDefClass || classId == kProfileClass) SetValueById(kLayoutsValue, gone, 1);
}

LONG CBoxDesign::SetValueById(LONG valueId, const void* data, LONG length) {
  if (valueId != kLayoutsValue) return CDesignMap::SetValueById(valueId, data, length);
  editLayouts(static_cast<XDataUnknown*>(const_cast<void*>(data)), length == 0);
  return 0;
}

void CBoxDesign::editLayouts(XDataUnknown* object, bool add) {
  const LONG classId = classOf(object);
  CDesignList* list = ListOf(-1);
  auto* item = list && (classId == kFieldDefClass || classId == kProfileClass)
                   ? dynamic_cast<CDesignItem*>(list->Items().Find(XP_L6_POS))
                   : nullptr;
  XPtr<XProperty> layouts;
  if (!item || !XCreateProp(&layouts, XP_L6_POS)) return;
  layouts->SetMembers(CL6PosStyle::M_LAYOUT | CL6PosStyle::M_LAYOUT2);
  item->ReadProp(layouts.get(), 0);
  auto& style = dynamic_cast<CL6PosStyle&>(*layouts);
  LONG placedAt = -1;
  if (!EditPosStyleLayouts(style, static_cast<XObj*>(object), add, &placedAt, nullptr)) return;
  auto* first = dynamic_cast<vlxl6::ILSBoxLayout*>(style.layout.get());
  XPtr<XChFieldDef> placed(static_cast<XObj*>(object));
  if (placedAt != -1 && first && placed) takeLookFromAbove(first->FindFieldAbove(placedAt), placed.get());
  item->WriteProp(layouts.get());
}

// A newly placed field looks like the field above it; a link look is not taken across kinds of field.
void CBoxDesign::takeLookFromAbove(LONG fieldAbove, XChFieldDef* placed) {
  XPtr<XChFieldDef> above;
  if (fieldAbove == -1 || fieldAbove == placed->GetId() || !Project() || !Project()->GetFieldDef(fieldAbove, &above)) return;
  CDesignList* from = ListOf(fieldAbove);
  CDesignList* into = ListOf(placed->GetId());
  for (LONG kind : {XP_TEXT, XP_TEXT_SHADOW}) {
    auto* source = from ? dynamic_cast<CDesignItem*>(from->Items().Find(kind)) : nullptr;
    auto* target = into ? dynamic_cast<CDesignItem*>(into->Items().Find(kind)) : nullptr;
    XPtr<XProperty> look;
    if (!source || !target || !XCreateProp(&look, EXProperty(kind))) continue;
    source->ReadProp(look.get(), 0);
    if (kind == XP_TEXT && isLinked(above.get()) != isLinked(placed)) look->SetMembers(look->GetMembers() & ~kLinkLook);
    target->WriteProp(look.get());
  }
}

void CBoxDesign::OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) {
  XPtr<XChFieldDef> def(static_cast<XObj*>(fieldDef));
  CDesignList* list = def && m_pFactory ? ListOf(def->GetId()) : nullptr;
  if (!list) return;
  const LONG newWord = def->GetSchema();
  std::vector<CDataUnknown*> dropped;
  for (const auto& [kind, item] : list->Items().Items())
    if (holdsKind(oldWord, kind) && !holdsKind(newWord, kind)) dropped.push_back(item);
  for (CDataUnknown* item : dropped) m_pFactory->Delete(static_cast<XDataUnknown*>(item));
}

}  // namespace vlx

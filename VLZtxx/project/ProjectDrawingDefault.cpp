// The default properties kept per field category and per drawing kind: one design list per key,
// one design item per property kind; and the factory defaults of every kind.
#include "charts/designs/DesignDefaults.h"
#include "objects/core/CAutoUpdate.h"
#include "project/CProject.h"
#include "vlx/XChDesign.h"
#include "vlx/XProperty.h"

namespace vlx {

namespace {

// The category byte of a schema word; -1 keys the project's own entry.
LONG CategoryOf(LONG schema) { return schema == -1 ? -1 : (schema >> 8) & 0xFF; }

XPtr<XChDesignItem> DefaultItem(CDataUnknown* store, LONG key, LONG kind) {
  XPtr<XChBoxDesign> defaults(static_cast<XObj*>(store));
  XPtr<XChDesignList> list;
  XPtr<XChDesignItem> item;
  if (defaults && defaults->GetDesignList(key, &list) && list) list->GetItem(kind, &item);
  return item;
}

// The whole stored property, or an emptied one when the key or the kind has none.
bool ReadDefault(CDataUnknown* store, LONG key, XProperty* property) {
  if (!property) return false;
  property->SetMembers(0);
  const XPtr<XChDesignItem> item = DefaultItem(store, key, property->GetPropId());
  if (item && GetObjectProp(item.get(), property)) return true;
  property->SetMembers(0);
  return false;
}

// Only kinds the entry already keeps are set, so a stray kind never grows the store.
void WriteDefault(XProject* project, CDataUnknown* store, LONG key, XProperty* property) {
  const XPtr<XChDesignItem> item = property ? DefaultItem(store, key, property->GetPropId()) : XPtr<XChDesignItem>();
  if (!item) return;
  CAutoUpdate update(project);
  project->ExecuteCommand(XCommand(static_cast<XObj*>(property), static_cast<XObj*>(item.get())));
}

}  // namespace

bool CProject::GetCategoryDefault(LONG schema, XProperty* property) {
  return ReadDefault(m_registry.GetCategoryDefaults(), CategoryOf(schema), property);
}

void CProject::SetCategoryDefault(LONG schema, XProperty* property) {
  WriteDefault(this, m_registry.GetCategoryDefaults(), CategoryOf(schema), property);
}

bool CProject::GetDrawingDefault(LONG kind, XProperty* property) { return ReadDefault(m_registry.GetDrawingDefaults(), kind, property); }

void CProject::SetDrawingDefault(LONG kind, XProperty* property) { WriteDefault(this, m_registry.GetDrawingDefaults(), kind, property); }

void CProject::FillDesignDefaults(XProperty* property) { vlx::FillDesignDefaults(property, this); }

}  // namespace vlx

#pragma once
// How the boxes of one kind look: list -1 for the box itself and one list per field (or, under a
// profile, per profile item) for that field inside the box. Held by the project, a rule item or a
// profile; the chart's level designs derive from it.
#include "charts/designs/CDesignMap.h"
#include "orgdata/fields/XFieldNotices.h"

namespace vlx {

class CBoxDesign : public CDesignMap, public XFieldNotices {
public:
  static constexpr LONG kClassId = kBoxDesignClass;
  static constexpr LONG kLayoutsValue = -52;

  using CDesignMap::CDesignMap;

  // XChBoxDesign
  LONG GetLevel() override { return m_key; }

  // The data object: a box design may carry a name.
  LONG GetClassId() override { return kClassId; }
  bool HasName() override { return CDataTNamed::HasName(); }
  CString GetName() override { return CDataTNamed::GetName(); }
  void OnWatchedCreated(XDataUnknown* made) override;
  void OnWatchedDeleted(XDataUnknown* gone) override;
  // -52 keeps the layouts of list -1's kind-51 item in step with a field definition or profile.
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;

  // XFieldNotices
  void OnFieldKindChanging(XDataUnknown*, LONG) override {}
  void OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) override;
  void OnFieldRoleChanging(XDataUnknown*, LONG) override {}
  void OnFieldRoleChanged(XDataUnknown*, LONG) override {}
  void OnFieldOptionChanging(XDataUnknown*) override {}
  void OnFieldOptionChanged(XDataUnknown*) override {}

protected:
  void Seed() override;
  // A field definition or profile item came: its list is made; level designs fill it.
  virtual void FieldListAdded(XDataUnknown* made, CDesignList* list);
  CDesignList* ListOf(LONG key) const;
  XProject* Project() const { return m_pFactory ? m_pFactory->GetProject() : nullptr; }

private:
  CDataUnknown* profileAbove() const;
  void editLayouts(XDataUnknown* object, bool add);
  void takeLookFromAbove(LONG fieldAbove, XChFieldDef* placed);
};

// The keys a design keeps a list for: the project's field definitions, or a profile's items.
bool IsFieldListSource(XDataUnknown* object);

}  // namespace vlx

#pragma once
// A design: design lists by key, list -1 for the box itself. The project's default stores are
// design maps that seed their lists when they are attached.
#include "VLZtxx/ClassIds.h"
#include "charts/designs/CKeyedChildren.h"
#include "objects/core/CDataTNamed.h"
#include "vlx/XChDesign.h"

namespace vlx {

class CDesignList;

class CDesignMap : public XChBoxDesign, public CDataTNamed {
public:
  static constexpr LONG kClassId = kDefaultsClass;

  using CDataTNamed::CDataTNamed;

  // XChBoxDesign
  LONGLONG GetKey64() override { return kNoKey64; }
  LONG GetLevel() override { return -1; }
  bool GetAsPosition(XChPosition** box) override;
  void EnumDesignLists(XIterator** lists) override { EnumRelated(kDesignListClass, lists); }
  bool GetDesignList(LONG id, XChDesignList** list) override;

  // The data object
  LONG GetClassId() override { return kClassId; }
  bool HasName() override { return false; }
  CString GetName() override { return u"--unnamed object--"; }
  bool EnumRelated(LONG classId, XIterator** out) override;
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override;
  bool Attach() override;
  void DropKey() override;
  bool AcceptChild(CDataUnknown* child) override;
  void ChildRemoved(CDataUnknown* child) override;
  void EnumChildren(XAction* visitor) override;

  const CKeyedChildren& Lists() const { return m_lists; }

protected:
  // Makes and attaches the list of the key.
  CDesignList* AddList(LONG key);
  // The seeding of the derived stores, after a successful attach outside undo and redo.
  virtual void Seed() {}

private:
  CKeyedChildren m_lists;
};

}  // namespace vlx

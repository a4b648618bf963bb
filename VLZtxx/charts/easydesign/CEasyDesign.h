#pragma once
// A design item that stands on its own: under the project, or as an item of the design lists of
// rule designs. It is addressed by its own key.
#include "charts/designs/CDesignItem.h"

namespace vlx {

class CEasyDesign : public CDesignItem {
public:
  static constexpr LONG kClassId = kEasyDesignClass;
  // A field definition or profile placed into (length 0) or taken out of the held layouts.
  static constexpr LONG kLayoutsValue = -52;

  using CDesignItem::CDesignItem;

  // XChEasyDesign and XObject: the -16 key space and the object id.
  LONGLONG GetKey64() override;

  // The data object
  LONG GetClassId() override { return kClassId; }
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  void OnWatchedDeleted(XDataUnknown* gone) override;
  bool Attach() override;
  void DropKey() override;
  // The line item of a rule's general list: the rule item writes its values.
  bool WrittenAbove() override;

private:
  // Items of design lists repeat their kind as id from list to list, so only the project's own
  // easy designs enter the project's key index; the others never take or drop an entry there.
  class CUnindexedScope {
  public:
    explicit CUnindexedScope(CEasyDesign& design);
    ~CUnindexedScope() { m_design.m_unindexed = false; }

  private:
    CEasyDesign& m_design;
  };

  bool heldByProject() const;
  void editLayouts(XDataUnknown* object, bool add);

  bool m_unindexed = false;
};

}  // namespace vlx

#pragma once
// One conditional format (or chart rule) while its editor is open: the engine item it stands for, an
// editable copy of its condition and its formats as property lists. Nothing reaches the project
// before the records are applied.
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "Widgetry/XGroup.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XChDesign.h"
#include "vlx/XPropAgent.h"
#include "vlx/XPtr.h"

class ICondCatcher;
class XCommand;

// Runs one project command; false when the project refused it.
using CondCommandRunner = std::function<bool(const XCommand&)>;

class CCondFormatSet {
public:
  // By element key: -1 the box itself, any other a field-definition id.
  using DesignMap = std::map<LONG, std::unique_ptr<CStdPropList>>;
  static constexpr LONG kBoxKey = -1;

  explicit CCondFormatSet(XGroup* condition) : condition(condition) {}

  // The design's items, each as a property that sets the fields the design overrides; a rule's
  // single list goes under its own key.
  static void ReadDesign(XChBoxDesign* design, DesignMap& map);
  static void ReadList(XChDesignList* list, DesignMap& map);
  static bool WriteList(const CStdPropList& properties, XChDesignList* list, const CondCommandRunner& run);
  // The map's properties into the design's items of the same key and kind, each preceded by the
  // mask of the fields it overrides; false when a command was refused.
  static bool WriteDesign(const DesignMap& map, XChBoxDesign* design, const CondCommandRunner& run);
  // The list of the key, made when missing.
  static CStdPropList& ListOf(DesignMap& map, LONG key);

  XPtr<XGroup> condition;
  DesignMap valueMap;
  DesignMap labelMap;
};

class CCondItem {
public:
  enum EChanged : DWORD { kBoxChanged = 1, kConnectorChanged = 2, kFieldsChanged = 4 };

  // A record of a stored conditional format; the twin is its label format, for simple profiles.
  CCondItem(ICondCatcher* catcher, XChClampingItem* item, XChClampingItem* twin);
  // A new condition of the catcher's owner.
  CCondItem(ICondCatcher* catcher, const WCHAR* name);
  CCondItem(const CCondItem&) = delete;
  CCondItem& operator=(const CCondItem&) = delete;

  // Deletes, creates and writes the engine item as the record says; false when a command was
  // refused.
  bool ApplyItem(const CondCommandRunner& run);

  CString GetName() const { return formats && formats->condition ? formats->condition->name : CString(); }
  // Bit 0 of a stored item's value.
  static bool IsActive(XChClampingItem* item);

  XPtr<XChClampingItem> engineItem;
  XPtr<XChClampingItem> twin;
  ICondCatcher* catcher;
  bool copy = false;
  bool deleted = false;
  bool active = true;
  std::unique_ptr<CCondFormatSet> formats;
  DWORD changed = 0;
  std::set<DWORD> fieldSelection;

private:
  void CreateEngineItem();
  static bool WriteCondition(XChClampingItem* item, XGroup* condition, const CondCommandRunner& run);
  static bool WriteActive(XChClampingItem* item, bool active, const CondCommandRunner& run);
};

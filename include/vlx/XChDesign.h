#pragma once
// Designs: the default looks of boxes, fields, drawings and sub-charts, and the conditional formats
// (rule items) that apply them. A design map holds design lists by key (-1: the box itself, else a
// field id); a list holds one design item per property kind.
// Out parameters receive the object with a reference added, or are cleared.
// GetKey64 is what other code calls GetKey: the object's 64-bit key, the same operation as
// XObject::GetKey64, so that one implementation answers both (XDataUnknown::GetKey is the 32-bit id).
#include "platform/Types.h"
#include "vlx/XObj.h"

class XIterator;
class XChPosition;
class XChExpGroup;
class XChDesignList;
class XChClampingItem;
class CDesignItemStyle;

// One stored property of a design: its kind and the mask of the fields it sets.
class XChDesignItem : public virtual vlx::XObj {
public:
  // Fills the kind and field mask; false clears the record's mask.
  virtual bool GetStyle(CDesignItemStyle& style) = 0;
};

// A design item of the project that stands alone (branch templates key it kind << 16 | level).
class XChEasyDesign : public XChDesignItem {
public:
  virtual LONGLONG GetKey64() = 0;  // -16 high, the id low
  virtual LONG GetId() = 0;
};

class XChDesignList : public virtual vlx::XObj {
public:
  virtual LONGLONG GetKey64() = 0;
  // The list's key in its design map: -1 for the box itself, else a field id
  // (also called GetFieldId; some code says GetKey for this key).
  virtual LONG GetId() = 0;
  virtual void EnumItems(XIterator** items) = 0;  // also called EnumDesignItems
  // Finds only (also called FindItem or GetDesignItem).
  virtual bool GetItem(LONG kind, XChDesignItem** item) = 0;
  // Finds or makes the item and gives it the field mask; false when the kind is not allowed here.
  // Some code calls this GetItem(out, kind, mask).
  virtual bool GetOrCreateItem(XChDesignItem** item, LONG kind, LONG fieldMask) = 0;
};

// A design map (box design, level design or one of the project's default stores).
class XChBoxDesign : public virtual vlx::XObj {
public:
  virtual LONGLONG GetKey64() = 0;  // design maps have no key: -1
  virtual LONG GetLevel() = 0;    // the box level; -1 for the plain maps and the default stores
  // The design as a box that previews it (also called GetSamplePosition).
  virtual bool GetAsPosition(XChPosition** box) = 0;
  virtual void EnumDesignLists(XIterator** lists) = 0;  // also called EnumLists or EnumItems
  virtual bool GetDesignList(LONG id, XChDesignList** list) = 0;  // also called GetList or GetItem
};

// A clamping group: the ordered rule items of a chart, one per criterion of the project.
class XChClamping : public virtual vlx::XObj {
public:
  virtual LONG GetId() = 0;
  virtual void EnumItems(XIterator** items) = 0;  // in rule order
  virtual bool GetItem(LONG id, XChClampingItem** item) = 0;
  // A new criterion gives every group a new item; this one's is placed before the given one
  // (none: at the end).
  virtual bool AddItem(XChClampingItem** item, XChClampingItem* before) = 0;
  virtual bool IsEmpty() = 0;
};

// One conditional format: a condition and the formats for the boxes that meet it. Its XObject
// value is its flag byte; bit 0 says it is enabled.
class XChClampingItem : public virtual vlx::XObj {
public:
  virtual LONG GetId() = 0;  // the criterion's id in a group, 0 for single items
  virtual bool GetExpGroup(XChExpGroup** group) = 0;
  // The design is either a box design or a design list; the other answer is false.
  virtual bool GetBoxDesign(XChBoxDesign** design) = 0;
  virtual bool GetDesignList(XChDesignList** list) = 0;
};

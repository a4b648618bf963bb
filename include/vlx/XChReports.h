#pragma once
// Criteria and expression groups, directories, profiles and reports with their items.
// Out parameters receive the object with a reference added, or are cleared. Style readers fill
// the members the record's mask names (0: all) and answer whether the object filled any.
// GetKey64 is what other code calls GetKey: the object's 64-bit key, the same operation as
// XObject::GetKey64, so that one implementation answers both (XDataUnknown::GetKey is the 32-bit id).
#include "platform/Types.h"
#include "vlx/XObj.h"

class XIterator;
class XChFieldDef;
class XChPosition;
class XChClamping;
class XChBoxDesign;
class CExpression;
class CExpGroupStyle;
class CIndexStyle;
class CIndexItemStyle;
class CProfileStyle;
class CProfileItemStyle;
class CReportStyle;
class CRepGroupStyle;
class CTextStyle;
class CShadowStyle;
class CBoxStyle;
class CZtImageStyle;
struct CClampingState;
class XChIndexItem;
class XChProfileItem;

// A named condition of the project; its expression group shares its id.
class XChCriteria : public virtual vlx::XObj {
public:
  virtual LONGLONG GetKey64() = 0;
  virtual LONG GetId() = 0;
};

// A reference group (a chart's filter or a rule's condition) or an expression group.
class XChExpGroup : public virtual vlx::XObj {
public:
  virtual LONG GetId() = 0;
  // A copy of the criteria object's condition.
  virtual bool GetExpression(CExpression** expression) = 0;
  virtual bool GetCriteria(XChCriteria** criteria) = 0;
  virtual bool GetExpGroupStyle(CExpGroupStyle& style) = 0;
  virtual bool EnumFieldDefs(XIterator** fieldDefs) = 0;  // the group's members; false when none
  // Whether the formula fields its condition uses allow filtering; a group without its own check says false.
  virtual bool UsesFilteringFormula() { return false; }
  // Whether the box satisfies the group's condition; a group without a condition takes every box.
  virtual bool ContainsBox(XChPosition* box) = 0;
};

// A directory: the fields listed in a directory panel.
class XChIndex : public virtual vlx::XObj {
public:
  virtual LONGLONG GetKey64() = 0;  // -10 high, the id low
  virtual bool GetIndexStyle(CIndexStyle& style) = 0;
  virtual LONG GetId() = 0;
  virtual void EnumItems(XIterator** items) = 0;
  // Adds or moves the field definition's item before the given one (none: at the end); the out item
  // is null when the field definition does not qualify.
  virtual bool AddItem(XChIndexItem** item, LONG fieldDefId, XChIndexItem* before) = 0;
};

class XChIndexItem : public virtual vlx::XObj {
public:
  virtual LONG GetId() = 0;  // the field definition's id
  virtual bool GetIndexItemStyle(CIndexItemStyle& style) = 0;
};

// A profile: the fields and looks of the person panel, standard or composed of other profiles.
// The "For" readers apply the profile's rules that hold for a box (kinds 2 to 4) when one is given.
class XChProfile : public virtual vlx::XObj {
public:
  virtual LONGLONG GetKey64() = 0;
  virtual LONG GetId() = 0;
  virtual bool GetProfileStyle(CProfileStyle& style) = 0;
  virtual void EnumProfileItems(XIterator** items) = 0;  // empty unless the profile is standard
  virtual bool CreateProfileItem(XChProfileItem** item, LONG fieldId, XChProfileItem* before) = 0;
  virtual void EnumCompositeParts(bool tabs, XIterator** parts, XChPosition* box) = 0;
  virtual void AddCompositePart(bool tabs, XChProfile* part) = 0;
  virtual void MoveCompositePart(XChProfile* part, XChProfile* before) = 0;
  // The new rule item goes into the holder; its box design is handed out.
  virtual void CreateClampingItem(CClampingState& holder, XChBoxDesign** design) = 0;
  virtual LONG GetLabelClamping(XChClamping** clamping) = 0;
  virtual LONG GetClamping(XChClamping** clamping) = 0;
  virtual void GetShadowStyleFor(CShadowStyle& style, XChPosition* box) = 0;
  virtual void GetBoxStyleFor(CBoxStyle& style, XChPosition* box) = 0;
};

// The label flag takes the label's styles and rules instead of the value's.
class XChProfileItem : public virtual vlx::XObj {
public:
  virtual LONG GetId() = 0;
  virtual void GetItemStyle(CProfileItemStyle& style, XChPosition* box) = 0;
  virtual void GetPictureShadowStyle(bool label, CShadowStyle& style, XChPosition* box) = 0;
  virtual void GetPictureStyle(bool label, CZtImageStyle& style, XChPosition* box) = 0;
  virtual void GetShadowStyle(bool label, CShadowStyle& style, XChPosition* box) = 0;
  virtual void GetTextStyle(bool label, CTextStyle& style, XChPosition* box) = 0;
};

class XChRepGroupItem;
class XChRepSortItem;
class XChRepSelItem;
class XChRepSummary;

class XChReport : public virtual vlx::XObj {
public:
  virtual LONGLONG GetKey64() = 0;
  virtual LONG GetId() = 0;
  virtual int ShowsGrid() = 0;    // 0 or 1
  virtual int ShowsDetail() = 0;  // 0 or 1
  virtual bool GetExpression(CExpression** expression) = 0;  // a copy of the report's condition
  virtual bool EnumGroupItems(XIterator** items) = 0;
  virtual bool EnumSortItems(XIterator** items) = 0;
  virtual bool EnumSelItems(XIterator** items) = 0;
  virtual bool GetReportStyle(CReportStyle& style) = 0;
  virtual bool GetHeaderStyle(CTextStyle& style) = 0;
  virtual bool GetPrintFooterStyle(CTextStyle& style) = 0;
  virtual bool GetColumnsStyle(CTextStyle& style) = 0;
  virtual bool GetCountColumnStyle(CTextStyle& style) = 0;
  virtual bool GetTotalCountRowStyle(CTextStyle& style) = 0;
  virtual bool GetPrintHeaderStyle(CTextStyle& style) = 0;
  // The new item stands before the given one (none: at the end); copies and readers pass an
  // existing item's negative key with neither pointer.
  virtual bool AddGroupItem(LONG key, XChRepGroupItem** item, XChRepGroupItem* before) = 0;
  virtual bool AddSortItem(LONG key, XChRepSortItem** item, XChRepSortItem* before) = 0;
  virtual bool AddSelItem(LONG key, XChRepSelItem** item, XChRepSelItem* before) = 0;
};

class XChRepGroupItem : public virtual vlx::XObj {
public:
  // Answers the id; the field definition only for ids of 0 and more.
  virtual LONG GetFieldDef(XChFieldDef** fieldDef) = 0;
  virtual bool GetGroupStyle(CRepGroupStyle& style) = 0;
  virtual bool GetTextStyle(CTextStyle& style) = 0;
  virtual bool EnumSummaries(XIterator** summaries) = 0;
  virtual bool GetSummary(LONG code, XChRepSummary** summary) = 0;
  // Code -1 asks for a new id; answers whether the summary's id is the code.
  virtual bool GetOrCreateSummary(LONG code, XChRepSummary** summary) = 0;
};

class XChRepSummary : public virtual vlx::XObj {
public:
  virtual LONG GetFunction() = 0;  // the function code, its id
  virtual bool GetTextStyle(CTextStyle& style) = 0;
  virtual bool EnumFieldDefs(XIterator** fieldDefs) = 0;
};

class XChRepSortItem : public virtual vlx::XObj {
public:
  virtual LONG GetFieldDef(XChFieldDef** fieldDef) = 0;
  virtual bool IsDescending() = 0;
};

class XChRepSelItem : public virtual vlx::XObj {
public:
  virtual LONG GetFieldDef(XChFieldDef** fieldDef) = 0;  // the count column answers -2
  virtual bool GetTextStyle(CTextStyle& style) = 0;
};

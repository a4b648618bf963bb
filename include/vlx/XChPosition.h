#pragma once
// The organisation tree: hierarchies and their records (the back-bone), offices, persons and
// the boxes that show the records in each chart.
// Out parameters receive the object with a reference added, or null; a null out parameter is
// allowed. A lookup that finds nothing answers false, or -1 where the result is a kind or an id.
// GetKey64 is what other code calls GetKey: the object's 64-bit key, the same operation as
// XObject::GetKey64, so that one implementation answers both (XDataUnknown::GetKey is the 32-bit id).
#include "platform/Types.h"
#include "vlx/XObj.h"

class XIterator;
class XChart;
class XChSubChart;
class XChScenario;
class XChClamping;
class XChConnector;
class XChField;
class XChFieldVal;
class XChHierarchy;
class XChRecord;
class XChOffice;
class XChPerson;
class XChPosition;
class CBranchLayout;
class CSpacingStyle;
class CPosLayout;
class CBoxStyle;
class CShadowStyle;
class CLineStyle;
class CL6PosStyle;
namespace vlxl6 {
class ILSBoxLayout;
}
namespace vlxls {
class ILSBoxLayout;
}
// The stored view range of the current hierarchy (two ids, two reals, a list, two texts, flags).
struct CHierarchyRange;
// What a new conditional-format item is stored into: its form belongs to the rule items.
struct CClampingState;

// Called for each box a walk reaches, with the caller's context.
using XPositionCallback = void (*)(XChPosition* box, void* context);

// A node of the back-bone: the hierarchy on top, its records below, independent of any chart.
class XChBackBone : public virtual vlx::XObj {
public:
  // Both return the number of nodes the iterator holds.
  virtual LONG EnumPeers(XIterator** peers) = 0;
  virtual LONG EnumDown(XIterator** down) = 0;
};

// An end point of auxiliary lines: a record, or its hierarchy as the fallback.
class XChAuxBox : public virtual vlx::XObj {
public:
  virtual XChPosition* GetBoxIn(XChSubChart* subChart) = 0;
  virtual XChAuxBox* GetAuxBoxOf(XChPosition* box) = 0;
  virtual LONG GetId() = 0;
};

class XChHierarchy : public XChBackBone {
public:
  virtual LONGLONG GetKey64() = 0;  // high half -48, low half the hierarchy's number
  virtual LONG GetId() = 0;
  virtual bool IsCurrent() = 0;
  // Null resets the project's current range (also called SetCurrent).
  virtual void MakeCurrent(const CHierarchyRange* range) = 0;
  virtual bool SetCurrentRange(const CHierarchyRange* range) = 0;
  virtual LONG GetScenario(XChScenario** scenario) = 0;
  virtual void EnumCharts(XIterator** charts) = 0;
  virtual bool GetChart(LONG id, XChart** chart) = 0;
  virtual LONG CreateChart(XChart** chart) = 0;  // inside an update of the project
  virtual void EnumRecords(XIterator** records) = 0;
  virtual bool GetRecord(LONG id, XChRecord** record) = 0;
  virtual bool EnumRecordBoxes(LONG recordId, XIterator** boxes) = 0;
  virtual bool IsEmpty() = 0;  // no records
  // The new rule item goes into the holder; its target object is handed out.
  virtual void CreateClampingItem(CClampingState& holder, vlx::XObj** target) = 0;
  virtual LONG GetClamping(XChClamping** clamping) = 0;
  // The refresh information the import that built the hierarchy leaves on it, stored with the
  // file; a length of 0 clears it. The getter answers the stamp's size and copies as much of it
  // as `capacity` takes; a null `data` only asks the size.
  virtual void SetRefreshStamp(const BYTE* /*data*/, LONG /*length*/) {}
  virtual LONG GetRefreshStamp(BYTE* /*data*/, LONG /*capacity*/) { return 0; }
};

// One organisational unit of a hierarchy, shown as one box in every chart (plus clones).
class XChRecord : public XChBackBone {
public:
  virtual LONG GetId() = 0;  // the id of the unit's office too
  virtual bool GetHierarchy(XChHierarchy** hierarchy) = 0;
  virtual bool GetScenario(XChScenario** scenario) = 0;
  virtual LONG GetDepth() = 0;  // 1 directly below the hierarchy
  // The record of the nearest ancestor box that shows one, answering that box's kind; else the
  // hierarchy and -1.
  virtual LONG GetParent(XChBackBone** parent) = 0;
  virtual LONG GetKind() = 0;  // 1 without office, else the kind of the first box
  virtual bool GetBox(XChart* chart, XChPosition** box) = 0;
  virtual void EnumBoxes(XIterator** boxes) = 0;
  // The office a person is assigned to by a value command (also called GetAttached; probably
  // GetPersonHolder or GetPersonLink).
  virtual bool GetOffice(XChOffice** office) = 0;
};

// The data side of a unit: its field values and the person who holds it.
class XChOffice : public virtual vlx::XObj {
public:
  virtual LONG GetId() = 0;
  virtual LONG GetScenario(XChScenario** scenario) = 0;
  virtual void EnumRecords(XIterator** records) = 0;  // also called EnumMembers
  virtual void EnumFieldVals(XIterator** fieldVals) = 0;
  virtual bool GetFieldVal(LONG fieldDefId, XChFieldVal** fieldVal) = 0;
  virtual LONG GetPersonId() = 0;
  virtual bool GetPerson(XChPerson** person) = 0;
};

class XChPerson : public virtual vlx::XObj {
public:
  virtual LONGLONG GetKey64() = 0;
  virtual LONG GetId() = 0;
  virtual LONG GetScenario(XChScenario** scenario) = 0;
  virtual void EnumOffices(XIterator** offices) = 0;
  virtual void EnumFieldVals(XIterator** fieldVals) = 0;
  virtual bool GetFieldVal(LONG fieldDefId, XChFieldVal** fieldVal) = 0;
  virtual bool EnumReferrers(XIterator** referrers) = 0;  // also called EnumLinkedFrom
  virtual bool GetReference(XChPerson** person) = 0;     // also called GetLinkedTo
  // True when none of the person's boxes lies in the chart's hierarchy (also called IsOrphan; probably
  // TestState, whose mode 0 is no chart).
  virtual bool IsUnassigned(XChart* chart) = 0;
};

// A box of a chart. Kinds: -1 unattached, 1 co-manager group, 2 co-manager, 3 assistant,
// 4 ordinary box, 5 root box, 6 group node. The style readers return whether the box answered.
// The "All" twins answer as their plain operation with hidden boxes included.
class XChPosition : public virtual vlx::XObj {
public:
  virtual LONG GetId() = 0;
  virtual bool GetBranchLayout(CBranchLayout& style) = 0;
  virtual bool GetSpacingStyle(CSpacingStyle& style, int selector) = 0;
  virtual bool GetPosLayout(CPosLayout& style, int selector) = 0;
  virtual bool GetBoxStyle(CBoxStyle& style, int selector) = 0;
  virtual bool GetShadowStyle(CShadowStyle& style, int selector) = 0;
  virtual bool GetClampingLine(CLineStyle& style) = 0;  // also called GetCondLineStyle
  virtual bool GetL6PosStyle(CL6PosStyle& style, int selector) = 0;
  virtual bool GetL6BoxLayout(vlxl6::ILSBoxLayout** layout, int selector) = 0;  // also called GetBoxLayout
  virtual LONG GetKind() = 0;
  // Selector 0: the stored word; any other: the word with the resolved styles (also called GetStateFlags).
  virtual DWORD GetFlags(BYTE selector) = 0;
  virtual bool HasSubChart() = 0;  // also called HasLinkedSubChart
  virtual bool GetHierarchy(XChHierarchy** hierarchy) = 0;
  virtual bool GetSubChart(XChSubChart** subChart) = 0;  // the sub-chart the box belongs to
  virtual bool GetScenario(XChScenario** scenario) = 0;
  virtual bool GetChart(XChart** chart) = 0;
  virtual bool GetOriginal(XChPosition** original) = 0;  // of a clone (also called GetCounterpart)
  // The sub-chart opened at the box and its top box (also called GetLinkedSubChart, GetChildSubChart;
  // probably GetHeadedSubChart).
  virtual bool GetOpenedSubChart(XChSubChart** subChart, XChPosition** top) = 0;
  virtual bool CanCreateSubChart(bool allowChildless) = 0;
  // None for the root box and group nodes (also called GetAuxBox).
  virtual bool GetRecord(XChRecord** record) = 0;
  virtual bool GetOffice(XChOffice** office) = 0;
  virtual bool GetNextDotted(XChPosition** next, XChPosition** nextLink) = 0;
  virtual void EnumConnectors(XIterator** connectors) = 0;
  virtual bool GetConnector(LONG id, XChConnector** connector) = 0;
  virtual void EnumFields(XIterator** fields) = 0;
  virtual bool GetField(LONG id, XChField** field) = 0;
  virtual void EnumDrawings(XIterator** drawings) = 0;
  virtual LONG GetColumnRow() = 0;
  virtual LONG GetGroupIndex() = 0;
  virtual bool CanDelete() = 0;  // also called IsRemovable
  virtual bool CanInsert(LONG placement) = 0;
  virtual bool Insert(LONG placement, XChPosition** box) = 0;  // also called CreateChild, CreatePosition
  virtual bool CreateSubChart(XChSubChart** subChart, bool flag) = 0;  // also called CreateSubChartBreak
  // Also called CreateContainer, CreateGroupMember or CreateSideGroup.
  virtual bool CreateGroup(XChPosition** group, bool assistants) = 0;
  // Record id -1 makes a new record (also called CreateSubordinate).
  virtual bool InsertSubordinate(XChPosition** box, LONG recordId, bool applyLevelFormats) = 0;
  virtual void ApplyLevelFormats(bool inEveryChart) = 0;
  virtual void EnumLayoutChildren(XIterator** children) = 0;  // probably also called EnumSubChartChildren
  virtual bool GetBranchSubChart(XChSubChart** subChart, XChPosition** top) = 0;
  virtual LONG EnumCoBoxes(XIterator** coBoxes) = 0;  // answers their number
  // The children after the assistants group; the assistants go out (also called GetSubordinateCount).
  virtual LONG GetChildCount(LONG* assistants) = 0;
  virtual LONG GetChild(LONG index, XChPosition** child) = 0;  // also called GetSubordinateAt
  virtual bool GetAssistantsGroup(XChPosition** group) = 0;  // also called GetAssistantGroup
  virtual LONG GetAssistant(LONG index, XChPosition** assistant) = 0;
  virtual LONG GetParent(XChPosition** parent) = 0;  // also called GetParentPosition
  // Includes the assistants and co-manager groups (also called EnumSubordinates).
  virtual void EnumChildren(XIterator** children) = 0;
  // The nearest box of kind 1 to 4 above (also called GetOwnerBox or GetManager).
  virtual LONG GetSuperior(XChPosition** superior) = 0;
  virtual bool GetCoManagerGroup(XChPosition** group) = 0;  // also called GetMate
  virtual LONG GetChildCountAll(LONG* assistants) = 0;
  virtual LONG GetChildAll(LONG index, XChPosition** child) = 0;
  virtual bool GetAssistantsGroupAll(XChPosition** group) = 0;
  virtual LONG GetAssistantAll(LONG index, XChPosition** assistant) = 0;
  virtual LONG GetParentAll(XChPosition** parent) = 0;
  virtual void EnumChildrenAll(XIterator** children) = 0;  // also called EnumAllChildren
  virtual LONG GetSuperiorAll(XChPosition** superior) = 0;
  // As GetOpenedSubChart through the chart's other sub-chart list, with its split setting on.
  virtual bool FindOpenedSubChart(XChSubChart** subChart, XChPosition** top) = 0;
  virtual bool GetCoManagerGroupAll(XChPosition** group) = 0;

  // What the file and copy code further ask of a box.
  virtual void EnumRecords(XIterator** records) = 0;  // of a multi-record box; empty for others
  virtual LONG GetGroup(XChPosition** group) = 0;     // the group the box belongs to; -1 when none
  virtual bool GetLink(XChSubChart** parent, XChPosition** link) = 0;  // the box's sub-chart link
  // What the chart's element model asks: the demote level of a group node (kind 6) and the row of a
  // real box (kinds 2 to 4), -1 for any other kind. Both are the stored slot that GetGroupIndex
  // and GetColumnRow answer.
  virtual LONG GetDemoteLevel() = 0;
  virtual LONG GetEmployeeRow() = 0;
  // The box's content as a new, unattached first-generation layout converted from its
  // second-generation one; false and a cleared out value when it has none.
  virtual bool GetBoxLayout(vlxls::ILSBoxLayout** layout, int /*mode*/) {
    if (layout) *layout = nullptr;
    return false;
  }
};

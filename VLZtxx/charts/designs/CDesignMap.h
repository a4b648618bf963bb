#pragma once
// A design: design lists by key, list -1 for the box itself. The project's default stores are
// design maps that seed their lists when they are attached.
#include "VLZtxx/ClassIds.h"
#include "charts/designs/CKeyedChildren.h"
#include "objects/core/CDataTNamed.h"
#include "vlx/XChDesign.h"
#include "vlx/XChPosition.h"

namespace vlx {

class CDesignList;

// A design is also a box (kind 10): its style questions are answered from list -1 and its other
// lists are its fields; everything else answers as an empty box.
class CDesignMap : public XChBoxDesign, public XChPosition, public CDataTNamed {
public:
  static constexpr LONG kClassId = kDefaultsClass;
  static constexpr LONG kDesignBoxKind = 10;

  using CDataTNamed::CDataTNamed;

  // XChBoxDesign
  LONGLONG GetKey64() override { return kNoKey64; }
  LONG GetLevel() override { return -1; }
  bool GetAsPosition(XChPosition** box) override;
  void EnumDesignLists(XIterator** lists) override { EnumRelated(kDesignListClass, lists); }
  bool GetDesignList(LONG id, XChDesignList** list) override;

  // XChPosition: the style lookups in list -1
  LONG GetId() override { return m_key; }
  bool GetBranchLayout(CBranchLayout& style) override;
  bool GetSpacingStyle(CSpacingStyle& style, int selector) override;
  bool GetPosLayout(CPosLayout& style, int selector) override;
  bool GetBoxStyle(CBoxStyle& style, int selector) override;
  bool GetShadowStyle(CShadowStyle& style, int selector) override;
  bool GetL6PosStyle(CL6PosStyle& style, int selector) override;
  LONG GetKind() override { return kDesignBoxKind; }
  void EnumFields(XIterator** fields) override;
  bool GetField(LONG id, XChField** field) override;
  // XChPosition: an empty box
  bool GetClampingLine(CLineStyle& style) override;
  bool GetL6BoxLayout(vlxl6::ILSBoxLayout** layout, int selector) override;
  bool GetBoxLayout(vlxls::ILSBoxLayout** layout, int mode) override;
  DWORD GetFlags(BYTE selector) override;
  bool HasSubChart() override;
  bool GetHierarchy(XChHierarchy** hierarchy) override;
  bool GetSubChart(XChSubChart** subChart) override;
  bool GetScenario(XChScenario** scenario) override;
  bool GetChart(XChart** chart) override;
  bool GetOriginal(XChPosition** original) override;
  bool GetOpenedSubChart(XChSubChart** subChart, XChPosition** top) override;
  bool CanCreateSubChart(bool allowChildless) override;
  bool GetRecord(XChRecord** record) override;
  bool GetOffice(XChOffice** office) override;
  bool GetNextDotted(XChPosition** next, XChPosition** nextLink) override;
  void EnumConnectors(XIterator** connectors) override;
  bool GetConnector(LONG id, XChConnector** connector) override;
  void EnumDrawings(XIterator** drawings) override;
  LONG GetColumnRow() override;
  LONG GetGroupIndex() override;
  LONG GetDemoteLevel() override { return GetGroupIndex(); }
  LONG GetEmployeeRow() override { return GetColumnRow(); }
  bool CanDelete() override;
  bool CanInsert(LONG placement) override;
  bool Insert(LONG placement, XChPosition** box) override;
  bool CreateSubChart(XChSubChart** subChart, bool flag) override;
  bool CreateGroup(XChPosition** group, bool assistants) override;
  bool InsertSubordinate(XChPosition** box, LONG recordId, bool applyLevelFormats) override;
  void ApplyLevelFormats(bool inEveryChart) override;
  void EnumLayoutChildren(XIterator** children) override;
  bool GetBranchSubChart(XChSubChart** subChart, XChPosition** top) override;
  LONG EnumCoBoxes(XIterator** coBoxes) override;
  LONG GetChildCount(LONG* assistants) override;
  LONG GetChild(LONG index, XChPosition** child) override;
  bool GetAssistantsGroup(XChPosition** group) override;
  LONG GetAssistant(LONG index, XChPosition** assistant) override;
  LONG GetParent(XChPosition** parent) override;
  void EnumChildren(XIterator** children) override;
  LONG GetSuperior(XChPosition** superior) override;
  bool GetCoManagerGroup(XChPosition** group) override;
  LONG GetChildCountAll(LONG* assistants) override;
  LONG GetChildAll(LONG index, XChPosition** child) override;
  bool GetAssistantsGroupAll(XChPosition** group) override;
  LONG GetAssistantAll(LONG index, XChPosition** assistant) override;
  LONG GetParentAll(XChPosition** parent) override;
  void EnumChildrenAll(XIterator** children) override;
  LONG GetSuperiorAll(XChPosition** superior) override;
  bool FindOpenedSubChart(XChSubChart** subChart, XChPosition** top) override;
  bool GetCoManagerGroupAll(XChPosition** group) override;
  void EnumRecords(XIterator** records) override;
  LONG GetGroup(XChPosition** group) override;
  bool GetLink(XChSubChart** parent, XChPosition** link) override;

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

#pragma once
// A box of a chart: one node of the chart's tree of boxes. It shows one record (or none for the
// root box and group nodes), owns its child boxes, connectors, shown fields and the values of
// formula fields, and answers the tree queries that the charts and the layout ask.
#include <limits>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/XChartTree.h"
#include "objects/core/CDataHolded.h"
#include "orgdata/boxes/CDrawingBind.h"
#include "orgdata/boxes/ConnectorState.h"
#include "orgdata/boxes/KeptConnectorStates.h"
#include "orgdata/tree/CChildMap.h"
#include "vlx/XChPosition.h"

class XChDesignItem;

namespace vlx {

class CRecord;

class CPosition : public XChPosition, public CDataHolded, public CDrawingBind {
public:
  // Kinds.
  static constexpr LONG kUnattached = -1;
  static constexpr LONG kCoManagerGroup = 1;
  static constexpr LONG kCoManager = 2;
  static constexpr LONG kAssistant = 3;
  static constexpr LONG kOrdinary = 4;
  static constexpr LONG kRoot = 5;
  static constexpr LONG kGroupNode = 6;
  // Flags.
  static constexpr DWORD kOpensSubChart = 0x1;
  static constexpr DWORD kClone = 0x4;
  static constexpr DWORD kHasDepartments = 0x8;
  static constexpr DWORD kHidden = 0x10;
  static constexpr DWORD kIntermediate = 0x20;
  static constexpr DWORD kDotted = 0x80;  // in one of the chart's box groups (a dotted-line ring)
  static constexpr DWORD kRingHead = 0x800000;  // the head of its box group
  static constexpr DWORD kCollapsed = 0x100;
  static constexpr DWORD kLayoutSwitch = 0x200;
  static constexpr DWORD kSideMask = 0x34000;
  static constexpr DWORD kCoBox = 0x400000;
  static constexpr DWORD kBoxFlags = 0x1703F00;  // what the stored word sets on a real box
  // Branch styles (low five bits).
  static constexpr LONG kCoManagerStyle = 20;
  static constexpr LONG kAssistantsStyle = 21;
  static constexpr LONG kColumnStyle = 22;
  // Change codes.
  static constexpr DWORD kChildrenChanged = 0x80000;
  static constexpr DWORD kCoManagersChanged = 0x100000;
  static constexpr DWORD kRecordsChanged = 0x20000;

  CPosition(CDataUnknown* owner, LONG key);
  ~CPosition() override;

  // XChPosition: identity and links
  LONG GetId() override { return m_key; }
  LONG GetKind() override { return m_kind; }
  DWORD GetFlags(BYTE selector) override;
  bool HasSubChart() override { return GetOpenedSubChart(nullptr, nullptr); }
  bool GetHierarchy(XChHierarchy** hierarchy) override;
  bool GetSubChart(XChSubChart** subChart) override;
  bool GetScenario(XChScenario** scenario) override;
  bool GetChart(XChart** chart) override;
  bool GetOriginal(XChPosition** original) override;
  bool GetOpenedSubChart(XChSubChart** subChart, XChPosition** top) override;
  bool FindOpenedSubChart(XChSubChart** subChart, XChPosition** top) override;
  bool GetBranchSubChart(XChSubChart** subChart, XChPosition** top) override;
  bool GetRecord(XChRecord** record) override;
  bool GetOffice(XChOffice** office) override;
  bool GetNextDotted(XChPosition** next, XChPosition** nextLink) override;
  LONG GetColumnRow() override { return IsReal() ? m_slotIndex : -1; }
  LONG GetGroupIndex() override { return m_kind == kGroupNode ? m_slotIndex : -1; }
  LONG GetDemoteLevel() override { return GetGroupIndex(); }
  LONG GetEmployeeRow() override { return GetColumnRow(); }
  // XChPosition: the tree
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
  bool GetCoManagerGroupAll(XChPosition** group) override;
  LONG EnumCoBoxes(XIterator** coBoxes) override;
  void EnumLayoutChildren(XIterator** children) override;
  // The same boxes in the same order, as a vector that holds no references.
  void LayoutChildren(std::vector<CPosition*>& out);
  // XChPosition: sub-objects
  void EnumConnectors(XIterator** connectors) override;
  bool GetConnector(LONG id, XChConnector** connector) override;
  void EnumFields(XIterator** fields) override;
  // The shown fields by id, for the engine's own walks that need no iterator.
  const CChildMap& ShownFields() const { return m_shownFields; }
  bool GetField(LONG id, XChField** field) override;
  void EnumDrawings(XIterator** drawings) override;
  // XChPosition: styles and layouts, read through the box's property filling.
  bool GetBranchLayout(CBranchLayout& style) override;
  bool GetSpacingStyle(CSpacingStyle& style, int selector) override;
  bool GetPosLayout(CPosLayout& style, int selector) override;
  bool GetBoxStyle(CBoxStyle& style, int selector) override;
  bool GetShadowStyle(CShadowStyle& style, int selector) override;
  bool GetClampingLine(CLineStyle& style) override;
  bool GetL6PosStyle(CL6PosStyle& style, int selector) override;
  bool GetL6BoxLayout(vlxl6::ILSBoxLayout** layout, int selector) override;
  bool GetBoxLayout(vlxls::ILSBoxLayout** layout, int mode) override;
  // XChPosition: editing, which the tree-editing code brings.
  bool CanCreateSubChart(bool withoutChildren) override;
  bool CanDelete() override;
  bool CanInsert(LONG placement) override;
  bool Insert(LONG placement, XChPosition** box) override;
  bool CreateSubChart(XChSubChart** subChart, bool withoutChildren) override;
  bool CreateGroup(XChPosition** group, bool assistants) override;
  bool InsertSubordinate(XChPosition** box, LONG recordId, bool applyFormats) override;
  void ApplyLevelFormats(bool inEveryChart) override;
  // XChPosition: what the file and copy code ask
  void EnumRecords(XIterator** records) override;
  LONG GetGroup(XChPosition** group) override;
  bool GetLink(XChSubChart** parent, XChPosition** link) override;

  // The data object
  LONG GetClassId() override { return kPositionClass; }
  bool HasName() override;
  CString GetName() override;
  bool Attach() override;
  void DropKey() override;
  bool AcceptChild(CDataUnknown* child) override;
  void ChildRemoved(CDataUnknown* child) override;
  bool EnumRelated(LONG classId, XIterator** out) override;
  // The walks over every object meet the connectors that are made; the others are kept as values.
  void EnumerateChildren(XAction* visitor) override;
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  void SetRecordById(LONG valueId, XDataUnknown* record) override;
  LONG GetPropIds(const EXProperty** ids) override;
  bool ReadProp(XProperty* property, LONG selector) override;
  void WriteProp(XProperty* property) override;
  void EnumRefs(XAction* visitor) override;
  void EnumValues(XAction* visitor) override;
  void EnumChildren(XAction* visitor) override;
  void OnWatchedCreated(XDataUnknown* created) override;
  void OnWatchedDeleted(XDataUnknown* deleted) override;
  // The field notices its sub-chart passes on, without the notices interface, which would widen
  // every box by a table pointer: schema and option changes reach the box's value and shown field
  // of the field; a change of whose value a field is passes the value through the box.
  void OnFieldKindChanging(XDataUnknown* fieldDef, LONG newWord);
  void OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord);
  void OnFieldRoleChanging(XDataUnknown* fieldDef, LONG newRole);
  void OnFieldRoleChanged(XDataUnknown* fieldDef, LONG oldRole);
  void OnFieldOptionChanging(XDataUnknown* fieldDef);
  void OnFieldOptionChanged(XDataUnknown* fieldDef);

  // Used by other boxes, records and charts.
  bool IsReal() const { return m_kind >= kCoManager && m_kind <= kOrdinary; }
  LONG BranchStyle() const { return m_branchStyle & 0x1F; }
  LONG BranchStyleWord() const { return m_branchStyle; }
  LONG AssistantsStyle() const { return m_assistantsStyle; }
  std::pair<double, double> BranchPair() const { return m_branchPair; }
  DWORD StoredFlags() const { return m_flags; }
  // The chart's box groups keep these bits (kDotted, kRingHead) on the box and its twin; the
  // stored flag word does not carry them.
  void SetRingBits(DWORD bits, bool on);
  CPosition* LinkBox() const { return m_linkBox; }
  // The box whose children stand below this one in the sub-chart that shows it: none where a
  // sub-chart is split off, the original's below the stand-in that heads that sub-chart.
  CPosition* ShownChildrenBox() { return endsAtSubChart() ? nullptr : resolved(); }
  // The record the box is bound to, without a reference.
  CRecord* Record() const { return m_record; }
  CPosition* GetParentBox() const { return m_parentBox; }
  // The parent that GetParent hands out (across a split at a sub-chart, the box that opens it),
  // without a reference. Inline for the walks up a branch: most parents open no sub-chart.
  CPosition* ShownParent() const {
    CPosition* box = m_kind == kRoot ? nullptr : m_parentBox;
    return box && (box->m_flags & kOpensSubChart) ? acrossSplit(box) : box;
  }
  CPosition* GetStructuralParent() const;
  XChSubChart* GetOwnerBox();
  void GetPerson(XChPerson** person);
  CPosition* FindCounterpart(XChart* chart);
  CPosition* FindCounterpartLink(XChart* chart);
  bool HasCoManagerLayout() const { return !(m_flags & kHasDepartments) && BranchStyle() == kCoManagerStyle; }
  bool IsCoBoxHead();
  static bool CompareSide(CPosition* a, CPosition* b);
  // Puts the department groups in side order, each move an undoable change; nothing when they are.
  void SortDepartmentGroups();
  static bool CompareSideObj(XDataUnknown* a, XDataUnknown* b);
  // The children in writing order: assistants group, co-manager group, then the others.
  std::list<CPosition*> ChildrenInOrder() const;
  // The first child in that order for which the test holds, or null; nothing is copied.
  template <class Test>
  CPosition* FindChildInOrder(Test test) const;
  CPosition* LastChildInOrder() const;
  XChart* Chart() const { return m_chart; }
  // The same chart as a tree, cast once.
  XChartTree* tree() const { return m_tree; }
  // The chart's design item of the kind for the level and list key, as FindDesignItem finds it,
  // with its format records, through the chart's own lookup when it offers one; keep holds an
  // item found otherwise.
  XChartTree::DesignFormats DesignItem(LONG level, LONG key, LONG kind, XPtr<XChDesignItem>& keep) const;
  // What the chart keeps of the records a box or field took from its items (XChartTree), or null.
  const XChartTree::DefaultRecords* KeptDefaults(LONG level, LONG key, LONG kind) const {
    return m_tree ? m_tree->KeptDefaults(level, key, kind) : nullptr;
  }
  void KeepDefaults(LONG level, LONG key, LONG kind, const XChartTree::DefaultRecords& records) const {
    if (m_tree) m_tree->KeepDefaults(level, key, kind, records);
  }
  // The level of the design that gives the box's fields their formats: 0 for an assistant.
  LONG FieldDesignLevel();
  // Each shown field's cached objects and the resolved styles are found again on demand.
  void DropLayoutCache();
  // Called by whatever fills one of the caches that DropLayoutCache empties, once it is filled.
  void LayoutCacheFilled() { m_state |= kLayoutCached; }
  LONG StyleCacheIndex() const { return m_styleCacheIndex; }
  CPosition* TopOfSubChart(XChSubChart* subChart) const;
  // The chart's filter marks (0x10, 0x20, 0x40): set directly, never recorded nor written.
  void SetFilterBits(DWORD bits) {
    m_flags = (m_flags & ~0x70u) | (bits & 0x70u);
    DropLayoutCache();
  }
  // The start bit (0x1) follows the sub-chart's root link, which records itself; the stored word
  // never changes it on a real box.
  void SetOpensSubChart(bool on) {
    if (on != bool(m_flags & kOpensSubChart)) BranchesChanged();
    m_flags = on ? (m_flags | kOpensSubChart) : (m_flags & ~kOpensSubChart);
    DropLayoutCache();
  }
  // A box keeps its connectors as values until they are asked for, so that a project holds no
  // connector nobody looks at and a new box makes, announces and records none. While it keeps
  // them, a read hands the stored values of its connector of the id here; false for a value that
  // only the connector itself takes, or when the box keeps no such connector.
  bool KeepsConnector(LONG id) const { return (m_state & kConnectorsKept) && id >= 0 && id < kConnectorCount; }
  bool KeepConnectorValue(LONG id, LONG valueId, const void* data);
  // The state the box keeps for its connector of the id, and a new one for it (ids it keeps).
  CConnectorState KeptConnector(LONG id) const { return m_keptConnectors.Get(id); }
  void KeepConnector(LONG id, const CConnectorState& state);
  // Called when a box moves or its start bit changes: what boxes remember of the walk up their
  // branch is then out of date.
  static void BranchesChanged();

  // The shared records a box refers to, with the value id and class of each.
  enum EFormat { kArrow1, kArrow2, kLine, kLineShadow, kBackground, kBoxFormat, kShadow, kSpacing, kLayoutRoot, kAltLayoutRoot, kFormatCount };
  struct FormatRef {
    LONG valueId;
    LONG classId;
  };
  static constexpr FormatRef kFormatRefs[kFormatCount] = {{234, kArrowFmtClass}, {250, kArrowFmtClass}, {218, kLineFmtClass},
                                                          {202, kShadowFmtClass}, {138, kBckFmtClass},   {154, kBoxFmtClass},
                                                          {122, kShadowFmtClass}, {186, kSpacingFmtClass}, {298, kLayoutRootClass},
                                                          {314, kLayoutRootClass}};
  CDataUnknown* Format(EFormat which) const { return m_formats[which].get(); }
  // A new box or shadow format record: the resolved style made from the old one goes.
  void DropResolvedStyle(EFormat which);

  // Stored values (property ids).
  static constexpr LONG kFlagsValue = 20;
  static constexpr LONG kAssistantsStyleValue = 84;
  static constexpr LONG kBranchStyleValue = 100;
  static constexpr LONG kSlotIndexValue = 260;
  static constexpr LONG kGroupIndexValue = 276;
  static constexpr LONG kWholeFlagsValue = 324;
  static constexpr LONG kBoxSizeValue = 41;
  static constexpr LONG kLayoutPairValue = 57;
  static constexpr LONG kBranchPairValue = 73;
  static constexpr LONG kRedrawValue = 348;
  static constexpr LONG kOldLayoutValue = 170;  // a first-generation layout, files before 6.0
  static constexpr LONG kParentValue = -4;
  static constexpr LONG kPlaceBeforeValue = -20;
  static constexpr LONG kPlaceAfterValue = -36;
  static constexpr LONG kLayoutMemberValue = -52;  // a field definition or profile for the layouts, or a box to ring
  // The chart's value that links two boxes (high half, low half) into one ring, or takes a box
  // paired with itself out of its ring.
  static constexpr LONG kRingLinkValue = 150;

private:
  static constexpr LONG kConnectorCount = CKeptConnectorStates::kConnectors;
  static constexpr DWORD kConnectorsKept = 0x1;  // in the state word's free bits
  static constexpr DWORD kLayoutCached = 0x2;    // a layout cache was filled since the last drop
  static constexpr LONG kLevelUnknown = std::numeric_limits<LONG>::min();

  // The child boxes side by side: the walks over a tree read them one after another.
  using Children = std::vector<CPosition*>;

  Children::const_iterator othersBegin() const;
  // The children in writing order, through the output iterator; returns it past the last.
  template <class Out>
  Out childrenInOrder(Out out) const;

  friend class CPositionSetter;
  friend class CPositionProps;
  friend class CPositionCaches;

  CPosition* branchAnchor();
  bool showsAll() const;
  bool splits() const;
  // The parent that opens a sub-chart, or the box it links to when the chart splits there.
  CPosition* acrossSplit(CPosition* parent) const;
  // The box whose sub-chart is split off shows no children; its clone, the sub-chart's head, does.
  bool endsAtSubChart() const { return splits() && (m_flags & kOpensSubChart); }
  CPosition* resolved() { return (m_flags & kClone) && m_linkBox ? m_linkBox : this; }
  bool shown(const CPosition* box) const { return showsAll() || !(box->m_flags & kHidden); }
  template <class Fn>
  auto withAllShown(Fn fn);
  bool leadingAssistants(const Children& list) const;
  void bindRecord();
  void releaseRecord();
  void leaveRing();
  void placeInColumns();
  void takeDesignFormats();
  XChartTree::DefaultRecords findDesignFormats();
  void bindLayoutRoot();

  void makeSubObjects();
  // Makes the connectors the box keeps as values, silently: they are what they would have been.
  void makeKeptConnectors();
  void visitChildren(XAction* visitor);
  void fileChildBox(CPosition* child);
  void listChild(CPosition* child, bool front);
  bool placeChild(CPosition* child, CPosition* anchor, bool before);
  void unfileChild(CPosition* child);
  void announceChildren();
  void deleteOwned();
  bool opensSubChart(bool viaOtherList, XChSubChart** subChart, XChPosition** top);
  bool refersTo(EFormat which) const;
  template <class Fn>
  void tellFieldParts(XDataUnknown* fieldDef, Fn fn);
  CDataUnknown* holderValue(XDataUnknown* fieldDef, bool forHandingBack);
  void collectCoBoxes(CPosition* parent, std::list<XPtr<XObj>>& out, bool& started);
  void layoutChildrenOf(CPosition* box, std::list<CPosition*>& out);

  CChildMap m_connectors;
  // The kept connectors' states that differ from a new connector's.
  CKeptConnectorStates m_keptConnectors;
  CRecord* m_record = nullptr;  // counted
  CChildMap m_fieldValues;
  CChildMap m_shownFields;
  // What a walk over the tree reads of each box, side by side.
  LONG m_kind = kUnattached;
  DWORD m_flags = 0;
  CPosition* m_assistantsGroup = nullptr;
  CPosition* m_coManagerGroup = nullptr;  // counted
  Children m_children;                    // counted
  CPosition* m_linkBox = nullptr;
  LONG m_assistantsStyle = kAssistantsStyle;
  LONG m_branchStyle = 0;
  LONG m_slotIndex = -1;
  LONG m_largestChildKey = std::numeric_limits<LONG>::min();  // of every box ever listed, for quick misses
  std::pair<double, double> m_boxSize{0, 0};
  std::pair<double, double> m_layoutPair{0, 0};
  std::pair<double, double> m_branchPair{0, 0};
  CPosition* m_parentBox = nullptr;  // the owner when it is a box, cast once
  // Where the walk up the branch stops, as of the branches' generation.
  CPosition* m_branchAnchor = nullptr;
  unsigned m_anchorGeneration = 0;
  LONG m_fieldsLevel = kLevelUnknown;  // FieldDesignLevel while the box makes its fields
  XChart* m_chart = nullptr;
  XChartTree* m_tree = nullptr;  // the same chart, cast once
  XPtr<CDataUnknown> m_formats[kFormatCount];
  // The caches of resolved reads: empty while the index is -1 or a style is null; the two styles
  // are found when first asked, and boxes that hold the same records may share them.
  LONG m_styleCacheIndex = -1;
  DWORD m_resolvedFlags = 0;
  XPtr<XObj> m_styleCacheSource;
  std::pair<double, double> m_resolvedSize{0, 0};
  XPtr<XProperty> m_resolvedBoxStyle;
  XPtr<XProperty> m_resolvedShadowStyle;
};

template <class Test>
CPosition* CPosition::FindChildInOrder(Test test) const {
  if (m_assistantsGroup && test(m_assistantsGroup)) return m_assistantsGroup;
  if (m_coManagerGroup && test(m_coManagerGroup)) return m_coManagerGroup;
  for (auto it = othersBegin(); it != m_children.end(); ++it)
    if (test(*it)) return *it;
  return nullptr;
}

}  // namespace vlx

#pragma once
// One organisation chart of a hierarchy: its chart-wide settings, its designs and rules, its
// sub-charts in two orderings, its drawings and auxiliary lines, and its box groups.
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "VLZtxx/XChartTree.h"
#include "objects/core/CDataTNamed.h"
#include "objects/core/CFlatSet.h"
#include "orgdata/boxes/XDrawingAnchors.h"
#include "orgdata/edits/XChartBoxEdits.h"
#include "orgdata/fields/XFieldNotices.h"
#include "orgdata/formulas/XTypeChangeHook.h"
#include "orgdata/profiles/XProfileVisibility.h"
#include "vlx/XChart.h"
#include "vlx/XVariant.h"

class CExpression;

namespace vlx {

class CPosition;

class CChart : public XChart, public XChRoot, public XChartTree, public CDataTNamed, public XFieldNotices, public XDrawingHost,
               public XTypeChangeHook, public XChartBoxEdits, public XProfileVisibility {
public:
  static constexpr DWORD kMultiSubCharts = 0x2;
  static constexpr DWORD kDesignsSetUp = 0x8000;
  static constexpr DWORD kInitialFlags = 0x8002;
  static constexpr LONG kMaxLevel = 15;
  // Persistent values.
  static constexpr LONG kFilterValue = 26, kProfileValue = 58, kReportValue = 74, kIndexValue = 90;
  static constexpr LONG kFlagsValue = 100, kStyle1Value = 116, kStyle2Value = 132, kStyle3Value = 212;
  static constexpr LONG kColoursValue = 214, kSplitModeValue = 228, kSplitFormulaValue = 241;
  static constexpr LONG kSplitTextValue = 243, kSplitNumberValue = 244, kSplitFieldValue = 250;
  static constexpr LONG kSplitRefValue = 266, kSplitExtraValue = 276, kByte1Value = 288, kByte2Value = 304;
  static constexpr LONG kFontValue = 330, kTextFmtValue = 346, kDisplayModeValue = 352;
  static constexpr LONG kFont2Value = 378, kTextFmt2Value = 394, kField1Value = 410, kField2Value = 426;
  static constexpr LONG kShadowValue = 442;
  static constexpr LONG kGroupHeadValue = 148, kGroupPairValue = 150, kGroupStartValue = 164;
  static constexpr LONG kGroupNextValue = 180, kGroupEndValue = 204;
  // Internal change records.
  static constexpr LONG kBefore = -20, kAfter = -36, kPassOn = -52, kLinkByClass = -68;
  // Change notices.
  static constexpr DWORD kFlagsChanged = 0x800, kLookChanged = 0x2000, kSettingsChanged = 0x8000;
  static constexpr DWORD kFilterChanged = 0x40000, kFreeDrawingsMoved = 0x400000;

  CChart(CDataUnknown* owner, LONG key);
  ~CChart() override;

  // XChart
  LONGLONG GetKey64() override { return m_key64; }
  LONG GetId() override { return m_key; }
  bool GetChartStyle(CChartStyle& style) override;
  bool GetSplitStyle(CSplitStyle& style) override;
  bool GetShadowStyle(CShadowStyle& style) override;
  bool GetTextStyle2(CTextStyle& style) override;
  bool GetTextStyle(CTextStyle& style) override;
  LONG GetHierarchy(XChHierarchy** hierarchy) override;
  LONG GetScenario(XChScenario** scenario) override;
  void EnumBoxDesigns(XIterator** designs) override;
  bool GetBoxDesign(LONG level, XChBoxDesign** design) override;
  void CreateRuleItem(CClampingState& holder, XChBoxDesign** design) override;
  LONG GetClamping(XChClamping** clamping) override;
  void EnumSubCharts(XIterator** subCharts) override;
  bool GetSubChart(LONG id, XChSubChart** subChart) override;
  bool GetMainSubChart(XChSubChart** subChart) override;
  void DeleteExtraSubCharts() override;
  void ClearBoxGroups() override;
  void EnumSubCharts2(XIterator** subCharts) override;
  bool GetSubChart2(LONG id, XChSubChart** subChart) override;
  bool GetMainSubChart2(XChSubChart** subChart) override;
  LONG GetFilterGroup(XChExpGroup** group) override;
  LONG GetProfile(XChProfile** profile) override;
  LONG GetReport(XChReport** report) override;
  LONG GetIndex(XChIndex** index) override;
  void EnumDrawings(XIterator** drawings) override;
  void EnumBoundDrawings(XIterator** drawings) override;
  void EnumAuxLines(XIterator** lines) override;
  bool ShowsAllBoxes() override;
  bool TakeNewChartFlag() override;
  void GetDrawingDefaults(LONG drawingType, IXPropAnalyzer* list, IXPropSelector* selector) override;
  void GetGeneralDrawingDefaults(IXPropAnalyzer* list, IXPropSelector* selector) override;
  void GetBoxDefaults(IXPropAnalyzer* list, IXPropSelector* selector) override;
  bool SetBoxDefault(LONG level, LONG fieldId, XProperty* property) override;
  bool SetSubChartDefault(LONG key, XProperty* property) override;
  bool SetDrawingDefault(LONG drawingType, XProperty* property) override;
  bool SetGeneralDrawingDefault(XProperty* property) override;
  LONG CreateDrawing(XChDrawing** drawing, XChSubChart* bindTo, LONG content) override;
  bool CreateAuxLine(XChAuxLine** line) override;
  void ForEachBox(XPositionCallback callback, void* context, BYTE onlyKinds2To4, BYTE skipHidden) override;
  LONG QueryMainSubChart2() override;
  void RegroupBoxes() override;
  void RecalculateFormulas() override;
  bool SetMultiSubCharts(bool multi) override;
  bool AllowsMultiSubCharts() override { return (m_flags & kMultiSubCharts) != 0; }

  // What the update commit asks of a chart. The commit names its steps after what it needs; they
  // map onto the chart's own operations once, here:
  //   EnumItems, Items   the sub-charts of the second list, in its order (the items the views show)
  //   ProcessPending     the box groups still waiting for their boxes after a load
  //   RebuildForCommit   RegroupBoxes: the box groups rebuilt from the grouping field
  //   RelayoutForCommit  RecalculateFormulas: the formula fields recomputed over the boxes
  //   RefreshLinked      ResetFilter: the filter group evaluated afresh over every box
  //   RefreshLinkedPart  ApplyFilterMarks: the marking of singled-out boxes shown or cleared
  //   RefreshForCommit   RebuildSubChartLists: both sub-chart lists rebuilt from the box tree
  //   ApplyToBoxes       ForEachBox
  // The two refreshes answer true when they ran; the linked object is the filter group.
  void EnumItems(XIterator** items) override;
  const std::vector<CDataUnknown*>& Items() const { return m_second.subCharts; }
  void ProcessPending() override;
  void RebuildForCommit() override { RegroupBoxes(); }
  void RelayoutForCommit() override { RecalculateFormulas(); }
  bool GetMasterPage(XChSubChart** masterPage) override { return GetMainSubChart(masterPage); }
  // The chart is its own root object; its hierarchy alone holds it, so it reports no owner.
  bool GetRootObject(XChRoot** root) override { return XObjCopyRef(static_cast<XChRoot*>(this), root); }
  bool GetRootOwner(XChRootOwner** owner) override { return XNoInterface(owner); }
  // Both answer true: the refresh ran (a failed evaluation is ResetFilter's to report).
  bool RefreshLinked() {
    ResetFilter();
    return true;
  }
  bool RefreshLinkedPart(bool) { return ApplyFilterMarks(); }
  XDataUnknown* GetLinkedObject() const { return m_filterGroup.get(); }
  void RefreshForCommit();

  // The filter. The bits 0x10 hidden, 0x20 singled out, 0x40 marking shown live on the boxes;
  // they are set directly, announced and never recorded.
  static constexpr DWORD kFilterBits = 0x70;
  CPosition* BeginFilter();
  void EndFilter();
  void SetFilterFlags(XChPosition* box, DWORD bits);
  // False when the filter group's evaluation failed: the boxes then carry the reset's marks.
  bool ResetFilter();
  bool ApplyFilterMarks();
  void FollowProfileVisibility(XDataUnknown* profile, bool beforeChange) override;

  // XTypeChangeHook: a split formula that uses a retyped field or constant is retyped with it.
  void ApplyTypeChanges(const CTypeChangeMap& changes) override;

  // XDrawingHost
  void MoveDrawingToList(XChDrawing* drawing, bool bound) override;

  // XChartTree
  DWORD GetChartFlags() override { return m_flags; }
  void SetChartFlags(DWORD flags) override { m_flags = flags; }
  LONG GetHidingLevel() override { return m_filterState; }
  void SetHidingLevel(LONG level) override { m_filterState = level; }
  XChPosition* GetNextInRing(XChPosition* box) override;
  XChPosition* GetRootPosition() override;
  XChClamping* GetClampingRules() override { return m_clampingRules; }
  LONG GetBoxSpanValue(XChPosition* box, bool includeFiltered) override;
  CDataUnknown* GetDesignItem(LONG level, LONG key, LONG kind) override;
  DesignFormats GetDesignFormats(LONG level, LONG key, LONG kind) override;
  const DefaultRecords* KeptDefaults(LONG level, LONG key, LONG kind) override;
  void KeepDefaults(LONG level, LONG key, LONG kind, const DefaultRecords& records) override;
  std::uint64_t EntryWritesRevision() override;
  bool WroteNothing(const EntryWrite& write) override;
  void KeepWroteNothing(const EntryWrite& write, std::uint64_t revision) override;

  // The data object
  LONG GetClassId() override { return kChartClass; }
  LONG GetPropIds(const EXProperty** ids) override;
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  bool EnumRelated(LONG classId, XIterator** out) override;
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  // A text names the object, announced like every stored change; any other value clears the name.
  void SetValue(const XVariant& value) override {
    SetValueById(kNameValue, value.Tag() == XVariant::kText ? value.GetText() : nullptr, 0);
  }
  using CDataUnknown::GetValue;
  void AcceptKeyValue(LONG value) override;
  bool Attach() override;
  void DropKey() override;
  bool AcceptChild(CDataUnknown* child) override;
  void ChildRemoved(CDataUnknown* child) override;
  void OnWatchedCreated(XDataUnknown* created) override;
  void OnWatchedDeleted(XDataUnknown* deleted) override;
  void EnumRefs(XAction* visitor) override;
  void Recache(XRecache* recache) override;
  void EnumValues(XAction* visitor) override;
  void EnumChildren(XAction* visitor) override;

  // XFieldNotices: passed on to the box designs, then the sub-charts (id order), then the
  // unassigned sub-chart.
  void OnFieldKindChanging(XDataUnknown* fieldDef, LONG newWord) override;
  void OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) override;
  void OnFieldRoleChanging(XDataUnknown* fieldDef, LONG newRole) override;
  void OnFieldRoleChanged(XDataUnknown* fieldDef, LONG oldRole) override;
  void OnFieldOptionChanging(XDataUnknown* fieldDef) override;
  void OnFieldOptionChanged(XDataUnknown* fieldDef) override;

  // Files the sub-chart under a new id, at the end of both lists; false when the id is taken.
  bool RefileSubChart(CDataUnknown* subChart, LONG id);
  // A sub-chart of the chart took its top box. Undo brings a sub-chart back before its boxes, so
  // the main one may come without it: its top box then becomes both root boxes here.
  void TopBoxEntered(CDataUnknown* subChart);
  void DeleteDrawingsBoundTo(XChSubChart* subChart);
  LONG GetSerial() const { return m_keyNumber; }
  void SetNewChartFlag() { m_newChart = 1; }
  std::vector<LONG> SubChartIds(bool second) const;
  std::vector<LONG> BoxDesignLevels() const;
  // The ids of the box's group from its head in ring order; empty when it is in none.
  std::vector<LONG> GroupRing(LONG boxId);
  // Box restructuring, run by the hierarchy in each of its charts with the chart's own boxes. Each
  // refuses, changing nothing, a call that breaks its limits: a box moved into its own subtree or
  // a box of kind 2 under a parent without a shared node; a leaving shared node without the named
  // child; a grouping level removed from a box without children besides its leading node.
  // The new box, or null when refused: a parent or neighbour of another chart, a sibling of a
  // box without a parent, a box put above a co-manager (it would leave its shared node).
  CPosition* CreateBox(CPosition* parent, LONG id) override;
  CPosition* CreateSiblingBox(CPosition* neighbour, bool before, LONG id) override;
  CPosition* InsertBoxAbove(CPosition* box, LONG id) override;
  void DeleteBox(CPosition* box) override;
  void MoveBox(CPosition* box, CPosition* parent, bool dropEmptiedGroup) override;
  void SetSharedSubordinates(CPosition* box, LONG id, LONG branchStyle) override;
  void SetGroupingLevel(CPosition* box, LONG id, bool insert) override;
  // The levels of the deepest box below the box, -1 for a box that is no real box of this chart.
  LONG LevelsBelow(CPosition* box, bool countHidden);
  LONG GetSplitMode() const { return m_splitMode; }
  const XVariant& GetSplitParameter() const { return m_splitParam; }

  // The walk into linked sub-charts (bit 1) for a scope, without recording it; puts the old value back at the end.
  class CMultiScope {
  public:
    CMultiScope(CChart& chart, bool multi);
    ~CMultiScope();

  private:
    CChart& m_chart;
    DWORD m_old;
  };

private:
  using Held = XPtr<CDataUnknown>;
  using HeldList = std::vector<Held>;
  // A design with its interface, cast once when the chart takes it.
  struct HeldDesign {
    Held held;
    XChBoxDesign* typed = nullptr;
    CDataUnknown* get() const { return held.get(); }
    operator const Held&() const { return held; }
  };
  // A design item asked for by its level, list key and kind.
  struct DesignItemKey {
    LONG level, key, kind;
    bool operator==(const DesignItemKey&) const = default;
  };
  // Level and key side by side, multiplied so that small values reach every bit before the kind
  // joins: a table of a few levels and keys otherwise fills in runs that each look-up walks.
  struct DesignItemHash {
    size_t operator()(const DesignItemKey& at) const {
      const ULONGLONG levelAndKey = static_cast<ULONG>(at.level) | static_cast<ULONGLONG>(static_cast<ULONG>(at.key)) << 32;
      return static_cast<size_t>(levelAndKey * 0x9E3779B97F4A7C15ull ^ static_cast<ULONG>(at.kind));
    }
  };
  struct EntryWriteHash {
    size_t operator()(const EntryWrite& write) const;
  };
  struct SubChartList {
    std::vector<CDataUnknown*> subCharts;  // held by the map
    CPosition* root = nullptr;
  };

  XProject* project() const;
  DesignFormats findDesignFormats(const DesignItemKey& at);
  bool replaying() const { return m_pFactory && m_pFactory->IsReplaying(); }
  bool suspended() const { return m_pFactory && m_pFactory->IsSuspended(); }
  void announce(DWORD code);
  void takeDefaults();
  void createParts();
  void deleteThroughProject(CDataUnknown* object);
  void clearReferences();
  CPosition* rootOf(CDataUnknown* subChart) const;
  bool findInList(const SubChartList& list, LONG id, XChSubChart** out);
  void enumList(const SubChartList& list, XIterator** out);
  bool mainOf(const SubChartList& list, XChSubChart** out);
  HeldList& drawingListOf(CDataUnknown* drawing);
  void moveDrawing(const void* data, LONG length, bool before);
  bool removeFromList(HeldList& list, CDataUnknown* child);
  static bool holdsId(const HeldList& list, LONG id);
  static CDataUnknown* findId(const HeldList& list, LONG id);
  // Values by id.
  template <class T>
  LONG setPlain(LONG valueId, T& place, const void* data, DWORD notice);
  LONG setReference(LONG valueId, Held& place, LONG classId, const void* data, DWORD notice);
  LONG setColours(const void* data);
  LONG setDisplayMode(const void* data);
  LONG setSplitMode(const void* data);
  LONG setSplitText(const void* data, LONG length);
  LONG setSplitNumber(const void* data);
  LONG setSplitField(const void* data);
  LONG setSplitFormula(const void* data, LONG length);
  CExpression* splitFormula() const;
  void recordSplitParameter();
  LONG setProfile(const void* data);
  LONG linkByClass(const void* data, LONG classId);
  DWORD lookNotice() const { return m_displayMode == 2 ? kLookChanged : 0; }
  // Properties.
  bool readChartStyle(XProperty* property, LONG asked);
  bool readSplitStyle(XProperty* property, LONG asked);
  void writeChartStyle(XProperty* property);
  void writeSplitStyle(XProperty* property);
  void writeSplitParameter(const XVariant& parameter);
  void readAutomaticColours(COLORREF& first, COLORREF& second);
  void applyToSubCharts(LONG style1);
  bool setDefault(const LONG* kinds, LONG count, XProperty* property, std::vector<XDataUnknown*> lists);
  DWORD version(XAction* visitor) const;
  void tellChildren(bool designs, bool clamping, bool drawings, const std::function<void(CDataUnknown*)>& tell);
  void dropSplitField(XDataUnknown* fieldDef);
  bool profileWritable(DWORD target) const;
  LONG olderProfileId(DWORD target);
  void writeSplit(XAction* visitor);
  static bool drawingWritable(CDataUnknown* drawing, DWORD target);
  // Filter.
  DWORD filterWord() const;
  bool evaluateFilter();
  template <class F>
  void passFieldNotice(F&& notice);
  // Restructuring.
  CPosition* parkingRoot() const;
  CPosition* makeBox(CPosition* parent, LONG id, bool twin);
  bool owns(CPosition* box) const;
  void twinUnder(CPosition* twinOf, LONG id);
  void deleteBox(CPosition* box);
  void moveAllChildren(CPosition* from, CPosition* to);
  bool leaveSharedLayout(CPosition* box, CPosition* shared, LONG id);
  void enterSharedLayout(CPosition* box, LONG id);
  // Traversal and sub-chart lists.
  struct Walk;
  void visit(const Walk& walk, CPosition* top);
  CDataUnknown* subChartOfBox(CPosition* box);
  std::vector<CDataUnknown*> collectList(CPosition* root, bool second);
  bool hasVisibleChildren(CPosition* box);
  // Box groups.
  bool SetBoxGroupValue(LONG valueId, const void* data, LONG length);
  void WriteBoxGroups(XAction* visitor);
  CPosition* findBox(LONG id);
  void setHead(CPosition* box, bool on);
  bool opensSubChart(CPosition* box);
  void recordGroupChange(LONG valueId, LONGLONG oldPair, LONGLONG newPair);
  void noticeBox(CPosition* box);
  CPosition* headOf(CPosition* box);
  CPosition* previousOf(CPosition* box);
  void makeHead(CPosition* box);
  void link(CPosition* a, CPosition* b);
  void unlink(CPosition* box);

  XChHierarchy* const m_hierarchy;  // the owner, cast once
  LONG m_keyNumber;
  LONGLONG m_key64;
  Held m_subChartDesign;
  std::map<LONG, HeldDesign> m_boxDesigns;
  // The design items a read looked up, held by their lists, as long as no design, list or item
  // came or went since (CDesignChanges).
  CFlatMap<DesignItemKey, DesignFormats, DesignItemHash> m_designItems;
  std::uint64_t m_designItemsAt = 0;
  // What new boxes and shown fields took from the items, as long as the same count holds.
  CFlatMap<DesignItemKey, DefaultRecords, DesignItemHash> m_defaults;
  std::uint64_t m_defaultsAt = 0;
  // The design entry writes that left their target as it was, under one revision.
  CFlatSet<EntryWrite, EntryWriteHash> m_emptyWrites;
  std::uint64_t m_emptyWritesAt = 0;
  Held m_ruleItem;
  Held m_clamping;
  XChClamping* m_clampingRules = nullptr;  // m_clamping as its rules, kept where it is bound
  std::map<LONG, Held> m_subCharts;
  Held m_unassigned;
  HeldList m_freeDrawings;
  HeldList m_boundDrawings;
  HeldList m_auxLines;
  Held m_filterGroup;
  LONG m_filterState = 0;
  Held m_profile;
  Held m_report;
  Held m_index;
  DWORD m_flags = kInitialFlags;
  BYTE m_newChart = 0;
  SubChartList m_first;
  SubChartList m_second;
  // Chart-style values.
  LONG m_style1 = 0, m_style2 = 5, m_style3 = 0;
  COLORREF m_colour1 = 0xFF000000, m_colour2 = 0xFF000000;
  BYTE m_byte1 = 0xFF, m_byte2 = 0, m_displayMode = 0;
  Held m_field1, m_field2;
  // Text and shadow records.
  Held m_font, m_textFmt, m_font2, m_textFmt2, m_shadow;
  // Split settings; a formula parameter is kept in its stored form.
  LONG m_splitMode = 0;
  XVariant m_splitParam;
  Held m_splitRef;
  LONG m_splitExtra = 0;
  // Box groups: each grouped box to the next of its ring; groups read until their boxes exist.
  std::map<CPosition*, CPosition*> m_ring;
  std::set<CPosition*> m_heads;
  std::vector<std::vector<LONG>> m_pending;
};

}  // namespace vlx

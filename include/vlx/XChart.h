#pragma once
// Scenarios, charts, their sub-charts (the page-sized parts of a chart) and the sub-titles.
// Out parameters receive the object with a reference added, or are cleared; lookups that find
// nothing answer false, or -1 where they answer an id.
// GetKey64 is what other code calls GetKey: the object's 64-bit key, the same operation as
// XObject::GetKey64, so that one implementation answers both (XDataUnknown::GetKey is the 32-bit id).
#include "platform/Types.h"
#include "vlx/XChPosition.h"
#include "vlx/XObj.h"

class XIterator;
class XVariant;
class XProperty;
class IXPropAnalyzer;
class IXPropSelector;
class XChSubTitle;
class XChBoxDesign;
class XChExpGroup;
class XChProfile;
class XChReport;
class XChIndex;
class XChDrawing;
class XChAuxLine;
class CChartStyle;
class CSplitStyle;
class CSubChartStyle;
class CSubTitleStyle;
class CTextStyle;
class CBoxStyle;
class CShadowStyle;
namespace vlx {
class CPosition;
}

// One version of the organisation: its hierarchies, offices and persons, and its charts.
class XChScenario : public virtual vlx::XObj {
public:
  virtual LONGLONG GetKey64() = 0;  // class -17 high, the id low
  virtual LONG GetId() = 0;
  virtual void EnumHierarchies(XIterator** hierarchies) = 0;
  virtual bool GetHierarchy(LONG id, XChHierarchy** hierarchy) = 0;
  virtual LONG CreateHierarchy(XChHierarchy** hierarchy) = 0;
  virtual void EnumCharts(XIterator** charts) = 0;  // in the chart cache's order
  // A chart in a new hierarchy: empty, with the look of the source chart, or a copy of a chart, a
  // sub-chart or a branch.
  virtual LONG CreateChart(XChart** chart, vlx::XObj* source, vlx::XObj* placement, const WCHAR* name,
                           bool option) = 0;
  virtual void EnumOffices(XIterator** offices) = 0;
  virtual bool GetOffice(LONG id, XChOffice** office) = 0;
  virtual LONG CreateOffice(XChOffice** office) = 0;
  virtual void EnumPersons(XIterator** persons) = 0;
  virtual bool GetPerson(LONG id, XChPerson** person) = 0;
  virtual LONG CreatePerson(XChPerson** person) = 0;
};

// Whatever holds a chart's root object from outside the chart; told when boxes of the chart went.
class XChRootOwner : public virtual vlx::XObj {
public:
  virtual void UpdateFromRoot(LONG what, LONG detail) = 0;
};

// The object a chart's boxes hang from.
class XChRoot : public virtual vlx::XObj {
public:
  // The owner test: false, and the out-pointer cleared, while nothing outside the chart holds it.
  virtual bool GetRootOwner(XChRootOwner** owner) = 0;
};

// One organisation chart of a hierarchy. Its sub-charts stand in two lists of the same sub-charts;
// while several sub-charts are not allowed (flag bit 1), the lookups see only the chart's own one.
// The style readers fill the fields the record's mask names (0: all); false clears the mask.
class XChart : public virtual vlx::XObj {
public:
  virtual LONGLONG GetKey64() = 0;  // -48 high, the key number low
  virtual LONG GetId() = 0;
  virtual bool GetChartStyle(CChartStyle& style) = 0;
  virtual bool GetSplitStyle(CSplitStyle& style) = 0;
  virtual bool GetShadowStyle(CShadowStyle& style) = 0;
  virtual bool GetTextStyle2(CTextStyle& style) = 0;
  virtual bool GetTextStyle(CTextStyle& style) = 0;
  // Probably what others reach as the chart's GetBackBone or GetStructure.
  virtual LONG GetHierarchy(XChHierarchy** hierarchy) = 0;
  virtual LONG GetScenario(XChScenario** scenario) = 0;
  virtual void EnumBoxDesigns(XIterator** designs) = 0;
  // Creates the level's design and its parents' when missing; levels above 15 count as 15
  // (also called GetLevelDesign).
  virtual bool GetBoxDesign(LONG level, XChBoxDesign** design) = 0;
  // The new rule item goes into the holder; its box design is handed out (also called CreateDefaultDesign).
  virtual void CreateRuleItem(CClampingState& holder, XChBoxDesign** design) = 0;
  virtual LONG GetClamping(XChClamping** clamping) = 0;  // also called GetCondFormats
  virtual void EnumSubCharts(XIterator** subCharts) = 0;
  // Also called FindInFirstSubCharts.
  virtual bool GetSubChart(LONG id, XChSubChart** subChart) = 0;
  // The sub-chart of the first list's root box (also called GetRootSubChart or GetTopSubChart).
  virtual bool GetMainSubChart(XChSubChart** subChart) = 0;
  virtual void DeleteExtraSubCharts() = 0;  // also called RemoveExtraSubCharts
  virtual void ClearBoxGroups() = 0;  // no dotted-line rings left (also called ResetDottedLines)
  virtual void EnumSubCharts2(XIterator** subCharts) = 0;
  virtual bool GetSubChart2(LONG id, XChSubChart** subChart) = 0;  // also called FindInSecondSubCharts
  // Also called GetCurrentSubChart.
  virtual bool GetMainSubChart2(XChSubChart** subChart) = 0;
  // Without a filter group the project's reference group 0, answering 0 (also called GetLinkedGroup).
  virtual LONG GetFilterGroup(XChExpGroup** group) = 0;
  virtual LONG GetProfile(XChProfile** profile) = 0;
  virtual LONG GetReport(XChReport** report) = 0;
  virtual LONG GetIndex(XChIndex** index) = 0;
  virtual void EnumDrawings(XIterator** drawings) = 0;  // the free drawings
  virtual void EnumBoundDrawings(XIterator** drawings) = 0;
  virtual void EnumAuxLines(XIterator** lines) = 0;
  // While true the boxes count their hidden subordinates and may be edited (also called IsEditable).
  virtual bool ShowsAllBoxes() = 0;
  virtual bool TakeNewChartFlag() = 0;  // answers the flag and clears it
  // The design items of the drawing type's defaults add their properties to the list.
  virtual void GetDrawingDefaults(LONG drawingType, IXPropAnalyzer* list, IXPropSelector* selector) = 0;
  virtual void GetGeneralDrawingDefaults(IXPropAnalyzer* list, IXPropSelector* selector) = 0;
  virtual void GetBoxDefaults(IXPropAnalyzer* list, IXPropSelector* selector) = 0;
  // The default setters answer false for a property of a kind the target does not carry.
  // Level -1: every box design; field id -1: the box itself.
  virtual bool SetBoxDefault(LONG level, LONG fieldId, XProperty* property) = 0;
  virtual bool SetSubChartDefault(LONG key, XProperty* property) = 0;
  virtual bool SetDrawingDefault(LONG drawingType, XProperty* property) = 0;
  virtual bool SetGeneralDrawingDefault(XProperty* property) = 0;
  // Content 1 an embedded legend, 2 an embedded table; answers the drawing's id.
  virtual LONG CreateDrawing(XChDrawing** drawing, XChSubChart* bindTo, LONG content) = 0;
  virtual bool CreateAuxLine(XChAuxLine** line) = 0;
  // From the first list's root box, a box before its subordinates; a box left out is still descended
  // into (also called ForEachPosition, VisitPositions, ApplyToBoxes).
  virtual void ForEachBox(XPositionCallback callback, void* context, BYTE onlyKinds2To4, BYTE skipHidden) = 0;
  virtual LONG QueryMainSubChart2() = 0;
  virtual void RegroupBoxes() = 0;  // the dotted-line rings anew from the marked field (also UpdateDottedLines)
  virtual void RecalculateFormulas() = 0;  // also called RecalcFormulas
  // Several sub-charts allowed, recorded for undo; answers the old setting. Callers that only want
  // walks into linked sub-charts for a while call it SetWalkSubCharts or SetVisitOption.
  virtual bool SetMultiSubCharts(bool multi) = 0;
  // True while the chart may be split into sub-charts (flag bit 1).
  virtual bool AllowsMultiSubCharts() = 0;

  // What the update commit and the file code further ask of a chart.
  virtual void EnumItems(XIterator** items) = 0;  // the chart's ordered items
  virtual void ProcessPending() = 0;
  virtual void RebuildForCommit() = 0;
  virtual void RelayoutForCommit() = 0;
  virtual bool GetMasterPage(XChSubChart** masterPage) = 0;
  virtual bool GetRootObject(XChRoot** root) = 0;
};

// A page-sized part of a chart: it starts at one box (its root box) and shows the boxes below it.
class XChSubChart : public virtual vlx::XObj {
public:
  virtual LONGLONG GetKey64() = 0;  // -48 high, the serial low
  virtual LONG GetId() = 0;       // the root box's id; the chart's id for the main sub-chart (also GetObjectId)
  virtual void EnumSubTitles(XIterator** subTitles) = 0;
  virtual bool GetSubTitle(LONG id, XChSubTitle** subTitle) = 0;
  virtual bool GetBoxStyle(CBoxStyle& style) = 0;
  virtual bool GetShadowStyle(CShadowStyle& style) = 0;
  virtual bool GetSubChartStyle(CSubChartStyle& style) = 0;
  virtual LONG GetHierarchy(XChHierarchy** hierarchy) = 0;
  virtual LONG GetScenario(XChScenario** scenario) = 0;
  virtual LONG GetChart(XChart** chart) = 0;
  virtual bool GetShownParent(XChSubChart** parent, XChPosition** link) = 0;  // also called GetParentSubChart
  virtual bool GetShownRoot(XChPosition** root) = 0;
  // The sub-chart that contains the root box, and the root box's substitute here.
  virtual bool GetParent(XChSubChart** parent, XChPosition** link) = 0;
  virtual bool GetRootBox(XChPosition** root) = 0;
  virtual bool EnumChildSubCharts(XIterator** subCharts) = 0;  // also called EnumSubCharts
  virtual bool EnumChildSubChartsAlt(XIterator** subCharts) = 0;
  virtual void EnumAuxLines(XIterator** lines) = 0;  // both ends in this sub-chart
  // All drawings bound to the chart (probably what others call EnumMasterPageDrawings).
  virtual void EnumChartDrawings(XIterator** drawings) = 0;
  virtual void EnumBoundDrawings(XIterator** drawings) = 0;
  virtual void EnumDrawings(XIterator** drawings) = 0;  // the chart's in project mode 2, else the bound ones
  virtual void CreateDrawing(XChDrawing** drawing, LONG content) = 0;
  virtual bool HasName() = 0;
  virtual LONG GetMaxLevel() = 0;  // of the boxes of kinds 2 to 4; 0 without one
  // Stores the point as a restore value of the latest undo step, without a change notice
  // (also called SetRootPosition).
  virtual bool SetPoint(double x, double y) = 0;
  // The second flag walks the chart's second list (also called VisitPositions, ForEachPosition).
  virtual void ForEachBox(XPositionCallback callback, void* context, bool onlyKinds2To4, bool secondOrder) = 0;
  // The invisible box the sub-chart's boxes hang under; no reference added (also called GetRootPosition).
  virtual vlx::CPosition* GetTopBox() = 0;
  virtual vlx::CPosition* GetTopPosition() = 0;  // the same, tested against the second list
  virtual bool IsEmpty() = 0;
};

// One of the seven texts of a sub-chart: 0 the title, 1 to 6 the headers and footers.
class XChSubTitle : public virtual vlx::XObj {
public:
  virtual LONG GetId() = 0;
  virtual bool GetSubTitleStyle(CSubTitleStyle& style) = 0;
  virtual void GetTextProp(XProperty* text) = 0;  // a kind-4 property
  virtual bool GetShadowStyle(CShadowStyle& style) = 0;
  virtual bool GetTextStyle(CTextStyle& style) = 0;
  // The text with its field tags expanded for the sub-chart when asked.
  virtual void GetRichText(XVariant& text, bool withSubChart) = 0;
  virtual void GetPlainText(XVariant& text, bool withSubChart) = 0;
};

#pragma once
// Gives a project the look and the named items of a template: a template file, or a template
// built from an open project. Everything it changes goes through the target's commands, so the
// caller's update and undo step cover it.
#include <map>
#include <optional>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XAction.h"
#include "vlx/XDataIO.h"
#include "vlx/XProject.h"
#include "vlx/XPropAgent.h"
#include "vlx/XPtr.h"

class CWnd;
class CXObjList;
class CChartTemplateProcessor;
class XChart;
class XChSubChart;
class XChExpGroup;
class XChProfile;
class XChReport;
class XChIndex;
class XChClamping;
class XChClampingItem;
class XChBoxDesign;
class XChDesignList;

// The kinds of named items a template carries: the result of GetDuplicates and the parts that
// MatchFields prepares the field map for.
enum ETemplatePart : int {
  etpConstants = 0x001,
  etpExpGroups = 0x002,
  etpProfiles = 0x004,
  etpReports = 0x008,
  etpIndexes = 0x010,
  etpCondForms = 0x020,
  etpChartRules = 0x040,
  etpSearch = 0x080,
  etpBoxLayouts = 0x100,
};

// Template field id to target field id; the engine's property copier asks it to translate.
class ZT5WIZARD_API CMapDataHolder : public IXFieldAssigner {
public:
  LONG AssignField(LONG sourceId) override;
  void Set(LONG templateId, LONG targetId) { m_map[templateId] = targetId; }
  void Clear() { m_map.clear(); }
  const std::map<LONG, LONG>& Pairs() const { return m_map; }

private:
  std::map<LONG, LONG> m_map;
};

class ZT5WIZARD_API CApplyTemplateFile {
public:
  explicit CApplyTemplateFile(XProject* target);
  CApplyTemplateFile(const CApplyTemplateFile& other);
  CApplyTemplateFile& operator=(const CApplyTemplateFile& other);
  ~CApplyTemplateFile();

  // A template file; forBlank turns a box or branch style template into a design template in
  // memory. True when a template is held afterwards.
  bool LoadTemplate(const WCHAR* path, bool forBlank);
  // A design template built from the source project's current sub-chart.
  bool LoadTemplate(XProject* source);
  ETemplateType GetTemplateType() const;
  XProject* GetTemplate() const { return m_template.get(); }

  void EnableCopySubTitles(bool on) { m_copySubTitles = on; }
  void EnableCopyBoxLayout(bool on) { m_copyBoxLayout = on; }
  void EnableOverwriteDups(bool on) { m_overwriteDups = on; }
  // Picture formats go with the box design.
  void EnableCopyBoxDesign(bool on) { m_copyBoxDesign = m_copyPictStyle = on; }
  void EnableCopyPictStyle(bool on) { m_copyPictStyle = on; }
  void EnableCopyBranchFmt(bool on) { m_copyBranchFmt = on; }
  void SetFieldsDialogToShow(bool show) { m_suppressFieldsDialog = !show; }
  bool IsFieldsDialogShown() const { return !m_suppressFieldsDialog; }

  // Pairs the template's fields with the target's through the field assigner: exact twins pair by
  // themselves; with a parent window the rest goes to the Map Fields dialog, or, when the fields
  // dialog is not to be shown, becomes new target fields. Fails, keeping the former map, when a
  // side has no fields, the user cancelled or nothing pairs.
  bool MatchFields(int ignored, CWnd* parent, XChart* chart, int parts);
  const CMapDataHolder& FieldMap() const { return m_fieldMap; }

  // The parts whose named items exist in both projects under one name; changes nothing.
  int GetDuplicates(XChart* chart);

  // Makes the target, a project just created, a copy of the template without its people: no
  // person without an office, every field value and sub-title emptied. Always true.
  bool ApplyToBlank();

  // The whole template's formats: its box levels, sub-chart looks, sub-titles and branch
  // settings as the switches choose. Objects of another kind in a list are skipped. Always true.
  bool ApplyToSelection(CXObjList& boxes);
  bool ApplyToSubchart(CXObjList& subCharts);
  bool ApplyToSubchart(XChSubChart* subChart);
  bool ApplyToChart(XChart* chart);

  // Only the branch style: connector lines, their shadows, spacing and branch layouts by level,
  // and the chart's orientation, box alignment and arrow style. Always true.
  bool ApplyBranchStyleToSelection(CXObjList& boxes);
  bool ApplyBranchStyleToSubchart(CXObjList& subCharts);
  bool ApplyBranchStyleToSubchart(XChSubChart* subChart);
  bool ApplyBranchStyleToChart(XChart* chart);

  // Only the box style of the template's box design 0: the formats a box carries itself, of
  // its position layout only the sizing and fixed size. Always true.
  bool ApplyBoxStyleToSelection(CXObjList& boxes);
  bool ApplyBoxStyleToSubchart(CXObjList& subCharts);
  bool ApplyBoxStyleToSubchart(XChSubChart* subChart);
  bool ApplyBoxStyleToChart(XChart* chart);

  // Only the design style: each level's box style from the template chart's level designs (the
  // position layout to box designs only), the sub-chart look, and the master page's drawings.
  // Always true.
  bool ApplyDesignStyleToSelection(CXObjList& boxes);
  bool ApplyDesignStyleToSubchart(CXObjList& subCharts);
  bool ApplyDesignStyleToSubchart(XChSubChart* subChart);
  bool ApplyDesignStyleToChart(XChart* chart);

  // The template's named items by name: a new name makes a new item, a name the target has is
  // copied over only with overwriting on. Field references follow the field map, and items of
  // fields it leaves unpaired are not made. Always true.
  bool CopyConstants();
  bool CopyExpGroups();
  bool CopyProfiles();
  bool CopyReports();
  bool CopyIndexes();
  bool CopySearch();
  // The chart's conditional formats and its hierarchy's chart rules by name, their formats with
  // translated fields. Always true.
  bool CopyCondForms(XChart* chart);
  bool CopyChartRules(XChart* chart);
  // The master page of the chart's current sub-chart takes the template's look, drawings and
  // sub-titles; the user's own main title stays. Always true.
  bool CopyMasterPage(XChart* chart);

protected:
  void CopyExpGroup(XChExpGroup* from, XChExpGroup* to);
  void CopyProfile(XChProfile* from, XChProfile* to);
  void CopyReport(XChReport* from, XChReport* to);
  void CopyIndex(XChIndex* from, XChIndex* to);
  void CopyCondForm(XChClampingItem* from, XChClampingItem* to);
  void CopyChartRule(XChClampingItem* from, XChClampingItem* to);
  // Only the lists and items the target has take the template's formats.
  void CopyBoxDesign(XChBoxDesign* from, XChBoxDesign* to);
  void CopyDesignList(XChDesignList* from, XChDesignList* to);

private:
  void Release();
  // The id a copied item of the template field takes in the target: -1 for a field the template
  // does not define, which could name an unrelated field of the target; none for a field without
  // a partner.
  std::optional<LONG> TargetFieldOf(LONG templateField);
  void CopyClampings(XChClamping* from, XChClamping* to, void (CApplyTemplateFile::*copy)(XChClampingItem*, XChClampingItem*));
  void CopyClampingItem(XChClampingItem* from, XChClampingItem* to);
  template <class F>
  bool RunProcessor(F&& step);
  template <class Processor, class F>
  bool RunStyleProcessor(F&& step);

  XPtr<XProject> m_template;
  XPtr<XProject> m_target;
  bool m_copySubTitles = false;
  bool m_copyBoxLayout = false;
  bool m_overwriteDups = false;
  bool m_copyBoxDesign = false;
  bool m_copyPictStyle = false;
  bool m_copyBranchFmt = false;
  bool m_suppressFieldsDialog = false;
  CMapDataHolder m_fieldMap;
};

// Applies the style of the template file at path to the objects of the project that owns the
// first of them, as the template's type says: the low four bits of mode say whether they are
// boxes (0), the first a sub-chart (6), all sub-charts (7) or the first a chart (8). With blank,
// the project, just created, becomes a copy of the template without its people, recording no
// undo. False for no objects or path, a template that does not load, or another type or mode.
ZT5WIZARD_API bool DoXApplyTemplate(CXObjList* objects, const WCHAR* path, EApplyMode mode, bool blank);

class CPublishManager;
class XChartApp;
// Kept for callers of the exported interface; chooses nothing and answers 0.
ZT5WIZARD_API int SelectPublishSource(CPublishManager* manager, XChartApp* app, CWnd* parent);

#pragma once
// "Map Fields": the user pairs the fields of a source project (a template or another chart) with
// the fields of the chart's project by dragging between two lists. Each row of the left list is
// a project field and the source field that feeds it; rows below them are source fields that
// become new project fields; the right list holds the source fields that are left out. On OK
// the new fields are made in the project (formulas, arguments and value maps pointed at the
// project's own objects) and the assigner gets the final pairs.
//
// Modes (the assigner's): 1, 3, 4 and 5 speak of a template, 0 and 2 of a project; in 1 and 2
// the user adds no field; in 4 and 5 taking a row's field away also takes the added formulas
// that use it.
#include <map>
#include <set>
#include <vector>

#include "Widgetry/FieldAssigner.h"
#include "Widgetry/FieldDragList.h"
#include "ZTViewCtrl/LayoutDialogs.h"
#include "vlx/XAction.h"
#include "vlx/XChart.h"

class CMapFieldDlg;

// The project-field list (left): rows of project fields and added source fields.
class CDstFieldList : public CFieldDragList {
public:
  explicit CDstFieldList(CMapFieldDlg* dialog);
  bool CanBeginDrag() override;
  bool CanDropOutside(UINT) override { return false; }
  bool CanAcceptFrom(CFieldDragList* source, UINT keys) override;
  void OnDropOutside(UINT) override {}
  void OnDropFrom(CFieldDragList* source, UINT keys) override;
  void SetDropHighlight(int item, bool on) override;

private:
  CMapFieldDlg* m_dialog;
};

// The unmapped-field list (right): the source fields left out.
class CSrcFieldList : public CFieldDragList {
public:
  explicit CSrcFieldList(CMapFieldDlg* dialog);
  bool CanBeginDrag() override { return true; }
  bool CanDropOutside(UINT) override { return false; }
  bool CanAcceptFrom(CFieldDragList* source, UINT keys) override;
  void OnDropOutside(UINT) override {}
  void OnDropFrom(CFieldDragList* source, UINT keys) override;

private:
  CMapFieldDlg* m_dialog;
};

class CMapFieldDlg : public ETSLayoutDialog, public IFieldDragOwner, private IXPropSelector, public vlx::CAutoObj {
public:
  enum { IDD = 5417, IDC_PROJECT_FIELDS = 5211, IDC_UNMAPPED_FIELDS = 5212, IDC_TOP_TEXT = 5382 };

  CMapFieldDlg(CFieldAssigner* assigner, CWnd* parent, XChart* chart, int categories, bool overwrite);
  ~CMapFieldDlg() override;

  int GetHelpID() override;
  // Every source field that no row holds becomes an added row (a run without the dialog).
  void AddAllUnmapped();
  // Makes the added rows' fields in the project and hands the rows' pairs to the assigner.
  void ApplyAssigned();

  // IFieldDragOwner
  void SetListsDragMode(bool on) override;
  void RefreshOK() override;

  // The rows.
  XChFieldDef* ProjectFieldOf(XChFieldDef* source) const;
  bool IsSourceUsed(XChFieldDef* source) const;
  bool IsProjectFieldMapped(XChFieldDef* project) const;
  // Row -1: a new added row at the end.
  void MapSourceAt(int row, XChFieldDef* source);
  // `closure` takes the added formulas over the field along in every mode.
  void UnmapRow(int row, bool closure = false);
  bool CanMapOnto(XChFieldDef* project, XChFieldDef* source) const;
  bool CanAddAsNew(XChFieldDef* source) const;

  int GetRowCount() const { return int(m_sources.size()); }
  int GetProjectRowCount() const { return int(m_projects.size()); }
  XChFieldDef* GetRowProject(int row) const;
  XChFieldDef* GetRowSource(int row) const;
  const std::set<XChFieldDef*>& GetRequired() const { return m_required; }
  CDstFieldList& ProjectList() { return m_projectList; }
  CSrcFieldList& UnmappedList() { return m_unmappedList; }
  long GetMode() const { return m_assigner->GetFlags(); }

  // The fields a formula field uses (none for another field).
  static std::set<XChFieldDef*> BasicFieldsOf(XChFieldDef* field, bool recursive);

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  friend class CDstFieldList;
  friend class CSrcFieldList;
  // IXPropSelector: every kind but the field record, the formula style and the formula.
  bool hasPropId(EXProperty kind) override;

  void CollectRequired();
  void CollectDependents();
  void FillLists();
  void AddUnmappedItem(XChFieldDef* source);
  void RemoveUnmappedItem(XChFieldDef* source);
  // The source rows from the last to the first holding the field lose it.
  void TakeFromRows(XChFieldDef* source);
  std::set<XChFieldDef*> DependentsClosure(XChFieldDef* source) const;
  void SetRowText(int row);
  // A drop onto the project list (row -1: into the empty space) and onto the unmapped list.
  void DropOntoProjects(CFieldDragList* source, UINT keys);
  void DropOntoUnmapped(CFieldDragList* source);
  // The field a drag from the list carries.
  XChFieldDef* MovedField(CFieldDragList* source) const;
  bool IsTemplateWording() const;

  CFieldAssigner* m_assigner;
  XPtr<XChart> m_chart;
  int m_categories;
  bool m_overwrite;
  CDstFieldList m_projectList;
  CSrcFieldList m_unmappedList;
  std::vector<XChFieldDef*> m_projects, m_sources;
  std::vector<XPtr<XChFieldDef>> m_made;
  std::map<XChFieldDef*, std::set<XChFieldDef*>> m_dependents;
  std::set<XChFieldDef*> m_required;
  std::set<XChFieldDef*> m_placing;
  int m_placingDepth = 0;
};

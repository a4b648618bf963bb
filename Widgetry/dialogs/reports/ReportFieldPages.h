#pragma once
// The report wizard's pages that choose what the report lists: its columns and their labels,
// its sort keys, and its grouping levels with their record counts. They change the report at
// once and remember the settings of what was removed, so that it comes back as it was.
#include <map>
#include <vector>

#include "ZTChart/text/ReportWrap.h"
#include "ZTViewCtrl/DragList.h"
#include "dialogs/reports/ReportWizard.h"
#include "platform/ui/TreeCtrl.h"

class IDragInfoController {
public:
  // A dragged row was moved to where it was dropped.
  virtual void OnItemsDragged() = 0;

protected:
  ~IDragInfoController() = default;
};

class CXDragList : public CDragList {
public:
  explicit CXDragList(IDragInfoController* owner) : CDragList(true), m_owner(owner) {}
  void EndDrag(int to, int from) override;

private:
  IDragInfoController* m_owner;
};

class CSelectFieldsPage : public CReportPage, public IDragInfoController {
public:
  enum {
    IDD = 5442,
    IDC_INTRO = 5443,
    IDC_NAME_LABEL = 5444,
    IDC_NAME = 5445,
    IDC_AVAILABLE_LABEL = 5446,
    IDC_AVAILABLE = 5448,
    IDC_ADD = 5449,
    IDC_REMOVE = 5450,
    IDC_ADD_ALL = 5451,
    IDC_REMOVE_ALL = 5452,
    IDC_SELECTED_LABEL = 5453,
    IDC_SELECTED = 5454,
  };

  CSelectFieldsPage(CReportWrap& report, XProject* project);

  bool SaveToReport() override;
  bool InitPage() override;
  CString GetTooltipText(UINT id) override;
  void OnItemsDragged() override;
  BOOL OnSetActive() override;

  CListCtrl& Available() { return m_available; }
  CXDragList& Selected() { return m_selected; }
  void OnAdd();
  void OnAddAll();
  void OnRemove();
  void OnRemoveAll();

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  void Remember();
  void Refill();
  void Add(const std::vector<XChFieldDef*>& fields);
  bool EndLabelEdit(int row, const WCHAR* text);

  std::map<XChFieldDef*, CRepSelWrap> m_memory;
  CListCtrl m_available;
  CXDragList m_selected{this};
};

class CSortingPage : public CReportPage, public IDragInfoController {
public:
  enum {
    IDD = 5455,
    IDC_INTRO = 5456,
    IDC_AVAILABLE_LABEL = 5457,
    IDC_AVAILABLE = 5458,
    IDC_ADD = 5459,
    IDC_REMOVE = 5474,
    IDC_SORT_LABEL = 5475,
    IDC_SORT = 5476,
    IDC_ORDER = 5477,
    IDC_ASCENDING = 5478,
    IDC_DESCENDING = 5479,
    IDB_DIRECTIONS = 5536,
  };

  CSortingPage(CReportWrap& report, XProject* project);

  bool InitPage() override;
  CString GetTooltipText(UINT id) override;
  void OnItemsDragged() override;
  BOOL OnSetActive() override;

  CListCtrl& Available() { return m_available; }
  CXDragList& Keys() { return m_keys; }
  void OnAdd();
  void OnRemove();
  void SetDirection(bool descending);

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  void Remember();
  void Refill();
  void UpdateDirections();
  std::vector<int> SelectedKeys() const;

  std::map<XChFieldDef*, CRepSortWrap> m_memory;
  CListCtrl m_available;
  CXDragList m_keys{this};
  // Ascending, descending.
  CImageList m_directions;
};

class CGroupingPage : public CReportPage {
public:
  enum {
    IDD = 5480,
    IDC_INTRO = 5481,
    IDC_TREE = 5482,
    IDC_ADD = 5483,
    IDC_REMOVE = 5484,
    IDC_UP = 5485,
    IDC_DOWN = 5486,
    IDC_COUNT = 5487,
    IDC_COUNT_NO = 5488,
    IDC_COUNT_BEFORE = 5489,
    IDC_COUNT_AFTER = 5490,
  };

  CGroupingPage(CReportWrap& report, XProject* project);

  bool InitPage() override;
  BOOL OnSetActive() override;

  CTreeCtrl& Tree() { return m_tree; }
  // What the selected item stands for: the report-level group for the root, a group, or none.
  CRepGroupWrap* CurrentGroup();
  void OnAddGroup();
  void OnRemoveGroup();
  void OnMove(int step);
  void SetCount(DWORD mode);

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  struct Entry {
    bool root = false;
    CRepGroupWrap* group = nullptr;
    XChFieldDef* field = nullptr;
  };
  void Remember();
  void Refill();
  void UpdateButtons();
  HTREEITEM Insert(const CString& text, HTREEITEM parent, const Entry& entry);
  int GroupIndex(const CRepGroupWrap* group) const;

  std::map<XChFieldDef*, XPtr<CRepGroupWrap>> m_memory;
  std::map<HTREEITEM, Entry> m_entries;
  CTreeCtrl m_tree;
};

#pragma once
// The base of the main program's chart view: the extended chart view with what an application
// view needs beyond the chart library: a hidden scroll bar handed out while the view is a hidden
// tab, the tab window's bars switched off around larger updates, the page setup written into the
// sub-chart's style, selecting lists of elements or engine objects (boxes and lines between boxes
// are left out in master-page mode), the selection kept across a rebuild of the chart, the view
// that has the overview open, and the status text of the box count.
//
// The selection kept across a rebuild holds references to its objects: a change that deletes one
// in between leaves no dangling pointer, and the object is simply not found in the new chart.
#include <memory>
#include <vector>

#include "ZTViewCtrl/ZTExtView.h"
#include "vlx/XPtr.h"

class CXObjList;
class CXPositionList;
class XProject;
class CSubChartStyle;
class IChartWindow;
class XProperty;

class CZentaraViewBase : public CZTExtView {
public:
  CZentaraViewBase();
  ~CZentaraViewBase() override;

  // While the view is not the shown tab its scroll bars are a hidden one of its own, so that a
  // hidden tab never moves the shared bars.
  CWnd* GetScrollBarCtrl(int bar) const;
  // The tab window's shared bars stop and start redrawing.
  void ScrollLockUpdate() override;
  void ScrollUnlockUpdate() override;
  // The view that has the overview open among every view of every document; null for none.
  CZTView* GetViewWithOverView() override;

  void SelectElements(const CZTElementList& elements, bool clearFirst);
  void SelectElements(CXObjList& objects, bool clearFirst);
  bool IsSelected(CZTElement* element) const;
  // "%d of %d boxes selected"; empty without a sub-chart or an ordinary selection.
  CString GetCountBoxIndStr() const;

  // The selected objects are kept (newest first) and the selection reset; the restore selects
  // each in the new chart and answers false when one is gone. The kept list empties either way.
  bool SaveZTSelection() override;
  bool RestoreZTSelection() override;
  int GetSavedSelectionCount() const { return static_cast<int>(m_savedSelection.size()); }

  // The page-setup dialog (without its preview button when withPreview is false); OK, Print and
  // Print Preview write the chosen settings into the shown sub-chart's style. The answer is the
  // dialog's (1, 10 or 11), 0 for any other end.
  virtual int DoFilePageSetup(bool withPreview);
  // From the print preview, which needs no second preview.
  int DoFilePageSetup() override { return DoFilePageSetup(false); }
  // The shown sub-chart's page settings follow the current printer.
  void DoUpdatePageSetupFromDevmode() override;
  // The page-setup command: Print and Print Preview go on to the main window's commands.
  void OnFilePrintSetup();

  // A new project made of the selected elements (the view's selection when none is given): with
  // branches, each box brings what goes with its position (its persons, attached drawings, the
  // sub-charts below it, a collapsed branch) and a co-manager group comes along when all its
  // co-managers are selected. False when the engine's copy fails.
  bool CreateProjectBySelection(XProject** out, CZTSelection* selection, bool elementPositions, bool withBranches);
  // A new project made of the positions.
  bool CreateProjectByPosition(XProject** out, CXPositionList* positions);

  // Where the derived view applies changed page settings of a sub-chart.
  virtual void ChangePageSettings(XChSubChart*, XProperty*, bool) {}

protected:
  // The chart window that holds this view, and the same only when the view is one of its tabs.
  IChartWindow* ChartWindow() const;
  IChartWindow* TabWindow() const;
  // The redrawing of the tab window's shared bars, switched off around larger updates.
  void SetTabScrollBarsRedraw(bool on);
  LRESULT OnCreateMessage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  std::unique_ptr<CWnd> m_privateScrollBar;
  std::vector<XPtr<vlx::XObj>> m_savedSelection;
};

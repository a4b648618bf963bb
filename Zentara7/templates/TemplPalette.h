#pragma once
// The "Templates" palette (105): the shortcut bar of template lists under a toolbar with Browse,
// the user's chart and template folders set up from the installation on a user's first start,
// and a rescan of the lists whenever the template folder changes.
#include <memory>

#include "ZTViewCtrl/PaletteManager.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Frame.h"
#include "templates/TemplLists.h"

class CFileWatch;
class CMenu;
class COleDataObject;
class XChartApp;

// What the palette asks of the application.
class ITemplateHost {
public:
  virtual ~ITemplateHost() = default;
  // Applies the template file to the active chart view: mode 0 the selected boxes, 6 the
  // sub-chart, 7 the sub-charts selected in the Sub-charts palette, 8 the whole chart.
  virtual bool ApplyTemplateToActiveView(const CString& path, int mode) = 0;
  virtual bool HasActiveChartView() = 0;
  // Whether the active view's selection holds a box (an element of kind 1).
  virtual bool SelectionHoldsBox() = 0;
  virtual bool HasSelectedSubcharts() = 0;
  // The installation's "Templates" and "Charts" folders, each ending in "/"; false unless both exist.
  virtual bool GetTemplateAndChartFolders(CString& templates, CString& charts) = 0;
  // The program's file watcher; null without one.
  virtual CFileWatch* GetFileWatch() = 0;
};

class CTemplPalette : public CFrameWnd, public CZTPalette, public INotifyElement {
public:
  static constexpr unsigned kPaletteId = 105;
  static constexpr UINT kWindowId = 201;
  static constexpr int kThumbWidth = 72, kThumbHeight = 54;
  // The version stamp of a user's folder set-up under "UsrProfiles".
  static constexpr int kProfileVersion = 554;
  enum : UINT {
    ID_APPLY_SELECTION = 32858,
    ID_APPLY_SELECTION_MENU = 32887,
    ID_APPLY_SUBCHART = 32880,
    ID_APPLY_CHART = 32883,
    ID_APPLY_SELECTED_SUBCHARTS = 33040,
    ID_BROWSE = 33013,
    ID_DELETE = 32845,
    ID_HELP_TEMPLATES = 33095,
  };
  static constexpr UINT kApplyPopup = 421, kDesignContext = 423, kBoxContext = 476;
  static constexpr UINT kToolbarId = 59392, kToolbarResource = 425, kToolbarBitmap = 547;

  CTemplPalette(IPaletteManager* manager, ITemplateHost* host);
  ~CTemplPalette() override;

  BOOL doCreate(XChartApp* app, CWnd* parent);
  // The folder set-up, then the watch of the template folder (whose first notice starts a scan).
  void Initialize();
  // Shows list 0, 1 or 2.
  void ShowList(int kind);

  // The user's folders from the installation: on the first start of a user, after a stamp
  // below the current one, and when the chart folder went. A file the user has always stays.
  void SetupUserFolders();

  // A template dragged from the active list: whether the data can be dropped (and whether the
  // active list is the Design list), and its path.
  bool CanDropTemplate(COleDataObject* data, bool& design);
  bool GetDroppedTemplatePath(COleDataObject* data, CString& path);
  bool DropTemplate() { return false; }
  COLORREF GetTemplatesBkColor() const { return CTmplListCtrl::kBackground; }

  CTmplShortcutBar* GetShortcutBar() const { return m_bar.get(); }
  // The toolbar: Browse shown, apply and delete kept hidden.
  class CZTToolBarBase* GetToolBar() const;
  void ShowContextMenu(CPoint screen);
  // Browse with the file the dialog chose (the dialog itself is skipped when a path is given).
  void Browse(const CString& chosen = CString());
  bool IsWatching() const { return m_watchId != 0; }

  // CZTPalette
  unsigned GetID() override { return kPaletteId; }
  HICON GetIcon() override { return nullptr; }
  CString GetCaption() override;
  CWnd* GetPaletteWnd() override { return this; }
  bool IsAutoDeleted() override { return true; }

  // INotifyElement: the palette follows nothing of the open project.
  void OnItemsChanged(XUpdator*) override {}
  void OnSelectionChanged(ISelectionChange*, CZTView*) override {}
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject*) override {}

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnContextMenu(CWnd* window, CPoint point);
  void OnApplySelection();
  void OnApplySelectionMenu();
  void OnApplySubchart();
  void OnApplyChart();
  void OnApplySelectedSubcharts();
  void OnBrowse();
  void OnDelete();
  void OnHelpTemplates();
  void OnUpdateApply(CCmdUI* ui);
  void OnUpdateApplySelectionMenu(CCmdUI* ui);
  void OnUpdateApplySelectedSubcharts(CCmdUI* ui);
  void OnUpdateBrowse(CCmdUI* ui);
  void OnUpdateDelete(CCmdUI* ui);
  DECLARE_MESSAGE_MAP()

private:
  void StartWatching();
  void StopWatching();
  bool SelectionHoldsBox() const;
  bool Apply(int mode);

  ITemplateHost* m_host;
  XChartApp* m_app = nullptr;
  void UpdateToolBar();

  std::unique_ptr<CTmplShortcutBar> m_bar;
  std::unique_ptr<CZTToolBarBase> m_toolbar;
  COleDropTarget m_dropTarget;
  long m_watchId = 0;
};

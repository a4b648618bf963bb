#pragma once
// The Comments palette: the active chart's comments in a grid with a toolbar to print, preview and
// set up the list's printing, copy rows, insert and delete comments and step from comment to
// comment. Every change of a comment is asked of the host (ICommentsEdit), which makes it an undo
// step; the panel follows the project through the hub's notifications.
#include <memory>

#include "ZTViewCtrl/ICommentsEdit.h"
#include "ZTViewCtrl/PaletteManager.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MsgMap.h"
#include "platform/ui/PrinterRecords.h"

class CCommentControl;
class CGXGridView;
class CZTToolBarBase;
class CStdPropList;
class CZTStaticToolBar;
class XChDrawing;
class XChart;
class XProperty;

class CCommentPanel : public CFrameWnd, public INotifyElement, public CZTPalette {
public:
  static constexpr unsigned kPaletteId = 111;
  static constexpr UINT IDS_CAPTION = 12447, IDW_TOOLBAR = 0xE800;
  static constexpr UINT IDR_TOOLBAR = 13070, IDB_TOOLBAR = 13071, IDR_VIEWER_TOOLBAR = 13072;
  enum ECommand : UINT {
    ID_PRINT = 13109, ID_PREVIEW = 13110, ID_COPY = 13111, ID_SEND_TO_EXCEL = 13112, ID_INSERT = 13113,
    ID_DELETE = 13114, ID_PREVIOUS = 13115, ID_NEXT = 13116, ID_PAGE_SETUP = 13118, ID_HELP = 33095,
  };

  explicit CCommentPanel(IPaletteManager* manager);
  ~CCommentPanel() override;
  bool doCreate(XChartApp* app, CWnd* parent);

  ICommentsEdit* GetCommentsEdit() const { return m_edit; }
  CCommentControl* GetGrid() const { return m_grid.get(); }
  // The list as the grid kit's view, for callers outside the panel's library.
  CGXGridView* GetGridView() const;
  CZTStaticToolBar* GetToolBar() const { return m_toolbar.get(); }
  CZTToolBarBase* GetToolBarBase() const;
  // The host's change of the comment's text and style, as one step the panel does not list again.
  bool ModifyComment(XChDrawing* comment, const WCHAR* text, XProperty* style);
  bool RunFontProperties(CStdPropList* list);
  bool IsEditableActiveXChart() const;
  XChart* getActiveXChart() const;
  bool isPrintEnabled() const;
  int HostKind() const;
  bool IsCommandEnabled(UINT id);
  void doLayout();

  // INotifyElement
  void OnItemsChanged(XUpdator* updator) override;
  void OnSelectionChanged(ISelectionChange* change, CZTView* view) override;
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject* project) override;

  // CZTPalette
  unsigned GetID() override { return kPaletteId; }
  HICON GetIcon() override { return nullptr; }
  CString GetCaption() override;
  CWnd* GetPaletteWnd() override { return this; }
  bool IsAutoDeleted() override { return true; }
  void OnAfterHideShow(bool shown) override;
  void DisableSendToExcel() override;
  void DisablePrint() override;
  void OnActivateMainWindow(bool active) override;

  void OnInsertComment();
  void OnDeleteComment();
  void OnPreviousComment() { Step(false); }
  void OnNextComment() { Step(true); }
  void OnCopy();
  void OnSendToExcel();
  void OnPrint();
  void OnPreview();
  void OnPageSetup();
  // The page setup's choice written into a device mode: the paper, and landscape 2 or portrait 1.
  static void SetPageSetup(CDevMode& mode, int paper, bool landscape);

protected:
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnUpdateCommand(CCmdUI* ui);
  void OnHelp();
  DECLARE_MESSAGE_MAP()

private:
  void Step(bool next);
  void HideCommandButton(UINT id);

  XChartApp* m_app = nullptr;
  ICommentsEdit* m_edit = nullptr;
  bool m_noPrint = false;
  bool m_modifying = false;
  bool m_fontDialog = false;
  std::unique_ptr<CWnd> m_toolbarPlace;
  std::unique_ptr<CZTStaticToolBar> m_toolbar;
  std::unique_ptr<CCommentControl> m_grid;
};

#pragma once
// The Directory palette (104): the project's directories in the combo bar, a toolbar, and the
// persons of the chosen directory in a grid that sorts, edits in place and lets an unassigned
// person be dragged onto a chart. Changes go through the host's IDirectoryEdit; a host without
// one (a viewer) gets a reduced toolbar and menu.
#include <cstdint>
#include <memory>
#include <vector>

#include "ZTViewCtrl/PaletteManager.h"
#include "ZTViewCtrl/XChartApp.h"
#include "panels/PanelPersons.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MsgMap.h"
#include "platform/ui/grid/GridStyle.h"
#include "vlx/XChPosition.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CDirComboDlg;
class CIdxCtl;
class CZTStaticToolBar;
class CZTToolBarBase;
class IDirectoryEdit;
class XChIndex;

class CPersonsPalette : public CFrameWnd, public INotifyElement, public CZTPalette, public IPanelPersonFinder {
public:
  static constexpr unsigned kPaletteId = 104;
  static constexpr UINT IDC_GRID = 103, IDW_TOOLBAR = 0xE800;
  static constexpr UINT IDR_TOOLBAR = 12195, IDR_VIEWER_TOOLBAR = 12196, IDB_TOOLBAR = 13033;
  static constexpr UINT IDR_MENU = 12171, IDR_VIEWER_MENU = 12169, IDR_DISPLAY_MODE_MENU = 12667;
  static constexpr UINT IDI_PALETTE = 12652;
  enum ECommand : UINT {
    ID_PRINT = 12172, ID_PREVIEW = 12513, ID_COPY = 12173, ID_SEND_TO_EXCEL = 12174, ID_SEND_TO_IE = 12702,
    ID_NAVIGATE = 12504, ID_SORT = 12509, ID_SELECT_ALL = 12809, ID_MANAGE = 12178, ID_EDIT_DIRECTORY = 12879,
    ID_EDIT_CELL = 12716, ID_EDIT_LINK = 12811, ID_GO_URL = 12814, ID_NEW_PERSON = 12508, ID_DELETE_PERSONS = 12503,
    ID_DELETE_ORPHANS = 12507, ID_DYNAMIC = 12707, ID_SELECTION_ONLY = 12713, ID_ORPHANS = 12709,
    ID_ENTIRE_CHART = 12710, ID_ALL_RECORDS = 12711, ID_LIMIT_TO_SUBCHART = 12712,
  };

  // The record a dragged person carries: this panel's stamp and the person's 64-bit key, 12 bytes.
  struct TPersonCfInfo {
    TPersonCfInfo() = default;
    TPersonCfInfo(const CPersonsPalette* panel, XChPerson* person);
    std::vector<BYTE> serialize() const;
    // False, and the record unchanged, unless the bytes are exactly one record.
    bool serialize(const std::vector<BYTE>& bytes);
    // The person in the panel's project; false when the record is another panel's.
    bool findPerson(CPersonsPalette* panel, XChPerson** person) const;
    uint32_t stamp = 0;
    LONGLONG id = 0;
  };
  // The cell whose link is being edited.
  struct TLinkInfo {
    CPersonsPalette* panel;
    uint32_t row;
    uint32_t column;
  };
  // The clipboard format of the record, "CF_Zentara5.unassgndPerson".
  static UINT s_fnGetUnassgndPersonsFmt();
  static UINT s_fnGetTbID() { return IDR_TOOLBAR; }

  explicit CPersonsPalette(IPaletteManager* manager);
  ~CPersonsPalette() override;
  bool createPersons(XChartApp* app, CWnd* parent);

  CIdxCtl* GetGrid() const { return m_grid; }
  CDirComboDlg* GetComboBar() const { return m_comboBar.get(); }
  CZTToolBarBase* GetToolBar() const;
  CComboBox* getCbIndexes() const;
  XProject* getXProject() const;
  XChartApp* GetApp() const { return m_app; }
  ISelectionChange* getISelChange() const;
  XChart* getActiveXChart() const;
  bool isEditableActiveXChart() const;
  IDirectoryEdit* getIDirEdit() const { return m_dirEdit; }
  bool isGridLocked() const;
  bool hasCurrentDirectory() const;
  bool isEnableDirectoryEditing() const;
  bool canModifyDirectory() const { return isEnableDirectoryEditing() && hasCurrentDirectory(); }
  bool canEditCell(ROWCOL* row = nullptr, ROWCOL* col = nullptr) const;
  bool canCopy() const;
  // The current cell is editable and its column shows links.
  bool canEditLink(ROWCOL* row = nullptr, ROWCOL* col = nullptr) const;
  XChPerson* getSingleSelectedPerson(ROWCOL* row = nullptr) const;
  bool isEnableDeletePrsns() const;
  bool isOneBlockSelected() const;
  // The rows of the selected ranges, else the current cell's row.
  std::vector<ROWCOL> selectedRows() const;
  bool getDefaultIndexId(LONG& id) const;
  uint32_t GetInstanceStamp() const { return m_stamp; }
  bool IsCommandEnabled(UINT id);
  CString DisplayModeText() const;

  bool doCreateNewDirectoryDlg();
  bool findPersonByCfInfo(const TPersonCfInfo& record, XChPerson** person);
  // The chart window's drop asks the panel open in the hub for the person a record names.
  bool findPerson(const CPanelPersonRecord& record, XChPerson** person) override;
  void setLinkInfo(TLinkInfo* info) { m_linkInfo = info; }
  void rebuildIndexes();
  void setCurSelIndex(int index);
  void updateXProject(XProject* project);
  void doZTSelChange(ISelectionChange* source);
  void setChoice(int mode);
  void toggleLimitToSubchart();
  void OnNewPerson();
  void OnDeletePersons();
  void OnFindPerson();

  // What the combo bar asks.
  void doSelChangeCombo();
  void handleDisplayModeMenu();
  void handleContextMenu(CWnd* window, CPoint point);

  // INotifyElement
  void OnItemsChanged(XUpdator* updator) override;
  void OnSelectionChanged(ISelectionChange* change, CZTView* view) override;
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject* project) override;

  // CZTPalette
  unsigned GetID() override { return kPaletteId; }
  HICON GetIcon() override;
  CString GetCaption() override;
  CWnd* GetPaletteWnd() override { return this; }
  bool IsAutoDeleted() override { return true; }
  void OnAfterHideShow(bool shown) override;
  void DisableSendToExcel() override;
  void DisablePrint() override;

protected:
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnContextMenu(CWnd* window, CPoint point) { handleContextMenu(window, point); }
  LRESULT OnNewFind(WPARAM, LPARAM);
  // A box editor that refuses to close keeps the click from the panel.
  LRESULT OnMouseActivate(WPARAM, LPARAM);
  LRESULT OnDeletePersonsMessage(WPARAM, LPARAM);
  void OnCommandRange(UINT id);
  void OnUpdateCommand(CCmdUI* ui);
  DECLARE_MESSAGE_MAP()

private:
  class CComboOwner;
  void updateLayout();
  void updateComboCtls();
  void updateModeButton();
  void onDisplayModeChange();
  void doManage();
  void doEditDirectory();
  // Edit Hyperlink on the current cell, the cell remembered while the host's dialog is open.
  void doEditLink();
  void doCopy();
  // The copy for a workbook pasted into a new one, which the desktop then opens.
  void doSendToExcel();
  void doDeleteOrphans();
  void selectRowOf(XChPerson* person);
  // The box editor and table editor close; false when the box editor refuses.
  bool closeEditors();
  // True, and the fill left for the next showing, while the panel is hidden.
  bool deferWhileHidden();
  void hideButton(UINT id);
  int HostKind() const;
  LONG selectedIndexId() const;

  XChartApp* m_app = nullptr;
  bool m_noPrint = false, m_noExcel = false;
  CIdxCtl* m_grid = nullptr;
  std::unique_ptr<CComboOwner> m_comboOwner;
  std::unique_ptr<CDirComboDlg> m_comboBar;
  std::unique_ptr<CWnd> m_toolbarPlace;
  std::unique_ptr<CZTStaticToolBar> m_toolbar;
  IDirectoryEdit* m_dirEdit = nullptr;
  bool m_settingSelection = false;
  bool m_inSelectionChange = false;
  uint32_t m_stamp;
  TLinkInfo* m_linkInfo = nullptr;
  LONGLONG m_pendingPersonId = -1;
  bool m_refillPending = false;
};

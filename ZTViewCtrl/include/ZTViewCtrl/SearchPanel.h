#pragma once
// The Search palette's form (108): a condition in the standard or the advanced expression editor,
// a scope, and the positions and persons found, one row each, in the columns of the project's
// search directory. Besides plain searching it reviews orphans: persons no box holds, with the
// headcount of the orphans below each. Each document keeps the panel's state, restored when the
// panel returns to it.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "VLZtsm/CExpression.h"
#include "ZTViewCtrl/DataSearchHolder.h"
#include "ZTViewCtrl/XChartApp.h"
#include "panels/PanelPersons.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormView.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MsgMap.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/grid/GridCore.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

struct CAdvExportExcelInfo;
class CExpressionCtrl;
class CFrameGrid;
class CSearchFrameWnd;
class CSearchGrid;
class CSearchRichEdit;
class IPaletteManager;
class ISearchPanelEdit;
class XChIndex;
class XUpdator;

// One orphan of the last search: its direct orphan subordinates and its headcount (itself and
// every orphan below it).
struct COrphanStruct {
  std::vector<XChPerson*> subordinates;
  int headCount = 1;
};

class CSearchPanel : public CFormView, public INotifyElement, public ISearchPanelPersons {
public:
  // The scopes' item data: the list builder's walks, and the panel's own.
  enum EScope : long { kAllOrphans = 2, kEntireChart = 3, kAllRecords = 4, kActiveSubChart = 100, kOrphansWithManager = 101,
                       kOrphansWithoutManager = 102 };
  // Controls of the form.
  static constexpr UINT IDD = 13023, IDC_PLACEHOLDER = 13061, IDC_STANDARD_PLACE = 32769, IDC_ADVANCED_PLACE = 32770;
  static constexpr UINT IDC_SEARCH = 13040, IDC_SCOPE = 13056, IDC_SCOPE_LABEL = 13058, IDC_MODE_LINK = 13050,
                        IDC_DEFINE_LINK = 13062, IDC_SUBCHARTS_LINK = 13063, IDC_DRAG_LINK = 13064;
  // Commands.
  static constexpr UINT ID_PRINT = 13029, ID_PREVIEW = 13031, ID_COPY = 13032, ID_SEND_TO_EXCEL = 13033, ID_MODIFY = 13038;
  // Private messages to the panel's own window.
  static constexpr UINT UM_REFRESHSTATE = 0x93F, UM_REDRAW = 0x968, UM_DELAYEDSEARCH = 0x969, UM_POSTDEFINE = 0x96E,
                        UM_SHOWDRAGINFO = 0x973, UM_DEFINESEARCH = 0x975;
  // To the main window: show (1) or hide (0) the Sub-charts panel.
  static constexpr UINT UM_SHOWSUBCHART = 0x972;
  // The project's flag that asks for the orphans' review once it opens.
  static constexpr LONG kReviewOrphansKey = 1221;
  static constexpr UINT IDB_ROW_ICONS = 12199, IDB_ORPHAN_WITH_MANAGER = 13050;

  // The record a dragged row carries: how the drop makes the box (0 a copy, 1 moved), this panel's
  // stamp and the person's 64-bit key, 16 bytes.
  struct TPersonCfInfo {
    enum EHowCreate : int32_t { ehcCopy = 0, ehcMove = 1 };
    TPersonCfInfo() = default;
    TPersonCfInfo(const CSearchPanel* panel, EHowCreate how, XChPerson* person);
    EHowCreate getHowCreate() const { return howCreate; }
    uint32_t getTimeStamp() const { return stamp; }
    LONGLONG getPersonUNID() const { return id; }
    std::vector<BYTE> serialize() const;
    // False, and the record unchanged, unless the bytes are exactly one record.
    bool serialize(const std::vector<BYTE>& bytes);
    bool findPerson(CSearchPanel* panel, XChPerson** person) const;
    EHowCreate howCreate = ehcCopy;
    uint32_t stamp = 0;
    LONGLONG id = 0;
  };
  // "CF_Zentara5.searchfmt".
  static UINT s_fnGetSearchClipboardFmt();

  explicit CSearchPanel(XChartApp* app);
  ~CSearchPanel() override;
  BOOL Create(const CRect& rect, CWnd* parent);

  // What the grid and the frame ask.
  bool getXObj(ROWCOL row, vlx::XObj** object) const;
  // The person of a row: a person row's own, a filled position's; null otherwise.
  XChPerson* personOfRow(ROWCOL row) const;
  static XPtr<XChPerson> personOf(vlx::XObj* object);
  int getOrphanHeadCount(ROWCOL row, ROWCOL col) const;
  bool isOrphanIcon(ROWCOL row, ROWCOL col) const;
  bool isReadOnlyApp() const;
  bool needMark(LONG id) const { return m_sortColumn >= 0 && id == m_sortColumn; }
  bool isAscendingSort(LONG id) const;
  bool isAccessibleFieldDef(LONG id) const;
  const std::vector<LONG>& columnFieldIds() const { return m_columnIds; }
  COLORREF getIdxOddBkColor() const { return m_oddColour; }
  COLORREF getIdxEvenBkColor() const { return m_evenColour; }
  CImageList* getImgList() { return &m_icons; }
  CSearchGrid* getSearchGrid() const { return m_grid; }
  // The grid as the kit's core, for callers outside the panel.
  CGXGridCore* getGridCore() const;
  CZTView* getZTView() const { return m_view; }
  XChartApp* getApp() const { return m_app; }
  XProject* getXProject() const { return m_project.get(); }
  bool isInit() const { return m_initialised; }
  uint32_t getTimeStamp() const { return m_stamp; }
  ROWCOL rowCount() const { return m_rowCount; }
  bool isPanelCreated(XProject* project = nullptr) const;
  bool isStandardMode() const { return m_standardMode; }
  bool isNoResultsShown() const { return m_noResults && m_rowCount == 0 && isPanelCreated(); }
  bool dragCopies() const { return m_dragCopies; }
  void setDragCopies(bool copies) { m_dragCopies = copies; }
  bool needHiglight();
  long scope() const;
  void setScope(long itemData);
  CExpressionCtrl* visibleEditor() const;
  CExpressionCtrl* standardEditor() const { return m_standard.get(); }
  CExpressionCtrl* advancedEditor() const { return m_advanced.get(); }
  CExpression* searchExpression() const { return m_expression.get(); }
  CSearchFrameWnd* frame() const;

  // The form's controls, for the frame's layout.
  CWnd* control(UINT id) const { return GetDlgItem(int(id)); }
  CSearchRichEdit* link(UINT id) const;

  void DoSearchResults(bool fromEditor, bool unused = false);
  void OnBnClickedBtnSearch();
  void OnChangeSearchType();
  void DoStandardMode();
  void DoAdvancedMode();
  void HideAdvancedControls(bool toStandard);
  void OnDefineSearchPanel(bool fromOrphans);
  void OnModifySearchPanel();
  void doSortByColumn(long column);
  void doShowSubchartPanel();

  // Copy, workbook copy and export.
  void OnSearchResults();
  bool copyForXL();
  void PrepareAdvExportExcelInfo(std::list<CAdvExportExcelInfo>& list);
  void OnSearchSendToExcel();
  void OnSearchPrint();
  void OnSearchPrintPreview();
  bool findPersonByCfInfo(const TPersonCfInfo& record, XChPerson** person);

  void storeCurrentState();
  void DoCheckPanelState(XProject* project);
  void DoInit();
  void doRecreateControls(XProject* project);
  void retypeExpression(XUpdator* updator);
  void DoSetDefaultSettings();
  void MakeCreateSearchPanelView(bool showDefine);
  void doUpdateTableSizes();

  // INotifyElement
  void OnItemsChanged(XUpdator* updator) override;
  void OnSelectionChanged(ISelectionChange* source, CZTView* view) override;
  void OnDocumentOpened(XProject* project) override;
  void OnDocumentClosed(XProject* project) override;
  // ISearchPanelPersons
  bool findPerson(const CPanelPersonRecord& record, XChPerson** person) override;
  void searchAgain() override;

  // What a row shows in one column: whether its position or person has the field, the kind of
  // the value as stored, the value itself unless it is a text (texts sort by the text shown), and
  // its text as shown. The sort orders by it.
  struct CCellValue {
    bool has = false;
    DWORD tag = XVariant::kEmpty;
    XVariant raw;
    CString text;
  };
  // One row of the results: the position or person found, and what was read of it, kept until
  // the project changes.
  struct CSearchRow {
    static constexpr size_t kUnread = size_t(-1);
    CSearchRow() = default;
    explicit CSearchRow(XPtr<vlx::XObj> found) : object(std::move(found)) {}
    XPtr<vlx::XObj> object;
    bool personRead = false;
    XPtr<XChPerson> person;  // held, so that a person deleted before the change is announced stays valid
    size_t firstCell = kUnread;  // where its values, by the grid's columns, start in the kept cells
  };
  // The row's value of the field, read from the project into a value made empty.
  void readValue(CSearchRow& row, LONG fieldId, CCellValue& read) const;
  // The next reads of a row's person and values ask the project again.
  void forgetReads();

  // The order of two rows: negative puts a first.
  int dosort(vlx::XObj* a, vlx::XObj* b) const;
  // Without a sort field: 2 a position, 1 a placed person, 0 an orphan or anything else.
  static int rankOf(vlx::XObj* object);
  // The order of two values of the sort field: empty values last, then by kind and value. Texts
  // of a text field compare without regard to case, through their case-folded forms when given.
  int compareValues(const CCellValue& a, const CCellValue& b, const std::u16string* foldedA = nullptr,
                    const std::u16string* foldedB = nullptr) const;

protected:
  BOOL OnInitDialog() override;
  // The Search button's click.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  void OnDestroy();
  LRESULT OnUmRefreshState(WPARAM, LPARAM);
  LRESULT OnUmRedraw(WPARAM, LPARAM);
  LRESULT OnUmDelayedSearch(WPARAM, LPARAM);
  LRESULT OnUmPostDefine(WPARAM, LPARAM);
  LRESULT OnUmShowDragInfo(WPARAM, LPARAM);
  LRESULT OnUmDefineSearch(WPARAM, LPARAM);
  void OnCommandRange(UINT id);
  DECLARE_MESSAGE_MAP()

private:
  friend class CSearchGrid;
  void onLink(UINT id);
  void clearResults();
  void FillFindResults();
  // New rows: sorted when asked, then the columns widened to their texts.
  void FillGrid(bool sort);
  void doUpdateOrphanMap();
  void CalculateBranch(COrphanStruct& record, XChPerson* top);
  void doDeleteEmptyPosition();
  void sortRows();
  bool createEditors();
  void showEditorOfMode();
  void destroySearchControls();
  bool InitializeGrid();
  // The expression of the visible editor into the panel (saving the advanced options).
  bool takeEditorExpression(bool validate);
  void giveEditorsExpression();
  void restoreState(const CDataSearchHolder& record, bool& modeChanged, bool& reRun);
  XChIndex* searchIndex(XProject* project = nullptr) const;
  XChPerson* personAt(CSearchRow& row) const;

  XPtr<XChFieldDef> m_sortField;
  XChartApp* m_app;
  XPtr<CExpression> m_expression;
  std::unique_ptr<CExpressionCtrl> m_standard, m_advanced;
  XPtr<XProject> m_project;
  CZTView* m_view = nullptr;
  bool m_standardMode = true;
  std::vector<LONG> m_columnIds;
  mutable std::vector<CSearchRow> m_rows;
  // The values of the rows read so far, one row's together: one block, not one per row, so a
  // new search releases the last one's cheaply.
  mutable std::vector<CCellValue> m_cells;
  uint32_t m_stamp;
  ISearchPanelEdit* m_defineCallback = nullptr;
  ISearchDataHolder* m_holder = nullptr;
  COLORREF m_oddColour = 0xFFFFFF, m_evenColour = 0xFFFFFF;
  bool m_ascending = true;
  std::map<LONG, bool> m_nextDescending;
  LONG m_sortColumn = -1;
  std::map<XChPerson*, std::unique_ptr<COrphanStruct>> m_orphans;
  std::unique_ptr<CSearchRichEdit> m_modeLink, m_subchartsLink, m_dragLink, m_defineLink;
  CImageList m_icons;
  CFrameGrid* m_gridFrame = nullptr;
  CSearchGrid* m_grid = nullptr;
  ROWCOL m_rowCount = 0;
  bool m_initialised = false;
  bool m_documentKnown = false;
  bool m_orphanDefinition = false;
  bool m_searchRun = false;
  long m_searchScope = kAllRecords;
  bool m_noResults = false;
  bool m_dragCopies = true;
  bool m_highlight = true;
  expression::CountOptions m_savedOptions{};
  bool m_subchartsShown = false;
  class CFormEvents;
  std::unique_ptr<CFormEvents> m_formEvents;
};

// The Search palette of the hub: the one registered, else a new one; shown when asked.
CSearchFrameWnd* DoShowSearchPalette(IPaletteManager* manager, XChartApp* app, CWnd* parent, bool show);

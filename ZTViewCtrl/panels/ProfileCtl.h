#pragma once
// The profile grid: one row per item of a profile, its label in column 1 and the item's value for
// the shown position in column 2. Typed values go to the host's person editor, typed labels and
// constant texts to its profile editor; each change is a step of the host's document, and the
// grid shows what the project then holds.
#include <list>
#include <memory>
#include <vector>

#include "ZTViewCtrl/PreviewPages.h"
#include "ZTViewCtrl/PrintFromPreviewOwner.h"
#include "ZTViewCtrl/ProfileControl.h"
#include "ZTViewCtrl/XFieldVal.h"
#include "panels/PrfItem.h"
#include "platform/ui/grid/GridWnd.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CPagesPreview;
class CPrinterDC;
class CPrintSettings;
class CZTPrintPreview;
class IPersonEdit;
class IProfile;
namespace vlxpu {
class IPUPicture;
}
struct CAdvExportExcelInfo;

class CProfileCtl : public CGXGridWnd, public IProfileControl, public IPreviewPages, public IPrintFromPreviewOwner {
public:
  static constexpr ROWCOL kLabelColumn = 1, kValueColumn = 2;
  static constexpr int kLabelIndent = 8;
  // Posted to the grid itself: open the link of the item in lParam; the preview has ended.
  static constexpr UINT UM_OPENURL = 0x957, UM_REFRESHSTATE = 0x93F;
  static constexpr UINT IDS_CANT_OPEN_EXCEL = 4623, IDS_UNABLE_TO_OPEN_LINK = 12340;
  // The hand over a link that a click opens.
  static constexpr UINT IDC_LINK_CURSOR = 12099;

  CProfileCtl();
  ~CProfileCtl() override;
  using CGXGridWnd::Create;
  BOOL Create(CWnd* parent, const RECT& rect, UINT id);

  // IProfileControl
  XChProfile* GetProfile() override { return m_profile.get(); }
  void SetProfile(XChProfile* profile) override;
  XChPosition* GetPosition() override { return m_position.get(); }
  void SetPosition(XChPosition* position) override;
  XProject* GetProject() override { return m_project.get(); }
  void SetProject(XProject* project) override;
  XChartApp* GetApp() override { return m_app; }
  void SetApp(XChartApp* app) override;
  void CommitEdit() override;
  void ResetCurrentCell() override;
  bool IsCommandEnabled(int command) override;
  bool DoCommand(int command) override;
  void Redraw() override;
  CWnd* GetWnd() override { return this; }
  int GetControlKind() override { return kGrid; }

  // The shown position's value of the field; null without one.
  CXFieldVal* FindValue(XChFieldDef* fieldDef) const;
  CPrfItem* GetItem(ROWCOL row) const;
  // The next row below (or above) whose item shows a field, round from the last row to the first
  // (or back), never the row itself; 0 for none.
  ROWCOL NextFieldRow(ROWCOL from, bool down) const;

  // Opens the item's link: an address as it stands, else the field's stored text, relative to the
  // folder of the active view's document; says so when it cannot.
  void OpenLink(CPrfItem* item);

  // On paper: the rows as the grid shows them, without the current cell and the selection.
  bool IsPrintable() const;
  bool PrintTo(CPrinterDC& dc, const CPrintSettings* settings, const CString& file = CString());
  CZTPrintPreview* GetPreview() const;
  void OnEndPrintPreview();
  // The spreadsheet's formats: the labels as text, each value as its field's type.
  void PrepareAdvExportExcelInfo(std::list<CAdvExportExcelInfo>& formats) const;

  // IPreviewPages
  bool PreparePreviewPages(CPrintInfo* info) override;
  int GetPreviewPageCount() override { return int(m_printPages.size()); }
  void PreparePreviewPage(CDC*, CPrintInfo*) override {}
  void DrawPreviewPage(CDC* dc, CPrintInfo* info) override;
  void EndPreview(CMFC6PreviewView* preview) override;
  CWnd* GetPreviewMainWnd() override;
  // IPrintFromPreviewOwner
  void doPrintFromPreview() override;

  // The grid core: the rows' texts, what is typed into them, Tab between the values.
  BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how = gxCopy, int type = 0) override;
  BOOL StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType how, int type = 0) override;
  int GetRowHeight(ROWCOL row) override;
  // Labels stand in from the grid's edge on screen; paper keeps the kit's margin.
  CRect GetCellTextRect(ROWCOL row, ROWCOL col, const CRect& text) override;
  BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
  BOOL OnGridKeyDown(UINT key, UINT repeat, UINT flags) override;
  // Only the label column is sized by hand, never to 2 pixels or less; the value column takes the
  // rest of the width after every change and whenever the panel places the grid.
  BOOL OnTrackColWidthMove(ROWCOL col, int width) override;
  void OnEndTracking(ROWCOL rowOrCol, int hit) override;
  void FitLastColumn();
  // The width the columns share: the window's, unless a derived grid keeps a margin.
  virtual int CellAreaWidth();
  // After the grid's size changed: the value column fitted, and the print fitted to the page's
  // width while both columns fit on the application printer's page.
  void DoSize();
  void UpdatePrintFit();
  // Fit-columns mode: the label and value columns are as wide as the widest row asks, for a grid
  // that sizes itself to what it shows.
  bool m_bFitColumns = false;
  void FitColumnWidths(ROWCOL col);
  int GetColWidth(ROWCOL col) override;
  // A press on the current cell's link opens it, in place of editing the cell.
  BOOL OnLButtonHitRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

  // Without a profile: a link that makes one, in the middle of the grid; a viewer only says there
  // is none, and a host that edits nothing shows nothing.
  bool ShowsEmptyState() const;
  CString EmptyStateText() const;
  CRect EmptyStateRect();
  void OnDrawTopDC(CDC* dc) override;
  void OnLButtonClickedOutside(UINT flags, CPoint point) override;
  // The link cursor over the current cell's link and over the link that makes a profile.
  HCURSOR OnGridCursor(CPoint point, int hit) override;
  bool IsOverLink(CPoint point);

protected:
  // A right click makes its cell current; the menu is the panel's.
  void OnRButtonUp(UINT flags, CPoint point) override;
  void OnContextMenu(CWnd* window, CPoint point);
  LRESULT OnOpenUrl(WPARAM, LPARAM item);
  LRESULT OnRefreshState(WPARAM, LPARAM grid);
  DECLARE_MESSAGE_MAP()

private:
  // A full-width item's row shows its label and value cells as one.
  void CoverFullWidthRows(bool cover);
  bool IsValueCell(ROWCOL row, ROWCOL col) const;
  // The current cell's row when it is a value cell; null otherwise.
  CPrfItem* CurrentValueItem() const;
  // Text rows open their editor; a picture row hands its picture to the host.
  bool EditCurrentCell();
  // The picture (none: no picture) into the shown person's field of the row; false when the row
  // shows no picture field or nothing can change it.
  bool ReplacePicture(CPrfItem* item, vlxpu::IPUPicture* picture);
  bool EditLink();
  bool Print();
  bool Preview();
  bool SendToExcel();
  // The printer's printable area in screen pixels; empty when it tells no resolution.
  static CRect PageOf(CPrinterDC& dc);
  int HostKind() const;
  LOGFONT LinkFont() const;
  void ReloadValues();
  bool StoreText(XChProfileItem* item, bool label, CString text);
  bool StoreValue(LONG fieldId, const CString& text);
  // Raised while the host stores a typed text.
  struct CStoring {
    explicit CStoring(bool& flag) : m_flag(flag) { m_flag = true; }
    ~CStoring() { m_flag = false; }
    bool& m_flag;
  };

  XPtr<XProject> m_project;
  XPtr<XChPosition> m_position;
  XPtr<XChProfile> m_profile;
  XChartApp* m_app = nullptr;
  IProfile* m_pProfile = nullptr;
  IPersonEdit* m_pPersonEdit = nullptr;
  XPtr<CXFieldValVector> m_values;
  std::vector<std::unique_ptr<CPrfItem>> m_items;
  bool m_storing = false;
  CRect m_printPage;
  std::vector<CGXRange> m_printPages;
  std::unique_ptr<CPagesPreview> m_preview;
  int m_fitWidths[kValueColumn + 1] = {};
};

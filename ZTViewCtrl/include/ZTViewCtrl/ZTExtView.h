#pragma once
// The chart view the main program's view derives from: the chart library's pan and zoom view with
// printing (what is printed in which order, the uniform scaling of a chart's sub-charts, the
// print loop with its progress dialog, page ranges, copies, print to file and the linked
// documents afterwards), its print preview, the find window's view of it (the boxes found, the
// text found marked in its field, the find keys) and the comment tooltips of its boxes.
//
// A print goes through a temporary view: its render objects are the chart models made for
// printing, in print order, and its pages are theirs.
#include <list>
#include <memory>
#include <vector>

#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTChart/elements/chart/CPrintSettings.h"
#include "ZTChart/view/CZTView.h"
#include "platform/ui/PrintInfo.h"
#include "vlx/XPtr.h"

struct CAdvExportExcelInfo;
class CZTChart;
class CPrinterDC;
class XChartApp;
class XChart;
class XChPosition;
class XChSubChart;
class XProject;
class CZTPrintingDialog;
class CMFC6PreviewView;
class CZTPrintPreview;
class CZTPreviewDialogBar;
class CFindHolder;
class CTooltipManager;
class IComboFindClient;
class XChField;

class CZTExtView : public CZTView {
public:
  enum EPrintSettings : int { epsPrint = 0, epsSubcharts = 1, epsPublish = 2 };

  CZTExtView();
  ~CZTExtView() override;

  // The host of the chart model's project; the hub of the application.
  XChartApp* getXChartApp() const;
  // The application's main window, or null.
  CWnd* myAfxGetMainWnd() const;

  // Printing commands: a nonzero direct prints without a dialog on the application's printer.
  virtual void DoPrint(int direct);
  void OnFilePrint() { DoPrint(0); }
  void OnFilePrintDirect() { DoPrint(1); }
  virtual void DoPrintSubcharts(std::vector<XChSubChart*>& list, int direct);
  virtual void DoPrintPublish(int direct);
  // What is printed by the settings' choice, through a temporary view.
  bool DoPrintEx(CPrintInfo* info);
  // The print loop over this view's print list; false when nothing was printed.
  bool DoPrinting(CPrintInfo* info, EPrintSettings kind);

  // The print list and the models made only to measure uniform sizes.
  void AddProjectToPrint(XProject* project);
  void AddChartToPrint(XChart* chart);
  void AddSubChartToPrint(XChSubChart* subChart, XChPosition* position);
  virtual CZTChart* CreateZTChartForPrint(XChSubChart* subChart, XChPosition* position);
  void AddChartToUniformList(XChart* chart);
  void AddSubchartToUniformList(XChSubChart* subChart);
  void ClearUniformList();
  void ClearCopyList();
  void FreeZTPrintInfo();
  const std::vector<CZTChart*>& GetUniformList() const { return m_uniformList; }

  // Uniform scaling: every sub-chart of a chart printed at the largest width and height.
  static bool IsUniformScaleEnabled(XChart* chart);
  CDSize GetChartUniformSize(XChart* chart) const;
  void AdjustChartUniformSizes(XChart* chart);
  static bool IsOneSubchartChart(XChart* chart);
  static bool IsOneSubchartProject(XProject* project);

  // The framework's printing steps.
  virtual bool OnPreparePrinting(CPrintInfo* info);
  virtual bool DoPreparePrinting(CPrintInfo* info);
  virtual void OnBeginPrinting(CDC*, CPrintInfo*) {}
  virtual void OnEndPrinting(CDC*, CPrintInfo*) {}
  // The three settings records, shared by all views.
  static CPrintSettings& GetPrintSettings(EPrintSettings kind);
  // Asks for the file a print to file goes to; false when the user cancelled.
  virtual bool GetPrintFile(CString& path);
  // Without a printer the application prints into PDF files, so that preview and print work.
  static void UseFilePrinterWithoutPrinter();
  void OnStartPage(CDC* dc, CPrintInfo* info);
  void PutLastPrintedTime();
  void DoPrintLinks();

  // Print preview of the current sub-chart over the view's frame, kept up to date when the page
  // setup changes while it shows.
  virtual bool DoFilePrintPreview();
  bool DoFilePrintPreviewSimple();
  // The preview of the print view over the frame, below the bar of the template (12636), with the
  // frame's title marked; false when any of them cannot be made. There is no framework preview
  // state or view class here: the preview is always a CZTPrintPreview.
  bool DoPrintPreview(UINT barTemplate, CZTView* printView);
  void OnEndPrintPreview(CMFC6PreviewView* preview);
  void DoUpdatePrintPreview();
  void CreatePreview();
  void CreateUniformPreview();
  void PostPageSetupLayout(XChart* chart, bool printListOnly);
  void StoreSelectionBeforePreview();
  void RestoreSelectionAfterPreview();
  bool IsPreviewActive() const { return m_bPreviewActive; }
  CZTPrintPreview* GetPreview() const { return m_pPreview; }
  CZTPreviewDialogBar* GetPreviewBar() const { return m_pPreviewBar.get(); }

  // The table export of the view's chart, sub-chart or selection. Quick: a table of every field
  // the boxes show, without the settings dialog, for the clipboard, Excel or Word.
  enum EExportMode : int { eemNormal = 0, eemQuick = 1 };
  // The table of the boxes' data to a target (-1 chosen in the dialog, 0 clipboard, 1 file, 2 Excel,
  // 3 Word); true when it got there.
  bool ExportTable(int target, EExportMode mode);
  // A built table to a file target (2 workbook, 3 document, 4 comma-separated, 5 tab-separated
  // text); `last` leaves a workbook or document open in the desktop's program.
  static bool ExportTableByTarget(int target, const CString& path, std::list<CAdvExportExcelInfo>* cells,
                                  const CString& text, bool unicode, bool last);
  // The position and those below it, each with a reference, but for co-manager groups, top boxes,
  // group nodes and boxes of flag 4; a sub-chart that continues below a box only with `followSubcharts`.
  static void GetPositionTree(XChPosition* position, CXPositionList* positions, bool followSubcharts);

  bool IsNavigationArrows() const { return m_bNavigationArrows; }
  void SetNavigationArrows(bool on) { m_bNavigationArrows = on; }

  // The process-wide abort flag the progress dialog's Cancel sets.
  // Whether the last print command of the process printed all it was to print; a start that
  // prints from the command line ends with it.
  static bool LastPrintSucceeded();
  static void ResetLastPrintResult();
  static bool IsPrintAborted();
  static void SetPrintAborted(bool aborted);

  // Find, through the application's find window over this view's data (none without a project
  // and a sub-chart). Ctrl+E opens find by photo, Ctrl+F find, Ctrl+G finds the next match, with
  // Shift the previous one.
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void ShowFindDialog(bool createFlag, IComboFindClient* client, bool show);
  void ShowReplaceDialog();
  // The find dialog of the application's Find by Photo palette.
  void ShowFindByFace();
  // Also hands the Find by Photo palette this view's selecting, unless the view's selector is
  // forbidden.
  void DoInit() override;
  virtual void FindNext();
  virtual void FindPrev();
  bool isEnableNext();
  bool isEnablePrev();
  void ClearParentForFind();
  // The find protocol: a find step ended (select the boxes found), show a found text in its
  // field (with no request: 0 unmarks the field shown, -1 forgets it), refresh the find window.
  virtual LRESULT OnFindFinish(WPARAM found, LPARAM index);
  virtual LRESULT OnUmSelectField(WPARAM found, LPARAM index);
  LRESULT OnRefreshState(WPARAM replacePage, LPARAM newData);
  // The boxes the find window found; the view's field array holds the fields.
  CXPositionArray& getPositionArray() { return m_positionArray; }
  XChField* GetHighlightedField() const { return m_pHighlightedField.get(); }
  // Marks the characters of the field in its box (first -1: none) and draws it again.
  void SetEliminateSymbols(CZTField* field, int first, int count);
  // A view that edits in place selects the characters in its editor.
  virtual void SelectInEditMode(CZTField*, int, int) {}
  // Comment tooltips: the box's comment beside its comment mark; false without a comment or
  // when the tooltip cannot show.
  bool ActivateCommentTooltip(CZTBox* box) override;
  void HideTooltip();
  // Forgets the tooltip window and starts a new manager.
  void ClearTooltip();
  // The tooltips forget the chart with the render objects.
  void ClearRenderObjects() override;
  CTooltipManager* GetTooltipManager() const { return m_pTooltipManager.get(); }

  bool IsInchUnit() const override;
  // The application's table editor, while it has one.
  bool IsTableEditorActive() const override;
  // The position picked in the box's "Also reports to:" balloon; -1 for none or no box.
  int GetCalloutOrder(CZTBox* box) override;

protected:
  DECLARE_MESSAGE_MAP()

private:
  // Each copy and page of the job; false when it was aborted.
  bool printPages(CPrinterDC& dc, CPrintInfo* info, const CPrintSettings& settings, CZTPrintingDialog& progress);
  // The source view's selection copied into a project of its own, whose sub-charts are printed;
  // false for an empty selection or a failed copy.
  bool AddSelectionToPrint(CZTExtView& source, XPtr<XProject>& copied);
  void notePrintedChart(std::vector<XChart*>& uniform, XChart* chart);
  // The print dialog, full or without "Print what"; false when the user cancelled or only chose
  // another printer. The chosen printer becomes the application's and the job's.
  bool RunPrintDialog(CPrintInfo& info, CPrintSettings& settings);
  bool RunSimplePrintDialog(CPrintInfo& info, CPrintSettings& settings, bool noChanges);
  // The application's find holder, and a new one registered with the application.
  CFindHolder* findHolder() const;
  CFindHolder* newFindHolder();
  void selectPositions();
  void unmarkHighlightedField();
  // The position the view's model was made for, none for a whole sub-chart.
  XChPosition* initialPosition() const;

  std::vector<CZTChart*> m_uniformList;
  std::vector<CZTPrintElem*> m_copyList;
  // Whether the view owned the models the copy list keeps, which go back as they came.
  bool m_bCopyListOwned = false;
  bool m_bNavigationArrows = false;
  CZTPrintElem* m_pCurrentRenderElement = nullptr;
  CString m_strDocumentName;  // the job's name when this view prints for another
  bool m_bPreviewActive = false;
  bool m_bUniformPreviewActive = false;
  std::vector<vlx::XObj*> m_selectedBeforePreview;  // newest first
  CString m_strFrameTitle;
  CZTPrintPreview* m_pPreview = nullptr;
  std::unique_ptr<CZTPreviewDialogBar> m_pPreviewBar;
  std::unique_ptr<CTooltipManager> m_pTooltipManager;
  CXPositionArray m_positionArray;
  XPtr<XChField> m_pHighlightedField;
  bool m_bRefreshReplace = false;  // the last request shown was a replace request
};

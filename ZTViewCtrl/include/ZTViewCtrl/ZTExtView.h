#pragma once
// The chart view the main program's view derives from: the chart library's pan and zoom view with
// printing (what is printed in which order, the uniform scaling of a chart's sub-charts, the
// print loop with its progress dialog, page ranges, copies, print to file and the linked
// documents afterwards) and the find keys.
//
// A print goes through a temporary view: its render objects are the chart models made for
// printing, in print order, and its pages are theirs.
#include <vector>

#include "ZTChart/elements/chart/CPrintSettings.h"
#include "ZTChart/view/CZTView.h"
#include "platform/ui/PrintInfo.h"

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
  void OnStartPage(CDC* dc, CPrintInfo* info);
  void PutLastPrintedTime();
  void DoPrintLinks();

  // Print preview of the current sub-chart over the view's frame, kept up to date when the page
  // setup changes while it shows.
  virtual bool DoFilePrintPreview();
  bool DoFilePrintPreviewSimple();
  void OnEndPrintPreview(CMFC6PreviewView* preview);
  void DoUpdatePrintPreview();
  void CreatePreview();
  void CreateUniformPreview();
  void PostPageSetupLayout(XChart* chart, bool printListOnly);
  void StoreSelectionBeforePreview();
  void RestoreSelectionAfterPreview();
  bool IsPreviewActive() const { return m_bPreviewActive; }
  CZTPrintPreview* GetPreview() const { return m_pPreview; }

  bool IsNavigationArrows() const { return m_bNavigationArrows; }
  void SetNavigationArrows(bool on) { m_bNavigationArrows = on; }

  // The process-wide abort flag the progress dialog's Cancel sets.
  static bool IsPrintAborted();
  static void SetPrintAborted(bool aborted);

  // Find: Ctrl+F opens find, Ctrl+G finds the next match, with Shift the previous one.
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  virtual void FindNext();
  virtual void FindPrev();
  bool IsInchUnit() const override;
  // The position picked in the box's "Also reports to:" balloon; -1 for none or no box.
  int GetCalloutOrder(CZTBox* box) override;

protected:
  DECLARE_MESSAGE_MAP()

private:
  // Each copy and page of the job; false when it was aborted.
  bool printPages(CPrinterDC& dc, CPrintInfo* info, const CPrintSettings& settings, CZTPrintingDialog& progress);
  void notePrintedChart(std::vector<XChart*>& uniform, XChart* chart);
  // The print dialog, full or without "Print what"; false when the user cancelled or only chose
  // another printer. The chosen printer becomes the application's and the job's.
  bool RunPrintDialog(CPrintInfo& info, CPrintSettings& settings);
  bool RunSimplePrintDialog(CPrintInfo& info, CPrintSettings& settings, bool noChanges);
  // The position the view's model was made for, none for a whole sub-chart.
  XChPosition* initialPosition() const;

  std::vector<CZTChart*> m_uniformList;
  std::vector<CZTPrintElem*> m_copyList;
  bool m_bNavigationArrows = false;
  CZTPrintElem* m_pCurrentRenderElement = nullptr;
  CString m_strDocumentName;  // the job's name when this view prints for another
  bool m_bPreviewActive = false;
  bool m_bUniformPreviewActive = false;
  std::vector<vlx::XObj*> m_selectedBeforePreview;  // newest first
  CString m_strFrameTitle;
  CZTPrintPreview* m_pPreview = nullptr;
};

// The extended view's print commands and print loop: the printer chosen (the application's, or
// the print dialog's), what is printed through a temporary view, and each copy and page of the
// job with its progress dialog.
#include <QCoreApplication>
#include <string>

#include "VLZtxx/CopyExports.h"
#include "ZTChart/elements/chart/CPrintHelper.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/Selection.h"
#include "ZTViewCtrl/XChartApp.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "controls/NumberText.h"
#include "dialogs/OpenPictureDialog.h"
#include "dialogs/ZTPrintingDialog.h"
#include "platform/OleDate.h"
#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printer.h"
#include "platform/ui/WinApp.h"
#include "view/PrintFileName.h"
#include "view/PrintLinks.h"
#include "vlx/IPUImageProvider.h"
#include "vlx/XChart.h"
#include "vlx/XDataFactory.h"
#include "vlx/XProject.h"

namespace {

constexpr UINT IDP_FAILED_TO_START_PRINT = 0xF106, IDS_PRINT_PAGE_NUM = 0xF043, IDS_PREVIEW_PAGE_DESC = 0xF044;
constexpr int kPageTextChars = 80;

bool g_printAborted = false;
bool g_lastPrintSucceeded = false;

CString LoadText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

// The application's printer into the job: its blocks stay the application's.
bool TakeAppPrinter(CPrintInfo& info) {
  IPrintDataHolder* holder = IPrintDataHolder::OfApp();
  if (!holder) return false;
  holder->GetPrintData(&info.m_pd.hDevMode, &info.m_pd.hDevNames);
  return info.m_pd.hDevMode && info.m_pd.hDevNames;
}

// The title of the window's top-level window, the main window's when it has none.
CString FrameTitle(const CZTExtView* view) {
  const CWnd* frame = view->GetSafeHwnd() ? view : nullptr;
  while (frame && frame->GetParent()) frame = frame->GetParent();
  if (!frame) frame = view->myAfxGetMainWnd();
  return frame ? frame->GetWindowText() : CString();
}

CString FileTitle(const CString& path) {
  const int slash = path.ReverseFind(u'/');
  return slash < 0 ? path : path.Mid(slash + 1);
}

// Lets the progress dialog's Cancel through; false once the user cancelled.
bool AbortProc() {
  QCoreApplication::processEvents();
  return !CZTExtView::IsPrintAborted();
}

}  // namespace

XChartApp* CZTExtView::getXChartApp() const { return AfxGetChartApp(); }

CWnd* CZTExtView::myAfxGetMainWnd() const {
  XChartApp* hub = getXChartApp();
  if (CWnd* main = hub ? hub->getMainWnd() : nullptr) return main;
  return AfxGetMainWnd();
}

bool CZTExtView::IsPrintAborted() { return g_printAborted; }

bool CZTExtView::LastPrintSucceeded() { return g_lastPrintSucceeded; }

void CZTExtView::ResetLastPrintResult() { g_lastPrintSucceeded = false; }

void CZTExtView::SetPrintAborted(bool aborted) { g_printAborted = aborted; }

CPrintSettings& CZTExtView::GetPrintSettings(EPrintSettings kind) {
  static CPrintSettings settings[3];
  return settings[kind];
}

XChPosition* CZTExtView::initialPosition() const {
  CZTChart* chart = GetZTChart();
  return chart ? chart->GetBranchRootPosition() : nullptr;
}

void CZTExtView::DoPrint(int direct) {
  if (!GetZTChart()) return;
  CPrintInfo info;
  info.m_bDirect = direct != 0;
  CPrintSettings& settings = GetPrintSettings(epsPrint);
  settings.linksPresent = HasLinkedDocuments(GetXProject());
  if (direct) {
    if (!TakeAppPrinter(info)) return;
  } else if (!RunPrintDialog(info, settings)) {
    return;
  }
  g_lastPrintSucceeded = DoPrintEx(&info);
}

void CZTExtView::notePrintedChart(std::vector<XChart*>& uniform, XChart* chart) {
  if (chart && IsUniformScaleEnabled(chart)) uniform.push_back(chart);
}

bool CZTExtView::DoPrintEx(CPrintInfo* info) {
  const CPrintSettings& settings = GetPrintSettings(epsPrint);
  XProject* project = GetXProject();
  XPtr<XProject> copied;  // the selection's own project, which outlives its print models
  CZTExtView printer;
  printer.m_bNavigationArrows = m_bNavigationArrows;
  printer.m_strDocumentName = FrameTitle(this);
  std::vector<XPtr<XChart>> charts;  // held while they are printed
  std::vector<XChart*> uniform;
  {
    CWaitCursor wait;
    switch (settings.printWhat) {
      case CPrintSettings::kEntireProject: {
        printer.AddProjectToPrint(project);
        for (int i = 0; i < printer.GetRenderObjects(); ++i) {
          auto* model = dynamic_cast<CZTChart*>(printer.GetRenderObject(i));
          XPtr<XChart> chart = model ? model->GetXChart() : XPtr<XChart>();
          if (!chart || std::find(uniform.begin(), uniform.end(), chart.get()) != uniform.end()) continue;
          notePrintedChart(uniform, chart.get());
          charts.push_back(chart);
        }
        break;
      }
      case CPrintSettings::kCurrentChart:
        charts.push_back(GetZTChart()->GetXChart());
        printer.AddChartToPrint(charts.back().get());
        notePrintedChart(uniform, charts.back().get());
        break;
      case CPrintSettings::kActiveSubChart:
        charts.push_back(GetZTChart()->GetXChart());
        printer.AddSubChartToPrint(GetXSubChart(), initialPosition());
        notePrintedChart(uniform, charts.back().get());
        break;
      case CPrintSettings::kSelection:
        if (!printer.AddSelectionToPrint(*this, copied)) return false;
        break;
      default:
        return false;
    }
    for (XChart* chart : uniform) {
      printer.AddChartToUniformList(chart);
      printer.AdjustChartUniformSizes(chart);
    }
  }
  const bool printed = printer.DoPrinting(info, epsPrint);
  printer.ClearUniformList();
  if (printed && settings.linksPresent && settings.printLinks) printer.DoPrintLinks();
  return printed;
}

bool CZTExtView::AddSelectionToPrint(CZTExtView& source, XPtr<XProject>& copied) {
  CZTSelection* selection = source.GetSelection();
  if (!selection || selection->IsEmpty()) return false;
  CSelection wrapper(&source);
  if (XCopySelection(&copied, &wrapper) > kFailureAbove || !copied) return false;
  auto* factory = dynamic_cast<XDataFactory*>(copied.get());
  vlxpu::IPUImageProvider* pictures = factory ? factory->GetImageProvider() : nullptr;
  if (IZtImgMgr* manager = pictures ? pictures->GetImgMgr() : nullptr) g_fnWaitForAllImgDownloading(manager, nullptr);
  AddProjectToPrint(copied.get());
  return true;
}

void CZTExtView::DoPrintSubcharts(std::vector<XChSubChart*>& list, int direct) {
  {
    CWaitCursor wait;
    for (XChSubChart* subChart : list) AddSubChartToPrint(subChart, nullptr);
  }
  CPrintInfo info;
  info.m_bDirect = direct != 0;
  CPrintSettings& settings = GetPrintSettings(epsSubcharts);
  if (direct ? !TakeAppPrinter(info) : !RunSimplePrintDialog(info, settings, false)) return;
  XPtr<XChart> chart;
  if (!list.empty() && list.front()) list.front()->GetChart(&chart);
  if (chart && IsUniformScaleEnabled(chart.get()) && !IsOneSubchartChart(chart.get())) {
    AddChartToUniformList(chart.get());
    AdjustChartUniformSizes(chart.get());
    ClearUniformList();
  }
  DoPrinting(&info, epsSubcharts);
}

void CZTExtView::DoPrintPublish(int direct) {
  CPrintInfo info;
  info.m_bDirect = direct != 0;
  CPrintSettings& settings = GetPrintSettings(epsPublish);
  if (direct ? !TakeAppPrinter(info) : !RunSimplePrintDialog(info, settings, true)) return;
  g_lastPrintSucceeded = DoPrinting(&info, epsPublish);
}

bool CZTExtView::GetPrintFile(CString& path) { return AskPrintFileName(myAfxGetMainWnd(), path); }

bool CZTExtView::OnPreparePrinting(CPrintInfo* info) {
  FreeZTPrintInfo();
  info->SetMinPage(1);
  info->SetMaxPage(UINT(GetCountPages()));
  info->m_nCurPage = 1;
  return DoPreparePrinting(info);
}

bool CZTExtView::DoPreparePrinting(CPrintInfo* info) {
  if (info->GetMaxPage() < info->GetMinPage()) info->SetMaxPage(info->GetMinPage());
  if (info->m_bPreview) UseFilePrinterWithoutPrinter();
  if (info->m_bDirect || info->m_bPreview) {
    if (!info->PrinterDC() && !info->m_pd.hDevNames && !TakeAppPrinter(*info)) return false;
    info->m_pd.nFromPage = WORD(info->GetMinPage());
    info->m_pd.nToPage = WORD(info->GetMaxPage());
  }
  if (!info->PrinterDC() && !info->CreatePrinterDC()) return false;
  if (CWinApp* app = AfxGetApp()) {
    if (info->GetMaxPage() == 1) app->m_nNumPreviewPages = 1;
    info->m_nNumPreviewPages = app->m_nNumPreviewPages;
  }
  info->m_strPageDesc = LoadText(IDS_PREVIEW_PAGE_DESC);
  return true;
}

void CZTExtView::UseFilePrinterWithoutPrinter() {
  IPrintDataHolder* holder = IPrintDataHolder::OfApp();
  if (!holder || holder->IsPrinterInstalled()) return;
  const CDevNames names = AfxFilePrinter();
  holder->SetPrintData(AfxDefaultDevMode(names.device).ToBlock(), names.ToBlock());
}

void CZTExtView::PutLastPrintedTime() {
  if (XProject* project = GetXProject()) project->SetLastPrintedDate(CurrentOleDate());
}

void CZTExtView::OnStartPage(CDC* dc, CPrintInfo* info) {
  if (IsPublishMode() || !dc) return;
  CZTPrintElem* element = GetRenderElement(int(info->m_nCurPage) - 1);
  if (!element || element == m_pCurrentRenderElement) return;
  // Reading the element's page settings puts its paper into the application's device mode.
  element->GetZTPrintInfo(true);
  CPrintHelper().ResetDCW(dc);
  m_pCurrentRenderElement = element;
}

bool CZTExtView::DoPrinting(CPrintInfo* info, EPrintSettings kind) {
  const CPrintSettings& settings = GetPrintSettings(kind);
  CString file;
  if (!info->m_bPreview && !TakePrintOutputFile(*info, settings.printToFile, [this](CString& asked) { return GetPrintFile(asked); }, file)) return false;
  if (!OnPreparePrinting(info)) return false;
  PutLastPrintedTime();
  CPrinterDC* dc = info->PrinterDC();
  const auto names = CDevNames::FromBlock(info->m_pd.hDevNames);
  if (file.IsEmpty() && names) file = AfxOutputFile(names->output);

  const CString document = m_strDocumentName.IsEmpty() ? FrameTitle(this) : m_strDocumentName;
  const CString output = file.IsEmpty() ? (names ? names->output : CString()) : FileTitle(file);
  OnBeginPrinting(dc, info);

  CWnd* main = myAfxGetMainWnd();
  if (main) main->EnableWindow(FALSE);
  CZTPrintingDialog progress(main);
  CString caption;
  if (main) main->GetWindowText(caption);
  progress.Create(caption);
  progress.SetItemText(CZTPrintingDialog::IDC_DOCUMENT, document);
  progress.SetItemText(CZTPrintingDialog::IDC_PRINTER, names ? names->device : CString());
  progress.SetItemText(CZTPrintingDialog::IDC_PORT, output);

  DOCINFO doc;
  doc.lpszDocName = document.GetString();
  const CString target = file;
  doc.lpszOutput = target.IsEmpty() ? nullptr : target.GetString();
  const auto finish = [&]() {
    if (main) main->EnableWindow(TRUE);
    OnEndPrinting(dc, info);
    progress.DestroyWindow();
    m_pCurrentRenderElement = nullptr;
  };
  if (dc->StartDoc(&doc) <= 0) {
    finish();
    AfxMessageBox(IDP_FAILED_TO_START_PRINT, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  const bool completed = printPages(*dc, info, settings, progress);
  const bool ended = completed ? dc->EndDoc() > 0 : (dc->AbortDoc(), false);
  finish();
  return ended;
}

bool CZTExtView::printPages(CPrinterDC& dc, CPrintInfo* info, const CPrintSettings& settings,
                            CZTPrintingDialog& progress) {
  const int viewPages = GetCountPages();
  const int pages = settings.allPages ? viewPages : settings.GetRealCountPages(viewPages);
  const int copies = settings.viewCopies && settings.copies > 1 ? settings.copies : 1;
  const CString pageFormat = LoadText(IDS_PRINT_PAGE_NUM);
  for (int copy = 0; copy < copies; ++copy) {
    for (int index = 1; index <= pages; ++index) {
      const int page = settings.GetRealPageNum(viewPages, index);
      if (page < 0) continue;
      info->m_nCurPage = UINT(page);
      OnPrepareDC(&dc, info);
      OnStartPage(&dc, info);
      if (!info->m_bContinuePrinting) return true;
      progress.SetItemText(CZTPrintingDialog::IDC_PAGE, FormatNumbers(pageFormat, {page}).Left(kPageTextChars));
      info->m_rectDraw = CRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
      if (dc.StartPage() <= 0) return false;
      OnPrepareDC(&dc, info);
      OnPrint(&dc, info);
      // A page the printer refused ends the job.
      if (dc.EndPage() <= 0) return false;
      if (!AbortProc()) return false;
    }
  }
  return true;
}

void CZTExtView::DoPrintLinks() {
  std::vector<CZTChart*> models;
  for (int i = 0; i < GetRenderObjects(); ++i)
    if (auto* model = dynamic_cast<CZTChart*>(GetRenderObject(i))) models.push_back(model);
  if (!models.empty()) PrintLinkedDocuments(models, myAfxGetMainWnd());
}

#include "ZTViewCtrl/PrintThroughDialog.h"

#include "ZTViewCtrl/ZTExtView.h"
#include "dialogs/PrintDlgEx.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/Printer.h"
#include "view/PrintFileName.h"
#include "view/PrintPreview.h"

bool PrintThroughDialog(CWnd* owner, const PrintJob& print) {
  CZTExtView::UseFilePrinterWithoutPrinter();
  CPrintDlgEx dialog(nullptr, true, false, owner);
  const bool chosen = dialog.DoModal() == IDOK && !dialog.IsCloseMode();
  // The settings first: taking them may put the copies into a new device mode.
  const CPrintSettings settings = dialog.GetPrintSettings();
  CPrintInfo info;
  info.m_pd.hDevMode = dialog.GetDevModeHandle();
  info.m_pd.hDevNames = dialog.GetDevNamesHandle();
  bool printed = false;
  CString file;
  if (chosen &&
      TakePrintOutputFile(info, settings.printToFile, [owner](CString& asked) { return AskPrintFileName(owner, asked); }, file) &&
      info.CreatePrinterDC()) {
    printed = print(*info.PrinterDC(), settings, file);
    if (!printed) AfxMessageBox(IDP_COMMAND_FAILURE, MB_OK | MB_ICONEXCLAMATION);
  }
  info.DeletePrinterDC();
  GlobalFree(info.m_pd.hDevMode);
  GlobalFree(info.m_pd.hDevNames);
  return printed;
}

bool PrintPages(CPrinterDC& dc, const CString& name, const CString& file, int count, const CPrintSettings* settings,
                const std::function<void(int page)>& draw) {
  DOCINFO info;
  info.lpszDocName = name.GetString();
  info.lpszOutput = file.IsEmpty() ? nullptr : file.GetString();
  if (count < 1 || dc.StartDoc(&info) <= 0) return false;
  const bool chosen = settings && !settings->allPages;
  const int printed = chosen ? settings->GetRealCountPages(count) : count;
  for (int index = 1; index <= printed; ++index) {
    const int page = chosen ? settings->GetRealPageNum(count, index) : index;
    if (page < 1 || page > count) continue;
    if (dc.StartPage() <= 0) {
      dc.AbortDoc();
      return false;
    }
    draw(page);
    if (dc.EndPage() <= 0) {
      dc.AbortDoc();
      return false;
    }
  }
  return dc.EndDoc() > 0;
}

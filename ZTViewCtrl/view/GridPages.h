#pragma once
// A grid's own pages on paper and in the print preview: whole rows and columns per page, as the
// grid kit cuts them for the printer's page, printed through the print dialog or shown over the
// main window.
#include <functional>
#include <memory>
#include <vector>

#include "ZTViewCtrl/PreviewPages.h"
#include "platform/gdi/GdiGeometry.h"
#include "platform/ui/grid/GridStyle.h"

class CGXGridCore;
class CPagesPreview;
class CPrinterDC;
class CPrintSettings;
class CZTPrintPreview;
class XChartApp;

class CGridPages : public IPreviewPages {
public:
  // `ended` runs when the preview closes.
  CGridPages(CGXGridCore& grid, XChartApp* app, std::function<void()> ended);
  ~CGridPages();
  CGridPages(const CGridPages&) = delete;
  CGridPages& operator=(const CGridPages&) = delete;

  // The pages printed into the printer context under the job's name; false when it refused.
  bool PrintTo(CPrinterDC& dc, const CString& name, const CPrintSettings* settings, const CString& file = CString());
  // Through the print dialog; false when nothing was printed.
  bool Print(CWnd* owner, const CString& name);
  bool Preview();
  CZTPrintPreview* GetPreview() const;
  void ClosePreview();

  // IPreviewPages
  bool PreparePreviewPages(CPrintInfo* info) override;
  int GetPreviewPageCount() override { return int(m_pages.size()); }
  void PreparePreviewPage(CDC*, CPrintInfo*) override {}
  void DrawPreviewPage(CDC* dc, CPrintInfo* info) override;
  void EndPreview(CMFC6PreviewView* preview) override;
  CWnd* GetPreviewMainWnd() override;

private:
  // The printable area in the screen's pixels, which the grid lays its pages out in.
  static CRect PageOf(CPrinterDC& dc);

  CGXGridCore& m_grid;
  XChartApp* m_app;
  std::function<void()> m_ended;
  std::unique_ptr<CPagesPreview> m_preview;
  CRect m_page;
  std::vector<CGXRange> m_pages;
};

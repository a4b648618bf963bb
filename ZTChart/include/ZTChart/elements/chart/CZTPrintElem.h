#pragma once
// A page-level element: the chart pages and the book pages of a printed or published chart. It
// keeps the print information its pages are laid out by and the heights of the title, header
// and footer bands of a page. Inches.
#include <memory>
#include <optional>

#include "ZTChart/ZTChartApi.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "ZTChart/elements/chart/CZTPrintInfo.h"

class CDC;
class CTextStyle;
class IElementView;

class ZTCHART_API CZTPrintElem : public CZTElement {
public:
  enum EPageType : int { kCover = 0, kIndex = 1, kContents = 2, kChartPage = 3 };
  // The publish targets a job's pages are made for.
  enum EPublishTarget : int {
    kPublishPrint = 2,
    kPublishWord = 3,
    kPublishSlides = 4,
    kPublishViewer = 5,
    kPublishHtml = 7,
    kPublishPdf = 8
  };

  // Without a rectangle the published page comes from the print information.
  explicit CZTPrintElem(const CDRect* publishRect = nullptr);
  CZTPrintElem(const CZTPrintElem& other);
  CZTPrintElem& operator=(const CZTPrintElem& other);
  ~CZTPrintElem() override;

  CDRect GetDrawRect() const override { return {}; }
  int GetPageCount() override { return m_iPageCount; }

  virtual int GetPageType() const { return kChartPage; }
  // The page's drawing rectangle, at the origin of the printable area.
  virtual CDRect GetPublishRect() const;
  // Draws in inches with the chart's smoothing; builds the print information unless the view
  // is printing through the framework.
  virtual void InitGraphics(Gdiplus::Graphics& g, CDC* dc, CViewInfo* vi) const;
  // The page's background: the job's page background over the page, or over the whole paper
  // for a PDF.
  virtual void DrawPage(Gdiplus::Graphics* g, CViewInfo* vi) const;
  virtual bool IsBookModeLayout() const { return true; }
  // Built on first use; reload frees and rebuilds it.
  CZTPrintInfo* GetZTPrintInfo(bool reload);
  // The same for a drawing, which may build it but never frees it.
  const CZTPrintInfo* GetZTPrintInfo() const;
  virtual void FreeZTPrintInfo() { m_pPrintInfo.reset(); }
  // Measures the job's header and footer parts as for page 100 of 100.
  virtual void HeaderFooterLayout();
  // Draws the page's title line (chart pages, which give their sub-chart), header and footer.
  void DrawHeaderFooter(Gdiplus::Graphics* g, CViewInfo* vi, const CDRect& page, const LONGLONG* subChartId) const;
  // Where a part goes on the page: 0 the title, 1 to 3 header left, centre and right, 4 to 6 the
  // footer's.
  CDRect GetHeaderFooterRect(int part, const CDRect& page) const;
  // Dot leaders: the name grows by "." while it still measures narrower than the width.
  static void ExtentName(CString& name, double width, const CTextStyle& style);
  // Link records go only into metafiles.
  static bool IsEnableGDIComment(const CViewInfo* vi);
  // The rectangle in the output page's coordinates, as a link record gives it: through the
  // graphics' transform and page scale, and for a PDF measured up from the paper's bottom.
  void GetPFDRect(Gdiplus::Graphics* g, CDRect& rect) const;
  // A recorded metafile takes its bounds from what is drawn: two white squares of the side at
  // the frame's corners, inside it, make them span the whole frame.
  static void DrawCornerMarks(Gdiplus::Graphics& g, const CDRect& frame, double side);
  // The publishing job the element is made for; a copy of the element shares it.
  void SetPubAdvancedDataInterface(const CDataInterfaceHolder& holder) { m_holder = holder; }
  IZTPubAdvancedDataInterface* GetZTPubAdvancedDataInterface() const { return m_holder.Get(); }
  const CDataInterfaceHolder& GetDataInterfaceHolder() const { return m_holder; }
  virtual void MPOLayout(const CDRect* /*page*/) {}
  // How a page's file is kept: saved for the user, or a scratch file that only the program
  // reads back (a page handed to the publisher).
  enum class EPageFile { kSaved, kScratch };
  // The current page of the view (page 1 without one) as an enhanced metafile at the path, its
  // bounds spanning the whole page; a chart page reports the size it came out in.
  virtual bool SaveAsMetafile(const WCHAR* path, bool background, IElementView* view, CDSize* size = nullptr,
                              EPageFile file = EPageFile::kSaved);

  double GetPbTitleHeight() const { return m_bands.titleHeight; }
  double GetPbHeaderHeight() const { return m_bands.headerHeight; }
  double GetPbFooterHeight() const { return m_bands.footerHeight; }
  bool GetPbFullCenterHeader() const { return m_bands.fullCenterHeader; }
  bool GetPbFullCenterFooter() const { return m_bands.fullCenterFooter; }
  double GetTitleGap() const { return m_bands.titleGap; }
  double GetHeaderHeightAbove() const { return m_bands.headerAbove; }
  double GetFooterHeightBelow() const { return m_bands.footerBelow; }
  double GetLeftHFMargin() const { return m_bands.leftHFMargin; }
  double GetRightHFMargin() const { return m_bands.rightHFMargin; }
  // The job's text at a position: 0 the title, 1 to 3 the headers left, centre and right, 4 to 6
  // the footers; empty where the job has none.
  static constexpr int kHFPositions = 7;
  const CString& GetPbText(int position) const { return m_bands.texts[position]; }

protected:
  // Makes the print information; without publishing data, one published page on no paper.
  virtual void buildPrintInfo() const;
  // The print information as it is, without building it.
  CZTPrintInfo* currentPrintInfo() const { return m_pPrintInfo.get(); }
  void setPrintInfo(std::unique_ptr<CZTPrintInfo> info) const { m_pPrintInfo = std::move(info); }

  int m_iPageCount = 1;

  // The title, header and footer bands of a printed page.
  struct CPageBands {
    double titleHeight = 0.0;
    double headerHeight = 0.0;  // the tallest header part
    double footerHeight = 0.0;
    bool fullCenterHeader = false;  // the centre part may use the whole width
    bool fullCenterFooter = false;
    double titleGap = 0.0;     // half a line of the title, above and below it
    double headerAbove = 0.0;  // half a line of the tallest header part
    double footerBelow = 0.0;
    double leftHFMargin = 0.0;
    double rightHFMargin = 0.0;
    CString texts[kHFPositions];
  };
  CPageBands& pageBands() { return m_bands; }

private:

  CDataInterfaceHolder m_holder;
  // What the job or the page settings say, kept once read, so that a drawing may build it.
  mutable std::unique_ptr<CZTPrintInfo> m_pPrintInfo;
  std::optional<CDRect> m_publishRect;
  CPageBands m_bands;
};

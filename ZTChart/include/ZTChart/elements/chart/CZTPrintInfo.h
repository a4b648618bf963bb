#pragma once
// What a page-level element lays its printed or published pages out by: the paper, the printer's
// border and resolution, the page margins, and how the chart is spread over the pages. Inches.
#include "ZTChart/ZTChartApi.h"
#include "vlx/ChartGeometry.h"

class CDataInterfaceHolder;

class ZTCHART_API CZTPrintInfo {
public:
  enum EPrintMode : int { kPublishedPage = 0, kScaled = 1, kFitToPages = 2 };

  int printMode = kScaled;
  bool landscape = false;
  double paperWidth = 0.0;
  double paperHeight = 0.0;
  CDRect printerMargins;
  int resolutionX = 600;
  int resolutionY = 600;
  CDRect margins;
  int pagesAcross = 1;
  int pagesDown = 1;
  double scale = 1.0;
  bool acrossFirst = true;
  bool centerHorizontally = true;
  bool centerVertically = true;
  double chartWidth = 0.0;  // the size to be printed
  double chartHeight = 0.0;
  double pageGap = 0.0;  // overlap between pages

  CZTPrintInfo() = default;
  // The page a publishing job asks for.
  explicit CZTPrintInfo(const CDataInterfaceHolder& holder);
  void InitFromWizard(const CDataInterfaceHolder& holder);

  int GetPageCount() const { return pagesAcross * pagesDown; }
  // The paper less the page margins, and the paper less the printer's border.
  CDSize GetRealPrintSize() const;
  CDSize GetMaxPrintSize() const;
};

#pragma once
// The page set-up of a sub-chart as its sub-chart style stores it: paper, orientation, margins,
// scaling and pages across and down, with what the printer adds (its unprintable border and
// resolution). Distances are inches.
#include <cstdint>

#include "ZTChart/ZTChartApi.h"
#include "vlx/ChartGeometry.h"

class CSubChartStyle;
class CZTPrintInfo;

class ZTCHART_API CPageSettings {
public:
  // The style members that hold the page set-up.
  static constexpr long kStyleMask = 0x1ff00;

  bool landscape = false;
  double paperWidth = 8.26771653543307;  // A4, as oriented
  double paperHeight = 11.69291338582677;
  CDRect margins;
  uint16_t paperSize = 9;  // a Windows paper-size code; 0 is a custom size
  bool fitToPage = false;
  int pagesAcross = 1;
  int pagesDown = 1;
  bool acrossFirst = true;  // page order: across, then down
  bool centerHorizontally = true;
  bool centerVertically = true;
  uint16_t percent = 100;
  uint16_t masterPercent = 100;  // read only when uniformMasterScaling is set
  bool pageOption = false;
  bool pageGap = false;  // 1/6 inch overlap between pages
  bool uniformScaling = true;
  bool uniformMasterScaling = true;
  bool printComments = false;
  CDRect printerMargins;  // the printer's unprintable border
  int resolutionX = 0;
  int resolutionY = 0;

  // Reads the style, then takes the printer's border and resolution; with device set the
  // printer's device mode first takes the paper and orientation.
  void ReadFromSubChartStyle(const CSubChartStyle& style, bool withDevice);
  void WriteToSubChartStyle(CSubChartStyle& style) const;
  // Keeps every margin at least the printer's border and at most a third of the paper.
  void UpdateMargins();
  // The sheet the pages are printed on. A style that names its paper by a code and stores no sheet
  // (0 x 0) keeps that for the layout, which was made so; its pages are the printer's paper, or
  // without a printer the paper the code names (A4 for a custom size without one).
  CPageSettings PrintedSheet() const;
  // The paper of the printed sheet, width and height.
  CDSize PrintedPaper() const;
  // Fills the print information on the printed sheet.
  void FillZTPrintInfo(CZTPrintInfo& info) const;
};

#include "ZTChart/elements/chart/CPageSettings.h"

#include <algorithm>

#include "VLZtxx/records/CSubChartStyle.h"
#include "ZTChart/elements/chart/CPrintHelper.h"
#include "ZTChart/elements/chart/CZTPrintInfo.h"

namespace {

constexpr double kPageGap = 1.0 / 6.0;

using Flags = CSubChartStyle::EPageFlags;

bool Has(const CSubChartStyle& style, LONG member) { return (style.members & member) != 0; }

bool HasSheet(const CPageSettings& s) { return s.paperWidth > 0 && s.paperHeight > 0; }

}  // namespace

void CPageSettings::ReadFromSubChartStyle(const CSubChartStyle& style, bool withDevice) {
  if (Has(style, CSubChartStyle::M_PAGE_OPTIONS)) {
    const DWORD f = style.pageFlags;
    fitToPage = !(f & Flags::F_ADJUST_TO_SCALE);
    acrossFirst = !(f & Flags::F_DOWN_THEN_OVER);
    centerHorizontally = (f & Flags::F_PRINT_CENTER_HORIZONTALLY) != 0;
    centerVertically = (f & Flags::F_PRINT_CENTER_VERTICALLY) != 0;
    pageOption = (f & Flags::F_PAGE_OPTION) != 0;
    uniformScaling = (f & Flags::F_UNIFORM_SCALING) != 0;
    uniformMasterScaling = (f & Flags::F_UNIFORM_MASTER_SCALING) != 0;
    printComments = (f & Flags::F_PRINT_COMMENTS) != 0;
  }
  if (Has(style, CSubChartStyle::M_PAGE_OVERLAP)) pageGap = style.pageOverlap != 0.0;
  if (Has(style, CSubChartStyle::M_ORIENTATION)) landscape = style.orientation == 2;
  if (Has(style, CSubChartStyle::M_PAPER_SIZE)) {
    paperSize = static_cast<uint16_t>(style.paperSize);
    paperWidth = style.paperExtent.first;
    paperHeight = style.paperExtent.second;
  }
  if (Has(style, CSubChartStyle::M_PRINT_MARGINS)) {
    const CDoubleRect& m = style.printMargins;
    margins = CDRect(m.left, m.top, m.right, m.bottom);
  }
  if (Has(style, CSubChartStyle::M_PAGE_ACROSS)) pagesAcross = style.pageAcross;
  if (Has(style, CSubChartStyle::M_PAGE_DOWN)) pagesDown = style.pageDown;
  if (Has(style, CSubChartStyle::M_SCALE)) percent = static_cast<uint16_t>(style.scale);
  if (uniformMasterScaling && Has(style, CSubChartStyle::M_MASTER_SCALE))
    masterPercent = static_cast<uint16_t>(style.masterScale);

  CPrintHelper printer;
  if (withDevice) printer.UpdateDevMode(*this);
  const double width = paperWidth, height = paperHeight;
  const bool stored = Has(style, CSubChartStyle::M_PAPER_SIZE);
  // Without a printer the sheet the style stores stays, as the chart was laid out for it; a style
  // that stores no sheet keeps none with a printer too, so that the chart is laid out alike
  // wherever it is shown or printed (its pages are then the printer's paper, PrintedSheet).
  if ((!printer.UpdatePageSettings(*this) || !(width > 0 && height > 0)) && stored) {
    paperWidth = width;
    paperHeight = height;
  }
}

void CPageSettings::WriteToSubChartStyle(CSubChartStyle& style) const {
  DWORD f = 0;
  if (!fitToPage) f |= Flags::F_ADJUST_TO_SCALE;
  if (!acrossFirst) f |= Flags::F_DOWN_THEN_OVER;
  if (centerHorizontally) f |= Flags::F_PRINT_CENTER_HORIZONTALLY;
  if (centerVertically) f |= Flags::F_PRINT_CENTER_VERTICALLY;
  if (uniformScaling) f |= Flags::F_UNIFORM_SCALING;
  if (uniformMasterScaling) f |= Flags::F_UNIFORM_MASTER_SCALING;
  if (pageOption) f |= Flags::F_PAGE_OPTION;
  if (printComments) f |= Flags::F_PRINT_COMMENTS;
  style.pageFlags = f;
  style.pageOverlap = pageGap ? kPageGap : 0.0;
  style.orientation = landscape ? 2 : 1;
  style.paperExtent = {paperWidth, paperHeight};
  style.printMargins = CDoubleRect{margins.left, margins.top, margins.right, margins.bottom};
  // Codes from 256 on are drivers' own papers, which mean nothing on another printer.
  style.paperSize = paperSize < 256 ? paperSize : 0;
  style.pageAcross = pagesAcross;
  style.pageDown = pagesDown;
  style.scale = percent;
  style.masterScale = masterPercent;
  style.members |= kStyleMask;
}

void CPageSettings::UpdateMargins() {
  // Without a sheet of its own the page is the paper it prints on.
  const CDSize paper = PrintedPaper();
  margins.left = std::min(std::max(margins.left, printerMargins.left), paper.cx / 3);
  margins.right = std::min(std::max(margins.right, printerMargins.right), paper.cx / 3);
  margins.top = std::min(std::max(margins.top, printerMargins.top), paper.cy / 3);
  margins.bottom = std::min(std::max(margins.bottom, printerMargins.bottom), paper.cy / 3);
}

CDSize CPageSettings::PrintedPaper() const {
  if (HasSheet(*this)) return CDSize(paperWidth, paperHeight);
  const CPageSettings sheet = PrintedSheet();
  return CDSize(sheet.paperWidth, sheet.paperHeight);
}

CPageSettings CPageSettings::PrintedSheet() const {
  if (HasSheet(*this)) return *this;
  CPageSettings sheet = *this;
  CPrintHelper().UpdatePageSettings(sheet);
  if (!HasSheet(sheet)) {
    const CPageSettings defaults;
    sheet.paperWidth = landscape ? defaults.paperHeight : defaults.paperWidth;
    sheet.paperHeight = landscape ? defaults.paperWidth : defaults.paperHeight;
  }
  return sheet;
}

void CPageSettings::FillZTPrintInfo(CZTPrintInfo& info) const {
  const CPageSettings sheet = PrintedSheet();
  info.landscape = landscape;
  info.paperWidth = sheet.paperWidth;
  info.paperHeight = sheet.paperHeight;
  info.printerMargins = sheet.printerMargins;
  info.resolutionX = sheet.resolutionX;
  info.resolutionY = sheet.resolutionY;
  info.margins = sheet.margins;
  info.pagesAcross = pagesAcross;
  info.pagesDown = pagesDown;
  info.acrossFirst = acrossFirst;
  info.centerHorizontally = centerHorizontally;
  info.centerVertically = centerVertically;
  info.printMode = fitToPage ? CZTPrintInfo::kFitToPages : CZTPrintInfo::kScaled;
  info.scale = fitToPage ? 1.0 : percent / 100.0;
  info.pageGap = pageGap ? kPageGap : 0.0;
}

#include "ZTChart/elements/chart/CZTPrintInfo.h"

#include <utility>

#include "ZTChart/elements/chart/CDataInterfaceHolder.h"

CDSize CZTPrintInfo::GetRealPrintSize() const {
  return {paperWidth - margins.left - margins.right, paperHeight - margins.top - margins.bottom};
}

CDSize CZTPrintInfo::GetMaxPrintSize() const {
  return {paperWidth - printerMargins.left - printerMargins.right,
          paperHeight - printerMargins.top - printerMargins.bottom};
}

CZTPrintInfo::CZTPrintInfo(const CDataInterfaceHolder& holder) { InitFromWizard(holder); }

void CZTPrintInfo::InitFromWizard(const CDataInterfaceHolder& holder) {
  printMode = kPublishedPage;
  if (holder) {
    landscape = holder->IsLandscape();
    const int target = holder->GetPublishTargetType();
    double paper[2] = {};
    if (target == 3 || target == 4) {
      // A4 for Word and PowerPoint pages.
      paperWidth = 8.26771653543307;
      paperHeight = 11.69291338582677;
      if (landscape) std::swap(paperWidth, paperHeight);
      printerMargins = CDRect();
    } else if (target == 8 && holder->GetPDFPaperSize(paper)) {
      paperWidth = paper[0];
      paperHeight = paper[1];
      printerMargins = CDRect();
    } else if (target == 2) {
      holder->LoadPrintInfo(*this);
    }
  }
  if (printMode == kPublishedPage) pagesAcross = pagesDown = 1;
}

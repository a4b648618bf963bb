#include "ZTChart/elements/chart/CZTPrintInfo.h"

CDSize CZTPrintInfo::GetRealPrintSize() const {
  return {paperWidth - margins.left - margins.right, paperHeight - margins.top - margins.bottom};
}

CDSize CZTPrintInfo::GetMaxPrintSize() const {
  return {paperWidth - printerMargins.left - printerMargins.right,
          paperHeight - printerMargins.top - printerMargins.bottom};
}

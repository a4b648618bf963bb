#include "platform/ui/PrintInfo.h"

#include "platform/ui/Printer.h"

CPrintInfo::CPrintInfo() = default;

CPrintInfo::~CPrintInfo() = default;

bool CPrintInfo::CreatePrinterDC() {
  const auto mode = CDevMode::FromBlock(m_pd.hDevMode);
  const auto names = CDevNames::FromBlock(m_pd.hDevNames);
  if (!mode || !names) return false;
  auto dc = std::make_unique<CPrinterDC>(*names, *mode);
  if (!dc->IsValid()) return false;
  m_dc = std::move(dc);
  return true;
}

void CPrintInfo::DeletePrinterDC() { m_dc.reset(); }

#include "ZTChart/view/CPrintHelper.h"

#include <cstring>
#include <vector>

#include "ZTChart/elements/chart/CPageSettings.h"
#include "ZTChart/view/CZTView.h"
#include "ZTChart/view/IPrintDataHolder.h"
#include "platform/ui/Printer.h"

namespace {

// The device mode in its block, grown or shrunk to the record's size.
bool StoreDevMode(HGLOBAL block, const CDevMode& mode) {
  const std::vector<BYTE>& bytes = mode.Bytes();
  if (GlobalSize(block) != bytes.size() && !GlobalReAlloc(block, bytes.size(), GMEM_MOVEABLE)) return false;
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  return true;
}

std::vector<CPrinterPaper> PapersOf(HGLOBAL devNames) {
  const auto names = CDevNames::FromBlock(devNames);
  return names ? AfxGetPrinterPapers(names->device) : std::vector<CPrinterPaper>();
}

}  // namespace

CPrintHelper::CPrintHelper() : m_bAppBlocks(true) {
  if (IPrintDataHolder* holder = IPrintDataHolder::OfApp()) holder->GetPrintData(&m_hDevMode, &m_hDevNames);
}

CPrintHelper::CPrintHelper(HGLOBAL devMode, HGLOBAL devNames) : m_hDevMode(devMode), m_hDevNames(devNames) {}

bool CPrintHelper::GetPrinterPaperNames(WCHAR*& names, int& count) {
  const std::vector<CPrinterPaper> papers = PapersOf(m_hDevNames);
  if (papers.empty()) return false;
  count = int(papers.size());
  names = new WCHAR[papers.size() * kPaperNameChars]();
  for (size_t i = 0; i < papers.size(); ++i)
    std::memcpy(names + i * kPaperNameChars, papers[i].name.GetString(), size_t(papers[i].name.GetLength()) * 2);
  return true;
}

bool CPrintHelper::GetPrinterPapers(WORD*& codes, int& count) {
  const std::vector<CPrinterPaper> papers = PapersOf(m_hDevNames);
  if (papers.empty()) return false;
  count = int(papers.size());
  codes = new WORD[papers.size()];
  for (size_t i = 0; i < papers.size(); ++i) codes[i] = papers[i].code;
  return true;
}

bool CPrintHelper::ShowPrintProperties(CWnd* parent) {
  auto mode = CDevMode::FromBlock(m_hDevMode);
  const auto names = CDevNames::FromBlock(m_hDevNames);
  if (!mode || !names || !AfxShowPrinterProperties(parent, names->device, *mode)) return false;
  if (m_bAppBlocks) {
    if (IPrintDataHolder* holder = IPrintDataHolder::OfApp()) {
      HGLOBAL block = mode->ToBlock();
      holder->SetPrintData(block, nullptr);
      m_hDevMode = block;
      return true;
    }
  }
  return StoreDevMode(m_hDevMode, *mode);
}

bool CPrintHelper::UpdateDevMode(CPageSettings& settings) {
  auto mode = CDevMode::FromBlock(m_hDevMode);
  if (!mode) return false;
  mode->SetOrientation(settings.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
  DWORD fields = mode->Fields() | DM_ORIENTATION;
  if (settings.paperSize != 0) {
    mode->SetPaperSize(short(settings.paperSize));
    fields |= DM_PAPERSIZE;
  } else {
    mode->SetPaperLength(short(int(settings.paperHeight * 254 + 0.5)));
    mode->SetPaperWidth(short(int(settings.paperWidth * 254 + 0.5)));
    fields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
  }
  mode->SetFields(fields);
  return StoreDevMode(m_hDevMode, *mode);
}

bool CPrintHelper::UpdatePageSettings(CPageSettings& settings) {
  const auto mode = CDevMode::FromBlock(m_hDevMode);
  const auto names = CDevNames::FromBlock(m_hDevNames);
  if (mode && names) {
    CPrinterDC dc(*names, *mode);
    if (dc.IsValid()) {
      const double x = dc.GetDeviceCaps(LOGPIXELSX), y = dc.GetDeviceCaps(LOGPIXELSY);
      const double width = dc.GetDeviceCaps(PHYSICALWIDTH), height = dc.GetDeviceCaps(PHYSICALHEIGHT);
      const double offsetX = dc.GetDeviceCaps(PHYSICALOFFSETX), offsetY = dc.GetDeviceCaps(PHYSICALOFFSETY);
      const double printableX = dc.GetDeviceCaps(HORZRES), printableY = dc.GetDeviceCaps(VERTRES);
      settings.resolutionX = int(x);
      settings.resolutionY = int(y);
      settings.paperWidth = width / x;
      settings.paperHeight = height / y;
      settings.printerMargins = CDRect(offsetX / x, offsetY / y, (width - printableX - offsetX) / x,
                                       (height - printableY - offsetY) / y);
      settings.landscape = mode->Orientation() == DMORIENT_LANDSCAPE;
      settings.paperSize = uint16_t(mode->PaperSize());
      settings.UpdateMargins();
      CZTView::Reset87();
      return true;
    }
  }
  // No printer: a sheet without border. A custom size (code 0) keeps its own extent.
  if (settings.paperSize != 0) {
    const CDSize size = CZTView::GetPrinterPageSize(settings.paperSize);
    settings.paperWidth = settings.landscape ? size.cy : size.cx;
    settings.paperHeight = settings.landscape ? size.cx : size.cy;
  }
  settings.printerMargins = CDRect();
  settings.resolutionX = settings.resolutionY = kNoPrinterResolution;
  return false;
}

bool CPrintHelper::GetAppPrintCopy(HGLOBAL& devMode, HGLOBAL& devNames) {
  devMode = devNames = nullptr;
  IPrintDataHolder* holder = IPrintDataHolder::OfApp();
  if (!holder || !holder->IsPrinterInstalled()) return false;
  HGLOBAL mode = nullptr, names = nullptr;
  holder->GetPrintData(&mode, &names);
  devMode = GlobalCopy(mode);
  devNames = GlobalCopy(names);
  return devNames != nullptr;
}

bool CPrintHelper::ResetDCW(CDC* dc) {
  auto* printer = dynamic_cast<CPrinterDC*>(dc);
  const auto mode = CDevMode::FromBlock(m_hDevMode);
  return printer && mode && printer->ResetDC(*mode);
}

bool CPrintHelper::GetRealPageSize(const CDevMode* mode, const CDevNames* names, CDSize& size) {
  if (!mode || !names) return false;
  CPrinterDC dc(*names, *mode);
  if (!dc.IsValid()) return false;
  size = CDSize(double(dc.GetDeviceCaps(HORZRES)) / dc.GetDeviceCaps(LOGPIXELSX),
                double(dc.GetDeviceCaps(VERTRES)) / dc.GetDeviceCaps(LOGPIXELSY));
  CZTView::Reset87();
  return true;
}

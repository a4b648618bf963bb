#include "ZTChart/elements/chart/CPrintHelper.h"

#include <array>
#include <cstring>
#include <vector>

#include "ZTChart/elements/chart/CPageSettings.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "platform/ui/Printer.h"

namespace {

struct PaperSize {
  double width, height;
  bool inches;
};

constexpr PaperSize kLetter{8.5, 11, true};

// Paper codes 1 to 118; codes 42 to 68 are no paper of their own and give letter.
constexpr std::array<PaperSize, 118> kPapers = {{
    {8.5, 11, true}, {8.5, 11, true}, {11, 17, true}, {17, 11, true}, {8.5, 14, true}, {5.5, 8.5, true},
    {7.25, 10.5, true}, {297, 420, false}, {210, 297, false}, {210, 297, false}, {148, 210, false},
    {250, 354, false}, {182, 257, false}, {8.5, 13, true}, {215, 275, false}, {10, 14, true}, {11, 17, true},
    {8.5, 11, true}, {3.875, 8.875, true}, {4.125, 9.5, true}, {4.5, 10.375, true}, {4, 11, true},
    {5, 11.5, true}, {17, 22, true}, {22, 34, true}, {34, 44, true}, {110, 220, false}, {162, 229, false},
    {324, 458, false}, {229, 324, false}, {114, 162, false}, {114, 229, false}, {250, 353, false},
    {176 / 25.4, 10, true}, {176, 125, false}, {110, 230, false}, {3.875, 7.5, true}, {3.625, 6.5, true},
    {14.875, 11, true}, {8.5, 12, true}, {8.5, 13, true},
    kLetter, kLetter, kLetter, kLetter, kLetter, kLetter, kLetter, kLetter, kLetter, kLetter, kLetter,
    kLetter, kLetter, kLetter, kLetter, kLetter, kLetter, kLetter, kLetter, kLetter, kLetter, kLetter,
    kLetter, kLetter, kLetter, kLetter, kLetter,
    {200, 148, false}, {105, 148, false}, {240, 332, false}, {216, 277, false}, {120, 235, false},
    {90, 205, false}, {11, 8.5, true}, {420, 297, false}, {297, 210, false}, {210, 148, false},
    {364, 257, false}, {257, 182, false}, {148, 100, false}, {148, 200, false}, {148, 105, false},
    {332, 240, false}, {277, 216, false}, {235, 120, false}, {205, 90, false}, {128, 182, false},
    {182, 128, false}, {12, 11, true}, {105, 235, false}, {235, 105, false}, {146, 215, false},
    {97, 151, false}, {97, 151, false}, {102, 165, false}, {102, 176, false}, {125, 176, false},
    {110, 208, false}, {110, 220, false}, {120, 230, false}, {160, 230, false}, {120, 309, false},
    {229, 324, false}, {324, 458, false}, {215, 146, false}, {151, 97, false}, {151, 97, false},
    {165, 102, false}, {176, 102, false}, {176, 125, false}, {208, 110, false}, {220, 110, false},
    {230, 120, false}, {230, 160, false}, {309, 120, false}, {324, 229, false}, {458, 324, false},
}};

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

CDSize CPrintHelper::GetPrinterPageSize(int paperCode) {
  const PaperSize& paper = paperCode >= 1 && paperCode <= int(kPapers.size()) ? kPapers[size_t(paperCode - 1)] : kLetter;
  const double unit = paper.inches ? 1.0 : 1 / 25.4;
  return CDSize(paper.width * unit, paper.height * unit);
}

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
      Reset87();
      return true;
    }
  }
  // No printer: a sheet without border. A custom size (code 0) keeps its own extent.
  if (settings.paperSize != 0) {
    const CDSize size = GetPrinterPageSize(settings.paperSize);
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
  Reset87();
  return true;
}

// The chart view's part in printing: the page settings, one page drawn for the framework, and
// the papers by their codes.
#include <array>

#include "ZTChart/elements/chart/CPageSettings.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/view/CZTView.h"
#include "platform/ui/PrintInfo.h"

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

}  // namespace

CDSize CZTView::GetPrinterPageSize(int paperCode) {
  const PaperSize& paper = paperCode >= 1 && paperCode <= int(kPapers.size()) ? kPapers[size_t(paperCode - 1)] : kLetter;
  const double unit = paper.inches ? 1.0 : 1 / 25.4;
  return CDSize(paper.width * unit, paper.height * unit);
}

bool CZTView::GetPageSettings(CPageSettings* settings) {
  CZTChart* chart = GetZTChart();
  return chart && settings && chart->GetPageSettings(settings);
}

void CZTView::OnPrint(CDC* dc, CPrintInfo* info) {
  SetPageNumber(info ? int(info->m_nCurPage) - 1 : 0);
  DrawContent(dc, info);
  SetPageNumber(0);
}

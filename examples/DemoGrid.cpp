#include "DemoGrid.h"

namespace {
class CDemoGrid : public CGXGridWnd {};
}  // namespace

std::unique_ptr<CGXGridWnd> ShowDemoGrid(int x, int y) {
  auto grid = std::make_unique<CDemoGrid>();
  if (!grid->Create(WS_VISIBLE, CRect(x, y, x + 280, y + 110), nullptr, 0)) return nullptr;
  grid->Initialize();
  const WCHAR* const cells[][3] = {{u"Name", u"Title", u"Phone"},
                                   {u"Ann Director", u"Director", u"100"},
                                   {u"Bo Sales", u"Sales", u"210"},
                                   {u"Cy Research", u"Research", u"220"}};
  grid->SetRowCount(3);
  grid->SetColCount(3);
  grid->SetColWidth(1, 1, 100);
  grid->SetColWidth(0, 0, 24);
  const CGXPen line(PS_SOLID, 1, RGB(190, 200, 215));
  grid->ChangeStandardStyle(CGXStyle().SetBorders(gxBorderRight, line).SetBorders(gxBorderBottom, line), gxOverride);
  for (ROWCOL r = 0; r <= 3; ++r) {
    if (r > 0) grid->SetValueRange(CGXRange(r, 0), CString(std::u16string(1, char16_t(u'0' + r)).c_str()));
    for (ROWCOL c = 1; c <= 3; ++c) grid->SetValueRange(CGXRange(r, c), cells[r][c - 1]);
  }
  grid->StoreStyleRowCol(2, 3, &CGXStyle().SetInterior(RGB(210, 225, 250)).SetHorizontalAlignment(DT_RIGHT),
                         gxOverride);
  grid->SetCurrentCell(1, 1);
  return grid;
}

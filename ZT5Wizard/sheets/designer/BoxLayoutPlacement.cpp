#include "sheets/designer/BoxLayoutPlacement.h"

#include "Widgetry/DragBar.h"

namespace designer {
namespace {

constexpr int kBarLeftOfCentre = 5, kBarRightOfCentre = 6;

}  // namespace

CBoxLayoutPlacement::CBoxLayoutPlacement(CWnd& page, CDragBar& bar, CWnd& list, CWnd& canvas,
                                         const std::array<CWnd*, 3>& buttons)
    : m_page(page), m_bar(bar), m_list(list), m_canvas(canvas), m_buttons(buttons) {
  CRect client;
  m_page.GetClientRect(&client);
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    const CRect place = PlaceOf(*m_buttons[i]);
    m_buttonDistances[i] = CSize(client.right - place.left, client.bottom - place.top);
  }
  // The bar is a fixed 11 pixels wide around the placeholder's centre.
  CRect barPlace = PlaceOf(m_bar);
  const int centre = barPlace.CenterPoint().x;
  barPlace.left = centre - kBarLeftOfCentre;
  barPlace.right = centre + kBarRightOfCentre;
  m_bar.MoveWindow(barPlace);
  const CRect listPlace = PlaceOf(m_list), canvasPlace = PlaceOf(m_canvas);
  m_listBottom = client.bottom - listPlace.bottom;
  m_canvasRight = client.right - canvasPlace.right;
  m_canvasBottom = client.bottom - canvasPlace.bottom;
  m_barBottom = client.bottom - barPlace.bottom;
  m_listGap = barPlace.left - listPlace.right;
  m_canvasGap = canvasPlace.left - barPlace.right;
  m_minBarX = listPlace.right;
  m_minRightDistance = client.right - PlaceOf(*m_buttons.back()).left + 1;
  m_bar.SetLive(false);
  m_bar.SetMinGapLeft(m_minBarX);
  m_bar.SetMinGapRight(m_minRightDistance);
}

CRect CBoxLayoutPlacement::PlaceOf(const CWnd& window) {
  CRect place;
  window.GetWindowRect(&place);
  if (CWnd* parent = window.GetParent()) {
    parent->ScreenToClient(reinterpret_cast<POINT*>(&place.left));
    parent->ScreenToClient(reinterpret_cast<POINT*>(&place.right));
  }
  return place;
}

int CBoxLayoutPlacement::ClampedBarX(int x, int cx) const {
  const int width = kBarLeftOfCentre + kBarRightOfCentre;
  if (x < m_minBarX) return m_minBarX;
  if (x + width > cx - m_minRightDistance) return cx - m_minRightDistance - width;
  return x;
}

void CBoxLayoutPlacement::Place(int cx, int cy) {
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    const CRect place = PlaceOf(*m_buttons[i]);
    m_buttons[i]->MoveWindow(cx - m_buttonDistances[i].cx, cy - m_buttonDistances[i].cy, place.Width(), place.Height());
  }
  const CRect bar = PlaceOf(m_bar);
  m_bar.MoveWindow(ClampedBarX(bar.left, cx), bar.top, bar.Width(), cy - m_barBottom - bar.top);
  PlaceAroundBar();
}

void CBoxLayoutPlacement::PlaceAroundBar() {
  CRect client;
  m_page.GetClientRect(&client);
  const CRect bar = PlaceOf(m_bar), list = PlaceOf(m_list), canvas = PlaceOf(m_canvas);
  m_canvas.MoveWindow(CRect(bar.right + m_canvasGap, canvas.top, client.right - m_canvasRight,
                            client.bottom - m_canvasBottom));
  m_list.MoveWindow(CRect(list.left, list.top, bar.left - m_listGap, client.bottom - m_listBottom));
}

void CBoxLayoutPlacement::MoveBarTo(int x) {
  CRect client;
  m_page.GetClientRect(&client);
  const CRect bar = PlaceOf(m_bar);
  m_bar.MoveWindow(ClampedBarX(x, client.right), bar.top, bar.Width(), bar.Height());
  PlaceAroundBar();
}

int CBoxLayoutPlacement::BarX() const { return PlaceOf(m_bar).left; }

}  // namespace designer

#include "quickchart/QChSections.h"

#include <QPainter>
#include <algorithm>

#include "quickchart/QCBoxManager.h"

namespace UIQCPanel {

CQChLayout::CQChLayout(IQChBoxManager* manager) : IQChLayout(manager) {
  if (manager) manager->TrackHover(this, QCH_ENTER | QCH_LEAVE);
}

LRESULT CQChLayout::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == QCM_MOUSEENTERED && m_manager) m_manager->OnMessage(QCM_DESCRIPTION, WPARAM(m_description), 0);
  const LRESULT result = IQChLayout::OnMessage(message, wParam, lParam);
  if (message == QCM_PLACE && !(wParam & QCP_NONOTIFY))
    for (const auto& [number, group] : m_groups)
      if (auto* members = dynamic_cast<CQChGroup*>(group.get())) members->Cover(m_rect);
  // The buttons sit in the section's groups rather than among its items: they are painted here,
  // within the section's client area.
  auto* dc = reinterpret_cast<QPainter*>(lParam);
  if (message == 15 && dc && (m_style & QCS_VISIBLE)) {
    QRegion visible;
    GetVisibleRegion(&visible, true);
    const bool clipped = dc->hasClipping();
    const QRegion before = dc->clipRegion();
    dc->setClipRegion(clipped ? before.intersected(visible) : visible);
    for (const XPtr<IQChBox>& button : m_buttons)
      if (button) button->OnMessage(15, wParam, lParam);
    dc->setClipRegion(before);
    dc->setClipping(clipped);
  }
  return result;
}

bool CQChLayout::Paint(QPainter* dc, const RECT*) {
  if (!(m_style & QCS_VISIBLE)) return false;
  if (dc && !(m_style & QCS_NOPAINT)) {
    if (m_cache.size() != ToQRect(m_rect).size()) RebuildBackground();
    dc->drawImage(QPoint(m_rect.left, m_rect.top), m_cache);
  }
  return true;
}

bool CQChLayout::OnResized(SIZE, SIZE) {
  RebuildBackground();
  return true;
}

void CQChLayout::RebuildBackground() {
  const QSize size = ToQRect(m_rect).size();
  if (size.isEmpty()) {
    m_cache = QImage();
    return;
  }
  m_cache = QImage(size, QImage::Format_ARGB32_Premultiplied);
  m_cache.fill(QColor(0xDC, 0xEB, 0xFE));
  QPainter g(&m_cache);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::white, 1.5));
  g.drawRect(QRectF(0, 0, size.width(), size.height()));
  g.setRenderHint(QPainter::Antialiasing, false);
  DrawBackground(g);
}

RECT CQChLayout::ClientOf(const RECT& outer) const {
  const LONG top = m_topCaption ? CaptionHeight(m_topCaption) : 0;
  const LONG bottom = m_bottomCaption ? CaptionHeight(m_bottomCaption) : 0;
  return RECT{outer.left + kInset, outer.top + top + kInset, outer.right - kInset, outer.bottom - bottom - kInset};
}

RECT CQChLayout::OuterOf(const RECT& client) const {
  const LONG top = m_topCaption ? CaptionHeight(m_topCaption) : 0;
  const LONG bottom = m_bottomCaption ? CaptionHeight(m_bottomCaption) : 0;
  return RECT{client.left - kInset, client.top - top - kInset, client.right + kInset, client.bottom + bottom + kInset};
}

void CQChLayout::GetClientRect(RECT* out) {
  if (out) *out = ClientOf(m_rect);
}

IQChBox* CQChLayout::CreateGroup() { return new CQChGroup(m_manager); }

void CQChLayout::Rearrange() {
  RECT client;
  GetClientRect(&client);
  Arrange(&client, 0);
}

void CQChLayout::SetButton(int index, IQChBox* button, int group) {
  if (index < 0 || index >= kButtons || !button) return;
  m_buttons[index] = button;
  GroupOf(group)->AddChild(button);
}

IQChBox* CQChLayout::GetButton(int index) const {
  return index >= 0 && index < kButtons ? m_buttons[index].get() : nullptr;
}

RECT CQChLayout::PlaceIn(IQChBox* button, RECT cell, WPARAM flags) {
  button->OnMessage(QCM_PLACE, flags, reinterpret_cast<LPARAM>(&cell));
  return cell;
}

void CQChLayout::ApplySizeRule(bool vertical) {
  SIZE max, min;
  GetLimits(&max, &min);
  SetLimits(POINT{vertical ? 1000 : min.cx, vertical ? min.cy : 1000}, POINT{min.cx, min.cy});
}

bool CQChLayout::SizeRuleHook(IQChBox* box, UINT, WPARAM, LPARAM, QChHookMessage*) {
  auto* manager = box->GetManager();
  if (manager && manager->GetKind() == 0x101 && (box->GetKind() & 0xFF) == 2)
    static_cast<CQChLayout*>(box)->ApplySizeRule(static_cast<CQCBoxManager*>(manager)->IsVertical());
  return false;
}

// Add: the insertion buttons around a box in the middle, Delete on their right.
void CQChAddLayout::Arrange(RECT* rect, WPARAM flags) {
  if (!rect) return;
  PlaceCaptions();
  const LONG L = rect->left, T = rect->top, R = rect->right, B = rect->bottom;
  const LONG W = R - L, H = B - T;
  const LONG X = L + std::min<LONG>(LONG(0.7 * W), 170);
  const LONG A = X - 25;
  const LONG Y = T + (H < 156 ? 155 : H) - 14;
  const LONG c1 = (A - (L + 20) - 32) / 2 + L + 20, c2 = (A - (L + 20) + 32) / 2 + L + 20;
  const LONG r1 = (Y - (T + 8) - 32) / 2 + T + 8, r2 = (Y - (T + 8) + 32) / 2 + T + 8;
  const RECT cells[kButtons] = {
      {c1, T + 8, c2, T + 40},
      {L + 20, r1, L + 52, r2},
      {X - 57, r1, X - 25, r2},
      {c1, Y - 32, c2, Y},
      {X - 57, Y - 32, X - 25, Y},
      {(R - A - 32) / 2 + A - 10, T + 8, (R - A + 32) / 2 + A - 10, T + 40},
  };
  for (int i = 0; i < kButtons; ++i)
    if (m_buttons[i]) PlaceIn(m_buttons[i], cells[i], flags);
}

void CQChAddLayout::DrawBackground(QPainter& g) {
  // In the section's own coordinates; every division truncates.
  auto rectOf = [this](int index) {
    RECT r{};
    if (m_buttons[index]) {
      m_buttons[index]->GetRect(&r);
      r = RECT{r.left - m_rect.left, r.top - m_rect.top, r.right - m_rect.left, r.bottom - m_rect.top};
    }
    return r;
  };
  QPoint points[5];
  for (int i = 0; i < 5; ++i) {
    if (!m_buttons[i]) continue;
    const RECT r = rectOf(i);
    points[i] = QPoint((r.right - r.left) / 2 + r.left, i == 0 ? r.bottom - 8 : r.top + 8);
  }
  const QPoint &manager = points[0], &left = points[1], &right = points[2], &subordinate = points[3],
               &assistant = points[4];
  g.setBrush(Qt::NoBrush);
  g.setPen(QPen(QColor(0xB9, 0xC1, 0xCB), 1));
  g.drawLine(manager, subordinate);
  const int d = (left.y() - manager.y()) / 2;
  g.drawLine(left, left - QPoint(0, d));
  g.drawLine(right, right - QPoint(0, d));
  g.drawLine(left - QPoint(0, d), right - QPoint(0, d));
  const int e = (subordinate.y() - left.y() - 28) / 2;
  g.drawLine(assistant, assistant - QPoint(0, e));
  g.drawLine(assistant - QPoint(0, e), QPoint(subordinate.x(), assistant.y() - e));

  // The selected box with its eight handles, centred between the co-workers.
  const RECT l = rectOf(1), r = rectOf(2);
  const int w = l.right - l.left, h = l.bottom - l.top;
  const int x = (l.left + r.right - w) / 2 + 5, y = l.top + 9, bw = w - 10, bh = h - 18;
  g.setPen(QPen(Qt::black, 1));
  g.setBrush(Qt::white);
  g.drawRect(x, y, bw, bh);
  const int xs[3] = {x, x + bw / 2, x + bw}, ys[3] = {y, y + bh / 2, y + bh};
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 3; ++row)
      if (column != 1 || row != 1) g.drawEllipse(xs[column] - 2, ys[row] - 2, 4, 4);

  // The line before the Delete column, over the client area's height.
  const RECT del = rectOf(5);
  RECT client;
  GetClientRect(&client);
  const int sx = (r.right + del.left) / 2, top = client.top - m_rect.top, bottom = client.bottom - m_rect.top;
  g.setPen(QPen(QColor(0x9C, 0xA9, 0xBA), 1));
  g.drawLine(sx, top, sx, bottom);
  g.setPen(QPen(QColor(0xF3, 0xFF, 0xFF), 1));
  g.drawLine(sx + 1, top, sx + 1, bottom);
}

bool CQChContentLayout::Place(const RECT* rect, RECT* out, bool notify) {
  RECT measured;
  if (!IQChBox::Place(rect, &measured, false)) return false;
  RECT content = ClientOf(measured);
  Arrange(&content, QCP_NONOTIFY);
  RECT outer = OuterOf(content);
  const bool placed = IQChBox::Place(&outer, out, notify);
  PlaceCaptions();
  return placed;
}

namespace {

// Two passes over rows of buttons: the first measures each row at the starting cell, the second
// places the row at its measured height.
template <size_t Rows>
void ArrangeRows(IQChBox* const* buttons, const int (&rows)[Rows][2], RECT* rect, WPARAM flags, LONG cw, LONG rh,
                 LONG hs, LONG vs, bool cellOfRowHeight) {
  const LONG x0 = rect->left + hs, y0 = rect->top + vs;
  LONG heights[Rows] = {};
  for (size_t r = 0; r < Rows; ++r) {
    for (int index : rows[r]) {
      IQChBox* button = buttons[index];
      if (!button) continue;
      button->SetLimits(POINT{cw, 1000}, POINT{0, 0});
      RECT cell{x0, y0, x0 + cw, y0 + rh};
      button->OnMessage(QCM_PLACE, flags, reinterpret_cast<LPARAM>(&cell));
      heights[r] = std::max(heights[r], cell.bottom - cell.top);
    }
  }
  LONG y = y0;
  for (size_t r = 0; r < Rows; ++r) {
    LONG x = x0;
    for (int index : rows[r]) {
      if (IQChBox* button = buttons[index]) {
        RECT cell{x, y, x + cw, y + (cellOfRowHeight ? heights[r] : rh)};
        button->OnMessage(QCM_PLACE, flags, reinterpret_cast<LPARAM>(&cell));
      }
      x += cw + hs;
    }
    y += heights[r] + vs;
  }
  rect->bottom = y;
}

}  // namespace

// Move: Up & Left and Up & Right, Left and Right, Down & Left and Down & Right.
void CQChMoveLayout::Arrange(RECT* rect, WPARAM flags) {
  if (!rect) return;
  PlaceCaptions();
  static const int rows[3][2] = {{2, 3}, {0, 1}, {5, 4}};
  IQChBox* buttons[kButtons];
  for (int i = 0; i < kButtons; ++i) buttons[i] = m_buttons[i].get();
  const LONG W = rect->right - rect->left, H = rect->bottom - rect->top;
  ArrangeRows(buttons, rows, rect, flags, (W - 2 * m_hSpacing) / 2, (H - 2 * m_vSpacing) / 3, m_hSpacing, m_vSpacing,
              true);
}

void CQChMoveLayout::ApplySizeRule(bool vertical) {
  SIZE max, min;
  GetLimits(&max, &min);
  SetLimits(POINT{vertical ? 1000 : min.cx, vertical ? 230 : 1000}, POINT{min.cx, min.cy});
}

// Edit: two rows of two in a tall panel, where it is wide, and one column in a wide panel.
void CQChDesignLayout::Arrange(RECT* rect, WPARAM flags) {
  if (!rect) return;
  PlaceCaptions();
  const LONG W = rect->right - rect->left, H = rect->bottom - rect->top;
  if (m_twoColumns) {
    static const int rows[2][2] = {{0, 1}, {2, 3}};
    IQChBox* buttons[kButtons];
    for (int i = 0; i < kButtons; ++i) buttons[i] = m_buttons[i].get();
    ArrangeRows(buttons, rows, rect, flags, W / 2, H / 2, m_hSpacing, m_vSpacing, false);
    return;
  }
  const LONG cw = W, rh = H / 4, x = rect->left + m_hSpacing;
  LONG y = rect->top + m_vSpacing;
  for (int i = 0; i < 4; ++i) {
    IQChBox* button = m_buttons[i].get();
    if (!button) continue;
    button->SetLimits(POINT{cw - 2 * m_hSpacing, 32}, POINT{0, 0});
    const RECT taken = PlaceIn(button, RECT{x, y, x + cw - 2 * m_hSpacing, y + rh}, flags);
    y += (taken.bottom - taken.top) + m_vSpacing;
  }
  rect->bottom = y;
}

void CQChDesignLayout::ApplySizeRule(bool vertical) {
  SIZE max, min;
  GetLimits(&max, &min);
  m_twoColumns = vertical;
  SetLimits(POINT{vertical ? 1000 : min.cx, vertical ? 230 : 1000}, POINT{min.cx, min.cy});
}

}  // namespace UIQCPanel

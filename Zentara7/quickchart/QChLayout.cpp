#include "quickchart/QChLayout.h"

#include <QPainter>
#include <algorithm>

#include "quickchart/QChBox.h"

namespace UIQCPanel {

bool IQChCaption::GetLimits(SIZE* maximum, SIZE* minimum) const {
  if (maximum) *maximum = SIZE{65535, 65535};
  if (minimum) *minimum = SIZE{0, 0};
  return true;
}

void IQChCaption::SetHeight(LONG height) {
  m_height = height;
  Notify(1);
}

LRESULT IQChLayout::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == 15) {
    auto* dc = reinterpret_cast<QPainter*>(lParam);
    Paint(dc, reinterpret_cast<const RECT*>(wParam));
    if (dc) {
      QRegion visible;
      GetVisibleRegion(&visible, true);
      const bool clipped = dc->hasClipping();
      const QRegion before = dc->clipRegion();
      dc->setClipRegion(clipped ? before.intersected(visible) : visible);
      for (const XPtr<IQChBox>& item : std::vector<XPtr<IQChBox>>(m_items)) item->OnMessage(15, wParam, lParam);
      dc->setClipRegion(before);
      dc->setClipping(clipped);
    }
    QChSend(m_topCaption, 15, wParam, lParam);
    return 1;
  }
  if (message == QCM_NOTIFY && lParam && reinterpret_cast<const QChNotify*>(lParam)->code == 2) Rearrange();
  return IQChBox::OnMessage(message, wParam, lParam);
}

LONG IQChLayout::CaptionHeight(const XPtr<IQChBox>& caption) const {
  if (!caption || !(caption->GetKind() & 8)) return 0;
  return static_cast<const IQChCaption*>(caption.get())->GetHeight();
}

void IQChLayout::GetClientRect(RECT* out) {
  if (!out) return;
  GetRect(out);
  out->top += CaptionHeight(m_topCaption);
  out->bottom -= CaptionHeight(m_bottomCaption);
}

void IQChLayout::Rearrange() {
  RECT client;
  GetClientRect(&client);
  Arrange(&client, 0);
}

void IQChLayout::PlaceCaptions() {
  if (!m_topCaption) return;
  RECT r;
  GetRect(&r);
  r.bottom = r.top + CaptionHeight(m_topCaption);
  m_topCaption->OnMessage(QCM_PLACE, 0, reinterpret_cast<LPARAM>(&r));
}

namespace {

struct Line {
  std::vector<IQChBox*> items;
  LONG width = 0, height = 0;  // the largest measured size of its items
};

SIZE Measured(IQChBox* item, LONG x, LONG y, SIZE cell) {
  RECT r{x, y, x + cell.cx, y + cell.cy};
  item->OnMessage(QCM_PLACE, QCP_NONOTIFY, reinterpret_cast<LPARAM>(&r));
  return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace

void IQChLayout::Arrange(RECT* rect, WPARAM flags) {
  if (!rect) return;
  PlaceCaptions();
  const RECT R = *rect;
  RECT result{R.left, R.top, R.left, R.top};
  const DWORD direction = m_flags & QCL_DIRECTION;
  if (direction != QCL_ROWS && direction != QCL_COLUMNS) {
    *rect = result;
    return;
  }
  const bool rows = direction == QCL_ROWS;
  const bool stacked = m_flags & QCL_STACKED, uniform = m_flags & QCL_UNIFORM;

  SIZE cellMax{0, 0};
  for (const XPtr<IQChBox>& item : m_items) {
    SIZE maximum, minimum;
    if (!item->GetLimits(&maximum, &minimum)) continue;
    cellMax.cx = std::max(cellMax.cx, minimum.cx);
    cellMax.cy = std::max(cellMax.cy, minimum.cy);
  }

  std::vector<Line> lines;
  if (m_flags & QCL_SINGLELINE) {
    Line all;
    for (const XPtr<IQChBox>& item : m_items) all.items.push_back(item.get());
    all.width = cellMax.cx;
    all.height = cellMax.cy;
    if (!all.items.empty()) lines.push_back(all);
  } else {
    const LONG room = rows ? R.right - R.left : R.bottom - R.top;
    const LONG spacing = rows ? m_hSpacing : m_vSpacing;
    LONG running = 0;
    for (const XPtr<IQChBox>& item : m_items) {
      SIZE maximum, minimum;
      if (!item->GetLimits(&maximum, &minimum)) minimum = SIZE{0, 0};
      const SIZE size = uniform ? cellMax : Measured(item.get(), R.left, R.top, minimum);
      const LONG length = (rows ? size.cx : size.cy) + spacing;
      if (lines.empty() || (!lines.back().items.empty() && running + length > room)) {
        lines.emplace_back();
        running = 0;
      }
      Line& line = lines.back();
      line.items.push_back(item.get());
      line.width = std::max(line.width, size.cx);
      line.height = std::max(line.height, size.cy);
      running += length;
    }
  }

  // Lines share the room across them in proportion to their size.
  LONG across = 0;
  for (const Line& line : lines) across += rows ? line.height : line.width;
  const LONG acrossRoom = rows ? R.bottom - R.top : R.right - R.left;
  LONG x = R.left, y = R.top;
  for (const Line& line : lines) {
    LONG lineSize;
    if (uniform) lineSize = rows ? cellMax.cy : cellMax.cx;
    else if (across > 0) lineSize = std::max<LONG>(0, acrossRoom * (rows ? line.height : line.width) / across);
    else lineSize = acrossRoom / LONG(lines.size());

    LONG sumMin = 0;
    for (IQChBox* item : line.items) {
      SIZE maximum, minimum;
      if (item->GetLimits(&maximum, &minimum)) sumMin += rows ? minimum.cx : minimum.cy;
    }
    if (sumMin == 0) sumMin = 1;
    const LONG n = LONG(line.items.size());
    const LONG along = rows ? (R.right - R.left) - n * m_hSpacing : (R.bottom - R.top) - n * m_vSpacing;
    LONG taken = lineSize;
    if (stacked) taken = 0;
    for (size_t i = 0; i < line.items.size(); ++i) {
      IQChBox* item = line.items[i];
      SIZE maximum, minimum;
      if (!item->GetLimits(&maximum, &minimum)) continue;
      LONG size;
      if (uniform) size = rows ? cellMax.cx : cellMax.cy;
      else size = along * (rows ? minimum.cx : minimum.cy) / sumMin;
      if (!rows && i > 0) y += m_vSpacing;  // column items stand two spacings apart
      RECT cell = rows ? RECT{x, y, x + size, y + lineSize} : RECT{x, y, x + lineSize, y + size};
      item->OnMessage(QCM_PLACE, flags, reinterpret_cast<LPARAM>(&cell));
      if (rows) {
        x = stacked ? cell.right : x + size;
        if (stacked) taken = std::max(taken, cell.bottom - cell.top);
        x += m_hSpacing;
      } else {
        y = stacked ? cell.bottom : y + size;
        if (stacked) taken = std::max(taken, cell.right - cell.left);
        y += m_vSpacing;
      }
    }
    if (rows) {
      result.right = std::max(result.right, x);
      y += taken + m_vSpacing;
      result.bottom = std::max(result.bottom, y - m_vSpacing);
      x = R.left;
    } else {
      result.bottom = std::max(result.bottom, y);
      x += taken + m_hSpacing;
      result.right = std::max(result.right, x - m_hSpacing);
      y = R.top;
    }
  }
  *rect = result;
}

IQChBox* IQChLayout::CreateGroup() { return new IQChBox(m_manager); }

IQChBox* IQChLayout::GroupOf(int number) {
  XPtr<IQChBox>& group = m_groups[number];
  if (!group) {
    group = CreateGroup();
    AddChild(group);
  }
  return group.get();
}

IQChBox* IQChLayout::GetItem(int index) const {
  return index >= 0 && index < ItemCount() ? m_items[size_t(index)].get() : nullptr;
}

int IQChLayout::IndexOf(IQChBox* box) const {
  for (int i = 0; i < ItemCount(); ++i)
    if (m_items[size_t(i)] == box) return i;
  return -1;
}

bool IQChLayout::RemoveItemAt(int index) {
  if (index < 0 || index >= ItemCount()) return false;
  XPtr<IQChBox> item = m_items[size_t(index)];
  m_items.erase(m_items.begin() + index);
  RemoveChild(item);
  return true;
}

bool IQChLayout::RemoveItem(IQChBox* box) { return RemoveItemAt(IndexOf(box)); }

void IQChLayout::SetCaption(IQChBox* caption, bool bottom) {
  XPtr<IQChBox>& slot = bottom ? m_bottomCaption : m_topCaption;
  if (slot) RemoveChild(slot);
  slot = caption;
  if (caption) AddChild(caption);
}

void IQChLayout::SetHSpacing(LONG spacing) {
  m_hSpacing = spacing;
  Rearrange();
}

void IQChLayout::SetVSpacing(LONG spacing) {
  m_vSpacing = spacing;
  Rearrange();
}

void IQChLayout::InsertItem(IQChBox* box, int index) {
  if (!box) return;
  if (index < 0) m_items.insert(m_items.begin(), XPtr<IQChBox>(box));
  else if (index >= ItemCount()) m_items.emplace_back(box);
  else m_items.insert(m_items.begin() + index, XPtr<IQChBox>(box));
  AddChild(box);
}

}  // namespace UIQCPanel

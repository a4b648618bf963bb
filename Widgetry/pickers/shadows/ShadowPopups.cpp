#include "Widgetry/ShadowPopups.h"

#include <algorithm>

#include "dialogs/WidgetryStrings.h"
#include "platform/SysColors.h"

namespace {

// A magenta square with a chequered grey shadow on the two sides the direction names.
void DirectionPicture(CDC* dc, int direction, CPoint at, bool small) {
  const int side = small ? 16 : 64, shadow = small ? 3 : 10, square = side - shadow - (small ? 1 : 4);
  const bool down = direction == 0 || direction == 1, right = direction == 0 || direction == 3;
  const int sx = at.x + (right ? shadow : (small ? 0 : 2)), sy = at.y + (down ? shadow : (small ? 0 : 2));
  const int qx = at.x + (right ? (small ? 0 : 2) : shadow), qy = at.y + (down ? (small ? 0 : 2) : shadow);
  const int cell = small ? 1 : 2;
  for (int y = sy; y < sy + square; y += cell)
    for (int x = sx; x < sx + square; x += cell)
      if (((x - sx) / cell + (y - sy) / cell) % 2 == 0) dc->FillSolidRect(x, y, cell, cell, RGB(128, 128, 128));
  dc->FillSolidRect(qx, qy, square, square, RGB(255, 0, 255));
  const COLORREF frame = RGB(0, 0, 0);
  dc->FillSolidRect(qx, qy, square, 1, frame);
  dc->FillSolidRect(qx, qy + square - 1, square, 1, frame);
  dc->FillSolidRect(qx, qy, 1, square, frame);
  dc->FillSolidRect(qx + square - 1, qy, 1, square, frame);
}

const CShdwDirPopup::Entry* FindDirection(int direction) {
  const auto& table = CShdwDirPopup::m_aShdwDirs;
  const auto it = std::find_if(table.begin(), table.end(), [direction](const auto& e) { return e.direction == direction; });
  return it == table.end() ? nullptr : &*it;
}

}  // namespace

const std::vector<CShdwDirPopup::Entry> CShdwDirPopup::m_aShdwDirs = {{2, 5660}, {3, 5661}, {1, 5662}, {0, 5663}};

BEGIN_MESSAGE_MAP(CShdwDirPopup, CXCellPopup)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CShdwDirPopup::CShdwDirPopup(IXShdwDirReceiver* receiver, CPoint point, int direction, CWnd* parent, bool flat)
    : CXCellPopup(parent, flat, direction, Shape{4, 2, 2 * 2 + 66, 2 * 2 + 66, -1, -1, 0x958, true}, CString()),
      m_receiver(receiver) {
  if (doCreate(point, true)) m_hotCell = m_currentCell;
}

CShdwDirPopup* CShdwDirPopup::doShdwDirPopup(IXShdwDirReceiver* receiver, CPoint point, int direction, CWnd* parent,
                                             bool flat) {
  auto* popup = new CShdwDirPopup(receiver, point, direction, parent, flat);
  if (popup->GetSafeHwnd()) return popup;
  delete popup;
  return nullptr;
}

bool CShdwDirPopup::drawShdwDir(CDC* dc, int direction, const CRect& rect, bool small) {
  if (dc && FindDirection(direction)) DirectionPicture(dc, direction, rect.TopLeft(), small);
  return true;
}

bool CShdwDirPopup::getShdwDirName(int direction, CString& name) {
  const Entry* entry = FindDirection(direction);
  if (!entry) return false;
  name = WidgetryString(entry->nameId);
  return true;
}

int CShdwDirPopup::cellValue(int cell) const { return cell >= 0 && cell < 4 ? m_aShdwDirs[size_t(cell)].direction : -1; }

CString CShdwDirPopup::cellName(int cell) const {
  return cell >= 0 && cell < 4 ? WidgetryString(m_aShdwDirs[size_t(cell)].nameId) : CString();
}

void CShdwDirPopup::drawPicture(CDC* dc, int cell, CPoint at, COLORREF) {
  DirectionPicture(dc, cellValue(cell), at, false);
}

int CShdwDirPopup::nextCell(UINT key) const {
  const int hot = m_hotCell, last = m_cells - 1;
  const bool nothing = hot < 0 || hot >= m_cells;
  const int row = nothing ? -1 : hot / m_columns, column = nothing ? -1 : hot % m_columns;
  switch (key) {
    case VK_LEFT:
      if (nothing || hot == 0) return 0;
      return column == 0 ? getIndex(row - 1, m_columns - 1) : hot - 1;
    case VK_UP:
      if (nothing || row == 0) return last;
      return getIndex(row - 1, column);
    case VK_RIGHT: {
      if (nothing || hot == last) return 0;
      return hot + 1;
    }
    case VK_DOWN: {
      if (nothing) return 0;
      const int next = getIndex(row + 1, column);
      return next == m_noCell ? 0 : next;
    }
  }
  return hot;
}

void CShdwDirPopup::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  // Only Space accepts here.
  if (key == VK_RETURN) return;
  CXCellPopup::OnKeyDown(key, repeat, flags);
}

void CShdwDirPopup::reportChange(int value) {
  if (m_receiver) m_receiver->onEvSelChangeShdwDir(value);
}

void CShdwDirPopup::reportEnd(bool accepted, int value) {
  if (!m_receiver) return;
  if (accepted) m_receiver->onEvShdwDirSelected(value);
  else m_receiver->onEvShdwDirHitCancel(value);
}

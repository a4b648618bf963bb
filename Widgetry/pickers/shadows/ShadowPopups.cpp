#include "Widgetry/ShadowPopups.h"

#include <algorithm>

#include "VLZtsm/TSysData.h"
#include "dialogs/WidgetryStrings.h"
#include "pickers/PickerIcons.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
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

const std::vector<CShdwDirPopup::Entry> CShdwDirPopup::m_aShdwDirs = {
    {2, 5660, kShadowDirIcons}, {3, 5661, kShadowDirIcons + 1}, {1, 5662, kShadowDirIcons + 2}, {0, 5663, kShadowDirIcons + 3}};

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

HICON CShdwDirPopup::getIconByShdwDir(int direction, bool small) {
  const Entry* entry = FindDirection(direction);
  return entry ? PickerIcon(entry->iconId, small ? 16 : 64, small ? 16 : 64) : nullptr;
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

// ---- shadow styles --------------------------------------------------------------------------


namespace {

constexpr COLORREF kDarkShadow = RGB(64, 64, 64), kLight = RGB(227, 227, 227);

void Dot(CDC* dc, int x, int y, COLORREF c) { dc->FillSolidRect(x, y, 1, 1, c); }

// Up the left side and along the top in `first`, down the right and back along the bottom in
// `second`, on the rectangle's own coordinates.
void Outline(CDC* dc, const CRect& r, COLORREF first, COLORREF second) {
  dc->FillSolidRect(r.left, r.top, 1, r.Height() + 1, first);
  dc->FillSolidRect(r.left, r.top, r.Width() + 1, 1, first);
  dc->FillSolidRect(r.right, r.top, 1, r.Height() + 1, second);
  dc->FillSolidRect(r.left, r.bottom, r.Width() + 1, 1, second);
}

// One line of a three-dimensional edge on the given sides: outer or inner, raised or sunken.
enum ESide { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8, kAll = 15 };
void EdgeLine(CDC* dc, const CRect& r, bool outer, bool raised, int sides) {
  const COLORREF lit = outer ? (raised ? kLight : GetSysColor(COLOR_BTNSHADOW))
                             : (raised ? GetSysColor(COLOR_BTNHIGHLIGHT) : kDarkShadow);
  const COLORREF dim = outer ? (raised ? kDarkShadow : GetSysColor(COLOR_BTNHIGHLIGHT))
                             : (raised ? GetSysColor(COLOR_BTNSHADOW) : kLight);
  if (sides & kLeft) dc->FillSolidRect(r.left, r.top, 1, r.Height(), lit);
  if (sides & kTop) dc->FillSolidRect(r.left, r.top, r.Width(), 1, lit);
  if (sides & kRight) dc->FillSolidRect(r.right - 1, r.top, 1, r.Height(), dim);
  if (sides & kBottom) dc->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, dim);
}
// Both lines of an edge, the inner one a pixel inside.
void Edge(CDC* dc, const CRect& r, bool raised, int sides) {
  EdgeLine(dc, r, true, raised, sides);
  CRect inner(r);
  if (sides & kLeft) inner.left += 1;
  if (sides & kTop) inner.top += 1;
  if (sides & kRight) inner.right -= 1;
  if (sides & kBottom) inner.bottom -= 1;
  EdgeLine(dc, inner, false, raised, sides);
}

void LetterE(CDC* dc, const CRect& given, COLORREF colour) {
  const bool wide = given.Width() >= 30;
  CRect r(given);
  r.DeflateRect(wide ? 5 : 3, wide ? 2 : 1);
  const int bar = r.right - (wide ? 3 : 1), mid = (r.top + r.bottom) / 2;
  const bool nt = TSysData::GetSigletonSysData().IsNT();
  const POINT points[10] = {{r.left, r.top},    {r.right, r.top},    {r.left, r.top}, {r.left, r.bottom},
                            {r.right, r.bottom}, {r.left, r.bottom}, {r.left, mid},   {bar, mid},
                            {r.left, mid},       {r.left, r.top - (nt ? 1 : 0)}};
  CPen pen(PS_SOLID, wide ? 2 : 1, colour);
  CPen* old = dc->SelectObject(&pen);
  dc->Polyline(points, 10);
  dc->SelectObject(old);
}

void EmbossedE(CDC* dc, const CRect& given, bool raised) {
  CRect r(given);
  r.DeflateRect(5, 2);
  const int l = r.left, t = r.top, rt = r.right, b = r.bottom, cy = (t + b) / 2;
  for (const CRect& bar : {CRect(l + 4, t, rt, t + 4), CRect(l + 4, cy - 2, rt - 3, cy + 2), CRect(l, b - 4, rt, b)})
    EdgeLine(dc, bar, true, raised, kRight | kBottom);
  EdgeLine(dc, r, false, raised, kLeft | kTop);
  for (const CRect& notch : {CRect(l, t + 3, l + 4, cy - 2), CRect(l, cy + 1, l + 4, b - 4)})
    EdgeLine(dc, notch, true, raised, kRight);
  for (const CRect& ledge : {CRect(l + 3, cy - 2, rt - 3, cy + 2), CRect(l + 3, b - 4, rt, b)})
    EdgeLine(dc, ledge, false, raised, kTop);
}

// Two pixels thick along the top and down the right edge.
void CornerLine(CDC* dc, const CRect& r, COLORREF colour) {
  dc->FillSolidRect(r.left, r.top, r.Width() + 1, 1, colour);
  dc->FillSolidRect(r.right, r.top, 1, r.Height() + 1, colour);
  dc->FillSolidRect(r.left, r.top + 1, r.Width(), 1, colour);
  dc->FillSolidRect(r.right - 1, r.top + 1, 1, r.Height(), colour);
}

CRect Moved(CRect r, int dx, int dy) {
  r.OffsetRect(dx, dy);
  return r;
}

}  // namespace

const std::vector<CShdwPopup::Entry> CShdwPopup::m_aShdwStyles = {
    {0, 5670}, {1, 5671}, {2, 5672}, {3, 5673}, {4, 5674}, {5, 5675}, {6, 5676}, {7, 5677}, {8, 5678}, {9, 5679}};
const std::vector<CShdwPopup::Entry> CShdwPopup::m_aTxtShdwStyles = {{0, 5670}, {1, 5671}, {2, 5672}, {7, 5677}, {8, 5678}};
const std::vector<CShdwPopup::Entry> CShdwPopup::m_aLineShdwStyles = {{0, 5670}, {1, 5671}, {2, 5672}, {7, 5677}, {8, 5678}};

int CShdwPopup::getNumShdws(int kind) {
  return kind == kBoxShadows ? 10 : (kind == kTextShadows || kind == kLineShadows) ? 5 : 0;
}

namespace {
const std::vector<CShdwPopup::Entry>& TableOf(int kind) {
  return kind == kTextShadows ? CShdwPopup::m_aTxtShdwStyles
         : kind == kLineShadows ? CShdwPopup::m_aLineShdwStyles
                                : CShdwPopup::m_aShdwStyles;
}
CXCellPopup::Shape ShadowShape(int kind) {
  const int cells = int(TableOf(kind).size()) - 1, side = kind == kBoxShadows || cells == 9 ? 40 : 50;
  const int margin = 2;
  const int cell = side - 2 * margin - 2 < 5 ? 2 * margin + 7 : side;
  return {cells, cells == 9 ? 3 : 2, cell, cell, -2, 0, 0x923, false};
}
}  // namespace

CShdwPopup::CShdwPopup(IXShdwReceiver* receiver, CPoint point, int style, CWnd* parent, int kind)
    : CXCellPopup(parent, false, style, ShadowShape(kind), WidgetryString(TableOf(kind).front().nameId)),
      m_receiver(receiver),
      m_kind(kind),
      m_table(TableOf(kind)) {
  m_noneTextPad = 2 * m_margin + 20;
  doCreate(point, true);
}

CShdwPopup* CShdwPopup::doShdwPopup(IXShdwReceiver* receiver, CPoint point, int style, CWnd* parent, int kind) {
  auto* popup = new CShdwPopup(receiver, point, style, parent, kind);
  if (popup->GetSafeHwnd()) return popup;
  delete popup;
  return nullptr;
}

bool CShdwPopup::getShdwName(int style, CString& name) {
  for (const Entry& entry : m_aShdwStyles) {
    if (entry.style != style) continue;
    name = WidgetryString(entry.nameId);
    return true;
  }
  return false;
}

int CShdwPopup::gridLeft(int column) const {
  const int clientWidth = m_windowRect.Width();
  return column * m_cellWidth + std::max(0, clientWidth / 2 - m_columns * m_cellWidth / 2);
}

int CShdwPopup::gridTop() const { return m_margin + m_noneRect.Height() + m_margin; }

int CShdwPopup::cellValue(int cell) const {
  return cell >= 0 && size_t(cell) + 1 < m_table.size() ? m_table[size_t(cell) + 1].style : -1;
}

CString CShdwPopup::cellName(int cell) const {
  return cell >= 0 && size_t(cell) + 1 < m_table.size() ? WidgetryString(m_table[size_t(cell) + 1].nameId) : CString();
}

void CShdwPopup::drawPicture(CDC* dc, int cell, CPoint at, COLORREF) {
  drawShdwStyle(dc, cellValue(cell), CRect(at.x, at.y, at.x + m_cellWidth - 10, at.y + m_cellHeight - 10), m_kind);
}

void CShdwPopup::drawPictureIn(CDC* dc, int cell, const CRect& area, COLORREF) {
  drawShdwStyle(dc, cellValue(cell), area, m_kind);
}

void CShdwPopup::reportChange(int value) {
  if (!m_receiver) return;
  if (m_hotCell == -1) m_receiver->onEvSelChangeNoShdw();
  else m_receiver->onEvSelChangeShdw(value);
}

void CShdwPopup::reportEnd(bool accepted, int value) {
  if (!m_receiver) return;
  if (!accepted) m_receiver->onEvShdwHitCancel(value);
  else if (m_hotCell == -1) m_receiver->onEvNoShdwSelected();
  else m_receiver->onEvShdwSelected(value);
}

bool CShdwPopup::drawShdwStyle(CDC* dc, int style, const CRect& rect, int kind) {
  if (!dc || style == -1) return true;
  const COLORREF back = GetSysColor(COLOR_BTNFACE), frame = GetSysColor(COLOR_WINDOWFRAME),
                 shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  dc->FillSolidRect(&rect, back);
  CRect R(rect);
  R.DeflateRect(2, 2);
  const bool wide = rect.Width() >= 30;
  const bool text = kind == kTextShadows, line = kind == kLineShadows;
  if ((text || line) && (style <= 2 || style == 7 || style == 8)) {
    CRect r(R);
    if (style == 0) {
      r.right -= 1;
      if (text) LetterE(dc, r, frame);
      else CornerLine(dc, r, frame);
      return true;
    }
    if (style == 1 || style == 2) {
      if (line) {
        r.right -= 4;
        r.bottom -= 2;
        for (int offset = 3; offset >= (style == 2 ? 1 : 3); --offset) CornerLine(dc, Moved(r, offset, offset), shadow);
        CornerLine(dc, r, frame);
        return true;
      }
      r.right -= wide ? 4 : 2;
      r.bottom -= wide ? 2 : 1;
      const int far = wide ? 3 : 2;
      for (int offset = far; offset >= (style == 2 ? 1 : far); --offset) LetterE(dc, Moved(r, offset, offset), shadow);
      LetterE(dc, r, frame);
      return true;
    }
    const bool raised = style == 7;
    if (text) {
      if (wide) {
        EmbossedE(dc, R, raised);
      } else {
        CRect outer(R);
        outer.DeflateRect(1, 0);
        if (raised) Edge(dc, outer, true, kAll);
        else EdgeLine(dc, outer, true, false, kAll);
        outer.DeflateRect(2, 2);
        if (raised) Edge(dc, outer, false, kAll);
        else EdgeLine(dc, outer, false, true, kAll);
      }
      return true;
    }
    EdgeLine(dc, r, false, raised, kTop);
    EdgeLine(dc, r, true, raised, kRight);
    CRect in(r);
    in.top += 3;
    in.right -= 3;
    EdgeLine(dc, in, false, !raised, kTop);
    if (raised) Edge(dc, in, false, kRight);
    else EdgeLine(dc, in, true, true, kRight);
    return true;
  }
  switch (style) {
    case 0: Outline(dc, R, frame, frame); break;
    case 1: {
      Outline(dc, Moved(R, 1, 1), back, frame);
      CRect smaller = Moved(R, 1, 1);
      smaller.right -= 1;
      smaller.bottom -= 1;
      Outline(dc, smaller, back, frame);
      Outline(dc, Moved(R, -1, -1), frame, frame);
      break;
    }
    case 2:
      Outline(dc, Moved(R, 1, 1), back, frame);
      Outline(dc, R, back, frame);
      Outline(dc, Moved(R, -1, -1), frame, frame);
      break;
    case 3: {
      CRect far(R.left + 2, R.top + 1, R.right - 2, R.bottom + 1);
      Outline(dc, far, back, frame);
      Outline(dc, CRect(R.left + 1, R.top, R.right - 1, R.bottom), back, frame);
      CRect box = Moved(R, 0, -1);
      dc->FillSolidRect(box.left, box.top, box.Width() + 1, box.Height() + 1, back);
      Outline(dc, box, frame, frame);
      break;
    }
    case 4: {
      CRect box = Moved(R, 0, -1);
      box.DeflateRect(1, 1);
      CRect below(box);
      for (int i = 0; i < 2; ++i) {
        below.InflateRect(1, 0);
        below.OffsetRect(0, 1);
        Outline(dc, below, frame, frame);
      }
      dc->FillSolidRect(box.left, box.top, box.Width() + 1, box.Height() + 1, back);
      Outline(dc, box, frame, frame);
      break;
    }
    case 5: {
      Outline(dc, R, frame, frame);
      const CRect lit = Moved(R, -1, -1);
      Outline(dc, lit, light, light);
      Dot(dc, lit.left + 1, lit.bottom - 1, back);
      Dot(dc, lit.right - 1, lit.top + 1, back);
      break;
    }
    case 6: {
      Outline(dc, R, frame, frame);
      const CRect lit = Moved(R, 1, 1);
      Outline(dc, lit, light, light);
      Dot(dc, lit.left, lit.bottom - 2, back);
      Dot(dc, lit.right - 2, lit.top, back);
      break;
    }
    case 7: Edge(dc, R, true, kAll); break;
    case 8: Edge(dc, R, false, kAll); break;
    case 9:
      Outline(dc, Moved(R, -1, -1), frame, frame);
      Outline(dc, Moved(R, 1, 1), light, light);
      break;
    default: break;
  }
  return true;
}

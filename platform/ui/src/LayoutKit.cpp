#include "platform/ui/LayoutKit.h"

#include <QPointer>
#include <QSizeGrip>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/ByteIO.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

namespace {

constexpr const WCHAR* kEntry = u"WindowPlacement";
constexpr uint32_t kRecordLength = 44;
constexpr int32_t kShowNormal = 1;

int Moved(int edge, double fraction, int growth) { return edge + int(std::lround(fraction * growth)); }

// Each item's share of [from, to] by its stretch, in order; negative stretches count as none.
std::vector<std::pair<double, double>> StretchSpans(const std::vector<std::pair<int, int>>& items, double from,
                                                    double to) {
  int total = 0;
  for (const auto& item : items) total += std::max(item.second, 0);
  std::vector<std::pair<double, double>> spans;
  int before = 0;
  for (const auto& item : items) {
    const double start = total ? from + (to - from) * before / total : from;
    before += std::max(item.second, 0);
    spans.emplace_back(start, total ? from + (to - from) * before / total : from);
  }
  return spans;
}

}  // namespace

CLayoutKit::CLayoutKit() = default;
CLayoutKit::~CLayoutKit() = default;

void CLayoutKit::Attach(CWnd* window) {
  m_window = window;
  m_items.clear();
  if (!window || !window->GetSafeHwnd()) return;
  CRect client;
  window->GetClientRect(&client);
  m_base = m_min = CSize(client.Width(), client.Height());
  QWidget* widget = window->GetSafeHwnd();
  // A dialog is made at its template's fixed size; from here on it may grow.
  widget->setMinimumSize(m_min.cx, m_min.cy);
  if (widget->isWindow()) widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  if (m_showGrip && widget->isWindow()) {
    m_grip = new QSizeGrip(widget);
    m_grip->resize(m_grip->sizeHint());
    m_grip->move(client.Width() - m_grip->width(), client.Height() - m_grip->height());
    m_grip->show();
  }
}

HWND CLayoutKit::Control(int id) const {
  CWnd* item = m_window ? m_window->GetDlgItem(id) : nullptr;
  return item ? item->GetSafeHwnd() : nullptr;
}

void CLayoutKit::AddItem(int id, double left, double top, double right, double bottom) {
  AddItem(Control(id), left, top, right, bottom);
}

void CLayoutKit::AddItem(HWND control, double left, double top, double right, double bottom) {
  if (!control || !m_window) return;
  const QRect at = control->geometry();
  m_items.push_back({control, CRect(at.left(), at.top(), at.left() + at.width(), at.top() + at.height()), left, top,
                     right, bottom});
}

void CLayoutKit::SetFractions(int id, double left, double top, double right, double bottom) {
  const HWND control = Control(id);
  for (Item& item : m_items)
    if (control && item.control == control) {
      item.left = left;
      item.top = top;
      item.right = right;
      item.bottom = bottom;
    }
}

void CLayoutKit::AddRow(const std::vector<std::pair<int, int>>& items, double from, double to, double top,
                        double bottom) {
  const std::vector<std::pair<double, double>> spans = StretchSpans(items, from, to);
  for (size_t i = 0; i < items.size(); ++i) AddItem(items[i].first, spans[i].first, top, spans[i].second, bottom);
}

void CLayoutKit::AddColumn(const std::vector<std::pair<int, int>>& items, double from, double to, double left,
                           double right) {
  const std::vector<std::pair<double, double>> spans = StretchSpans(items, from, to);
  for (size_t i = 0; i < items.size(); ++i) AddItem(items[i].first, left, spans[i].first, right, spans[i].second);
}

void CLayoutKit::SetMinSize(CSize size) {
  m_min = size;
  if (m_window && m_window->GetSafeHwnd()) m_window->GetSafeHwnd()->setMinimumSize(size.cx, size.cy);
}

void CLayoutKit::ShowSizeGrip(bool show) {
  m_showGrip = show;
  if (m_grip) m_grip->setVisible(show);
}

void CLayoutKit::Layout() {
  if (!m_window || !m_window->GetSafeHwnd()) return;
  CRect client;
  m_window->GetClientRect(&client);
  const int dx = client.Width() - m_base.cx, dy = client.Height() - m_base.cy;
  for (const Item& item : m_items) {
    const int left = Moved(item.base.left, item.left, dx), top = Moved(item.base.top, item.top, dy);
    const int right = Moved(item.base.right, item.right, dx), bottom = Moved(item.base.bottom, item.bottom, dy);
    item.control->setGeometry(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
  }
  if (m_grip) {
    m_grip->move(client.Width() - m_grip->width(), client.Height() - m_grip->height());
    m_grip->raise();
  }
}

std::optional<CRect> CLayoutKit::LoadPlacement(const CString& section) {
  CWinApp* app = AfxGetApp();
  BYTE* data = nullptr;
  UINT bytes = 0;
  if (!app || section.IsEmpty() || !app->GetProfileBinary(section, kEntry, &data, &bytes)) return std::nullopt;
  const std::unique_ptr<BYTE[]> held(data);
  CByteReader reader(data, bytes);
  uint32_t length = 0;
  int32_t skipped = 0, left = 0, top = 0, right = 0, bottom = 0;
  if (!reader.U32(length) || length != kRecordLength || bytes != kRecordLength) return std::nullopt;
  for (int i = 0; i < 6; ++i) reader.I32(skipped);
  reader.I32(left);
  reader.I32(top);
  reader.I32(right);
  reader.I32(bottom);
  if (!reader.Ok() || right <= left || bottom <= top) return std::nullopt;
  return CRect(left, top, right, bottom);
}

void CLayoutKit::SavePlacement(const CString& section, const CRect& place) {
  CWinApp* app = AfxGetApp();
  if (!app || section.IsEmpty()) return;
  // length, flags, show command, the minimised and maximised places (none), the normal place
  CByteWriter writer;
  writer.U32(kRecordLength);
  writer.I32(0);
  writer.I32(kShowNormal);
  for (int i = 0; i < 4; ++i) writer.I32(-1);
  writer.I32(place.left);
  writer.I32(place.top);
  writer.I32(place.right);
  writer.I32(place.bottom);
  app->WriteProfileBinary(section, kEntry, writer.Data().data(), UINT(writer.Size()));
}

#include "quickchart/QChBox.h"

#include <algorithm>

#include "platform/ui/Messages.h"
#include "quickchart/QChBoxManager.h"

namespace UIQCPanel {

LRESULT QChSend(IQChBox* box, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!box) return -1;
  return box->OnMessage(message, wParam, lParam);
}

IQChBox::IQChBox(IQChBoxManager* manager) : m_manager(manager) {
  if (m_manager) m_manager->BoxCreated(this);
}

IQChBox::~IQChBox() {
  if (m_manager) m_manager->BoxDestroyed(this);
}

namespace {

bool IsMouseMessage(UINT message) {
  return (message >= 512 && message <= 517) || message == 522 || message == 675;
}

POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// Copies of a link list, each entry held, so that a message may change the links meanwhile.
std::vector<XPtr<IQChBox>> Held(const std::vector<IQChBox*>& boxes) { return {boxes.begin(), boxes.end()}; }

}  // namespace

LRESULT IQChBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsMouseMessage(message)) return OfferMouse(message, wParam, lParam);
  switch (message) {
    case 12:  // set text
      m_text = lParam ? std::u16string(reinterpret_cast<const WCHAR*>(lParam)) : std::u16string();
      Invalidate();
      return 1;
    case 13: {  // get text: the buffer always ends with a terminator
      auto* buffer = reinterpret_cast<WCHAR*>(lParam);
      if (!buffer || wParam == 0) return 0;
      const size_t n = std::min<size_t>(m_text.size(), wParam - 1);
      std::copy_n(m_text.data(), n, buffer);
      buffer[n] = 0;
      return LRESULT(n);
    }
    case 14:
      return LRESULT(m_text.size());
    case 15:
      return Paint(reinterpret_cast<QPainter*>(lParam), reinterpret_cast<const RECT*>(wParam));
    case 32: {
      if (HCURSOR own = GetCursor()) return reinterpret_cast<LRESULT>(own);
      for (const XPtr<IQChBox>& child : Held(m_children)) {
        const LRESULT cursor = child->OnMessage(message, wParam, lParam);
        if (cursor != 0 && cursor != -1) return cursor;
      }
      return 0;
    }
    case QCM_HITTEST: {
      RECT bounds;
      if (!GetVisibleBounds(&bounds, false) || !PtInRectQ(bounds, PointOf(lParam))) return 0;
      for (const XPtr<IQChBox>& child : Held(m_children))
        if (child->OnMessage(QCM_HITTEST, wParam, lParam) != 0) return -1;
      return 1;
    }
    case QCM_DESTROY: {
      XPtr<IQChBox> self(this);
      while (!m_children.empty()) {
        IQChBox* first = m_children.front();
        first->OnMessage(QCM_DESTROY, 0, 0);
        // A child that kept its link is cut off here, so that the loop always ends.
        if (!m_children.empty() && m_children.front() == first) RemoveChild(first);
      }
      while (!m_parents.empty()) DetachFrom(m_parents.front());
      return 0;
    }
    case QCM_PLACE: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (!rect) return 0;
      if ((m_alignment & QCA_FIXED) && !(wParam & QCP_FORCE)) {
        GetRect(rect);
        return 0;
      }
      const RECT in = *rect;
      return Place(&in, rect, !(wParam & QCP_NONOTIFY));
    }
    case QCM_GETRECT:
      if (lParam) GetRect(reinterpret_cast<RECT*>(lParam));
      return 0;
    case QCM_REGISTERFONT:
      if (!lParam) return 0;
      m_fontId = m_manager ? m_manager->RegisterFont(*reinterpret_cast<const LOGFONTW*>(lParam)) : -1;
      return m_manager != nullptr;
    case QCM_MOVED:
      if (!wParam || !lParam) return 0;
      return OnMoved(*reinterpret_cast<const RECT*>(wParam), *reinterpret_cast<const RECT*>(lParam));
    case QCM_RESIZED:
      if (!wParam || !lParam) return 0;
      return OnResized(*reinterpret_cast<const SIZE*>(wParam), *reinterpret_cast<const SIZE*>(lParam));
    default:
      return 0;
  }
}

LRESULT IQChBox::OfferMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  for (const XPtr<IQChBox>& child : Held(m_children)) {
    if (child->OnMessage(QCM_HITTEST, 0, lParam) == 0) continue;
    if (child->OnMessage(message, wParam, lParam) != 0) return 1;
  }
  return 0;
}

bool IQChBox::Paint(QPainter*, const RECT*) { return (m_style & QCS_VISIBLE) != 0; }

bool IQChBox::Place(const RECT* rect, RECT* out, bool notify) {
  SIZE maximum, minimum;
  if (!rect || !GetLimits(&maximum, &minimum)) return false;
  LONG w = rect->right - rect->left, h = rect->bottom - rect->top;
  if (w > maximum.cx) w = maximum.cx;
  if (w < minimum.cx) w = minimum.cx;
  if (h > maximum.cy) h = maximum.cy;
  if (h < minimum.cy) h = minimum.cy;
  RECT n{rect->left, rect->top, rect->left + w, rect->top + h};
  LONG dx = 0, dy = 0;
  if (m_alignment & QCA_RIGHT) dx = rect->right - n.right;
  else if (m_alignment & QCA_HCENTER) dx = (rect->right - n.right) / 2;
  if (m_alignment & QCA_BOTTOM) dy = rect->bottom - n.bottom;
  else if (m_alignment & QCA_VCENTER) dy = (rect->bottom - n.bottom) / 2;
  n = RECT{n.left + dx, n.top + dy, n.right + dx, n.bottom + dy};
  if (notify && n != m_rect) {
    const RECT old = m_rect;
    m_rect = n;
    OnMessage(QCM_MOVED, reinterpret_cast<WPARAM>(&n), reinterpret_cast<LPARAM>(&old));
    const SIZE newSize{n.right - n.left, n.bottom - n.top}, oldSize{old.right - old.left, old.bottom - old.top};
    if (newSize != oldSize)
      OnMessage(QCM_RESIZED, reinterpret_cast<WPARAM>(&newSize), reinterpret_cast<LPARAM>(&oldSize));
    InvalidateRectThroughManager(old);
    InvalidateRectThroughManager(n);
  }
  if (out) *out = n;
  return true;
}

bool IQChBox::AdjustRect(RECT*, bool) { return true; }
void IQChBox::GetRect(RECT* out) const {
  if (out) *out = m_rect;
}
bool IQChBox::OnResized(SIZE, SIZE) { return false; }

bool IQChBox::OnMoved(const RECT&, const RECT&) {
  RECT client;
  GetClientRect(&client);
  Arrange(&client, 0);
  return true;
}

HCURSOR IQChBox::GetCursor() { return nullptr; }

bool IQChBox::GetVisibleRegion(QRegion* out, bool clientOnly) {
  if (!out) return false;
  RECT r;
  if (clientOnly) GetClientRect(&r);
  else GetRect(&r);
  QRegion region(ToQRect(r));
  for (const XPtr<IQChBox>& parent : Held(m_parents)) {
    QRegion visible;
    parent->GetVisibleRegion(&visible, false);
    region = region.intersected(visible);
  }
  *out = region;
  return true;
}

bool IQChBox::GetVisibleBounds(RECT* out, bool clientOnly) {
  QRegion region;
  if (!out || !GetVisibleRegion(&region, clientOnly)) return false;
  *out = region.isEmpty() ? RECT{} : FromQRect(region.boundingRect());
  return true;
}

DWORD IQChBox::GetTextFlags() const { return m_textFlags; }
void IQChBox::SetTextFlags(DWORD flags) {
  m_textFlags = flags;
  Invalidate();
}

void IQChBox::Invalidate() {
  RECT bounds;
  if (GetVisibleBounds(&bounds, false)) InvalidateRectThroughManager(bounds);
}

void IQChBox::InvalidateRectThroughManager(const RECT& rect) {
  if (m_manager && rect.right > rect.left && rect.bottom > rect.top) m_manager->InvalidateRect(rect);
}

void IQChBox::Show(bool show) {
  if (show) m_style |= QCS_VISIBLE;
  else m_style &= ~DWORD(QCS_VISIBLE);
  Invalidate();
}

LONG IQChBox::GetFontId() const { return m_fontId; }
COLORREF IQChBox::GetTextColor() const { return m_textColor; }
DWORD IQChBox::GetCode() const { return m_code; }
void IQChBox::SetCode(DWORD code) { m_code = code; }
void IQChBox::GetClientRect(RECT* out) { GetRect(out); }

void IQChBox::Arrange(RECT* rect, WPARAM) {
  if (rect) Place(rect, rect, false);
}

DWORD IQChBox::AddStyle(DWORD bits) { return SetStyle(m_style | bits); }
DWORD IQChBox::RemoveStyle(DWORD bits) { return SetStyle(m_style & ~bits); }

DWORD IQChBox::SetStyle(DWORD style) {
  const DWORD old = m_style;
  m_style = style;
  // A box that appears or disappears repaints where it stands.
  if ((old ^ style) & QCS_VISIBLE) Invalidate();
  return old;
}

DWORD IQChBox::GetStyle() const { return m_style; }

bool IQChBox::GetLimits(SIZE* maximum, SIZE* minimum) const {
  if (maximum) *maximum = m_max;
  if (minimum) *minimum = m_min;
  return true;
}

void IQChBox::SetLimits(POINT a, POINT b) {
  m_max = SIZE{std::max(a.x, b.x), std::max(a.y, b.y)};
  m_min = SIZE{std::min(a.x, b.x), std::min(a.y, b.y)};
}

DWORD IQChBox::GetAlignment() const { return m_alignment; }
void IQChBox::SetAlignment(DWORD alignment) {
  m_alignment = alignment;
  Notify(2);
}

void IQChBox::Destroy() { OnMessage(QCM_DESTROY, 0, 0); }

bool IQChBox::AddChild(IQChBox* child) {
  if (!child || child == this || HasChild(child)) return false;
  child->AddRef();
  m_children.push_back(child);
  AddRef();
  child->m_parents.push_back(this);
  return true;
}

bool IQChBox::RemoveChild(IQChBox* child) {
  auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it == m_children.end()) return false;
  XPtr<IQChBox> self(this);
  m_children.erase(it);
  auto& back = child->m_parents;
  back.erase(std::find(back.begin(), back.end(), this));
  Release();
  child->Release();
  return true;
}

bool IQChBox::HasChild(IQChBox* child) const {
  return std::find(m_children.begin(), m_children.end(), child) != m_children.end();
}

bool IQChBox::AttachTo(IQChBox* parent) { return parent && parent->AddChild(this); }
bool IQChBox::DetachFrom(IQChBox* parent) { return parent && parent->RemoveChild(this); }
bool IQChBox::HasParent(IQChBox* parent) const {
  return std::find(m_parents.begin(), m_parents.end(), parent) != m_parents.end();
}

UINT IQChBox::GetKind() const { return 0; }

void IQChBox::Notify(UINT code, WPARAM wParam, LPARAM lParam) {
  QChNotify record{code, this, wParam, lParam};
  for (const XPtr<IQChBox>& parent : Held(m_parents))
    parent->OnMessage(QCM_NOTIFY, 0, reinterpret_cast<LPARAM>(&record));
}

// The group.

LRESULT CQChGroup::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == QCM_NOTIFY && lParam) OnMemberNotice(*reinterpret_cast<const QChNotify*>(lParam));
  const LRESULT result = IQChGroup::OnMessage(message, wParam, lParam);
  // The group itself is never hit: only its members are, so the box that holds it is hit
  // wherever no member is.
  if (message == QCM_HITTEST && result == 1) return 0;
  return result;
}

void CQChGroup::OnMemberNotice(const QChNotify& notice) {
  XPtr<IQChBox> member(notice.box);
  const bool leftHeld = (notice.wParam & 0x1) != 0;
  switch (notice.code) {
    case 513: {
      XPtr<IQChBox> pressed = std::exchange(m_pressed, member);
      QChSend(pressed, QCM_RELEASED, 1);
      QChSend(member, QCM_PRESSED, 1);
      XPtr<IQChBox> armed = std::exchange(m_armed, member);
      QChSend(armed, QCM_DISARMED, 1);
      QChSend(member, QCM_ARMED, 1);
      break;
    }
    case 514:
      if (member && m_armed == member.get()) {
        XPtr<IQChBox> pressed = m_pressed;
        m_armed = nullptr;
        QChSend(pressed, QCM_CLICK);
        QChSend(member, QCM_DISARMED, 1);
      }
      break;
    case QCM_MOUSELEFT:
    case QCM_MOUSEENTERED:
      if (leftHeld && member && m_armed == member.get()) {
        XPtr<IQChBox> pressed = m_pressed;
        QChSend(pressed, notice.code == QCM_MOUSELEFT ? QCM_DISARMED : QCM_ARMED, 1);
      } else {
        m_armed = nullptr;
      }
      break;
    default:
      break;
  }
}

}  // namespace UIQCPanel

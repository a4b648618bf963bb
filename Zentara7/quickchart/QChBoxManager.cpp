#include "quickchart/QChBoxManager.h"

#include <algorithm>
#include <cstring>

#include "platform/ui/Messages.h"

namespace UIQCPanel {

namespace {

bool SameFont(const LOGFONTW& a, const LOGFONTW& b) {
  return std::u16string_view(a.lfFaceName) == std::u16string_view(b.lfFaceName) && a.lfHeight == b.lfHeight &&
         a.lfWidth == b.lfWidth && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
         a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet;
}

}  // namespace

IQChBoxManager::IQChBoxManager() : IQChLayout(nullptr) {}

IQChBoxManager::~IQChBoxManager() {
  // Boxes that outlive their manager must not call back into it.
  for (IQChBox* box : m_live) box->m_manager = nullptr;
}

void IQChBoxManager::BoxDestroyed(IQChBox* box) {
  m_live.erase(box);
  m_hover.erase(box);
}

void IQChBoxManager::InvalidateRegion(const QRegion&) {}
void IQChBoxManager::InvalidateRect(const RECT& rect) { InvalidateRegion(QRegion(ToQRect(rect))); }

LONG IQChBoxManager::RegisterFont(const LOGFONTW& font) {
  LOGFONTW description = font;
  description.lfFaceName[LF_FACESIZE - 1] = 0;
  for (const auto& [id, known] : m_fonts)
    if (SameFont(known, description)) return id;
  const LONG id = m_fonts.empty() ? 0 : m_fonts.rbegin()->first + 1;
  m_fonts.emplace(id, description);
  QFont made(QString::fromUtf16(description.lfFaceName));
  made.setPixelSize(std::max<LONG>(1, description.lfHeight < 0 ? -description.lfHeight : description.lfHeight));
  made.setWeight(QFont::Weight(std::clamp<LONG>(description.lfWeight ? description.lfWeight : 400, 1, 1000)));
  made.setItalic(description.lfItalic);
  made.setUnderline(description.lfUnderline);
  made.setStrikeOut(description.lfStrikeOut);
  m_qfonts.emplace(id, made);
  return id;
}

const QFont* IQChBoxManager::GetFont(LONG id) const {
  auto it = m_qfonts.find(id);
  return it == m_qfonts.end() ? nullptr : &it->second;
}

const LOGFONTW* IQChBoxManager::GetFontDescription(LONG id) const {
  auto it = m_fonts.find(id);
  return it == m_fonts.end() ? nullptr : &it->second;
}

void IQChBoxManager::TrackHover(IQChBox* box, DWORD bits) {
  if (!box) return;
  m_hover[box].bits = bits;
  box->m_hoverTracked = true;
}

void IQChBoxManager::AddHook(UINT message, IQChBox* box, QChHookFn fn, bool after) {
  if (!box || !fn) return;
  std::vector<Hook>& hooks = (after ? m_afterHooks : m_hooks)[message];
  for (const Hook& hook : hooks)
    if (hook.box == box) return;
  hooks.push_back(Hook{XPtr<IQChBox>(box), fn});
}

void IQChBoxManager::RunHooks(const HookTable& table, UINT key, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = table.find(key);
  if (it == table.end()) return;
  const std::vector<Hook> hooks = it->second;  // a hook may add hooks
  for (const Hook& hook : hooks) {
    QChHookMessage out;
    if (hook.fn(hook.box.get(), message, wParam, lParam, &out)) hook.box->OnMessage(out.message, out.wParam, out.lParam);
  }
}

LRESULT IQChBoxManager::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  RunHooks(m_hooks, kEveryMessage, message, wParam, lParam);
  if (message != kEveryMessage) RunHooks(m_hooks, message, message, wParam, lParam);
  if (message == 512 || message == 675) {
    std::vector<XPtr<IQChBox>> tracked;
    for (const auto& entry : m_hover) tracked.emplace_back(entry.first);
    for (const XPtr<IQChBox>& box : tracked) {
      auto it = m_hover.find(box.get());
      if (it == m_hover.end()) continue;
      // Inside only over the box itself, not over one of its children.
      const bool inside = message == 512 && box->OnMessage(QCM_HITTEST, 0, lParam) == 1;
      if (inside == it->second.inside) continue;
      it->second.inside = inside;
      const DWORD bits = it->second.bits;
      if (inside && (bits & QCH_ENTER)) box->OnMessage(QCM_MOUSEENTERED, wParam, lParam);
      if (!inside && (bits & QCH_LEAVE)) box->OnMessage(QCM_MOUSELEFT, wParam, lParam);
    }
  }
  if (message == QCM_DESTROY) {
    // The tables hold their boxes; a torn-down tree lets them go.
    m_hooks.clear();
    m_afterHooks.clear();
  }
  const LRESULT result = IQChLayout::OnMessage(message, wParam, lParam);
  RunHooks(m_afterHooks, kEveryMessage, message, wParam, lParam);
  if (message != kEveryMessage) RunHooks(m_afterHooks, message, message, wParam, lParam);
  return result;
}

}  // namespace UIQCPanel

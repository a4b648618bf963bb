#pragma once
// The root of a tree of quick-chart boxes: it knows the boxes alive under it, tracks which of
// them the pointer is over, registers their fonts and invalidates in the host window.
#include <QFont>
#include <map>
#include <set>

#include "quickchart/QChLayout.h"

namespace UIQCPanel {

// Hover notices a box asks for.
enum : DWORD { QCH_ENTER = 0x1, QCH_LEAVE = 0x2 };

// A hook: run for its message (or for every message, -1); when it answers true, the message it
// filled in (0 when none) is sent to its box.
struct QChHookMessage {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};
using QChHookFn = bool (*)(IQChBox* box, UINT message, WPARAM wParam, LPARAM lParam, QChHookMessage* out);

class IQChBoxManager : public IQChLayout {
public:
  IQChBoxManager();
  ~IQChBoxManager() override;

  virtual void InvalidateRegion(const QRegion& region);
  virtual void InvalidateRect(const RECT& rect);
  // Equal descriptions share one id.
  virtual LONG RegisterFont(const LOGFONTW& font);
  const LOGFONTW* GetFontDescription(LONG id) const;
  // The font made from a registered description; none for an unknown id.
  virtual const QFont* GetFont(LONG id) const;
  UINT GetKind() const override { return 1; }
  static constexpr UINT kEveryMessage = UINT(-1);

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  void TrackHover(IQChBox* box, DWORD bits);
  // One hook per message and box; the same pair again changes nothing.
  void AddHook(UINT message, IQChBox* box, QChHookFn fn, bool after = false);
  bool IsLive(IQChBox* box) const { return m_live.count(box) != 0; }

protected:
  friend class IQChBox;
  void BoxCreated(IQChBox* box) { m_live.insert(box); }
  void BoxDestroyed(IQChBox* box);

  struct Hover {
    DWORD bits = 0;
    bool inside = false;
  };
  std::map<IQChBox*, Hover> m_hover;
  std::set<IQChBox*> m_live;
  std::map<LONG, LOGFONTW> m_fonts;
  std::map<LONG, QFont> m_qfonts;

private:
  struct Hook {
    XPtr<IQChBox> box;
    QChHookFn fn = nullptr;
  };
  using HookTable = std::map<UINT, std::vector<Hook>>;
  void RunHooks(const HookTable& table, UINT key, UINT message, WPARAM wParam, LPARAM lParam);
  HookTable m_hooks, m_afterHooks;
};

}  // namespace UIQCPanel

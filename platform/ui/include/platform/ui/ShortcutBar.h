#pragma once
// A stack of bars under captions, one open at a time, each showing a window of its own: the
// windows are created as children of the shortcut bar and added with AddBar. Opening another bar
// (a click on its caption or ActivateBar) tells the bar itself through OnActiveBarChanged.
#include <vector>

#include "platform/ui/Wnd.h"

class QToolBox;

class CShortcutBar : public CWnd {
public:
  CShortcutBar() = default;
  using CWnd::Create;
  // A child of the parent with the id.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // The caption face and its size in points, for the bars made afterwards and the ones there.
  void SetFontFace(LPCWSTR face, int points);
  // The new bar's index; -1 without a window or a client.
  int AddBar(CWnd* client, LPCWSTR caption);
  int GetBarCount() const { return int(m_clients.size()); }
  CString GetBarCaption(int index) const;
  CWnd* GetBarWnd(int index) const;
  // FALSE outside the bars.
  BOOL ActivateBar(int index);
  // -1 without bars.
  int GetActiveIndex() const;

protected:
  virtual void OnActiveBarChanged(int index) { (void)index; }
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  QToolBox* m_box = nullptr;
  std::vector<CWnd*> m_clients;
};

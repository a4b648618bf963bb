#pragma once
// A fixed toolbar inside a dialog, palette or panel, usually in place of a placeholder control:
// no gripper, its own pressing and hot tracking of buttons, and, as a tab stop, keyboard
// navigation (arrows move the hot button, Space runs it). Without the tab-stop flag it never takes
// the keyboard focus.
#include "ZTViewCtrl/ToolBarBase.h"

class CZTStaticToolBar : public CZTToolBarBase {
public:
  // The timer that follows the mouse while a button is hot.
  static constexpr UINT_PTR kHotTimer = 0xE002;

  explicit CZTStaticToolBar(bool tabStop = false);

  // Takes the place of the dialog control `id` of `parent`, to which its commands go.
  bool Subclass(UINT id, CWnd* parent, DWORD exStyle, DWORD style);
  // The size of the buttons laid out in one docked row; owners size the placeholder with it.
  CSize RecalcLayout();
  void HideButton(int index, BOOL hide);
  void UpdateButton(int index) override;
  // Makes the button under the cursor hot (update: repaints at once).
  void RaiseButton(BOOL update);

  int GetHotIndex() const { return m_hot; }
  int GetPressedIndex() const { return m_pressed; }

protected:
  LRESULT OnCreate(WPARAM, LPARAM);
  void OnSetFocus(CWnd* other);
  void OnKillFocus(CWnd* other);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  LRESULT OnMouseLeave(WPARAM, LPARAM);
  void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

private:
  bool CanRaise() const;
  int ButtonUnderCursor() const;
  // The button becomes the hot one (-1: none), as hot tracking moves it.
  void TrackHot(int index, BOOL update);
  // The first navigable button after `from` in the direction, wrapping round; -1 for none.
  int NextNavigable(int from, int step) const;
  // Moves the hot style to the button (-1: none) and redraws.
  void SetHot(int index);
  void Redraw();
  void ShowStatus(UINT id);

  bool m_tabStop;
  bool m_hasFocus = false;
  int m_pressed = -1;
  int m_hot = -1;
};

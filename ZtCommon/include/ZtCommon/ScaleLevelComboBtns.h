#pragma once
// The toolbar's zoom-scale and level boxes: they ask the active view for a scale or for the levels
// to show, and the view tells them its state through SetScale and Update.
#include "ZTViewCtrl/FocusCtrl.h"
#include "ZTViewCtrl/ScaleHolders.h"
#include "ZTViewCtrl/XComboBtn.h"

class CScaleComboBtn : public CXComboBtn {
public:
  // Posted to the active view: the scale in percent, -1 to fit the window, -2 to fit the width.
  static constexpr UINT kZoomScaleMessage = 0x922;

  CScaleComboBtn();
  ~CScaleComboBtn() override;
  static SECStdBtn* CreateButton() { return new CScaleComboBtn; }
  static DWORD GetPrefferedStyle() { return WS_DISABLED | CBS_DROPDOWN; }
  static int GetMinWidth() { return 70; }
  static int GetPrefferedHeight() { return 200; }

  // The box shows the scale when it changes; SetScale(float) keeps to the holder's limits.
  bool SetScale(int percent);
  bool SetScale(float factor);
  CScaleHolder& GetScaleHolder() { return m_holder; }

  // A typed scale is checked, refused with its message, or asked of the view.
  void OnEnter() override;
  void OnDisable() override;
  void OnBoxNotify(UINT code) override;

protected:
  void OnBoxCreated() override;
  // The box is gone: its edit field leaves the focus controls.
  void PostNcDestroy() override;

private:
  // The edit field of the box, which has the keyboard focus as the box window.
  class CBoxFocus : public FocusCtrl::CEditFocusCtrlImpl {
  public:
    HWND getHWND() const override { return m_box; }
    HWND m_box = nullptr;
  };

  // The current scale; one outside the limits (a special scale, or none) leaves none.
  void TakeScale(int percent);
  void ShowScale();

  CScaleHolder m_holder;
  CBoxFocus m_focus;
  bool m_bValidating = false;
};

class CSelLevelComboBtn : public CXComboBtn {
public:
  // Posted to the active view: the number of levels to show.
  static constexpr UINT kShowLevelMessage = 0x95B;

  CSelLevelComboBtn();
  static SECStdBtn* CreateButton() { return new CSelLevelComboBtn; }
  static DWORD GetPrefferedStyle() { return WS_DISABLED | WS_VSCROLL | CBS_HASSTRINGS | CBS_DROPDOWNLIST; }
  static int GetMinWidth() { return 80; }
  static int GetPrefferedHeight() { return 150; }

  // Lists the levels 1 to count and selects the level. A box not made yet lists nothing.
  void Update(int level, int count);

  void OnDisable() override;
  void OnBoxNotify(UINT code) override;

private:
  int m_nLevel = 0;
  int m_nCount = 0;
};

#pragma once
// Combo boxes on the program's toolbars: the kit's combo button with the system's button faces,
// its keys, the selection it remembers while its list is open, and the helpers that pass a choice
// on to the active view or the main window.
#include <QPointer>

#include "ZTViewCtrl/ToolBarBase.h"
#include "platform/ui/ToolBarKit.h"

class QLabel;

// Passes messages on; the toolbar buttons of the program share it.
class CXComboBtnBase {
public:
  // To the active view of the main window's active frame (the main window's own without one);
  // nothing without a view. Posted, or sent with its answer.
  static LRESULT ForwardMessageToActiveView(UINT message, WPARAM wParam, LPARAM lParam, bool post);
  static LRESULT ForwardMessageToMainWnd(UINT message, WPARAM wParam, LPARAM lParam, bool post);
};

// A kit button that draws its face as the system's buttons do.
template <class Base>
class CZTStdBtnImpT : public Base {
public:
  void LoadItemBitmap(SECBtnDrawData& data) override { Face().LoadItemBitmap(data); }
  void DrawDisabled(SECBtnDrawData& data, int x, int y, int cx, int cy) override {
    Face().DrawDisabled(data, x, y, cx, cy);
  }
  void OnDrawFaceBlt(int x, int y, int cx, int cy, SECBtnDrawData& data, int srcX, int srcY) override {
    Face().OnDrawFaceBlt(x, y, cx, cy, data, srcX, srcY);
  }
  BOOL OnDrawButtonAsSeparator(CDC& dc) override { return Face().OnDrawButtonAsSeparator(dc); }

private:
  // A system button in this button's state.
  CZTStdBtn& Face() {
    static_cast<SECStdBtn&>(m_face) = static_cast<const SECStdBtn&>(*this);
    return m_face;
  }
  CZTStdBtn m_face;
};

class CXComboBtn : public CZTStdBtnImpT<SECComboBtn>, public CXComboBtnBase {
public:
  static SECStdBtn* CreateButton() { return new CXComboBtn; }

  // Enter while the list is closed.
  virtual void OnEnter() {}
  // The box was disabled: no selection.
  virtual void OnDisable() { SetCurSel(-1); }
  // The box was enabled.
  virtual void OnEnable() {}

  // Enter confirms the list's selection or calls OnEnter; Escape in an open list restores the
  // selection it opened with; Delete edits the text. All three are eaten.
  BOOL PreTranslateMessage(MSG* message) override;
  // A press reaches the kit only while the box is not shown or the bar is customised.
  BOOL BtnPressDown(CPoint point) override;
  void OnBoxNotify(UINT code) override;

  // The message the main window gets when Escape restores the selection.
  static constexpr UINT kSelectionRestored = 0x906;

protected:
  LRESULT OnEnableMessage(WPARAM enable, LPARAM);
  DECLARE_MESSAGE_MAP()

  // The selection when the list opened; -1 for none.
  int m_nSelection = -1;
};

// A combo button with a caption before its box: the first line of the string of its command id,
// in the bar's font. The button keeps its width; a caption that leaves the box less than 20
// pixels widens it by 20.
//
// While the bar is customised (or Alt is held) a selected button (kSelectedStyle) can be made
// wider or narrower: a press on the box's right-most 3 pixels drags that edge, and the release
// stores the new width, lays the frame out again and resizes the box. Over that edge the box shows
// the resize cursor, elsewhere the arrow; its other presses then go to the bar, and the box of a
// selected button is framed by a 3-pixel rectangle.
class CTextComboBtn : public CXComboBtn {
public:
  // The style bit of a button selected in customisation.
  static constexpr UINT kSelectedStyle = 0x1000000;

  CTextComboBtn();
  ~CTextComboBtn() override;
  static SECStdBtn* CreateButton() { return new CTextComboBtn; }

  // 0 shows the caption and the box; any other mode shows the kit's button.
  void SetMode(int mode);
  void SetPos(int x, int y) override;
  int GetWidth() const override;
  void SetStyle(UINT style) override;
  // Kind 2 is the width (a 16-bit value).
  void SetBtnInfo(int kind, DWORD data);
  // Ignored while disabled; the kit's while the button shows or the bar is customised; otherwise a
  // press on the caption opens or closes the list.
  BOOL BtnPressDown(CPoint point) override;
  using CComboBox::OnToolHitTest;
  // A tip only over the caption while the box shows.
  INT_PTR OnToolHitTest(TOOLINFO* info) const override;

  // A press on the box, at a point of its own (client coordinates): TRUE when customising took it.
  BOOL LButtonDown(UINT flags, CPoint point);
  // The box's cursor at the point while customising; FALSE (the box's own cursor) otherwise.
  BOOL SetCursor(CPoint point);
  void Draw(SECBtnDrawData& data) override;

  const CString& GetCaption() const { return m_caption; }
  const CRect& GetCaptionRect() const { return m_captionRect; }
  // The width the button keeps, as set or stored.
  int GetStoredWidth() const { return m_width; }
  bool IsShown() const { return m_shown; }

protected:
  void OnBoxCreated() override;

private:
  class CBoxWatch;
  friend class CBoxWatch;
  bool IsCustomising() const;
  void ResizeTo(int screenX);
  void EndResize(int screenX);
  int CaptionWidth() const;
  void LoadCaption() const;
  void Place();

  mutable CString m_caption;
  CRect m_captionRect;
  int m_width = -1;
  bool m_shown = false;
  // The bar owns it; it goes with the bar or with the button.
  QPointer<QLabel> m_label;
  // While the box's edge is dragged: where the press was (screen) and the box's width then.
  bool m_resizing = false;
  int m_resizeFrom = 0, m_resizeWidth = 0;
};

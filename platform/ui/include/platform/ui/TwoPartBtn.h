#pragma once
// The kit's two-part toolbar button: a face that acts as a normal button and a narrow arrow part
// on its right. A press on the arrow of a button with the drop-down style raises the drop-down
// notice, which calls OnDropDown while the arrow shows pressed; it sends no command. A release on
// the face passes the command on when OnFaceReleased says so.
#include "platform/ui/ToolBarKit.h"

class SECTwoPartBtn : public SECStdBtn {
public:
  // The button map's style of a button with a drop-down part.
  static constexpr UINT kDropDownStyle = 8;
  static constexpr int kArrowWidth = 14;

  // A two-part button is as wide as a button plus its arrow (a 16-pixel image's width without a bar).
  int GetWidth() const override;
  // The layout places it: from now on it is two-part.
  void SetPos(int x, int y) override;
  void Draw(SECBtnDrawData& data) override;
  BOOL BtnPressDown(CPoint point) override;
  void BtnPressMouseMove(CPoint point) override;
  UINT BtnPressUp(CPoint point) override;

  CRect GetFaceRect() const;
  CRect GetArrowRect() const;
  bool IsArrowPressed() const { return m_bArrowPressed; }

  UINT m_nExStyle = kDropDownStyle;
  BOOL m_bTwoPart = FALSE;

protected:
  // The arrow was pressed.
  virtual void OnDropDown() {}
  // The face was clicked; TRUE passes the button's command to the bar's owner.
  virtual BOOL OnFaceReleased() { return TRUE; }
  // The face in its state, within the face rectangle.
  virtual void DrawFace(SECBtnDrawData& data);
  void DrawArrow(CDC& dc);
  // Repaints the button on its bar at once.
  void Repaint();

private:
  void NotifyDropDown();
  bool m_bArrowPressed = false;
};

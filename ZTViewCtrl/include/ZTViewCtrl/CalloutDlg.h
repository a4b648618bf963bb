#pragma once
// The balloon that opens beside a box's dotted-line symbol and lists the positions the box also
// reports to; one click picks one (or nothing), Escape or leaving the balloon closes it. Beside
// it, the pad window that paints only its background and the scroll-arrow button.
#include <memory>
#include <vector>

#include "ZTViewCtrl/HelpDlg.h"
#include "platform/ui/Controls.h"

class CXPTheme;

class CZTBox;
class CZTView;

class CCalloutDlg : public CDialog {
public:
  static constexpr UINT IDD = 13072;
  static constexpr COLORREF kItemColor = 0xFF0000;
  static constexpr int kArrowWidth = 15, kArrowHeight = 30;

  CCalloutDlg(CZTView* view, CZTBox* box, const std::vector<CString>& items, CWnd* parent);
  // The item picked, -1 for none.
  int GetPicked() const { return m_picked; }
  int GetHot() const { return m_hot; }
  // Measures the title and items, places the balloon at the box's symbol and shapes it.
  void Layout();
  // The item a client point lies over for hovering (inset 6) or for a click (inset 10); -1.
  int ItemAt(CPoint point, int inset) const;

protected:
  BOOL OnInitDialog() override;
  void OnPaint();
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnKillFocus(CWnd* next);
  DECLARE_MESSAGE_MAP()

private:
  CZTView* m_pView;
  CZTBox* m_pBox;
  std::vector<CString> m_items;
  int m_width = 0, m_height = 0;
  int m_textLeft = 0, m_firstTop = 0, m_lineHeight = 0;
  CString m_title;
  int m_picked = -1;
  int m_hot = -1;
};

class CXBasePadWnd : public CWnd {
public:
  explicit CXBasePadWnd(bool buttonFace = true);
  COLORREF getBackgroundColor() const;

protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()

private:
  bool m_bButtonFace;
};

// An owner-drawn button (BS_OWNERDRAW) that looks like a scroll bar's up or down arrow: themed
// when the desktop has a visual theme, else the classic frame control.
class CArrowButton : public CButton {
public:
  explicit CArrowButton(bool up);
  ~CArrowButton() override;
  // Binds the owner-drawn button of the id.
  BOOL SubclassDlgItem(int id, CWnd* dialog);
  void DrawItem(DRAWITEMSTRUCT* item) override;

private:
  bool m_bUp;
  std::unique_ptr<CXPTheme> m_pTheme;
  bool m_bThemeOpen = false;
};

#pragma once
// The base of the drop-down format pickers: a button drawn like a drop-down combo box (a sample
// and a text on the left, an arrow on the right). A click or the Down key opens the popup that a
// derived class supplies; the popup's three messages come back here and go on to the parent,
// with the picker's control id as lParam.
#include "platform/ui/Controls.h"
#include "platform/ui/MsgMap.h"

class CDC;

// The messages of the picker protocol; wParam is the chosen value.
constexpr UINT UM_CLOSEUP = 0x949, UM_SELENDOK = 0x94A, UM_SELENDCANCEL = 0x94B, UM_SELCHANGE = 0x94C;

class CXBasePicker;

// Draws a picker's text in its place; false lets the picker draw its own.
class IDrawExtendedText {
public:
  virtual ~IDrawExtendedText() = default;
  virtual bool drawExtendedText(CXBasePicker* picker, CDC* dc, const CRect& content) = 0;
};

class CXBasePicker : public CButton {
public:
  CXBasePicker();
  ~CXBasePicker() override;

  // A child window of `parent`, placed and then kept at combo-box proportions.
  BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CButton::Create;
  // Takes the place of the dialog's button of the id: same place, text and id; the button hides.
  BOOL SubclassDlgItem(int id, CWnd* dialog);

  bool isActive() const { return m_active; }
  void setActive(bool active);
  bool isTrackSel() const { return m_trackSel; }
  void setTrackSel(bool track) { m_trackSel = track; }
  bool isUndefinedState() const { return m_undefined; }
  void SetUndefinedState(bool undefined);
  void setDrawExtendedText(IDrawExtendedText* drawer) { m_extendedText = drawer; }
  // Keeps the dialog the picker is in drawn active while the popup has the focus.
  void NotifyActivatedWnd();
  CWnd* GetActivatedWnd() const { return m_activatedWnd; }
  const CRect& GetArrowRect() const { return m_arrowRect; }

  BOOL PreTranslateMessage(MSG* message) override;
  void DrawItem(DRAWITEMSTRUCT* item) override;

  // The click of the button: opens the popup of an enabled picker.
  virtual void OnClicked();
  // The picker of the id among the window's children, or null.
  static CXBasePicker* FromDlgItem(CWnd* parent, int id);

protected:
  virtual void drawBkgnd(CDC* dc, const CRect& content, UINT state);
  virtual void drawSample(CDC* dc, const CRect& content, UINT state);
  virtual void drawWindowText(CDC* dc, const CRect& content, UINT state);
  virtual void getWndTxt(CString& text, CRect& textRect, const CRect& content, UINT state, COLORREF& colour);
  // Opens the popup below or beside the window rectangle (screen coordinates); the base has none
  // and closes at once.
  virtual void doPopup(const CRect& windowRect);
  virtual void SetWindowSize();
  virtual LRESULT handleSelEndOK(WPARAM wParam, LPARAM lParam);
  virtual LRESULT handleSelEndCancel(WPARAM wParam, LPARAM lParam);
  virtual LRESULT handleSelChange(WPARAM wParam, LPARAM lParam);

  // Sends the picker message to the parent with the control id; nothing without a parent.
  void NotifyParent(UINT message, WPARAM wParam);
  // The content rectangle of the client area: inside the edge, left of the arrow.
  CRect ContentRect() const;

  LRESULT OnCreate(WPARAM, LPARAM);
  void OnPaint();
  void OnSize(UINT kind, int cx, int cy);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnSetFocus(CWnd*);
  void OnKillFocus(CWnd*);
  LRESULT OnSelEndOK(WPARAM wParam, LPARAM lParam);
  LRESULT OnSelEndCancel(WPARAM wParam, LPARAM lParam);
  LRESULT OnSelChange(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  void FindActivatedWnd();

  bool m_active = false;
  bool m_trackSel = false;
  bool m_themed = false;
  bool m_undefined = false;
  bool m_pressed = false;
  bool m_sizing = false;
  CWnd* m_activatedWnd = nullptr;
  IDrawExtendedText* m_extendedText = nullptr;
  CRect m_arrowRect;
};

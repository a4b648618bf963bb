#pragma once
// The chooser of the borders a box's field shows: nine pictures in a three-by-three grid. The
// focus moves in reading order with Left and Right and in column order with Up and Down; Enter,
// Space or a click reports the focused type once; Escape or a click outside reports nothing.
// DrawFldBorderButton paints the same pictures on the toolbar button's face.
#include "Widgetry/PopupBase.h"

enum EFieldBorderType : int {
  eFldBorderNone = 0,
  eFldBorderTop = 1,
  eFldBorderBottom = 2,
  eFldBorderLeft = 3,
  eFldBorderRight = 4,
  eFldBorderTopBottom = 5,
  eFldBorderAll = 6,
  eFldBorderOutside = 7,
  eFldBorderDoubleOutside = 8,
};

class IFieldsBorderSink {
public:
  virtual ~IFieldsBorderSink() = default;
  virtual void onFieldBorderSelected(EFieldBorderType type) = 0;
};

class CFieldBorderPopup : public CPopupBase {
public:
  CFieldBorderPopup(IFieldsBorderSink* sink, CPoint point, CWnd* parent, EFieldBorderType type);
  ~CFieldBorderPopup() override;

  // Shows the popup at its point; false (and no window) without a parent window.
  virtual bool Create();
  using CPopupBase::Create;
  // 1 makes the focused type current, 2 reports the current type, 4 closes; false without a
  // window.
  virtual bool OnActionDo(int flags);
  // Alt does nothing here.
  void DisposePopup() override {}
  BOOL PreTranslateMessage(MSG* message) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;

  static bool GetRectByType(CRect* rect, int type);
  bool PointerAllocate(CPoint point);
  void GoToTheRight(int steps = 1) { FocusSwitcher(false, steps); }
  void GoToTheLeft(int steps = 1) { FocusSwitcher(false, -steps); }
  void GoToTheBottom(int steps = 1) { FocusSwitcher(true, steps); }
  void GoToTheTop(int steps = 1) { FocusSwitcher(true, -steps); }
  bool IsStyleXP() const { return true; }
  static CString GetTooltip(int type);

  int GetFocusedType() const { return m_focused; }
  int GetCurrentType() const { return m_current; }

protected:
  void SetWindowSize();
  void DrawCellXP(CDC* dc, int type);
  void FocusSwitcher(bool columnOrder, int steps);

  void OnPaint();
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  // A click outside closes it without a report.
  void OnClose();
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()

private:
  IFieldsBorderSink* m_sink;
  CPoint m_point;
  CWnd* m_parent;
  int m_opening, m_current, m_focused;
  bool m_closing = false;
};

// The picture of a field-border type; bit 0x100 of the state draws it greyed, the highlight
// lightens it. False without a device context.
bool DrawFldBorderButton(CDC* dc, int type, const CRect& rect, int state, bool highlight);

#pragma once
// The base of the drop-down choosers: a borderless popup under the button that opened it. It
// lets only the keys that move or end a choice through, ends as a cancel on Alt with a key and
// when a click outside closes it, and stays within the work area of its monitor.
//
// The preview pad is a small static area painted by its owner through a callback.
#include "platform/ui/Controls.h"
#include "platform/ui/MsgMap.h"

// A popup closes itself with this message, posted to itself.
constexpr UINT UM_DESTROY = 0x921;

class CPopupBase : public CWnd {
public:
  // The area (screen coordinates) in which releasing the left button does not end the popup:
  // the button that opened it, so that the release of the opening click is ignored.
  void SetAuxRect(const CRect& rect) { m_auxRect = rect; }
  const CRect& GetAuxRect() const { return m_auxRect; }
  // Ends the popup as a cancel.
  virtual void DisposePopup() = 0;

  BOOL PreTranslateMessage(MSG* message) override;
  // Moves the rectangle onto the work area of the monitor nearest to its top-left corner; past
  // the bottom it opens above the point it was meant to hang from.
  static void ClipWindowRect(CRect& rect);
  // The work area of the monitor nearest to the point (screen coordinates).
  static CRect GetMonitorWorkRect(CPoint point);

protected:
  // Creates the popup window: top-level (owned by `parent`) or a child of it.
  BOOL CreatePopup(const CRect& rect, CWnd* parent, bool child, bool visible);
  // Whether the owner's application is active, told to the popup by the float-status message.
  void NoteOwnerActivation(CWnd* parent);

  LRESULT OnFloatStatus(WPARAM flags, LPARAM);
  LRESULT OnDestroyPopup(WPARAM, LPARAM);
  // A click outside the popup closes it: that is a cancel.
  void OnClose();
  DECLARE_MESSAGE_MAP()

  CRect m_auxRect;
};

// Paints a preview into a rectangle of a device context.
class IXPreviewCB {
public:
  virtual ~IXPreviewCB() = default;
  virtual void drawPreview(CDC* dc, const CRect& rect) = 0;
};

class CPreviewPad : public CWnd {
public:
  // The largest square of the client area, centred.
  void getSquareRect(CRect& rect) const;

  IXPreviewCB* m_previewCB = nullptr;
  bool m_keepSquare = true;
  bool m_edge = true;

protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()
};

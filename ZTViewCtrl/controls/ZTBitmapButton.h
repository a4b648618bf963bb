#pragma once
// A button that shows pictures: a normal one and, when given, a selected and a focused one,
// stretched to the button. With the transparent flag the colour of the normal picture's top-left
// pixel shows the button face instead.
#include <QImage>

#include "platform/gdi/GdiplusTypes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MsgMap.h"

class CZTBitmapButton : public CButton {
public:
  enum : DWORD {
    kTransparent = 1,
    kAutoFocusRect = 0x10010000,
    kExplicitFocusRect = 0x10020000,
    kColorFromImage = 0x10040000,
  };

  BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CButton::Create;
  // The bitmap resources: the normal picture always, the others when their ids are not 0; without
  // a focus picture the normal one with a dotted focus rectangle stands for it. False when the
  // normal picture does not load.
  BOOL LoadBitmaps(UINT normalId, UINT selectedId = 0, UINT focusId = 0);
  void SetFlags(DWORD flags);
  DWORD GetFlags() const { return m_flags; }
  // Only while the transparent flag is set.
  void SetTransparentColor(const Gdiplus::Color& colour);
  Gdiplus::Color GetTransparentColor() const { return m_transparent; }
  void SetFocusRect(const Gdiplus::Rect& rect);
  Gdiplus::Rect GetFocusRect() const { return m_focusRect; }
  void SetSelectStatus(int status);
  int GetSelectStatus() const { return m_selectStatus; }
  bool HasSelectedImage() const { return !m_selected.isNull(); }

  void DrawItem(DRAWITEMSTRUCT* item) override;

protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()

private:
  void RebuildFocusImage();

  int m_selectStatus = 0;
  Gdiplus::Color m_transparent{0xFF000000};
  QImage m_normal, m_selected, m_focus, m_disabled, m_offscreen;
  DWORD m_flags = 0;
  Gdiplus::Rect m_focusRect;
};

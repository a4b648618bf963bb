#pragma once
// The cover page as it will print: an A4 page, scaled into the control with a drop shadow, and
// the cover text in the cover's font, colour and alignment, half an inch inside the page.
#include "VLZtxx/records/CTextStyle.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "platform/ui/Wnd.h"

class ZT5WIZARD_API CStaticPreview : public CWnd {
public:
  // Takes the place of the dialog's control.
  bool CreateInPlaceOf(CWnd* dialog, int id);

  void SetText(const CString& text) { m_text = text; }
  void SetLandscape(bool landscape) { m_landscape = landscape; }
  void SetIncluded(bool included) { m_included = included; }
  void SetStyle(const CTextStyle& style) { m_style = style; }
  void Redraw();

  // The page in a client area of the size, centred: portrait 0.7 times as wide as high.
  static CRect PageRect(int width, int height, bool landscape);

protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()

private:
  CString m_text;
  CTextStyle m_style;
  bool m_landscape = false;
  bool m_included = true;
};

#pragma once
// A form view: a dialog template's controls on a child window inside a scroll area. The form
// never gets smaller than its template: a smaller frame scrolls over it (or clips it, with
// scrolling off), a larger one stretches it, so that a layout kit can place the controls.
#include <QPointer>
#include <QScrollArea>

#include "platform/ui/Dialog.h"

class CFormView : public CDialog {
public:
  explicit CFormView(const DLGTEMPLATE& dialogTemplate) : CDialog(dialogTemplate) {}
  explicit CFormView(UINT templateId) : CDialog(templateId) {}
  ~CFormView() override;

  // The frame as a child of the parent at the rectangle (parent client pixels), the form in it,
  // then OnInitDialog. False without a template or when the form exists.
  BOOL CreateForm(CWnd* parent, const CRect& rect);
  // The scroll area that holds the form; null before CreateForm.
  QScrollArea* Frame() const { return m_frame; }
  void MoveFrame(const CRect& rect);
  CRect GetFrameRect() const;
  // The template's size in pixels.
  CSize TemplateSize() const { return m_templateSize; }
  void SetScrolling(bool on);

private:
  QPointer<QScrollArea> m_frame;  // the parent may take it down first
  CSize m_templateSize{0, 0};
};

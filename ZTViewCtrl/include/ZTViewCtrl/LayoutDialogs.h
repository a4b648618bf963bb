#pragma once
// The resizable dialog of the system: a help dialog whose controls move by the layout kit's
// fractions and panes, and that comes back at the place and size it had when it last closed
// (kept under its section name; no section, no keeping).
//
// A dialog adds its items in OnInitDialog after the base's, then calls UpdateLayout. A sheet grows
// its tabs and pages with the window and keeps its buttons at the bottom right; each page lays its
// own controls out with its kit as the sheet resizes it.
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/ui/FormView.h"
#include "platform/ui/LayoutKit.h"

class ETSLayoutDialog : public CHelpDlg {
public:
  ETSLayoutDialog(UINT templateId, CWnd* parent, const CString& section = CString());
  ETSLayoutDialog(const DLGTEMPLATE& dialogTemplate, CWnd* parent, const CString& section = CString());

protected:
  BOOL OnInitDialog() override;
  // The stored place is taken back and every control placed.
  void UpdateLayout();
  CLayoutKit& Layout() { return m_layout; }
  void OnSize(UINT kind, int cx, int cy);
  void OnDestroy();

  CString m_section;
  CLayoutKit m_layout;
  DECLARE_MESSAGE_MAP()
};

class ETSLayoutPropertyPage : public CPropertyPage {
public:
  using CPropertyPage::CPropertyPage;
  // Places the controls for the page's present size (the sheet calls it as it sizes the page).
  void Relayout() { m_layout.Layout(); }

protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  CLayoutKit& Layout() { return m_layout; }
  void OnSize(UINT kind, int cx, int cy);

  CLayoutKit m_layout;
  DECLARE_MESSAGE_MAP()
};

class ETSLayoutPropertySheet : public CHelpPropertySheet {
public:
  ETSLayoutPropertySheet(const WCHAR* caption, CWnd* parent, const CString& section, UINT selectPage = 0,
                         int helpId = -1);
  // The page at the size the sheet gives its pages now.
  void SizePage(CPropertyPage* page);

protected:
  BOOL OnInitDialog() override;
  void OnSize(UINT kind, int cx, int cy);
  void OnDestroy();

  CString m_section;
  CSize m_first{0, 0};
  bool m_resizable = false;
  QWidget* m_grip = nullptr;
  DECLARE_MESSAGE_MAP()
};

// A form view whose controls the layout kit places as its frame resizes it.
class ETSLayoutFormView : public CFormView {
public:
  using CFormView::CFormView;

protected:
  BOOL OnInitDialog() override;
  CLayoutKit& Layout() { return m_layout; }
  void OnSize(UINT kind, int cx, int cy);

  CLayoutKit m_layout;
  DECLARE_MESSAGE_MAP()
};

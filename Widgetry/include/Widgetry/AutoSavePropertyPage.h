#pragma once
// A layout-managed page whose OK first tells its sheet (UM_OK), so that the sheet stores what all
// its pages hold into the item it edits, whichever page is shown.
#include "ZTViewCtrl/LayoutDialogs.h"
#include "platform/CString.h"

// Sent by a page to its sheet when OK is pressed; no parameters.
constexpr UINT UM_OK = 0x096B;

// The page's own copy of its template, so that the tab can carry another caption than the template.
struct CCaptionedTemplate {
  CCaptionedTemplate(const DLGTEMPLATE& pageTemplate, const CString& tabCaption);
  CString m_tabCaption;
  DLGTEMPLATE m_captioned;
};

class CAutoSavePropertyPage : private CCaptionedTemplate, public ETSLayoutPropertyPage {
public:
  // An empty tab caption keeps the template's.
  CAutoSavePropertyPage(const DLGTEMPLATE& pageTemplate, const CString& tabCaption = CString());
  // The sheet runs it for each page it created, when it is confirmed.
  void OnOK() override;
};

#include "Widgetry/AutoSavePropertyPage.h"

CCaptionedTemplate::CCaptionedTemplate(const DLGTEMPLATE& pageTemplate, const CString& tabCaption)
    : m_tabCaption(tabCaption), m_captioned(pageTemplate) {
  if (!m_tabCaption.IsEmpty()) m_captioned.caption = m_tabCaption.GetString();
}

CAutoSavePropertyPage::CAutoSavePropertyPage(const DLGTEMPLATE& pageTemplate, const CString& tabCaption)
    : CCaptionedTemplate(pageTemplate, tabCaption), ETSLayoutPropertyPage(m_captioned) {}

void CAutoSavePropertyPage::OnOK() {
  if (CPropertySheet* sheet = GetSheet()) sheet->SendMessage(UM_OK);
  ETSLayoutPropertyPage::OnOK();
}

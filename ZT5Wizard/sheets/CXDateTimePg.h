#pragma once
// The date format of a date field, chosen from the shared table of date patterns, with a preview
// of a sample date in the chosen pattern. A stored time part is kept.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "ZT5Wizard/DialogBasedProp.h"

class XLocaleInfo;

class ZT5WIZARD_API CXDateTimePg : public CDialogBasedProp {
public:
  static constexpr UINT IDD = 4506;
  enum : int { IDC_FORMATS = 4512, IDC_PREVIEW = 4791 };

  // Without a locale, the application's locale service formats the list and the preview.
  CXDateTimePg(XProperty* property, CWnd* parent, XLocaleInfo* locale = nullptr);

  bool doApply() override;
  XProperty* getXProperty() override { return m_property.get(); }

protected:
  BOOL OnInitDialog() override;
  void OnFormatChosen();
  DECLARE_MESSAGE_MAP()

private:
  using DateTimeProp = CPropT<CDateTimeStyle, XP_DATE_TIME>;
  CString chosenPattern() const;
  void showPreview();

  XPtr<DateTimeProp> m_property;
  XLocaleInfo* m_locale;
  CString m_timePart;  // with its line feed, as stored
};

#pragma once
// How a name field shows a person's name: one of the name formats, with a preview of a sample
// name in it. It is opened from the Define Fields grid, whose project formats the preview.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CNameStyle.h"
#include "ZT5Wizard/DialogBasedProp.h"

class XLocaleInfo;

class ZT5WIZARD_API CXNameFmt : public CDialogBasedProp {
public:
  static constexpr UINT IDD = 4504;
  enum : int { IDC_FORMATS = 4855, IDC_PREVIEW = 4790 };

  CXNameFmt(XProperty* property, CWnd* parent);

  bool doApply() override;
  XProperty* getXProperty() override { return m_property.get(); }

protected:
  BOOL OnInitDialog() override;
  void OnFormatChosen();
  DECLARE_MESSAGE_MAP()

private:
  using NameProp = CPropT<CNameStyle, XP_NAME>;
  // The project's locale service of the owning Define Fields grid; null without one.
  XLocaleInfo* formatter() const;
  void showPreview();

  XPtr<NameProp> m_property;
  CNameStyle m_work;
  bool m_initialised = false;
};

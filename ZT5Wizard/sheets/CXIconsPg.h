#pragma once
// "Advanced" of a profile item: the icon shown before and after the item's field, each a picture
// field of the source or a picture chosen through the sheet's picture helper, and whether the
// field is hidden. Only what the user touched is applied.
#include "VLZtxx/records/CProfileItemStyle.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "sheets/CXNewPropSheet.h"
#include "vlx/XPtr.h"

class XProject;

class ZT5WIZARD_API CXIconsPg : public CXBasePropPage {
public:
  static constexpr UINT IDD = 5003;
  enum : int {
    IDC_BEFORE = 4780,
    IDC_BEFORE_FIELD = 4781,
    IDC_BEFORE_FILE = 4782,
    IDC_BEFORE_COMBO = 4739,
    IDC_BEFORE_PATH = 4685,
    IDC_BEFORE_BROWSE = 4773,
    IDC_AFTER = 4800,
    IDC_AFTER_FIELD = 4708,
    IDC_AFTER_FILE = 4783,
    IDC_AFTER_COMBO = 4740,
    IDC_AFTER_PATH = 4686,
    IDC_AFTER_BROWSE = 4774,
    IDC_VISIBILITY = 4848,
    IDC_VISIBILITY_LINE = 4813,
    IDC_HIDE = 4847,
    IDC_WIDTH_MARK = 4093,
  };

  // The source gives the picture fields.
  CXIconsPg(XProperty* property, XProject* source);
  ~CXIconsPg() override;

  EPgType getPgType() override { return epgIcons; }
  XProperty* getXProperty() override { return m_property.get(); }
  void setXProperty(XProperty* property) override { m_property = XPtr<XProperty>(property); }
  bool doApply() override;
  void drawSample(CDC*, const CRect&) override {}
  // With copy the page's property takes the given one's values, else the given one replaces it.
  void loadFromProperty(XProperty* property, bool copy);
  void writeToProperty(XProperty* property);

protected:
  BOOL OnInitDialog() override;
  void OnCheck(UINT id);
  void OnRadio(UINT id);
  void OnHide();
  void OnBrowse(UINT id);
  void OnCombo(UINT id);
  DECLARE_MESSAGE_MAP()

private:
  struct CSide {
    int check, fromField, fromFile, combo, path, browse;
    LONG bit;
    XPtr<vlx::XObj> CProfileItemStyle::*icon;
    int state = 0;  // of the three-state check
    XPtr<vlx::XObj> field, image;
  };
  CSide& SideOf(UINT id);
  CProfileItemStyle* Style() const;
  void LoadSide(CSide& side, CProfileItemStyle& style);
  void EnableSide(const CSide& side);
  bool IsChecked(int id) const;
  void SetChecked(int id, bool checked);
  void ChooseRadio(const CSide& side, bool fromField);

  XPtr<XProperty> m_property;
  XPtr<XProject> m_source;
  CSide m_sides[2];
  int m_hide = 0;
  LONG m_changed = 0;
};

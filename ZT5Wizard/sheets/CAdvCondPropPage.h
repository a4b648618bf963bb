#pragma once
// The "Advanced" page of a conditional format: whether the box is hidden. Its flag is always
// applied, through the sizing page's property.
#include "sheets/CXBoxSizing.h"

class ZT5WIZARD_API CAdvCondPropPage : public CXBasePropPage {
public:
  static constexpr UINT IDD = 4949;
  enum : int { IDC_HIDE_BOX = 4689 };
  static constexpr EXProperty kHideKind = EXProperty(-3);

  explicit CAdvCondPropPage(CXBoxSizing* sizing);

  EPgType getPgType() override { return epgHideBox; }
  EXProperty getXPropId() override { return kHideKind; }
  XProperty* getXProperty() override { return nullptr; }
  bool doApply() override { return false; }
  void drawSample(CDC*, const CRect&) override {}
  void clearFormat() override;
  void useSelection(XProperty* property) override;

protected:
  BOOL OnInitDialog() override;
  void OnHideBox();
  DECLARE_MESSAGE_MAP()

private:
  void setHidden(bool hidden);
  bool shownHidden() const;

  CXBoxSizing* m_sizing;
  bool m_initial = false;
};

#pragma once
// The "Box Sizing" page: a box's default width and height, automatic width and height among its
// peers, and a fixed width, shown in inches or millimetres after the regional measurement.
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CPosLayout.h"
#include "ZTViewCtrl/NumberEdits.h"
#include "sheets/CXNewPropSheet.h"

class ZT5WIZARD_API CXBoxSizing : public CXBasePropPage {
public:
  static constexpr UINT IDD = 4573;
  enum : int {
    IDC_WIDTH = 4044,
    IDC_HEIGHT = 4043,
    IDC_WIDTH_UNIT = 4618,
    IDC_HEIGHT_UNIT = 4619,
    IDC_AUTO_WIDTH = 4327,
    IDC_AUTO_HEIGHT = 4326,
    IDC_FIXED_WIDTH = 4689,
  };
  // The members the page hands on; the multi-record flag is never applied from here.
  static constexpr LONG kAppliedMembers = 0x177FF;
  // The pseudo kind the sheet knows the page by.
  static constexpr EXProperty kSizingKind = EXProperty(57);

  explicit CXBoxSizing(XProperty* property);

  EPgType getPgType() override { return epgSizing; }
  EXProperty getXPropId() override { return kSizingKind; }
  XProperty* getXProperty() override { return nullptr; }
  bool doApply() override { return true; }
  bool fillApplyList(CStdPropList* list) override;
  bool alwaysApply() override { return m_applyAnyway; }
  void drawSample(CDC*, const CRect&) override {}
  void clearFormat() override;
  void useSelection(XProperty* property) override;

  // The conditional format's hide-box page writes its flag through this page's property.
  CPosLayout* getLayout() { return m_layout.get(); }
  void setApplyAnyway() { m_applyAnyway = true; }

protected:
  BOOL OnInitDialog() override;
  void OnWidthChanged() { sizeTyped(IDC_WIDTH); }
  void OnHeightChanged() { sizeTyped(IDC_HEIGHT); }
  void OnAutoWidth();
  void OnAutoHeight();
  void OnFixedWidth();
  DECLARE_MESSAGE_MAP()

private:
  using Layout = CPropT<CPosLayout, XP_POS_LAYOUT>;
  void loadControls();
  void sizeTyped(int id);
  // The click's new state, shown on the box.
  int toggled(int id, LONG member, DWORD flag);
  void setFlag(DWORD flag, bool on);
  void autoWidthChanged(bool checked);

  XPtr<Layout> m_layout;
  CDblEd m_width;
  CDblEd m_height;
  bool m_inches;
  bool m_initialised = false;
  bool m_loading = false;
  bool m_applyAnyway = false;
};

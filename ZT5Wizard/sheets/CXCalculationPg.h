#pragma once
// The "Advanced" page of the box sheet: which fields of the boxes stay out of calculations, and
// whether the boxes stay out of counts or keep their contents through a data refresh.
//
// It asks the box helper by the helper's own names: the field's value format through
// getFieldProp and setFieldProp, the fields through enumFieldDefs, and whether contents may be
// locked as !isAccessRestricted. Over the inner boxes of a multi-record box it applies to the
// sub-boxes the sheet's sub-box scope names, which it hands the helper as its apply mode.
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CPosLayout.h"
#include "sheets/CXNewPropSheet.h"

class ZT5WIZARD_API CXCalculationPg : public CXBasePropPage {
public:
  static constexpr UINT IDD = 4574;
  enum : int { IDC_FIELDS = 4301, IDC_EXCLUDE_FROM_COUNTS = 4326, IDC_LOCK_CONTENTS = 4676 };
  static constexpr EXProperty kAdvancedKind = EXProperty(33);

  CXCalculationPg(XProperty* property, bool subBoxScope);

  EPgType getPgType() override { return epgAdvanced; }
  EXProperty getXPropId() override { return kAdvancedKind; }
  XProperty* getXProperty() override { return m_layout.get(); }
  bool doApply() override;
  void drawSample(CDC*, const CRect&) override {}
  bool isSubBoxScope() override { return m_subBoxScope; }
  BOOL OnKillActive() override;

protected:
  BOOL OnInitDialog() override;
  void OnExcludeFromCounts() { toggle(IDC_EXCLUDE_FROM_COUNTS, CPosLayout::M_LAYOUT_FLAG, CPosLayout::F_LAYOUT_FLAG); }
  void OnLockContents() { toggle(IDC_LOCK_CONTENTS, CPosLayout::M_LOCKED, CPosLayout::F_LOCKED); }
  void OnFieldChecked() { setDirty(true); }
  DECLARE_MESSAGE_MAP()

private:
  void toggle(int id, LONG member, DWORD flag);
  void fillFields();
  // The sheet's sub-box scope in sub-box scope, else none (-1).
  void passSubBoxScope();
  // The field's exclusion as the helper holds it: 1, 0, or 2 when the boxes differ; -1 for none.
  int exclusionOf(long fieldId) const;

  XPtr<CPropT<CPosLayout, XP_POS_LAYOUT>> m_layout;
  IXBoxPropHelper* m_helper = nullptr;
  bool m_subBoxScope;
};

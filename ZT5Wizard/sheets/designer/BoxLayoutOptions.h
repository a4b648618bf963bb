#pragma once
// The "Options" page of the cell-format sheet: whether the selected fields show their label and
// its text, truncation in fixed-size boxes, merging the selected cells and, for a single text
// box, the field it labels. It writes straight into the layout when the sheet applies.
#include "VLZtxx/records/CL6ItemStyle.h"
#include "sheets/CXNewPropSheet.h"
#include "sheets/designer/LayoutItemSelection.h"

class CLabel6Form;

class ZT5WIZARD_API CBoxLayoutOptions : public CXBasePropPage {
public:
  static constexpr UINT IDD = 4918;
  enum : int {
    IDC_SHOW_LABEL = 4695,
    IDC_LABEL = 4685,
    IDC_RESET = 4772,
    IDC_MERGE = 4735,
    IDC_FIELDS = 4739,
    IDC_TRUNCATE = 4747,
  };

  CBoxLayoutOptions(designer::CLayoutItemSelection& selection, CLabel6Form& canvas);

  EPgType getPgType() override { return epgCellOptions; }
  EXProperty getXPropId() override { return XP_FORMULA6; }
  XProperty* getXProperty() override { return nullptr; }
  bool doApply() override;
  void drawSample(CDC*, const CRect&) override {}

  bool isLabelMode() const { return m_labelItem != nullptr; }

protected:
  BOOL OnInitDialog() override;
  void OnShowLabel();
  void OnReset();
  void OnMerge();
  void OnTruncate();
  void OnChanged() { setDirty(true); }
  DECLARE_MESSAGE_MAP()

private:
  void fillFields();
  void updateReset();
  int checkOf(int id) const;
  void setCheck(int id, int state);
  // The field the chosen entry stands for; -1 for none.
  int chosenEntry() const;
  void applyLabelBinding();
  std::vector<XPtr<vlxl6::ILSItem>> targets() const;

  designer::CLayoutItemSelection& m_selection;
  CLabel6Form& m_canvas;
  CL6ItemStyle m_record;
  XPtr<vlxl6::ILSItem> m_labelItem;
  bool m_singleField = false;
  bool m_hasLabel = false;
  CString m_label;
  int m_startEntry = -1;
  int m_mergeState = BST_UNCHECKED;
  bool m_entireBox = false;
};

#pragma once
// The format sheets' helper for one condition record: the sheets read and write a working copy
// of the record's formats, and what a sheet applies is written into the record. Nothing reaches
// the project before the dialog's OK.
#include <memory>

#include "ZtCommon/LevelDialogs.h"
#include "controllers/conditions/CondItem.h"
#include "sheets/PropHelpers.h"

class CCondFormDlg;

class CCFPropHelper : public IXBoxPropHelper {
public:
  CCFPropHelper(CCondFormDlg* dialog, CCondItem* record);
  ~CCFPropHelper() override;
  CCFPropHelper(const CCFPropHelper&) = delete;
  CCFPropHelper& operator=(const CCFPropHelper&) = delete;

  // IXPropEvent: mode 9 applies the labels.
  bool onApply(CStdPropList* list, EApplyMode mode) override;
  EPropEventType GetType() override { return 6; }
  bool isConditionalFormat() override { return true; }
  // IXImgPropHelper: pictures go to the dialog's own helper.
  int getPictureUseCount(long) override { return -1; }
  long getSelectedPicture(CImgCBData& data, bool& mixed) const override;
  bool doReplacePicture(CWnd* parent, CImgCBData* data) override;
  void setFieldPicture(long, XPtr<vlxpu::IPUPicture>) override {}
  // IXFldPropHelper
  bool getFieldProp(long fieldId, XProperty* property) override;
  void setFieldProp(long fieldId, XProperty* property) override;
  bool getLabelProp(long fieldId, XProperty* property) override;
  void setLabelProp(long fieldId, XProperty* property) override;
  bool enumFieldDefs(XIterator** out) override;
  // IXBoxPropHelper
  bool isAccessRestricted() override { return false; }
  bool hasSelectedObjects() override;
  void setNextController(long) override {}
  void setApplyMode(long) override {}
  bool isApplyModeSelection() override { return false; }
  // No reference is added.
  bool getStdProp(EXProperty kind, XProperty** out) override;
  bool getFieldPropOf(long fieldId, XProperty* property) override;
  // The selection's active box's layout, else the layout the chart's first-level boxes take.
  bool getBoxLayout(vlxl6::ILSBoxLayout** out) override;
  void addFieldPicture(XPtr<vlxpu::IPUPicture>, long) override {}
  int getSelectedBoxCount() override { return -1; }

  CCondFormatSet& WorkingCopy() { return *m_copy; }
  bool IsChanged() const { return m_changed; }
  void ClearChanged() { m_changed = false; }
  // The working copy's box list of the value map, made when missing.
  CStdPropList& BoxList();
  // Whether a field definition other than a picture's is there to format.
  bool HasTextFields();
  // The first field definition whose type is not a picture; null for none.
  XPtr<XChFieldDef> FirstTextField();

private:
  static bool Read(CCondFormatSet::DesignMap& map, long fieldId, XProperty* property);
  static void Store(CCondFormatSet::DesignMap& map, long fieldId, XProperty* property);

  CCondFormDlg* m_dialog;
  CCondItem* m_record;
  std::unique_ptr<CCondFormatSet> m_copy;
  bool m_changed = false;
};

// Which of a record's formats Clear Format clears: box, field and connector formats, each
// checked where the record's changed flags have its bit.
class CCFClearDlg : public CCheckListDialog {
public:
  CCFClearDlg(CWnd* parent, DWORD* changed);
  int GetHelpID() override { return 35; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  DWORD* m_changed;
};

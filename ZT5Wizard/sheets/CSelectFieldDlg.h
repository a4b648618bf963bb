#pragma once
// The fields page of the format-fields sheet over one box or condition: its fields, checked where
// they have a format of their own (marked "*"), in value or in label formats. Applying the sheet
// stores its edits into every checked field through the box helper.
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/ui/CheckListBox.h"
#include "sheets/CXNewPropSheet.h"
#include "sheets/PropHelpers.h"

class CXFormatFieldsPropSheet;

class ZT5WIZARD_API CSelectFieldDlg : public CXBasePropPage, public IXImgPropHelper {
public:
  CSelectFieldDlg(CXFormatFieldsPropSheet* sheet, IXBoxPropHelper* helper);

  EPgType getPgType() override { return epgFields; }
  EXProperty getXPropId() override { return EXProperty(-1); }
  XProperty* getXProperty() override { return nullptr; }
  // Applying reaches onApply, which stores into the checked fields.
  bool alwaysApply() override { return true; }
  bool doApply() override { return true; }
  void drawSample(CDC* dc, const CRect& rect) override;

  // Every property of the list goes into every checked field; the box helper is then told twice.
  bool onApply(CStdPropList* list, EApplyMode mode) override;
  bool isConditionalFormat() override;
  long getSelectedPicture(CImgCBData& data, bool& mixed) const override;
  bool doReplacePicture(CWnd* parent, CImgCBData* data) override;

  // Value formats (true) or label formats; while a switch is pending, the one switched from.
  bool isFieldMode() const { return m_switchPending ? !m_fieldMode : m_fieldMode; }
  void setFieldMode(bool fieldMode);
  // Whether the field has a text or shadow format of its own in the current formats.
  bool isFieldDefine(long fieldId) const;

protected:
  BOOL OnInitDialog() override;
  void OnCheckChanged() {
    if (!m_filling) doCheckChange(true);
  }
  void OnSelectionChanged();
  void OnCheckAll() { checkAll(BST_CHECKED); }
  void OnUncheckAll() { checkAll(BST_UNCHECKED); }
  void OnClearFormat();
  DECLARE_MESSAGE_MAP()

private:
  // The list shows the formats switched to, marked and checked where a field has its own.
  void refillListMode();
  bool hasFormatIn(long fieldId, bool valueFormat) const;
  void markFormattedFields();
  void doCheckChange(bool store);
  void checkAll(int check);
  CCheckListBox list() const;
  long fieldAt(int index) const;

  CXFormatFieldsPropSheet* m_sheet;
  IXBoxPropHelper* m_helper;
  CTextStyle m_sampleText;
  CShadowStyle m_sampleShadow;
  bool m_fieldMode = true;
  bool m_switchPending = false;
  bool m_inCheckChange = false;
  bool m_filling = false;  // the page itself fills or marks the list
  bool m_initialised = false;
};

#pragma once
// The fields page of the format-fields sheet: the fields to format, checked, and a preview of the
// look the selected fields have in common; "Clear Format" gives the checked fields the plain look.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "platform/ui/CheckListBox.h"
#include "sheets/CXNewPropSheet.h"

class CXFormatFieldsPropSheet;
class IXFormatFieldPropHelper;

class ZT5WIZARD_API CChkFieldsList : public CXBasePropPage {
public:
  static constexpr UINT IDD = 4571;
  enum : int { IDC_FIELDS = 4036, IDC_CHECK_ALL = 4053, IDC_UNCHECK_ALL = 4054, IDC_CLEAR_FORMAT = 4773, IDC_NOTE = 4854 };

  CChkFieldsList(CXFormatFieldsPropSheet* sheet, IXFormatFieldPropHelper* helper);

  // The fields pages' dialog, and their preview: "AaBbCc" in the look the selected fields share.
  static const DLGTEMPLATE& FieldsTemplate();
  static void DrawFieldsSample(CDC* dc, const CRect& rect, const CTextStyle& text, const CShadowStyle& shadow);

  EPgType getPgType() override { return epgFields; }
  EXProperty getXPropId() override { return EXProperty(-1); }
  XProperty* getXProperty() override { return nullptr; }
  // The checked fields take the pages' edits whenever the sheet applies.
  bool alwaysApply() override { return true; }
  bool doApply() override;
  void drawSample(CDC* dc, const CRect& rect) override;

protected:
  BOOL OnInitDialog() override;
  void OnCheckChanged() { doCheckChange(true); }
  void OnSelectionChanged();
  void OnCheckAll() { checkAll(BST_CHECKED); }
  void OnUncheckAll() { checkAll(BST_UNCHECKED); }
  void OnClearFormat();
  DECLARE_MESSAGE_MAP()

private:
  void doCheckChange(bool store);
  void checkAll(int check);
  CCheckListBox list() const;
  LONG fieldAt(int index) const;

  CXFormatFieldsPropSheet* m_sheet;
  IXFormatFieldPropHelper* m_helper;
  CTextStyle m_sampleText;
  CShadowStyle m_sampleShadow;
  bool m_initialised = false;
};

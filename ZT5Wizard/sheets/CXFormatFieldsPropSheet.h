#pragma once
// The format sheet of several fields: the font and shadow pages and, as its last tab shown first,
// the check list of the fields to format. Over a map of the fields' own lists, the pages' edits go
// into the checked fields' lists before the checks or the selection change and when the sheet
// applies, and the helper then applies every checked field's list. Over the fields of one box or
// condition, the box helper reads and stores each field's value or label formats.
#include <set>

#include "ZT5Wizard/FormatFieldsSheet.h"
#include "sheets/CXNewPropSheet.h"

class CSelectFieldDlg;
class IXBoxPropHelper;

class CXFormatFieldsPropSheet : public CXNewPropSheet {
public:
  static constexpr UINT IDS_FORMAT_FIELDS = 4292, IDS_CONDITIONAL_FORMAT_FIELDS = 4641;
  // The apply scope after the user chose the label formats.
  static constexpr int kLabelsScope = 9;

  CXFormatFieldsPropSheet(IXFormatFieldPropHelper* helper, CFieldPropLists& fields, CWnd* parent);
  CXFormatFieldsPropSheet(IXBoxPropHelper* helper, CStdPropList* list, const std::set<long>& fieldIds, CWnd* parent);

  void buildPages(EPgType start) override;
  // Writes the font and shadow pages' edits into the checked fields' lists; `final` also takes
  // the edits of pages that were dirty when the sheet last applied.
  void storeEdits(bool final);
  // The text and shadow of the list become what the font and shadow pages show.
  void loadIntoPages(CStdPropList& list);
  // The format tabs: every page but the field list.
  void enableFormatTabs(bool enable);

  IXFormatFieldPropHelper* helper() const { return m_helper; }
  CFieldPropLists& fields() { return *m_fields; }
  IXBoxPropHelper* boxHelper() const { return m_boxHelper; }
  std::set<long>& checkedFields() { return m_checkedFields; }
  // Whether the box helper keeps label formats of the box's fields too.
  bool hasLabelSwitch() const { return m_labelSwitch; }
  CSelectFieldDlg* selectPage() const { return m_selectPage; }
  // A field's text or shadow, value or label format as the box helper gives it; and back.
  XPtr<XProperty> fetchFieldProp(long fieldId, EXProperty kind, bool valueFormat) const;
  void storeFieldProp(long fieldId, XProperty* property, bool valueFormat) const;

protected:
  BOOL OnInitDialog() override;
  void applyNow() override;
  void onSheetOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool showsApplyToGroup() override { return !m_boxHelper || m_labelSwitch; }

private:
  class CXTxtStgPg* fontPage() const;
  class CXBaseShdwPage* shadowPage() const;
  void rememberDirtyPages();

  void storeBoxEdits(bool takeFont, bool takeShadow);
  void showLabelSwitch();

  IXFormatFieldPropHelper* m_helper = nullptr;
  CFieldPropLists m_noFields;
  CFieldPropLists* m_fields = &m_noFields;
  IXBoxPropHelper* m_boxHelper = nullptr;
  std::set<long> m_checkedFields;
  CSelectFieldDlg* m_selectPage = nullptr;
  bool m_labelSwitch = false;
  bool m_fontWasDirty = false;
  bool m_shadowWasDirty = false;
};

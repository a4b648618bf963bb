#pragma once
// The format sheet of several fields: the font and shadow pages over the first field's list and,
// as its last tab shown first, the check list of the fields to format. The pages' edits go into
// the checked fields' lists before the checks or the selection change, and when the sheet
// applies; the helper then applies every checked field's list.
#include "ZT5Wizard/FormatFieldsSheet.h"
#include "sheets/CXNewPropSheet.h"

class CXFormatFieldsPropSheet : public CXNewPropSheet {
public:
  static constexpr UINT IDS_FORMAT_FIELDS = 4292;

  CXFormatFieldsPropSheet(IXFormatFieldPropHelper* helper, CFieldPropLists& fields, CWnd* parent);

  void buildPages(EPgType start) override;
  // Writes the font and shadow pages' edits into the checked fields' lists; `final` also takes
  // the edits of pages that were dirty when the sheet last applied.
  void storeEdits(bool final);
  // The text and shadow of the list become what the font and shadow pages show.
  void loadIntoPages(CStdPropList& list);
  // The format tabs: every page but the field list.
  void enableFormatTabs(bool enable);

  IXFormatFieldPropHelper* helper() const { return m_helper; }
  CFieldPropLists& fields() { return m_fields; }

protected:
  BOOL OnInitDialog() override;
  void applyNow() override;
  void onSheetOK() override;
  bool showsApplyToGroup() override { return true; }

private:
  class CXTxtStgPg* fontPage() const;
  class CXBaseShdwPage* shadowPage() const;
  void rememberDirtyPages();

  IXFormatFieldPropHelper* m_helper;
  CFieldPropLists& m_fields;
  bool m_fontWasDirty = false;
  bool m_shadowWasDirty = false;
};

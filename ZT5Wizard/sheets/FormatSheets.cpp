#include "ZT5Wizard/FormatSheets.h"

#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/view/CZTView.h"
#include "sheets/CXLegendProp.h"
#include "sheets/CXNewPropSheet.h"
#include "sheets/CXProfilePropSheet.h"
#include "sheets/CXTableProp.h"

namespace {

// One page needs no tabs: the sheet shows as a wizard page whose Finish is its OK.
void RunAsOnePage(CXNewPropSheet& sheet) {
  if (sheet.GetPageCount() == 1) sheet.SetWizardMode();
}

// Free boxes scope only themselves; a selection that is neither positions nor free boxes also
// has no defaults for new objects.
void ApplyChartViewRules(CXNewPropSheet& sheet, CWnd* parent) {
  auto* view = dynamic_cast<CZTView*>(parent);
  CZTSelection* selection = view ? view->GetSelection() : nullptr;
  if (!selection || selection->IsPositions()) return;
  sheet.setScopeRadiosDisabled(true);
  if (!selection->IsFreeBoxes()) sheet.disableDefaultForNew(true);
}

}  // namespace

int DoXPropSheetModal(CXPropInfo* info, IXPropSelector* selector, CWnd* parent, UINT start, UINT caption,
                      IPropPreview* preview, CONTROLLER_TYPE_ENUM, bool textOnly, bool, CStdPropList* baseList,
                      XProject* project) {
  CXNewPropSheet sheet(caption, info, selector, parent, 0, textOnly, baseList, project);
  sheet.setPreview(preview);
  sheet.setFullBox(false);
  sheet.buildPages(EPgType(start));
  RunAsOnePage(sheet);
  ApplyChartViewRules(sheet, parent);
  return int(sheet.DoModal());
}

int DoXPropSheetModal(CStdPropList* list, CWnd* parent, UINT start, UINT caption, IPropPreview* preview,
                      CONTROLLER_TYPE_ENUM, bool, bool fullBox) {
  CXNewPropSheet sheet(caption, list, parent, 0, false);
  sheet.setPreview(preview);
  sheet.setFullBox(fullBox);
  sheet.buildPages(EPgType(start));
  RunAsOnePage(sheet);
  ApplyChartViewRules(sheet, parent);
  return int(sheet.DoModal());
}

int DoXBoxPropSheetModal(CStdPropList* list, CWnd* parent, int start, UINT caption, bool, bool startWithSelection,
                         bool noScopeGroup, bool noAdvancedPage) {
  constexpr UINT IDS_BOX_PROPERTIES = 4045;
  constexpr int kCancelled = 2;
  CXNewPropSheet sheet(caption ? caption : IDS_BOX_PROPERTIES, list, parent, 0, false);
  sheet.setResizable(true);
  sheet.setNoAdvancedPage(noAdvancedPage);
  auto* view = dynamic_cast<CZTView*>(parent);
  if (CZTSelection* selection = view ? view->GetSelection() : nullptr) {
    if ((selection->IsFreeBoxes() || selection->IsComments()) && !selection->IsPositions())
      sheet.setScopeRadiosDisabled(true);
    sheet.setPlainBoxPagesOnly(selection->GetSelectionType() == eslInnerBoxes);
    sheet.setFreeObjects(selection->IsFreeBoxes() && !selection->IsPositions());
  }
  sheet.setBoxSheet(true);
  if (noScopeGroup) sheet.setFullBox(false);
  sheet.setApplyMode(startWithSelection ? 0 : 1);
  sheet.buildPages(EPgType(start));
  sheet.setAppliesBoxDefaults(true);
  const INT_PTR result = sheet.DoModal();
  return result == IDOK || sheet.wasAppliedOnce() ? sheet.getApplyMode() : kCancelled;
}

int DoXLegendItemPropertiesModal(CStdPropList* list, XChDrawingLegendItem*, CWnd* parent, bool textSettings,
                                 int start) {
  constexpr UINT IDS_LEGEND_KEY_PROPERTIES = 4428, IDS_TEXT_SETTINGS = 4435;
  CXNewPropSheet sheet(textSettings ? IDS_TEXT_SETTINGS : IDS_LEGEND_KEY_PROPERTIES, list, parent, 0, false);
  sheet.setLegendItemMode(true);
  sheet.buildPages(EPgType(start));
  sheet.setFullBox(false);
  sheet.setLegendKeyVariant(true);
  sheet.setScopeRadiosDisabled(true);
  sheet.disableDefaultForNew(true);
  return int(sheet.DoModal());
}

int DoXLegendProperties(CStdPropList* list, XChDrawingLegend* legend, CWnd* parent) {
  // 4375 holds a template message here.
  constexpr UINT IDS_LEGEND_PROPERTIES = 4649;
  CXNewPropSheet sheet(IDS_LEGEND_PROPERTIES, list, parent, 0, false);
  sheet.buildPages(epgBase);
  if (legend) sheet.addOwnPage(new CXLegendProp(legend), true);
  sheet.setFullBox(false);
  return int(sheet.DoModal());
}

int DoXTableProperties(CStdPropList* list, CWnd* parent, XChDrawingTable* table) {
  constexpr UINT IDS_TABLE_PROPERTIES = 4427;
  CXNewPropSheet sheet(IDS_TABLE_PROPERTIES, list, parent, 0, false);
  sheet.buildPages(epgBase);
  sheet.addOwnPage(new CXTableProp(table), true);
  sheet.setFullBox(false);
  return int(sheet.DoModal());
}

int DoXTableCellProperties(CStdPropList* list, CWnd* parent) {
  constexpr UINT IDS_CELL_PROPERTIES = 4509;
  CXNewPropSheet sheet(IDS_CELL_PROPERTIES, list, parent, 0, false);
  sheet.buildPages(epgBase);
  sheet.setFullBox(false);
  return int(sheet.DoModal());
}

int DoXProfileProperties(CStdPropList* list, CWnd* parent) {
  constexpr UINT IDS_COMPOSITE_PROFILE_FORMAT = 4625;
  CXProfilePropSheet sheet(IDS_COMPOSITE_PROFILE_FORMAT, list, parent);
  sheet.buildPages(epgBase);
  sheet.setAppliesBoxDefaults(false);
  sheet.setFullBox(false);
  sheet.setScopeRadiosDisabled(true);
  sheet.disableDefaultForNew(true);
  sheet.setResizable(true);
  return int(sheet.DoModal());
}

void SetLastActivePropPage(EXProperty kind) { CXNewPropSheet::lastActiveKind() = kind; }

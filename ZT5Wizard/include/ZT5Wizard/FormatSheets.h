#pragma once
// The format sheets that other libraries and the main program open. Each runs one modal sheet
// on the calling thread and answers the dialog's result (IDOK 1, IDCANCEL 2).
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/Types.h"
#include "vlx/XProperty.h"

class CStdPropList;
class CWnd;
class CXPropInfo;
class IPropPreview;
class IXPropSelector;
class XChDrawingLegend;
class XChDrawingLegendItem;
class XChDrawingTable;
class XProject;

// The controller kind a sheet is opened for; 0 the general one.
using CONTROLLER_TYPE_ENUM = int;

// The general sheet over the list the property panel's model builds from the selector's
// categories and the base list; no scope group. Caption 0 is "Properties".
ZT5WIZARD_API int DoXPropSheetModal(CXPropInfo* info, IXPropSelector* selector, CWnd* parent, UINT start,
                                    UINT caption, IPropPreview* preview, CONTROLLER_TYPE_ENUM controller,
                                    bool textOnly, bool unused, CStdPropList* baseList, XProject* project);
// The general sheet over the caller's list, whose sink the caller sets. Without fullBox the
// sheet has no scope group and no sizing or advanced pages.
ZT5WIZARD_API int DoXPropSheetModal(CStdPropList* list, CWnd* parent, UINT start, UINT caption,
                                    IPropPreview* preview, CONTROLLER_TYPE_ENUM controller, bool unused,
                                    bool fullBox);
// The box sheet over the caller's list: resizable, starting on the active sub-chart unless
// startWithSelection. Caption 0 is "Box Properties". Answers the scope chosen when the sheet
// ended with OK or applied something, else 2.
ZT5WIZARD_API int DoXBoxPropSheetModal(CStdPropList* list, CWnd* parent, int start, UINT caption, bool unused,
                                       bool startWithSelection, bool noScopeGroup, bool noAdvancedPage);
// The sheet of a legend item's key, "Format Legend Key Properties", or with textSettings its
// "Text settings": each shadow kind on a page of its own, no scopes, no defaults for new objects.
// The item is not used by the sheet. Answers the dialog's result.
ZT5WIZARD_API int DoXLegendItemPropertiesModal(CStdPropList* list, XChDrawingLegendItem* item, CWnd* parent,
                                               bool textSettings, int start);
// "Legend Properties": the pages of the list, then the "Legend" page over the legend (given one),
// which the sheet opens on. Answers the dialog's result.
ZT5WIZARD_API int DoXLegendProperties(CStdPropList* list, XChDrawingLegend* legend, CWnd* parent);
// "Table Properties": the pages of the list, then the "Table" page, which the sheet opens on.
ZT5WIZARD_API int DoXTableProperties(CStdPropList* list, CWnd* parent, XChDrawingTable* table);
// "Cell Properties" of a table's cell: the pages of the list.
ZT5WIZARD_API int DoXTableCellProperties(CStdPropList* list, CWnd* parent);
// The composite profile's look: its frame, whether its name shows and that name's font. The
// page shows only for a sink of a composite profile. Answers the dialog's result.
ZT5WIZARD_API int DoXProfileProperties(CStdPropList* list, CWnd* parent);
// The page kind the next sheet opens at when it is not told a page.
ZT5WIZARD_API void SetLastActivePropPage(EXProperty kind);

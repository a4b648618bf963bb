#pragma once
// How the designer reads a box-content layout: an item's cell and place, a cell's items, the
// row counts of the grid and of the areas beside it, and what kind of item an item is.
#include "ZT5Wizard/ZT5WizardApi.h"
#include <vector>

#include "vlx/ILSBoxLayout.h"
#include "platform/CString.h"
#include "vlx/XCommand.h"
#include "vlx/XPtr.h"

namespace designer {

// A cell's place: the row, and the column (-4 to -1 for the areas above and below the box).
struct CCellPos {
  LONG row = -1;
  LONG column = 0;
  bool operator==(const CCellPos&) const = default;
};

// Item kinds as the designer tells them apart.
constexpr LONG kFieldItem = 0, kStaticItem = -1, kSubBoxItem = -2;
// Item-style flags.
constexpr DWORD kTextBoxFlag = 0x1000, kPictureFlag = 0x2000, kShowLabelFlag = 0x4000, kTruncateFlag = 0x8000,
                kOwnBordersFlag = 0x10000;
constexpr LONG kPictureFieldType = 5;
// The kind of a field whose values a formula computes.
constexpr LONG kFormulaFieldKind = 3;

// The cell that holds the item; null for an item in no cell. No reference is added.
ZT5WIZARD_API vlxl6::ILSCell* CellOf(vlxl6::ILSItem* item);
// The layout that holds the cell; no reference is added.
ZT5WIZARD_API vlxl6::ILSBoxLayout* LayoutOf(vlxl6::ILSCell* cell);
ZT5WIZARD_API bool PositionOf(vlxl6::ILSCell* cell, CCellPos& pos);
ZT5WIZARD_API bool PositionOf(vlxl6::ILSItem* item, CCellPos& pos);
ZT5WIZARD_API XPtr<vlxl6::ILSCell> CellAt(vlxl6::ILSBoxLayout* layout, const CCellPos& pos);
// The real items of a cell, the placeholder of an empty cell left out.
ZT5WIZARD_API LONG ItemCount(vlxl6::ILSCell* cell);
ZT5WIZARD_API std::vector<XPtr<vlxl6::ILSItem>> ItemsOf(vlxl6::ILSCell* cell);
ZT5WIZARD_API bool IsCellEmpty(vlxl6::ILSCell* cell);
ZT5WIZARD_API void SpansOf(vlxl6::ILSCell* cell, LONG& columns, LONG& rows);
ZT5WIZARD_API bool SetSpans(vlxl6::ILSCell* cell, LONG columns, LONG rows);

ZT5WIZARD_API LONG ColumnCount(vlxl6::ILSBoxLayout* layout);
// The rows of the grid for a column of 0 or more, else of the area the column belongs to.
ZT5WIZARD_API LONG RowCount(vlxl6::ILSBoxLayout* layout, LONG column);

// The placeholder an empty cell shows while it is designed.
ZT5WIZARD_API bool IsPlaceholder(vlxl6::ILSItem* item);
ZT5WIZARD_API DWORD ItemFlags(vlxl6::ILSItem* item);
ZT5WIZARD_API bool IsPictureField(vlxl6::ILSItem* item);
ZT5WIZARD_API bool IsStaticPicture(vlxl6::ILSItem* item);
ZT5WIZARD_API bool IsTextBox(vlxl6::ILSItem* item);
// Runs a text or property command on a layout element of a working copy without an undo step
// of its own: only the sheet's OK brings the copy into the project, as one step.
ZT5WIZARD_API void RunDesignCommand(const XCommand& command);
// The item's text as the layout shows it.
ZT5WIZARD_API CString CaptionOf(vlxl6::ILSItem* item);
// Every item of the layout's cells: the areas' columns first, then the grid's, row by row.
ZT5WIZARD_API std::vector<XPtr<vlxl6::ILSItem>> AllItems(vlxl6::ILSBoxLayout* layout);

}  // namespace designer

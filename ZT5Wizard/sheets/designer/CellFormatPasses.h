#pragma once
// The two passes between the designer's items and the cell-format sheet: collecting the
// selected items' looks, borders, texts and options into the sheet's list and its label helper,
// and writing the applied list back to the items.
#include "ZT5Wizard/ZT5WizardApi.h"
#include <functional>
#include <vector>

#include "sheets/designer/LayoutItemSelection.h"

class CStdPropList;
class IXFldPropHelper;
class IXLabelPropHelper;

namespace designer {

// Told of each picture item while the looks are collected.
using PictureCollector = std::function<void(vlxl6::ILSItem*)>;

// Fills the list with the items' looks (mixed values end unset) and, with a label helper, the
// helper with their borders, texts and options. A sub-box's layout keeps its cells' borders.
ZT5WIZARD_API void CollectCellFormat(const std::vector<XPtr<vlxl6::ILSItem>>& items, CStdPropList& list,
                                     bool subBoxLayout, const PictureCollector& pictures);
// Writes the list (and the label helper's borders and border mode) to the items.
ZT5WIZARD_API void WriteCellFormat(const std::vector<XPtr<vlxl6::ILSItem>>& items, CStdPropList& list);

}  // namespace designer

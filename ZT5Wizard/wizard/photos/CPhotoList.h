#pragma once
// The photo manager's person list: one row per person shown in the chart, down to a level, with a
// column per field of the project; the row's icon tells the state of the person's picture.
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeListCtrl.h"
#include "vlx/XChart.h"
#include "vlx/XPtr.h"

class XChRecord;
class XChPosition;

namespace PhotoManager {

class ZT5WIZARD_API CPhotoList : public CTreeListCtrl {
public:
  enum EIcon { eNone = -1, eEmpty = 0, eReady = 1, eFailed = 2, eHourglass = 3, ePending = 4 };

  // Level 0 lists every level.
  void Fill(XChart* chart, unsigned level, bool rebuildColumns);
  // Returns the last row added.
  HTREEITEM AddRecordItems(XChRecord* record, HTREEITEM parent, unsigned depth);
  void EnsureFieldColumnVisible(LONG fieldId);
  int GetFieldColumn(LONG fieldId) const;

  XChRecord* GetRecord(HTREEITEM item) const { return item ? reinterpret_cast<XChRecord*>(GetItemData(item)) : nullptr; }
  // The box that the row's record has in the chart, or null.
  XPtr<XChPosition> GetBox(HTREEITEM item) const;
  // Every row in list order.
  std::vector<HTREEITEM> Rows() const;
  // The selected row again, or the first row, so that whoever follows the selection is told.
  void ReselectRow();

private:
  void MakeImages();
  HTREEITEM FindRow(XChRecord* record) const;

  CImageList m_images;
  unsigned m_level = 0;
  XPtr<XChart> m_chart;
  std::vector<LONG> m_columns;
  // The records the rows point at stay alive with the list.
  std::vector<XPtr<XChRecord>> m_records;
};

}  // namespace PhotoManager

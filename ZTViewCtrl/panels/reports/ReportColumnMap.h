#pragma once
// The report grid's columns during a fill: which column each field has, its title and its field
// definition; and the engine object behind each column, kept from one fill to the next for the
// widths and the column styles.
#include <map>
#include <vector>

#include "platform/CString.h"
#include "platform/ui/grid/GridStyle.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

namespace ReportControl {

struct ColDescr {
  int column = 0;
  CString title;
};

class CColumnMap {
public:
  // Forgets the fields; the next new field gets column `next`.
  void Reset(int next);
  // The column of the definition (none: the relationship), a new one at the right for a field
  // not met yet; the item names a new column and becomes its object.
  int GetColumn(XChFieldDef* def, vlx::XObj* item);
  const std::map<LONG, ColDescr>& Entries() const { return m_entries; }
  XChFieldDef* DefOf(int column) const;

  void SetObject(int column, vlx::XObj* object);
  vlx::XObj* ObjectOf(int column) const;
  void ForgetObjects() { m_objects.clear(); }

private:
  std::map<LONG, ColDescr> m_entries;
  std::vector<XPtr<XChFieldDef>> m_defs;  // by column number
  std::map<int, XPtr<vlx::XObj>> m_objects;
};

// An open group while the rows are written.
struct GoupVal {
  XVariant value;
  int firstRow = 0;
  ROWCOL headerRow = 0;
};

}  // namespace ReportControl

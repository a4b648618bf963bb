#pragma once
// Keeps the two layouts of a box's layout property in step with a field definition or profile
// that is added to or removed from them.
#include <utility>
#include <vector>

#include "platform/Types.h"
#include "vlx/XData.h"
#include "vlx/XPtr.h"

class CL6PosStyle;
namespace vlx {
class XObj;
}

namespace vlx {

// Edits copies of the layouts the record names and puts the changed copies into the record.
// Answers the members changed (0x01 first layout, 0x02 second); the keys receive the cells a
// field was placed in (-1 for none).
LONG EditPosStyleLayouts(CL6PosStyle& record, XObj* object, bool add, LONG* firstKey, LONG* secondKey);

// While one lives on this thread, records that name the same layouts get the same edited copies:
// a field that joins every box of a chart is placed once per layout the boxes share, not once per
// box. The copies are patterns that the format cache copies from, so sharing them changes nothing;
// the cache's record for a pattern is remembered too, as the cache would answer it again. Past a
// few distinct edits (boxes that each have a layout of their own) the rest are made one by one.
// Only for a pass that changes neither the layouts nor the field definitions between its edits.
class CSharedLayoutEdits {
public:
  CSharedLayoutEdits();
  ~CSharedLayoutEdits();
  CSharedLayoutEdits(const CSharedLayoutEdits&) = delete;
  CSharedLayoutEdits& operator=(const CSharedLayoutEdits&) = delete;

  // The cached record found for a pattern of the current pass; false when there is none.
  static bool FindRecord(XObj* pattern, XPtr<XDataUnknown>& record);
  static void KeepRecord(XObj* pattern, XDataUnknown* record);

private:
  friend LONG EditPosStyleLayouts(CL6PosStyle&, XObj*, bool, LONG*, LONG*);
  struct Edit {
    XPtr<XObj> layout, layout2, object;  // held, so that no other record takes their addresses
    LONG members;
    bool add;
    XPtr<XObj> editedLayout, editedLayout2;
    LONG changed, firstKey, secondKey;
  };
  static constexpr size_t kMostEdits = 64;
  std::vector<Edit> m_edits;  // one per distinct edit; a chart's boxes share few layouts
  std::vector<std::pair<XPtr<XObj>, XPtr<XDataUnknown>>> m_records;  // pattern, its cached record
  CSharedLayoutEdits* m_outer;
};

}  // namespace vlx

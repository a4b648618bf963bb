#pragma once
// Copies a box with its branch: the box's own data without its sub-boxes, then each sub-box made
// anew (with its record) under the target and copied the same way; on request also the drawings
// and auxiliary lines of the box's chart. In one project the copies keep the source's ids; into
// another the boxes, records, offices, persons, drawings and connections take new ones.
#include <vector>

#include "charts/copies/CFullCopy.h"

class XChHierarchy;
class XChOffice;
class XChPosition;
class XChRecord;
class XChScenario;

namespace vlx {

class CBranchCopy : public CFullCopy {
public:
  using CFullCopy::CFullCopy;
  // With intoTarget the source box itself is made below the target; else the source is copied
  // onto the target and its sub-boxes are made below it.
  void CopyBranch(XChPosition* source, bool intoTarget, bool withExtras);

  void VisitChild(XObj* child) override;

private:
  void copyBoxes(std::vector<XPtr<CDataUnknown>> boxes);
  XPtr<CDataUnknown> boxUnderItsId(CDataUnknown* box, CDataUnknown* hierarchy);
  XPtr<CDataUnknown> boxUnderNewId(CDataUnknown* box, CDataUnknown* hierarchy);
  // A new office with a copy of the record's office and person, and its record; its id or -1.
  LONG copyHolder(XChRecord* record, CDataUnknown* hierarchy);
  void copyPerson(XChOffice* office, XChScenario* scenario);
  void copyExtras(XChPosition* source);
  XPtr<CDataUnknown> makeConnection(CDataUnknown* hierarchy, CDataUnknown* format);
  // The id in the target of the record with the source's id, or -1.
  LONG recordIdFor(LONG sourceId) const;
  bool joinsCopiedRecords(CDataUnknown* format, XChHierarchy* hierarchy) const;
};

}  // namespace vlx

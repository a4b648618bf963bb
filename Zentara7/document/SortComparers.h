#pragma once
// The box comparer that sorts subordinates by up to three field values, and the keyword matcher
// that reads the names of chart links.
#include <vector>

#include "ZT5Wizard/StrParser.h"
#include "ZTViewCtrl/SortInfo.h"
#include "platform/CString.h"
#include "vlx/XCompare.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"

class XChField;
class XChPosition;

class XSortBoxCompare : public XCompare, public vlx::CObj {
public:
  // The settings are not owned.
  explicit XSortBoxCompare(const CSortInfo* sortInfo) : m_sortInfo(sortInfo) {}
  LONG GetClassId() override { return -39; }
  // The first key that tells the boxes apart decides; a box without the key's field sorts after
  // those with it, and two without it tie on that key.
  int Compare(vlx::XObj* a, vlx::XObj* b) override;
  // The first shown field of the box whose definition has exactly the name; null for none.
  static XPtr<XChField> FindField(XChPosition* box, const CString& name);

private:
  const CSortInfo* m_sortInfo;
};

// Recognises a keyword only when the characters spell it from the first one after a reset.
class COnceStrComparer : public CStrComparer {
public:
  explicit COnceStrComparer(bool caseSensitive) : CStrComparer(caseSensitive) {}

protected:
  std::vector<Entry>& GetEntries() override;
  // The entry is out of the round.
  size_t ResetEntry(std::vector<Entry>& list, size_t index) override;
  void ResetAll() override;

private:
  std::vector<Entry> m_working;
};

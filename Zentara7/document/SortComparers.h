#pragma once
// The box comparer that sorts subordinates by up to three field values, and the keyword matchers
// that read chart links.
#include <vector>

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
  // The first key that tells the boxes apart decides; a box without the key's field ties on it.
  int Compare(vlx::XObj* a, vlx::XObj* b) override;
  // The first shown field of the box whose definition has exactly the name; null for none.
  static XPtr<XChField> FindField(XChPosition* box, const CString& name);

private:
  const CSortInfo* m_sortInfo;
};

// Finds keywords in a stream of characters fed one at a time.
class CStrComparer {
public:
  struct Entry {
    CString keyword;
    int matched = -1;  // the index of the last matched character
    int id = 0;
  };

  explicit CStrComparer(bool caseSensitive) : m_caseSensitive(caseSensitive) {}
  virtual ~CStrComparer() = default;
  void AddKeyword(const WCHAR* keyword, int id);
  // True when the character completes a keyword: its id and length, and the matcher starts over.
  bool Feed(WCHAR c, int* id, int* length);

protected:
  virtual std::vector<Entry>& WorkList() { return m_keywords; }
  virtual void Advance(std::vector<Entry>& list, size_t index) { ++list[index].matched; }
  // A mismatched entry may start again with a later character; this one is not retried.
  virtual size_t Mismatch(std::vector<Entry>& list, size_t index) {
    list[index].matched = -1;
    return index + 1;
  }
  virtual void Reset();

  std::vector<Entry> m_keywords;

private:
  bool m_caseSensitive;
};

// Recognises a keyword only when the characters spell it from the first one after a reset.
class COnceStrComparer : public CStrComparer {
public:
  explicit COnceStrComparer(bool caseSensitive) : CStrComparer(caseSensitive) {}

protected:
  std::vector<Entry>& WorkList() override;
  size_t Mismatch(std::vector<Entry>& list, size_t index) override;
  void Reset() override;

private:
  std::vector<Entry> m_working;
};

#pragma once
// The base of the chart view's partner of the format-fields sheet: the ids of the fields the
// sheet offers and of those the user ticked, a request to open the sheet again, and the filling
// of the sheet's field list.
#include <algorithm>
#include <vector>

#include "platform/Types.h"
#include "sheets/IXPropEvent.h"

class CListBox;

// Field-definition ids in the order added.
class CFDIDArray {
public:
  // Appends the id unless it is there; false when it was.
  bool AddUnique(DWORD id) {
    if (Contains(id)) return false;
    m_ids.push_back(id);
    return true;
  }
  bool Contains(DWORD id) const { return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end(); }
  // Drops the id when it is there.
  void Remove(DWORD id) { m_ids.erase(std::remove(m_ids.begin(), m_ids.end(), id), m_ids.end()); }
  int GetSize() const { return static_cast<int>(m_ids.size()); }
  DWORD operator[](int index) const { return m_ids[size_t(index)]; }
  void RemoveAll() { m_ids.clear(); }
  auto begin() const { return m_ids.begin(); }
  auto end() const { return m_ids.end(); }

private:
  std::vector<DWORD> m_ids;
};

class IXFormatFieldPropHelper : public IXPropEvent {
public:
  static constexpr EPropEventType kFormatFieldsEvent = 7;

  EPropEventType GetType() override { return kFormatFieldsEvent; }
  // Asks the owner to open the sheet again once it has closed.
  virtual void RequestReopen() = 0;
  // Adds an entry for each field the sheet offers, its id as the entry's data.
  virtual void FillFieldList(CListBox& list) = 0;

  CFDIDArray& GetFoundIds() { return m_foundIds; }
  CFDIDArray& GetCheckedIds() { return m_checkedIds; }

protected:
  CFDIDArray m_foundIds;
  CFDIDArray m_checkedIds;
};

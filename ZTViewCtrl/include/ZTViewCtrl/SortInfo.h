#pragma once
// Sort settings whose keys are field names: up to three keys ("Sort by", "Then by", "Then by"),
// each ascending or descending, with the names of the project's fields to choose from. The
// extended settings add what the main program's Sort command reorders.
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

class CWnd;
class XProject;

class CSortInfo {
public:
  static constexpr int kMaxKeys = 3;

  // With a project the name lists hold its named field definitions; the project is not owned.
  explicit CSortInfo(XProject* project = nullptr);
  // The "Sort" dialog over the keys: IDOK with a first key chosen, else IDCANCEL (also at once
  // when the project has nothing to sort by). A caption given replaces the dialog's own.
  int doSortDlgModal(CWnd* parent, const WCHAR* caption);
  virtual ~CSortInfo() = default;
  CSortInfo(const CSortInfo&) = default;
  CSortInfo& operator=(const CSortInfo&) = default;

  // Clears the keys and fills the name lists from the project again.
  void Init();
  const CString& getFirstStr() const { return m_keys[0]; }
  const CString& getSecondStr() const { return m_keys[1]; }
  const CString& getThirdStr() const { return m_keys[2]; }
  bool getFirstAscending() const { return m_ascending[0]; }
  bool getSecondAscending() const { return m_ascending[1]; }
  bool getThirdAscending() const { return m_ascending[2]; }
  // Key i's name, empty for none or outside 0 to 2.
  CString getStrInfo(int i, bool& ascending) const;
  void setStrInfo(int i, const CString& name, bool ascending);
  bool IsSortEmpty() const { return m_keys[0].IsEmpty(); }

  XProject* GetProject() const { return m_project; }
  void SetProject(XProject* project) { m_project = project; }
  const std::vector<CString>& GetAllNames() const { return m_allNames; }
  const std::vector<CString>& GetSortableNames() const { return m_sortableNames; }
  // Further choices the owner offers after the field names.
  std::vector<CString>& GetExtraNames() { return m_extraNames; }
  const std::vector<CString>& GetExtraNames() const { return m_extraNames; }

protected:
  // The name lists from the project's field definitions, in project order.
  void FillNames();
  void ClearKeys();

  CString m_keys[kMaxKeys];
  bool m_ascending[kMaxKeys] = {true, true, true};
  std::vector<CString> m_allNames;
  std::vector<CString> m_extraNames;
  // The names without picture fields.
  std::vector<CString> m_sortableNames;
  XProject* m_project = nullptr;
};

class CSortInfoExt : public CSortInfo {
public:
  enum ESortWhat : int32_t { kEntireChart = 0, kActiveSubChart = 1, kSelection = 2 };

  explicit CSortInfoExt(XProject* project = nullptr) : CSortInfo(project) {}

  // The name lists again from the project; keys naming no sortable field are dropped, the later
  // ones moving up. Without a project every key is cleared.
  void Update();
  // The "Sort Properties" dialog: IDOK with a first key chosen, else IDCANCEL (also at once when
  // the project has nothing to sort by).
  virtual int doSortDlgModal(CWnd* parent);
  using CSortInfo::doSortDlgModal;

  bool GetNoSelection() const { return m_noSelection; }
  void SetNoSelection(bool noSelection) { m_noSelection = noSelection; }
  LONG GetSortWhat() const { return m_sortWhat; }
  void SetSortWhat(LONG what) { m_sortWhat = what; }

private:
  // "Selection" cannot be chosen.
  bool m_noSelection = false;
  LONG m_sortWhat = kEntireChart;
};

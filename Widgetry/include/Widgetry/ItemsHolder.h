#pragma once
// Lists of editable copies of a project's named items (groups, directories, reports) that the
// Manage dialog works on, and that write themselves back into the project in one pass.
#include <utility>
#include <vector>

#include "Widgetry/XDirectory.h"
#include "Widgetry/XGroup.h"
#include "ZTChart/text/ReportWrap.h"
#include "platform/CString.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"

class CWnd;
class IApplyer;
class IConstantEdit;
class XChart;
class XProject;

// Indexes are positions in the list, from 0.
class IXItemsHolder {
public:
  virtual int GetSize() = 0;
  virtual int GetCurrent() = 0;  // -1 for none
  virtual vlx::XObj* At(int index) = 0;  // no reference added
  virtual void SetCurrent(int index) = 0;
  virtual void Delete(int index) = 0;
  virtual bool Copy(int index) = 0;  // appends a duplicate
  virtual void Up(int index) = 0;
  virtual void Down(int index) = 0;
  virtual void SetNameAt(int index, const CString& name) = 0;
  virtual CString NameAt(int index) = 0;
  virtual bool ModifyAt(int index, CWnd* parent, XProject* project, IApplyer* applyer, IConstantEdit* constants) = 0;
  virtual bool AddItem(CWnd* parent, XProject* project, IApplyer* applyer, IConstantEdit* constants) = 0;
  virtual bool IsCheckList() = 0;
  virtual bool IsIncluded(int index) = 0;
  virtual bool IsCanChecked(int index) = 0;
  virtual void SetIncluded(int index, bool included) = 0;
  // The name for a duplicate of the item; false (with a message) when too many copies exist.
  virtual bool GetCopyName(int index, CString& name) = 0;
  virtual ~IXItemsHolder() = default;
};

// The first free "Copy of X", "Copy(1) of X" ... among the names; false above 50 numbered copies.
bool MakeCopyName(const std::vector<CString>& names, const CString& name, CString& copy);

// One kind of item. The item types carry their name as the public member `name`.
template <class TProject, class TItem>
class XItemsHolder : public IXItemsHolder {
public:
  int GetSize() override { return int(m_items.size()); }
  int GetCurrent() override { return m_current; }
  vlx::XObj* At(int index) override { return static_cast<vlx::XObj*>(m_items.at(index).get()); }
  void SetCurrent(int index) override {
    m_current = index;
    m_modified = true;
  }
  void Delete(int index) override {
    if (!IsIndex(index)) return;
    if (m_current > index) --m_current;
    else if (m_current == index) m_current = -1;
    XPtr<TProject> original;
    if (m_items[index]->getOriginal(&original)) m_deleted.push_back(original);
    m_items.erase(m_items.begin() + index);
    m_modified = true;
  }
  void Up(int index) override {
    if (index > 0 && index < GetSize()) std::swap(m_items[index - 1], m_items[index]);
    m_modified = true;
  }
  void Down(int index) override {
    if (index >= 0 && index < GetSize() - 1) std::swap(m_items[index], m_items[index + 1]);
    m_modified = true;
  }
  void SetNameAt(int, const CString&) override {}
  CString NameAt(int index) override { return m_items.at(index)->name; }
  bool IsCheckList() override { return false; }
  bool IsIncluded(int) override { return false; }
  bool IsCanChecked(int) override { return false; }
  void SetIncluded(int, bool) override {}
  bool GetCopyName(int index, CString& name) override {
    std::vector<CString> names;
    for (const XPtr<TItem>& item : m_items) names.push_back(item->name);
    return MakeCopyName(names, m_items.at(index)->name, name);
  }

  bool IsModified() const { return m_modified; }
  void SetModified(bool modified = true) { m_modified = modified; }
  TItem* GetSel() const { return IsIndex(m_current) ? m_items[m_current].get() : nullptr; }
  // Whether no item but the one at `except` (-1: none) has exactly this name.
  bool IsNameFree(const CString& name, int except) const {
    for (int i = 0; i < int(m_items.size()); ++i)
      if (i != except && m_items[i]->name == name) return false;
    return true;
  }
  // The first free name of a numbered string-table format ("Group%d").
  CString GetFreeName(UINT formatId) const;
  // The format filled with the number.
  static CString NumberedName(UINT formatId, int n);

protected:
  bool IsIndex(int index) const { return index >= 0 && index < int(m_items.size()); }

  // The item's own dialog, for a new item or a changed copy; true on OK. A holder without one
  // cancels.
  virtual bool RunItemDialog(TItem*, bool /*adding*/, CWnd*, XProject*, IConstantEdit*) { return false; }
  // Runs the dialog until its name is given and free; then stores the item at `index` (the end
  // for -1) inside the applier's step. The texts are string-table ids of the empty and taken names.
  bool EditUntilNamed(XPtr<TItem> item, int index, CWnd* parent, XProject* project, IApplyer* applyer,
                      IConstantEdit* constants, UINT emptyText, UINT takenText);

  std::vector<XPtr<TItem>> m_items;
  bool m_modified = false;
  std::vector<XPtr<TProject>> m_deleted;
  int m_current = -1;

  // Runs the save's common steps 2 to 4: the order of the items, the deleted ones, the flag.
  void SaveOrderAndDeletions(XProject* project);
};

class XGroupHolder : public XItemsHolder<XChExpGroup, XGroup> {
public:
  void LoadGroups(XProject* project, long currentId);
  // With a chart, the chart then shows the current group when it is listed.
  void SaveGroups(XProject* project, XChart* chart);

  bool Copy(int index) override;
  void SetNameAt(int index, const CString& name) override;
  bool ModifyAt(int index, CWnd* parent, XProject* project, IApplyer* applyer, IConstantEdit* constants) override;
  bool AddItem(CWnd* parent, XProject* project, IApplyer* applyer, IConstantEdit* constants) override;
  bool IsCheckList() override { return true; }
  bool IsIncluded(int index) override;
  bool IsCanChecked(int index) override;
  void SetIncluded(int index, bool included) override;

protected:
  bool RunItemDialog(XGroup* group, bool adding, CWnd* parent, XProject* project, IConstantEdit* constants) override;
};

class XDirectoryHolder : public XItemsHolder<XChIndex, XDirectory> {
public:
  void LoadDirectories(XProject* project, long currentId);
  void SaveDirectories(XProject* project);
  // "Directory<n>".
  static CString FormanName(int n);

  bool Copy(int index) override;
  void SetNameAt(int index, const CString& name) override;
  bool ModifyAt(int index, CWnd* parent, XProject* project, IApplyer* applyer, IConstantEdit* constants) override;
  bool AddItem(CWnd* parent, XProject* project, IApplyer* applyer, IConstantEdit* constants) override;

protected:
  bool RunItemDialog(XDirectory* directory, bool adding, CWnd* parent, XProject* project,
                     IConstantEdit* constants) override;
};

class XReportsHolder : public XItemsHolder<XChReport, CReportWrap> {
public:
  void LoadReports(XProject* project, long currentId);
  void SaveReports(XProject* project);

  bool Copy(int index) override;
  void SetNameAt(int index, const CString& name) override;
  bool ModifyAt(int index, CWnd* parent, XProject* project, IApplyer* applyer, IConstantEdit* constants) override;
  bool AddItem(CWnd* parent, XProject* project, IApplyer* applyer, IConstantEdit* constants) override;

  // The chart the report wizard works with; the report panel's, when there is one.
  XPtr<XChart> chart;

protected:
  bool RunItemDialog(CReportWrap* report, bool adding, CWnd* parent, XProject* project,
                     IConstantEdit* constants) override;
};

// A plain list of groups whose save chains them in list order and always shows the current one.
class XGroupHolder0 {
public:
  void SaveGroups(XProject* project);

  std::vector<XPtr<XGroup>> groups;
  BYTE modified = 0;
  XPtr<XChart> chart;
  int current = -1;
};

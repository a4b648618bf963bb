#pragma once
// The "Conditional Formats" page of the legend sheet: every conditional format of the chart with
// a three-state check. Checked, the format has an entry that takes over all it defines;
// indeterminate, an entry that takes over part of it; unchecked, none. Checking a format adds or
// completes its entry and unchecking deletes it, at once on the legend's working copy.
#include <memory>
#include <vector>

#include "sheets/CXNewPropSheet.h"
#include "vlx/XPtr.h"

class CAutoCondProps;
class CXLegendProp;
class XChart;
class XChClampingItem;
class XChDrawingLegendItem;

// The page's list: it tells its page which row's check the user changed and from what.
class ZT5WIZARD_API CCondCheckListBox {
public:
  explicit CCondCheckListBox(CAutoCondProps* owner) : m_owner(owner) {}
  void attach(HWND widget) { m_widget = widget; }
  HWND widget() const { return m_widget; }
  void addRow(LPCWSTR text, LONG formatId, int check);
  int getCheck(int row) const;
  void setCheck(int row, int check);
  LONG formatIdAt(int row) const;
  int rowCount() const;
  int selectedRow() const;
  void select(int row);
  // A check changed on screen: the owner hears of each row whose check differs from the last known.
  void onCheckNotified();
  void onSelChange();

private:
  CAutoCondProps* m_owner;
  HWND m_widget = nullptr;
  std::vector<int> m_known;
};

class ZT5WIZARD_API CAutoCondProps : public CXBasePropPage {
public:
  static constexpr UINT IDD = 5014;
  enum : int {
    IDC_LIST = 4709,
    IDC_FORMAT_ENTRY = 4773,
    IDC_CHECK_ALL = 4849,
    IDC_FORMAT_KEY = 4736,
  };
  static constexpr EPgType kPgType = EPgType(22);

  explicit CAutoCondProps(XChart* chart);
  ~CAutoCondProps() override;

  EPgType getPgType() override { return kPgType; }
  EXProperty getXPropId() override { return EXProperty(-2); }
  XProperty* getXProperty() override { return nullptr; }
  // Every change is carried out at once.
  bool doApply() override { return true; }
  void drawSample(CDC* dc, const CRect& rect) override;

  CCondCheckListBox& list() { return m_list; }
  void updateButtons();
  void onCheckChanged(int row, bool fromThirdState);
  void OnBnClickedCheckAll();
  void setRowsOfFormat(LONG formatId, bool partial);
  // Unchecks the rows of the format; processed, as a click would be, only when asked.
  void uncheckFormat(LONG formatId, bool process);
  // The Conditional Formats page among a sheet's pages; null without one.
  static CAutoCondProps* ofSheet(CPropertySheet* sheet);
  bool holdsEntry(XChDrawingLegendItem* item) const;

protected:
  BOOL OnInitDialog() override;
  void OnBnClickedFormatKey();
  void OnBnClickedFormatEntry();
  void OnListCheckChange() { m_list.onCheckNotified(); }
  void OnListSelChange() { m_list.onSelChange(); }
  DECLARE_MESSAGE_MAP()

private:
  void addEntryForFormat(XChClampingItem* format);
  void removeEntryForFormat(XChClampingItem* format);
  XPtr<XChClampingItem> formatOfRow(int row) const;
  void showSelected(int mode);
  void enableSheetButtons(bool on);

  XPtr<XChart> m_chart;
  CXLegendProp* m_legendPage = nullptr;
  CCondCheckListBox m_list;
  std::vector<XPtr<XChDrawingLegendItem>> m_linked;
};

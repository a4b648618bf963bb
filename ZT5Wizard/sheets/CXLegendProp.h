#pragma once
// The "Legend" page: the table of a legend's entries, where the user adds, deletes, orders and
// names them and opens the sheets that format an entry's key or text. The page works on the
// legend's working copy; every change goes to the copy at once, so the table always shows it,
// and the caller commits the copy when the sheet is applied.
#include <memory>
#include <vector>

#include "VLZtxx/records/CBoxStyle.h"
#include "platform/ui/ToolTipCtrl.h"
#include "sheets/CXNewPropSheet.h"
#include "vlx/XCommand.h"
#include "vlx/XPtr.h"

class CLegendTable;
class XChDrawingLegend;
class XChDrawingLegendItem;

class ZT5WIZARD_API CXLegendProp : public CXBasePropPage {
public:
  static constexpr UINT IDD = 4902;
  enum : int {
    IDC_TABLE = 4907,
    IDC_UP = 4905,
    IDC_DOWN = 4906,
    IDC_FORMAT_KEY = 4758,
    IDC_FORMAT_ENTRY = 4736,
    IDC_ADD = 4657,
    IDC_DELETE = 4690,
  };
  // A legend holds at most this many entries.
  static constexpr int kMaxItems = 150;
  // The sheets an entry opens.
  enum EItemMode : int { eimKey = 0, eimText = 1 };

  explicit CXLegendProp(XChDrawingLegend* legend);
  ~CXLegendProp() override;

  EXProperty getXPropId() override { return EXProperty(-2); }
  XProperty* getXProperty() override { return nullptr; }
  // Every change is on the copy already: applying only clears the page's dirty state.
  bool doApply() override { return isDirty(); }
  void drawSample(CDC* dc, const CRect& rect) override;
  BOOL OnSetActive() override;

  XChDrawingLegend* getLegend() const { return m_legend.get(); }
  CLegendTable* getTable() const { return m_table.get(); }
  int getItemCount() const;
  // The entry of a table row, from 1; null outside.
  XPtr<XChDrawingLegendItem> getItemAt(int row) const;
  // The key's box style of a table row, from 1; null outside.
  CBoxStyle* keyStyleAt(int row) const;
  void rebuildKeyStyles();
  // Runs a command of the page on the working copy: it leaves no undo step of its own.
  void runCommand(const XCommand& command);
  // Line breaks typed into an entry become blanks.
  void storeEntryText(int row, const CString& text);
  void swapItems(XChDrawingLegendItem* item, XChDrawingLegendItem* neighbour, bool up);
  void showItemProperties(XChDrawingLegendItem* item, EItemMode mode);

protected:
  BOOL OnInitDialog() override;
  void OnBnClickedUp() { moveCurrent(true); }
  void OnBnClickedDown() { moveCurrent(false); }
  void OnBnClickedAdd();
  void OnBnClickedDelete();
  void OnBnClickedFormatKey() { showCurrentItem(eimKey); }
  void OnBnClickedFormatEntry() { showCurrentItem(eimText); }
  DECLARE_MESSAGE_MAP()

private:
  friend class CLegendTable;
  void enableItemButtons(bool on);
  void enableSheetButtons(bool on);
  void enable(int id, bool on);
  void moveCurrent(bool up);
  void showCurrentItem(EItemMode mode);
  void updateArrowButtons();

  XPtr<XChDrawingLegend> m_legend;
  std::unique_ptr<CLegendTable> m_table;
  std::vector<std::unique_ptr<CBoxStyle>> m_keyStyles;
  CToolTipCtrl m_tips;
};

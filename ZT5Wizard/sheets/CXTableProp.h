#pragma once
// The "Table" page of a drawn table: its numbers of rows and columns and the colour of its grid
// lines, which may follow the border colour.
#include <memory>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CDrawingTableStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "sheets/CXNewPropSheet.h"

class CColorPicker;
class XChDrawingTable;

class ZT5WIZARD_API CXTableProp : public CXBasePropPage {
public:
  static constexpr UINT IDD = 4518;
  enum : int {
    IDC_ROWS = 4685,
    IDC_ROWS_SPIN = 4702,
    IDC_COLUMNS = 4701,
    IDC_COLUMNS_SPIN = 4703,
    IDC_SAME_AS_BORDER = 4689,
    IDC_COLOR_LABEL = 4704,
    IDC_GRID_COLOR = 4657,
  };
  // The grid takes the border colour.
  static constexpr COLORREF kBorderColour = 0xFF000000;

  explicit CXTableProp(XChDrawingTable* table);
  ~CXTableProp() override;

  EXProperty getXPropId() override { return EXProperty(-1); }
  XProperty* getXProperty() override { return nullptr; }
  bool doApply() override;
  bool fillApplyList(CStdPropList* list) override;
  void drawSample(CDC*, const CRect&) override {}
  BOOL OnKillActive() override;

  const CDrawingTableStyle& table() const { return *m_table; }
  const CLineStyle& line() const { return *m_line; }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnCountChanged() { setDirty(true); }
  void OnSameAsBorder();
  LRESULT OnColorChanged(WPARAM, LPARAM id);
  void OnSpin(UINT id, NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  int countIn(int id) const;
  // Shows the message of the first count out of its range.
  bool countsValid() const;
  bool sameAsBorder() const;

  XPtr<CPropT<CDrawingTableStyle, XP_DRAWING_TABLE>> m_table;
  XPtr<CPropT<CLineStyle, XP_LINE>> m_line;
  std::unique_ptr<CColorPicker> m_gridColor;
  COLORREF m_chosen = 0;
};

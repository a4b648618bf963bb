#pragma once
// The "Borders and Shading" page of the cell-format sheet: the fill of the selected cells, the
// border on each edge of a cell and whether the cells ignore the layout's margins. The fill goes
// through the list's box property; the edges and the margin mode go to the label helper when the
// sheet applies.
#include <memory>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "sheets/CCellBorderCtrl.h"
#include "sheets/CXNewPropSheet.h"

class CColorPicker;
class CMyBkgndPicker;
class CXBorderStylePicker;
class CXLineStylePicker;
class IXLabelPropHelper;

class ZT5WIZARD_API CXCellFmtPg : public CXBasePropPage, public CellBorderCtrl::ICellBorderCtrlHelper {
public:
  static constexpr UINT IDD = 4950;
  enum : int {
    IDC_FILL = 4077,
    IDC_BORDER_COLOR = 4081,
    IDC_BORDER_STYLE = 4079,
    IDC_LINE_STYLE = 4083,
    IDC_IGNORE_MARGINS = 4780,
    IDC_BORDERS = 4779,
  };

  CXCellFmtPg(XProperty* property, CStdPropList* list, UINT captionId = 0);
  ~CXCellFmtPg() override;

  EPgType getPgType() override { return epgCellFormat; }
  EXProperty getXPropId() override { return XP_L6_ITEM; }
  XProperty* getXProperty() override { return nullptr; }
  bool doApply() override;
  bool fillApplyList(CStdPropList* list) override;
  void drawSample(CDC*, const CRect&) override {}

  bool GetBoxStyle(CBoxStyle* out) override;
  bool GetFieldName(CString* out) override;
  void OnClickButton(CellBorderCtrl::ECellCtrlBtn) override {}

  const CBoxStyle& pen() const { return m_pen; }
  const CellBorderCtrl::CEdgeMap& edges() const { return m_edges; }
  CellBorderCtrl::CCellBorderCtrl& borders() { return m_borders; }

  // The page has no sample: the sheet shows no preview beside it.
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  LRESULT OnControlChanged(WPARAM, LPARAM id);
  void OnIgnoreMargins();
  DECLARE_MESSAGE_MAP()

private:
  using BoxProp = CPropT<CBoxStyle, XP_BOX>;
  void penFromEdges();
  void enableControls();
  int marginCheck() const;

  CellBorderCtrl::CEdgeMap m_edges;
  XPtr<BoxProp> m_box;
  CBoxStyle m_cell;
  CBoxStyle m_pen;
  IXLabelPropHelper* m_labels = nullptr;
  std::unique_ptr<CMyBkgndPicker> m_fill;
  std::unique_ptr<CXBorderStylePicker> m_borderStyle;
  std::unique_ptr<CColorPicker> m_borderColor;
  std::unique_ptr<CXLineStylePicker> m_lineStyle;
  CellBorderCtrl::CCellBorderCtrl m_borders{this};
  int m_marginState = BST_INDETERMINATE;
};

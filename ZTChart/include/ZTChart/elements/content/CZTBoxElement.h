#pragma once
// The items inside a box: labels, fields, box pictures and sub-boxes. Their content layout and
// drawing come with the box-content layout; here are their fields and accessors.
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "platform/Types.h"
#include "vlx/XChFieldDef.h"

namespace vlxl6 {
class ILSItem;
}
class CZTBoxLayoutInfo;
class CZTSubBoxLayoutInfo;
class CShadowStyle;
class CTextStyle;
class ILayoutInfo;

class ZTCHART_API CZTBoxElement : public CZTElement {
public:
  CZTBoxElement(CZTBox* box, CZTBoxLayoutInfo* layout, vlxl6::ILSItem* item, int gridCol)
      : CZTElement(box ? box->GetZTChart() : nullptr), m_pBox(box), m_pLayoutInfo(layout), m_pItem(item), m_iGridCol(gridCol) {}

  virtual int GetHotSpotID() const { return -1; }
  virtual CDSize GetSize() const { return {}; }
  // Measures the element for the cell width and keeps the size; multiLine tells whether the
  // text takes more than one line.
  virtual CDSize GetItemSize(bool& multiLine, double /*width*/, ILayoutInfo* /*info*/) {
    multiLine = false;
    return {};
  }
  virtual void SetItemRect(const CDRect& /*rect*/) {}
  virtual void SetItemHeight(double /*height*/) {}

  CZTBox* GetZTBox() const { return m_pBox; }
  CZTBoxLayoutInfo* GetBoxLayoutInfo() const { return m_pLayoutInfo; }
  vlxl6::ILSItem* GetLSItem() const { return m_pItem; }
  // Columns -3 and -4 lie above the box's grid, -1 and -2 below it.
  int GetGridCol() const { return m_iGridCol; }
  bool IsAbove() const { return m_iGridCol == -3 || m_iGridCol == -4; }
  bool IsBelow() const { return m_iGridCol == -1 || m_iGridCol == -2; }
  bool IsAboveOrBelow() const { return IsAbove() || IsBelow(); }
  bool IsMerge() const { return m_bMerge; }
  bool HasBorder() const { return m_bHasBorder; }
  bool IsHasBackground() const { return m_bHasBackground; }
  bool IsRightCellField() const { return m_bRightCellField; }
  bool IsLeftCellField() const { return m_bLeftCellField; }
  bool IsIgnoreMargins() const { return m_bIgnoreMargins; }
  float GetRightBorderWidth() const { return m_fRightBorderWidth; }
  float GetLeftBorderWidth() const { return m_fLeftBorderWidth; }
  bool HasRightBorder() const { return m_fRightBorderWidth > 1e-6f; }
  bool HasLeftBorder() const { return m_fLeftBorderWidth > 1e-6f; }

private:
  CZTBox* m_pBox;
  CZTBoxLayoutInfo* m_pLayoutInfo;
  vlxl6::ILSItem* m_pItem;
  int m_iGridCol;
  bool m_bMerge = false;
  bool m_bHasBorder = false;
  bool m_bHasBackground = false;
  bool m_bRightCellField = false;
  bool m_bLeftCellField = false;
  bool m_bIgnoreMargins = false;
  float m_fRightBorderWidth = 0.0f;
  float m_fLeftBorderWidth = 0.0f;
};

class ZTCHART_API CZTLabel : public CZTBoxElement {
public:
  using CZTBoxElement::CZTBoxElement;

  int GetType() const override { return eztLabel; }
  int GetHotSpotID() const override { return m_iHotSpotID; }
  CDSize GetSize() const override { return m_size; }
  virtual bool IsPicture() const { return false; }

  // Measuring and placing
  CDSize GetItemSize(bool& multiLine, double width, ILayoutInfo* info) override;
  void SetItemRect(const CDRect& rect) override;
  void SetItemHeight(double height) override;
  void ExtendHorSize(double by);
  // The text and its caption measured in inches for the available width; a word-wrap setting of
  // 2 or more limits the lines, widening the text beyond the width when needed.
  CDSize GetTextSize(double width, const CString& text, const CString& caption, const CTextStyle& style, int& lines);
  // From the item's styles; untouched without an item.
  void GetTextStyle(CTextStyle& style) const;
  void GetTextShadow(CShadowStyle& style) const;
  CDPoint GetOrigin() const { return m_origin; }
  CDPoint GetTextOrigin() const { return m_textOrigin; }

  CDSize GetTextSize() const { return m_textSize; }
  CDSize GetLabelSize() const { return m_labelSize; }
  bool IsNeedRecalc() const { return m_bNeedRecalc; }
  void SetNeedRecalc(bool on) { m_bNeedRecalc = on; }
  bool IsHighlight() const { return m_bHighlight; }
  void SetHighlight(bool on) { m_bHighlight = on; }
  CDPoint GetCellOrigin() const { return m_cellOrigin; }
  short GetOrder() const { return m_nOrder; }

private:
  CDPoint m_origin;
  CDPoint m_textOrigin;
  CDSize m_size;
  CDSize m_textSize;
  CDSize m_labelSize;
  // How far the text shadow reaches beyond the text: left and top 0 or less, right and bottom 0 or more.
  CDRect m_shadowMargins;
  int m_iHotSpotID = -1;
  bool m_bNeedRecalc = true;
  bool m_bHighlight = false;
  CDPoint m_cellOrigin;
  short m_nOrder = 0;
};

class ZTCHART_API CZTField : public CZTLabel {
public:
  CZTField(CZTBox* box, CZTBoxLayoutInfo* layout, vlxl6::ILSItem* item, int gridCol, XChField* field, DWORD id)
      : CZTLabel(box, layout, item, gridCol), m_dwID(id), m_pField(field) {}

  int GetType() const override { return eztField; }
  vlx::XObj* GetXObj() const override { return m_pField; }

  DWORD GetID() const { return m_dwID; }
  XChField* GetXField() const { return m_pField; }
  bool IsTruncate() const { return m_bTruncate; }
  void SetTruncate(bool on) { m_bTruncate = on; }
  void SetEliminateSymbols(int first, int second) {
    m_iEliminateFirst = first;
    m_iEliminateSecond = second;
  }

private:
  DWORD m_dwID;
  XChField* m_pField;
  bool m_bTruncate = false;
  int m_iEliminateFirst = 0;
  int m_iEliminateSecond = 0;
};

class ZTCHART_API CZTBoxPicture : public CZTLabel {
public:
  using CZTLabel::CZTLabel;
  int GetType() const override { return eztBoxPicture; }
  bool IsPicture() const override { return true; }
};

class ZTCHART_API CZTSubBox : public CZTBoxElement {
public:
  using CZTBoxElement::CZTBoxElement;

  int GetType() const override { return eztSubBox; }
  CDSize GetSize() const override { return m_size; }
  CDPoint GetOrigin() const { return m_origin; }
  CZTSubBoxLayoutInfo* GetSubBoxLayoutInfo() const { return m_pSubBoxLayoutInfo; }
  void SetInitCellOrigin(bool on) { m_bInitCellOrigin = on; }

private:
  CDSize m_size;
  CDPoint m_origin;
  CZTSubBoxLayoutInfo* m_pSubBoxLayoutInfo = nullptr;
  bool m_bInitCellOrigin = false;
};

#pragma once
// The items inside a box: labels, fields, box pictures and sub-boxes. Their content layout and
// drawing come with the box-content layout; here are their fields and accessors.
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "ZTChart/ZTChartApi.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "VLZtxx/records/EFormula6.h"
#include "platform/Types.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XPtr.h"

namespace vlxl6 {
class ILSItem;
class ILSField;
class ILSBoxLayout;
}
namespace vlxpu {
class IPUPicture;
}
class CZTBoxLayoutInfo;
class CZTSubBoxLayoutInfo;
class CShadowStyle;
class CTextStyle;
class CZtImageStyle;
class CZTField;
class ILayoutInfo;
class XVariant;

class ZTCHART_API CZTBoxElement : public CZTElement {
public:
  // The element belongs to the box whose content the layout lays out; the box is not kept beside
  // the layout: a chart holds an element for each item of each box.
  CZTBoxElement(CZTBoxLayoutInfo* layout, vlxl6::ILSItem* item, int gridCol)
      : CZTElement(boxOf(layout) ? boxOf(layout)->GetZTChart() : nullptr), m_pLayoutInfo(layout), m_pItem(item),
        m_iGridCol(gridCol) {}

  // The id of the profile the item is a hot spot of; -1 for none.
  virtual int GetHotSpotID() const { return m_pItem ? m_pItem->GetProfile(nullptr) : -1; }
  virtual CDSize GetSize() const { return {}; }
  // Measures the element for the cell width and keeps the size; multiLine tells whether the
  // text takes more than one line.
  virtual CDSize GetItemSize(bool& multiLine, double /*width*/, ILayoutInfo* /*info*/) {
    multiLine = false;
    return {};
  }
  virtual void SetItemRect(const CDRect& /*rect*/) {}
  virtual void SetItemHeight(double /*height*/) {}
  virtual bool IsNeedRecalc() const { return false; }
  virtual void SetNeedRecalc(bool /*on*/) {}
  // Whether a point over the box can find the element.
  virtual bool IsHitTestElement() const { return false; }

  CZTBox* GetZTBox() const { return boxOf(m_pLayoutInfo); }
  CZTBoxLayoutInfo* GetBoxLayoutInfo() const { return m_pLayoutInfo; }
  vlxl6::ILSItem* GetLSItem() const { return m_pItem; }
  // The item edited in place instead of the element's own while the element is edited; null.
  virtual vlxl6::ILSItem* GetEditElemLSItem() const { return nullptr; }
  // The item the element is sized and drawn from: the edited one while it is edited.
  vlxl6::ILSItem* GetShownLSItem() const {
    vlxl6::ILSItem* edited = GetEditElemLSItem();
    return edited ? edited : m_pItem;
  }
  // Columns -3 and -4 lie above the box's grid, -1 and -2 below it; there the row counts the
  // rows of that area.
  int GetGridCol() const { return m_iGridCol; }
  int GetGridRow() const { return m_iGridRow; }
  void SetGridPos(int row, int column) {
    m_iGridRow = row;
    m_iGridCol = column;
  }
  bool IsAbove() const { return m_iGridCol == -3 || m_iGridCol == -4; }
  bool IsBelow() const { return m_iGridCol == -1 || m_iGridCol == -2; }
  bool IsAboveOrBelow() const { return IsAbove() || IsBelow(); }
  bool IsMerge() const { return m_bMerge; }
  bool HasBorder() const { return m_bHasBorder; }
  bool IsHasBackground() const { return m_bHasBackground; }
  bool IsRightCellField() const { return m_bRightCellField; }
  bool IsLeftCellField() const { return m_bLeftCellField; }
  bool IsIgnoreMargins() const { return m_bIgnoreMargins; }
  // The room the element's own cell border takes on a side that no gridline carries, in inches;
  // sides 0 left, 1 top, 2 right, 3 bottom.
  float GetBorderAllowance(int side) const { return m_pExtras ? m_pExtras->allowance[side & 3] : 0.0f; }
  void SetBorderAllowance(int side, float width) {
    if (m_pExtras || width != 0.0f) extras().allowance[side & 3] = width;
  }
  float GetRightBorderWidth() const { return GetBorderAllowance(2); }
  float GetLeftBorderWidth() const { return GetBorderAllowance(0); }
  bool HasRightBorder() const { return GetRightBorderWidth() > 1e-6f; }
  bool HasLeftBorder() const { return GetLeftBorderWidth() > 1e-6f; }
  // Set by the layout pass from the item's borders, background and margin setting.
  void SetCellLook(bool border, bool background, bool ignoreMargins) {
    m_bHasBorder = border;
    m_bHasBackground = background;
    m_bIgnoreMargins = ignoreMargins;
  }
  void SetHasBorder(bool on) { m_bHasBorder = on; }
  // Set by the content layout as it builds the element.
  void SetMerge(bool on) { m_bMerge = on; }
  void SetCellPlace(bool first, bool last) {
    m_bLeftCellField = first;
    m_bRightCellField = last;
  }

protected:
  // What few elements have (cell border allowances; a label's caption, text shadow, found text),
  // made when one is set: a chart holds many elements.
  struct CExtras {
    float allowance[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    CDSize labelSize;
    CDRect shadowMargins;
    std::pair<int, int> marked;
  };
  const CExtras* extrasIfSet() const { return m_pExtras.get(); }
  CExtras& extras() {
    if (!m_pExtras) m_pExtras = std::make_unique<CExtras>();
    return *m_pExtras;
  }

private:
  static CZTBox* boxOf(const CZTBoxLayoutInfo* layout) { return layout ? layout->GetZTBox() : nullptr; }

  // The flags first: they fill the element base's last word. A box holds an element for each
  // item it shows.
  bool m_bMerge = false;
  bool m_bHasBorder = false;
  bool m_bHasBackground = false;
  bool m_bRightCellField = false;
  bool m_bLeftCellField = false;
  bool m_bIgnoreMargins = false;
  CZTBoxLayoutInfo* m_pLayoutInfo;
  vlxl6::ILSItem* m_pItem;
  int m_iGridCol;
  int m_iGridRow = 0;
  std::unique_ptr<CExtras> m_pExtras;
};

class ZTCHART_API CZTLabel : public CZTBoxElement {
public:
  using CZTBoxElement::CZTBoxElement;

  int GetType() const override { return eztLabel; }
  CZTEditor* CreateEditor(IElementView* view) override;
  CDSize GetSize() const override { return m_size; }
  virtual bool IsPicture() const { return false; }

  // Measuring and placing
  CDSize GetItemSize(bool& multiLine, double width, ILayoutInfo* info) override;
  void SetItemRect(const CDRect& rect) override;
  void SetItemHeight(double height) override;
  void ExtendHorSize(double by);
  // The text and its caption measured in inches for the available width; a word-wrap setting of
  // 2 or more limits the lines, widening the text beyond the width when needed.
  CDSize GetTextSize(double width, std::u16string_view text, const CString& caption, const CTextStyle& style, int& lines);
  // From the item's styles; untouched without an item.
  virtual void GetTextStyle(CTextStyle& style) const;
  virtual void GetTextShadow(CShadowStyle& style) const;
  CDPoint GetOrigin() const { return m_origin; }
  CDPoint GetTextOrigin() const { return m_textOrigin; }

  CDSize GetTextSize() const { return m_textSize; }
  CDSize GetLabelSize() const { return extrasIfSet() ? extrasIfSet()->labelSize : CDSize(); }
  bool IsNeedRecalc() const override { return m_bNeedRecalc; }
  void SetNeedRecalc(bool on) override { m_bNeedRecalc = on; }
  bool IsHitTestElement() const override { return true; }
  // Set when a field shows nothing at all.
  bool IsEmpty() const { return m_bEmpty; }
  void SetEmpty(bool on) { m_bEmpty = on; }
  bool IsLeftmostField() const { return m_bLeftmost; }
  bool IsRightmostField() const { return m_bRightmost; }
  void SetOuterField(bool leftmost, bool rightmost) {
    m_bLeftmost = leftmost;
    m_bRightmost = rightmost;
  }
  bool IsHighlight() const { return m_bHighlight; }
  void SetHighlight(bool on) { m_bHighlight = on; }
  // The next and previous field of the owner box in tab order, into its further records.
  CZTLabel* GetNext();
  CZTLabel* GetPrev();
  CDPoint GetCellOrigin() const { return m_cellOrigin; }
  // Where the content layout draws the element: the origin of its cell.
  void SetCellOrigin(const CDPoint& cellOrigin) { m_cellOrigin = cellOrigin; }
  // The drawn rectangle: the element's own in its cell.
  bool GetEditRect(CDRect& rect) override;
  // Hit tests: the element's rectangle in its box (as laid out), and the drawn one inside a band.
  CDRect GetDrawRect() const override;
  bool PtIn(const CDPoint& point, CViewInfo* vi) override;
  bool InRect(const CDRect& rect, CViewInfo* vi) override;
  // Drawing
  void Render(Gdiplus::Graphics* g, CViewInfo* vi) const override;
  // The rectangle the cell's background fills; touches tells whether an edge reaches the box's
  // border. Expanded backgrounds reach a little into the neighbouring gridlines.
  CDRect GetBackgroundRect(bool& touches, bool expand) const;
  short GetOrder() const { return m_nOrder; }
  void SetOrder(short order) { m_nOrder = order; }
  // The next label id of the box whose content is being built.
  static short m_iStLabelOrderOrigin;
  // The one item edited in place, shared by all labels (one label is edited at a time); it
  // stands for the edited label's own item, so that changed looks show before they are stored.
  static void SetEditItem(vlxl6::ILSItem* item);
  vlxl6::ILSItem* GetEditElemLSItem() const override;

protected:
  // Fails only when a drawing step failed.
  bool DrawCellBackground(Gdiplus::Graphics* g, CViewInfo* vi) const;
  // Takes the measured text size as the element's, with the text shadow around it and the
  // halves of the cell's side borders; returns the size.
  CDSize addShadowAndBorders(const CShadowStyle& shadow, bool borders);
  // Stretches the element to the width when it is narrower.
  void stretchTo(double width);
  void setSizes(const CDSize& size, const CDSize& textSize) {
    m_size = size;
    m_textSize = textSize;
  }
  void moveText(double dx, double dy) {
    m_textOrigin.x += dx;
    m_textOrigin.y += dy;
  }
  void setTextSize(const CDSize& size) { m_textSize = size; }
  // How far the text shadow reaches beyond the text: left and top 0 or less, right and bottom 0 or more.
  CDRect shadowMargins() const { return extrasIfSet() ? extrasIfSet()->shadowMargins : CDRect(); }
  void setShadowMargins(const CDRect& margins) { extras().shadowMargins = margins; }
  // The range of the text a find marks (CZTField::GetEliminateSymbols).
  std::pair<int, int> markedRange() const { return extrasIfSet() ? extrasIfSet()->marked : std::pair<int, int>(); }
  void setMarkedRange(int first, int count) { extras().marked = {first, count}; }
  // A picture shown with the image style (none: the default size), framed by the style's border
  // and with its shadow; returns the picture alone.
  CDSize measurePicture(const CZtImageStyle* style, vlxpu::IPUPicture* picture, const CShadowStyle& shadow,
                        CDSize* textSize, CDSize* size, bool keepShadowMargins);
  // Places the measured picture in a wider or taller text area by the style's alignment.
  void alignPicture(const CZtImageStyle& style, const CDSize& measured);

private:
  // The outer fields of a box whose parent sets its fields to one side align to that side.
  void alignToSide(CTextStyle& style) const;
  static void addFieldLink(const CZTField& field, Gdiplus::Graphics* g, CViewInfo* vi, CDRect area);

  CDPoint m_origin;
  CDPoint m_textOrigin;
  CDSize m_size;
  CDSize m_textSize;
  CDPoint m_cellOrigin;
  // The small members last, the flags after the order, so that a field's flag takes the rest of
  // their word.
  short m_nOrder = 0;
  bool m_bEmpty = false;
  bool m_bLeftmost = false;
  bool m_bRightmost = false;
  bool m_bNeedRecalc = true;
  bool m_bHighlight = false;
};

class ZTCHART_API CZTField : public CZTLabel {
public:
  CZTField(CZTBoxLayoutInfo* layout, vlxl6::ILSItem* item, int gridCol, XChField* field)
      : CZTLabel(layout, item, gridCol), m_pField(field) {}
  // The field of the box's position that the layout field shows.
  CZTField(CZTBoxLayoutInfo* layout, vlxl6::ILSField* item);

  int GetType() const override { return eztField; }
  vlx::XObj* GetXObj() const override { return m_pField.get(); }
  // None for a picture field or one without its data field.
  CZTEditor* CreateEditor(IElementView* view) override;
  bool IsPicture() const override;
  CDSize GetItemSize(bool& multiLine, double width, ILayoutInfo* info) override;
  void SetItemRect(const CDRect& rect) override;
  // From the data field; untouched without one.
  void GetTextStyle(CTextStyle& style) const override;
  void GetTextShadow(CShadowStyle& style) const override;
  // Both in one read of the data field; untouched without one.
  void GetTextLook(CTextStyle& style, CShadowStyle& shadow) const;
  // The caption drawn before the value.
  void GetLabel(CString& caption) const;
  CString GetFieldName() const;
  EFieldType GetFieldType() const;
  // Whether the field's definition shows its values as hyperlinks.
  bool IsLinkField() const;
  // Whether the field's definition is a formula field.
  bool IsFormula() const;
  vlxl6::ILSField* GetLSField() const;
  vlxpu::IPUPicture* GetPicture() const;
  // The picture alone; textSize gets it framed by the image style's border, size also with the
  // picture shadow (whose margins are kept when asked).
  CDSize GetPictureSize(CDSize* textSize, CDSize* size, bool keepShadowMargins);
  // Where the picture lies as last drawn: inside the image border, in its proportions when the
  // image style keeps them.
  CDRect GetRealPictureRect() const;

  // The id of the layout field's definition; 0 without a layout field.
  DWORD GetID() const;
  XChField* GetXField() const { return m_pField.get(); }
  bool IsTruncate() const { return m_bTruncate; }
  void SetTruncate(bool on) { m_bTruncate = on; }
  // Words that describe field definitions, from the library's string table; empty for a code, type
  // or schema that has none.
  static CString GetFormulaNameString(EFormula6 function);
  static CString GetFormulaRangeString(EFormula6 range);
  static CString GetFieldTypeString(EFieldType type);
  static CString GetFieldTypeString(EFieldSchema schema);
  // The definition's formula in words, such as: Total (Salary) of Dir Subordinates.
  CString GetFormulaString(XPtr<XChFieldDef> def) const;
  // What the status bar shows for the field: its name and type, and the formula of a formula
  // field; empty without a data field.
  CString GetStatusBarString() const;

  // The highlighted range; false when there is none.
  bool GetEliminateSymbols(int& first, int& count) const {
    const auto [marked, length] = markedRange();
    if (marked < 0) return false;
    first = marked;
    count = length;
    return count >= 0;
  }
  void SetEliminateSymbols(int first, int second) { setMarkedRange(first, second); }

private:
  // The measured text: the value's, kept in `value`, or what stands for an empty or cut one, kept
  // in `standIn` where it is made: most values are measured as they are, without a copy.
  std::u16string_view valueText(ILayoutInfo* info, const CTextStyle& style, const CString& caption, double available,
                                XVariant& value, CString& standIn);

  // The flag first, in the rest of the label's last word.
  bool m_bTruncate = false;
  XPtr<XChField> m_pField;
};

class ZTCHART_API CZTBoxPicture : public CZTLabel {
public:
  using CZTLabel::CZTLabel;
  int GetType() const override { return eztBoxPicture; }
  bool IsPicture() const override { return true; }
  CDSize GetItemSize(bool& multiLine, double width, ILayoutInfo* info) override;
  void SetItemRect(const CDRect& rect) override;
  // Its cell's background, then the picture in its text area; no text.
  void Render(Gdiplus::Graphics* g, CViewInfo* vi) const override;
  vlxpu::IPUPicture* GetPicture() const;
  CDSize GetPictureSize(CDSize* textSize, CDSize* size, bool keepShadowMargins);
};

class ZTCHART_API CZTSubBox : public CZTBoxElement {
public:
  CZTSubBox(CZTBoxLayoutInfo* layout, vlxl6::ILSItem* item, int gridCol);
  ~CZTSubBox() override;

  int GetType() const override { return eztSubBox; }
  CDSize GetSize() const override { return m_size; }
  // A sub-box is measured again at every pass.
  bool IsNeedRecalc() const override { return true; }
  bool IsHitTestElement() const override { return true; }
  // Its own content, then the owner box's further records stacked below, each after a gap.
  CDSize GetItemSize(bool& multiLine, double width, ILayoutInfo* info) override;
  void SetItemRect(const CDRect& rect) override;
  void SetItemHeight(double height) override { m_size.cy = height; }
  // Its own content, then the owner box's further records, an intermediate one dimmed.
  void Render(Gdiplus::Graphics* g, CViewInfo* vi) const override;
  CDRect GetDrawRect() const override { return {m_origin, m_size}; }
  CDPoint GetOrigin() const { return m_origin; }
  vlxl6::ILSBoxLayout* GetLSBoxLayout() const;
  CZTSubBoxLayoutInfo* GetSubBoxLayoutInfo() const { return m_pSubBoxLayoutInfo.get(); }
  // The origin of the sub-box's cell in the owner box, cached until told otherwise.
  CDPoint GetCellOrigin();
  // The sub-box in the owner box: at its cell, as large as its own record's content.
  CDRect GetOwnerRect();
  void SetInitCellOrigin(bool on) { m_bInitCellOrigin = on; }
  // The fields of the sub-box's own record, in layout order.
  void GetMainBoxFieldList(CZTElementList& list) const;
  // The fields of its own record and then of the owner box's further records; with a filter,
  // only those whose field id it keeps.
  void GetFieldList(CZTElementList& list, const std::function<bool(DWORD)>& keep = {}) const;
  // The labels that are not fields, of its own record and then of the further records.
  void GetLabelList(CZTElementList& list) const;

private:
  // Its own record's content, then each further record's.
  void forEachContent(const std::function<void(const CZTBoxLayoutInfo&)>& visit) const;

  CDSize m_size;
  CDPoint m_origin;
  std::unique_ptr<CZTSubBoxLayoutInfo> m_pSubBoxLayoutInfo;
  CDPoint m_cellOrigin;
  bool m_bInitCellOrigin = false;
};

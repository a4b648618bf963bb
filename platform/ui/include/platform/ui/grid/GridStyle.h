#pragma once
// What a grid cell looks like and holds: a style whose every attribute may be set or left to the
// styles below it (the whole grid's standard style), and ranges of cells.
#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "platform/CString.h"
#include "platform/LogFont.h"
#include "platform/Types.h"

// Rows and columns are counted from 1; row 0 and column 0 are the headers.
using ROWCOL = uint32_t;

// User attributes the kit itself reads: the cell's tooltip text.
enum : WORD { GX_IDS_UA_TOOLTIPTEXT = 0xB100 };

// Text alignment in a cell.
enum : UINT { DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_TOP = 0x0, DT_VCENTER = 0x4, DT_BOTTOM = 0x8 };

// How a new style meets the one stored: replace it, add only what it lacks, or take what is set.
enum GXModifyType { gxOverride, gxApplyNew, gxCopy };

enum GXBorderType { gxBorderLeft = 0, gxBorderTop = 1, gxBorderRight = 2, gxBorderBottom = 3 };

// A border line: a pen style (PS_SOLID, PS_NULL, ...), a width in pixels (0 draws 1) and a colour.
struct CGXPen {
  CGXPen() = default;
  CGXPen(DWORD style, int width, COLORREF color) : lopnStyle(style), lopnWidth(width), lopnColor(color) {}
  bool operator==(const CGXPen&) const = default;
  DWORD lopnStyle = 0;
  int lopnWidth = 0;
  COLORREF lopnColor = 0;
};

class CGXStyle {
public:
  CGXStyle& SetValue(const CString& value) { return set(m_value, value); }
  const CString& GetValueRef() const;
  bool GetIncludeValue() const { return m_value.has_value(); }
  // The registered control that shows and edits the cell.
  CGXStyle& SetControl(WORD id) { return set(m_control, id); }
  WORD GetControl() const { return m_control.value_or(0); }
  bool GetIncludeControl() const { return m_control.has_value(); }
  CGXStyle& SetInterior(COLORREF color) { return set(m_interior, color); }
  COLORREF GetInterior() const { return m_interior.value_or(0xFFFFFF); }
  CGXStyle& SetTextColor(COLORREF color) { return set(m_textColor, color); }
  COLORREF GetTextColor() const { return m_textColor.value_or(0); }
  CGXStyle& SetHorizontalAlignment(UINT align) { return set(m_horz, align); }
  UINT GetHorizontalAlignment() const { return m_horz.value_or(DT_LEFT); }
  CGXStyle& SetVerticalAlignment(UINT align) { return set(m_vert, align); }
  UINT GetVerticalAlignment() const { return m_vert.value_or(DT_TOP); }
  // Font heights and widths are in points (negative: the em height), as the chart's text styles
  // hold them; the grid draws them at 96 pixels per inch.
  CGXStyle& SetFont(const LOGFONT& font) { return set(m_font, font); }
  bool GetIncludeFont() const { return m_font.has_value(); }
  // The font set, else Arial at 8 points.
  LOGFONT GetFont() const;
  // The font with its sizes in the grid's pixels.
  LOGFONT GetPixelFont() const;
  static LOGFONT PixelFont(LOGFONT points);
  CGXStyle& SetBorders(GXBorderType side, const CGXPen& pen);
  bool GetIncludeBorders(GXBorderType side) const { return m_borders[side].has_value(); }
  // An unset border is none (PS_NULL).
  CGXPen GetBorders(GXBorderType side) const;
  CGXStyle& SetReadOnly(bool on) { return set(m_readOnly, on); }
  bool GetReadOnly() const { return m_readOnly.value_or(false); }
  // The lines a list cell offers, each "text\tkey\n" for a tabbed list.
  CGXStyle& SetChoiceList(const CString& list) { return set(m_choices, list); }
  const CString& GetChoiceListRef() const;
  bool GetIncludeChoiceList() const { return m_choices.has_value(); }
  // Texts by attribute id (a tooltip, a control's settings); an empty text is still set.
  CGXStyle& SetUserAttribute(WORD id, const CString& value) {
    m_user[id] = value;
    return *this;
  }
  bool GetIncludeUserAttribute(WORD id) const { return m_user.count(id) != 0; }
  // The empty text when the attribute is not set.
  const CString& GetUserAttribute(WORD id) const;
  // Set, cleared: enabled cells can be current and edited (the default).
  CGXStyle& SetEnabled(bool on) { return set(m_enabled, on); }
  bool GetEnabled() const { return m_enabled.value_or(true); }
  // Font weight only (400 normal, 700 bold), over the font.
  CGXStyle& SetFontWeight(LONG weight);
  // Set: the cell's lines break between words to fit the cell's width.
  CGXStyle& SetWrapText(bool on) { return set(m_wrapText, on); }
  bool GetWrapText() const { return m_wrapText.value_or(false); }
  bool GetIncludeWrapText() const { return m_wrapText.has_value(); }

  // Takes the attributes `other` sets: all of them (gxOverride, gxCopy) or only those this
  // style leaves unset (gxApplyNew).
  void ChangeStyle(const CGXStyle& other, GXModifyType how);

private:
  template <class T, class V>
  CGXStyle& set(std::optional<T>& field, const V& value) {
    field = value;
    return *this;
  }

  std::optional<CString> m_value;
  std::optional<WORD> m_control;
  std::optional<COLORREF> m_interior, m_textColor;
  std::optional<UINT> m_horz, m_vert;
  std::optional<LOGFONT> m_font;
  std::array<std::optional<CGXPen>, 4> m_borders;
  std::optional<bool> m_readOnly;
  std::optional<CString> m_choices;
  std::map<WORD, CString> m_user;
  std::optional<bool> m_enabled;
  std::optional<bool> m_wrapText;
};

// A rectangle of cells, both corners included.
struct CGXRange {
  CGXRange() = default;
  CGXRange(ROWCOL row, ROWCOL col) : top(row), left(col), bottom(row), right(col) {}
  CGXRange(ROWCOL top_, ROWCOL left_, ROWCOL bottom_, ROWCOL right_)
      : top(top_), left(left_), bottom(bottom_), right(right_) {}
  bool IsCellInRange(ROWCOL row, ROWCOL col) const {
    return row >= top && row <= bottom && col >= left && col <= right;
  }
  bool IsValid() const { return top <= bottom && left <= right; }
  bool operator==(const CGXRange&) const = default;
  ROWCOL top = 1, left = 1, bottom = 0, right = 0;
};

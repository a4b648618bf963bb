#pragma once
// One row of the profile grid: a profile item with its label, its style and the field it shows.
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "platform/ui/grid/GridStyle.h"
#include "platform/CString.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChReports.h"
#include "vlx/XPtr.h"

class CDC;
class CProfileCtl;
class CXFieldVal;
class IZtImage;
class XChFieldDef;
namespace vlxpu {
class IPUPicture;
}

class CPrfItem {
public:
  CPrfItem(CProfileCtl* grid, XChProfileItem* item);
  virtual ~CPrfItem() = default;

  // Reads the item's label and style again, the style for the grid's position.
  void Reload();
  XChProfileItem* GetItem() const { return m_item.get(); }
  // The grid's value of the item's field; null without one.
  CXFieldVal* GetFieldVal() const;
  // Null for an item that shows no field.
  XChFieldDef* GetFieldDef() const;
  bool IsFullWidth() const { return m_style.mergeColumns != 0; }
  bool IsHidden() const { return m_style.hideField != 0; }
  // A computed field's value is not typed in.
  bool IsComputed() const;
  bool IsPicture() const;
  // The item's field shows its values as links.
  bool IsLink() const;
  // A link field's value with a link, or a constant that is an address.
  bool HasLink() const;
  // The value's link (its text without one), else the constant text; false when empty.
  bool GetLinkText(CString& text) const;
  // The label for the label column of an item with a label; else the value's display text, or
  // the item's constant text when it shows no field.
  CString GetText(bool labelColumn) const;

  // The look of a cell of the row: the text style's font, colour and alignment, the fill.
  void GetCellStyle(bool labelColumn, CGXStyle& style) const;
  // Pixels: the taller of label and value (the value alone across the row), plus 2.
  int GetRowHeight() const;
  // The value's picture; null for none.
  IZtImage* GetPicture() const;
  // The picture's size in screen pixels with its frame and shadow, and where in it the picture starts.
  CSize GetPictureSize(CPoint* offset = nullptr) const;
  // The picture placed in the cell as the image style aligns it, between the icons.
  void DrawPicture(CDC* dc, const CRect& cell) const;

  // The pictures shown left and right of the value, from a picture or from the shown box's
  // picture field; each with its size in screen pixels, 0 x 0 when absent, and the item's look
  // for it (image style and shadow).
  struct CIcon {
    XPtr<vlxpu::IPUPicture> picture;
    CSize size;
    bool fromField = false;
    CZtImageStyle look;
    CShadowStyle shadow;
    IZtImage* Image() const;
  };
  const CIcon& GetLeftIcon() const { return m_leftIcon; }
  const CIcon& GetRightIcon() const { return m_rightIcon; }
  int IconsWidth() const { return m_leftIcon.size.cx + m_rightIcon.size.cx; }
  // Where content of the size goes in the cell once the icons have their room: moved right past
  // the left icon, moved left (never past the left icon's room) to make room for the right one.
  CRect PlaceContent(const CRect& cell, const CRect& content) const;
  // The icons beside the content, each centred in the cell's height and cut at its bottom.
  void DrawIcons(CDC* dc, const CRect& cell, const CRect& content) const;

private:
  CIcon LoadIcon(vlx::XObj* source, XProperty* look, XProperty* shadow) const;

  CProfileCtl* m_grid;
  XPtr<XChProfileItem> m_item;
  CString m_label;
  CProfileItemStyle m_style{CProfileItemStyle::kAllMembers};
  CTextStyle m_labelText{CTextStyle::kAllMembers}, m_valueText{CTextStyle::kAllMembers};
  CZtImageStyle m_pictureStyle{CZtImageStyle::kAllMembers};
  CShadowStyle m_pictureShadow{CShadowStyle::kAllMembers};
  CIcon m_leftIcon, m_rightIcon;
};

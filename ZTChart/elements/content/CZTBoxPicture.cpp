// A picture that belongs to the box layout itself: its picture, image style and shadow come
// from the layout item.
#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/IPUPicture.h"

vlxpu::IPUPicture* CZTBoxPicture::GetPicture() const {
  CL6ItemStyle style(CL6ItemStyle::M_ITEM_REF);
  if (!GetLSItem() || !GetLSItem()->GetStyle(&style) || !style.itemRef) return nullptr;
  return dynamic_cast<vlxpu::IPUPicture*>(style.itemRef.get());
}

CDSize CZTBoxPicture::GetPictureSize(CDSize* textSize, CDSize* size, bool keepShadowMargins) {
  // An item without an image style leaves the record cleared: sizing mode 0, an empty rectangle.
  CZtImageStyle image;
  CShadowStyle shadow;
  if (vlxl6::ILSItem* item = GetLSItem()) {
    item->GetImageStyle(image);
    item->GetPictureShadow(shadow);
  }
  return measurePicture(&image, GetPicture(), shadow, textSize, size, keepShadowMargins);
}

CDSize CZTBoxPicture::GetItemSize(bool& multiLine, double /*width*/, ILayoutInfo* /*info*/) {
  multiLine = false;
  CDSize text, size;
  GetPictureSize(&text, &size, true);
  setSizes(size, text);
  return size;
}

void CZTBoxPicture::SetItemRect(const CDRect& rect) {
  const CDSize measured = GetTextSize();
  CZTLabel::SetItemRect(rect);
  CZtImageStyle image;
  if (GetLSItem()) GetLSItem()->GetImageStyle(image);
  alignPicture(image, measured);
}

void CZTBoxPicture::Render(Gdiplus::Graphics* g, CViewInfo* vi) const {
  if (!g) return;
  bool ok = !IsHasBackground() || DrawCellBackground(g, vi);
  vlxpu::IPUPicture* picture = GetPicture();
  if (picture && picture->GetImage()) {
    CZtImageStyle image;
    CShadowStyle shadow;
    GetLSItem()->GetImageStyle(image);
    GetLSItem()->GetPictureShadow(shadow);
    const CDRect area(GetTextOrigin() + GetCellOrigin(), GetTextSize());
    ok = CZTBoxStyle::DrawPicture(g, vi, area, picture->GetImage(), image, &shadow, GetZTChart()) && ok;
  }
  if (!ok && vi) vi->SetDrawFailed();
}

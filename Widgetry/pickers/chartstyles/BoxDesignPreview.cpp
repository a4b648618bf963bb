#include "pickers/chartstyles/BoxDesignPreview.h"

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CDesignItemStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "Widgetry/CellPopup.h"
#include "pickers/chartstyles/ChartStyles.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "pickers/chartstyles/ChartStylePictures.h"
#include "platform/SysColors.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/ToolBarKit.h"
#include "vlx/XCast.h"
#include "vlx/XChDesign.h"
#include "vlx/XIterator.h"

namespace {

// The kind of the property a design item carries; -1 without one.
int ItemKind(XChDesignItem* item) {
  CDesignItemStyle style;
  if (!item || !item->GetStyle(style) || !(style.members & CDesignItemStyle::M_DESIGN_CODE)) return -1;
  return style.designCode;
}

// The item's property of its kind, read through the item; null when it has none.
XPtr<XProperty> ReadProperty(XChDesignItem* item, int kind) {
  XPtr<XProperty> property;
  if (!item || !XCreateProp(&property, EXProperty(kind)) || !GetObjectProp(item, property.get())) return nullptr;
  return property;
}

bool IsPreviewable(XChDesignItem* item) {
  const int kind = ItemKind(item);
  if (kind < 0 || (kind > XP_TEXT_SHADOW && kind != XP_POS_LAYOUT)) return false;
  XPtr<XProperty> property = ReadProperty(item, kind);
  return property && property->GetMembers() == property->GetAllMembers();
}

template <class Fn>
void ForEachItem(XChDesignList* list, Fn fn) {
  XPtr<XIterator> items;
  if (list) list->EnumItems(&items);
  for (XPtr<vlx::XObj> object; items && items->GetNext(&object);)
    if (auto* item = vlx::XCast<XChDesignItem>(object.get())) fn(item);
}

bool ListHasPreview(XChDesignList* list) {
  bool found = false;
  ForEachItem(list, [&found](XChDesignItem* item) { found = found || IsPreviewable(item); });
  return found;
}

// A branch-layout item's styles: -1 where it names none.
bool BranchStyles(const CTmplHlpr& helper, int& branch, int& assistant) {
  branch = assistant = -1;
  auto* item = helper.GetKind() == 2 ? vlx::XCast<XChDesignItem>(helper.GetObject()) : nullptr;
  if (ItemKind(item) != XP_BRANCH_LAYOUT) return false;
  XPtr<XProperty> property = ReadProperty(item, XP_BRANCH_LAYOUT);
  auto* layout = dynamic_cast<CBranchLayout*>(property.get());
  if (!layout || !(layout->members & CBranchLayout::M_STYLE)) return false;
  const bool isAssistant = (layout->style & 31) == 21;
  (isAssistant ? assistant : branch) = layout->style;
  // An assistant style keeps the branch style it goes with as the branch option.
  if (isAssistant && (layout->members & CBranchLayout::M_BRANCH_OPTION) && (layout->branchOption & 31) != 21)
    branch = layout->branchOption;
  return true;
}

void DrawBranchStyles(CDC* dc, const CRect& rect, int branch, int assistant) {
  const CRect square(rect.left + (rect.Width() - 32) / 2, rect.top + (rect.Height() - 32) / 2, 0, 0);
  const CRect at(square.left, square.top, square.left + 32, square.top + 32);
  if (assistant < 0 || branch < 0) {
    CChrtStPopup::drawChrtStyle(dc, assistant >= 0 ? assistant : branch, at, false);
    return;
  }
  CChrtStPopup::drawChrtStyle(dc, assistant, at, false);
  const CRect quadrant(at.left + 16, at.top + 16, at.right, at.bottom);
  dc->FillSolidRect(&quadrant, RGB(214, 215, 222));
  CellPopupFrame(dc, quadrant, RGB(8, 36, 107));
  // The small picture lifted over its flat shadow.
  if (HasChartStylePicture(branch))
    RWDrawDCFlatImageShadow(dc, quadrant.left + 4, quadrant.top + 4, 16, 16, ChartStylePicture(branch, true), 0, 0,
                            kChartStyleTransparent, GetSysColor(COLOR_BTNSHADOW));
  CChrtStPopup::drawChrtStyle(dc, branch, CRect(quadrant.left + 2, quadrant.top + 2, quadrant.left + 18, quadrant.top + 18), true);
}

void DrawBoxPreview(CDC* dc, CRect rect, XChDesignItem* box, XChDesignItem* shadowItem) {
  XPtr<XProperty> boxProperty = ReadProperty(box, XP_BOX);
  auto* style = dynamic_cast<CBoxStyle*>(boxProperty.get());
  if (!style) return;
  XPtr<XProperty> shadowProperty = shadowItem ? ReadProperty(shadowItem, XP_BOX_SHADOW) : nullptr;
  CZTBoxStyle::DrawPreview(dc, rect, *style, dynamic_cast<CShadowStyle*>(shadowProperty.get()));
}

void DrawLinePreview(CDC* dc, const CRect& rect, XChDesignItem* item) {
  XPtr<XProperty> property = ReadProperty(item, XP_LINE);
  auto* line = dynamic_cast<CLineStyle*>(property.get());
  if (!line) return;
  CDPoint start(rect.left, (rect.top + rect.bottom) / 2), end(rect.right, (rect.top + rect.bottom) / 2);
  CZTChart::DrawLineGdiplus(dc, nullptr, start, end, *line, nullptr, false);
}

}  // namespace

bool g_fnCanPreviewBoxDesign(const CTmplHlpr& helper) {
  int branch, assistant;
  if (BranchStyles(helper, branch, assistant)) return true;
  switch (helper.GetKind()) {
    case 0: {
      auto* design = vlx::XCast<XChBoxDesign>(helper.GetObject());
      XPtr<XIterator> lists;
      if (design) design->EnumDesignLists(&lists);
      for (XPtr<vlx::XObj> object; lists && lists->GetNext(&object);)
        if (ListHasPreview(vlx::XCast<XChDesignList>(object.get()))) return true;
      return false;
    }
    case 1: return ListHasPreview(vlx::XCast<XChDesignList>(helper.GetObject()));
    case 2: return IsPreviewable(vlx::XCast<XChDesignItem>(helper.GetObject()));
    default: return false;
  }
}

void g_fnDrawBoxDesign(const CTmplHlpr& helper, CDC* dc, const CRect& rect) {
  if (!dc) return;
  int branch, assistant;
  if (BranchStyles(helper, branch, assistant)) {
    DrawBranchStyles(dc, rect, branch, assistant);
    return;
  }
  CRect area(rect.left, rect.top, rect.right - 1, rect.bottom - 1);
  switch (helper.GetKind()) {
    case 0: DrawTemplate(dc, area, vlx::XCast<XChBoxDesign>(helper.GetObject())); break;
    case 1: {
      XChDesignItem *box = nullptr, *shadow = nullptr, *line = nullptr;
      ForEachItem(vlx::XCast<XChDesignList>(helper.GetObject()), [&](XChDesignItem* item) {
        if (!IsPreviewable(item)) return;
        const int kind = ItemKind(item);
        if (kind == XP_BOX) box = item;
        else if (kind == XP_BOX_SHADOW) shadow = item;
        else if (kind == XP_LINE) line = item;
      });
      if (box) DrawBoxPreview(dc, area, box, shadow);
      else if (line) DrawLinePreview(dc, area, line);
      break;
    }
    case 2: {
      auto* item = vlx::XCast<XChDesignItem>(helper.GetObject());
      const int kind = ItemKind(item);
      if (kind == XP_BOX) DrawBoxPreview(dc, area, item, nullptr);
      else if (kind == XP_LINE) DrawLinePreview(dc, area, item);
      break;
    }
    default: break;
  }
}

CBitmap* g_fnCreateBoxDesignBmp(const CTmplHlpr& helper, int width, int height, COLORREF background) {
  if (width <= 0 || height <= 0 || !g_fnCanPreviewBoxDesign(helper)) return nullptr;
  auto* bitmap = new CBitmap();
  if (!bitmap->CreateBitmap(width, height)) {
    delete bitmap;
    return nullptr;
  }
  {
    CPainterDevice device(&bitmap->Pixels());
    CDC dc(&device);
    const CRect whole(0, 0, width, height);
    dc.FillSolidRect(&whole, background);
    g_fnDrawBoxDesign(helper, &dc, whole);
  }
  return bitmap;
}

void DrawTemplate(CDC* dc, const CRect& rect, XChBoxDesign* design) {
  if (!dc || !design) return;
  CRect area(rect);
  CZTChart::DrawBoxDesign(dc, area, design);
}

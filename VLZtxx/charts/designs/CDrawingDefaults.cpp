#include "charts/designs/CDrawingDefaults.h"

#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "charts/designs/CDesignItem.h"
#include "charts/designs/CDesignList.h"
#include "charts/designs/DesignDefaults.h"

namespace vlx {

namespace {
constexpr DWORD kCurrent = 0x700F2;
constexpr LONG kCommentList = 7;
constexpr LONG kNoWrapList = 4;

constexpr LONG kAuxLineList = -1, kLineList = 1, kPictureList = 6;
constexpr COLORREF kCommentBorder = 0x848484, kShadowGrey = 0x7F7F7F;
constexpr double kPoint = 1.0 / 72.0;

bool isTextFrame(LONG list) { return list >= 3 && list <= 5; }

// A drawing's own style names its kind; text frames draw without word wrap.
void adjustDrawing(LONG list, CDrawingStyle& drawing) {
  drawing.drawingType = static_cast<decltype(drawing.drawingType)>(list);
  drawing.noWrap = list == kNoWrapList ? 1 : 0;
}

// Text frames and pictures have no frame of their own; comments are framed notes.
void adjustBox(LONG list, CBoxStyle& box) {
  const bool comment = list == kCommentList;
  if (!comment && !isTextFrame(list) && list != kPictureList) return;
  box.shape = comment ? static_cast<EBoxShape>(100) : SHAPE_RECTANGLE;
  box.background.SetStyle(comment ? CBackground::STYLE_SIMPLE : CBackground::STYLE_NONE);
  box.style = comment ? BORDER_HAIR : BORDER_NONE;
  box.lineColor = comment ? kCommentBorder : 0;
  box.lineStyle = LINE_SOLID;
}

void adjustText(LONG list, CTextStyle& text) {
  if (list == kCommentList) {
    text.SetFaceName(u"Verdana");
    text.font.lfHeight = -8;
    text.align = 6;
    text.wordWrap = 1;
  } else if (isTextFrame(list)) {
    text.wordWrap = 1;
    text.align = 0x1E;
  }
}

// Auxiliary lines are dotted, line drawings solid; neither has arrows.
void adjustLine(LONG list, CLineStyle& line) {
  if (list != kAuxLineList && list != kLineList) return;
  line.style = list == kAuxLineList ? LINE_DOTTED : LINE_SOLID;
  line.direction = 0;
  line.color = 0;
  line.width = kPoint;
  line.startArrow = line.endArrow = CArrowStyle{};
  line.lineKind = list == kAuxLineList ? 2 : 0;
}

void adjust(LONG list, XProperty& property) {
  switch (property.GetPropId()) {
    case XP_DRAWING: return adjustDrawing(list, dynamic_cast<CDrawingStyle&>(property));
    case XP_BOX: return adjustBox(list, dynamic_cast<CBoxStyle&>(property));
    case XP_TEXT: return adjustText(list, dynamic_cast<CTextStyle&>(property));
    case XP_LINE: return adjustLine(list, dynamic_cast<CLineStyle&>(property));
    case XP_IMAGE:
      if (list == kPictureList) {
        auto& image = dynamic_cast<CZtImageStyle&>(property);
        image.sizeMode = 0;
        image.rect = {0.0, 0.0, 20 * kPoint, 25 * kPoint};
      }
      return;
    case XP_BOX_SHADOW:
      if (list == kCommentList) {
        auto& shadow = dynamic_cast<CShadowStyle&>(property);
        shadow.style = SHADOW_DROP;
        shadow.offsetHorizontal = shadow.offsetVertical = 2 * kPoint;
        shadow.direction = SHADOW_RIGHT_DOWN;
        shadow.shadowColor = kShadowGrey;
        shadow.hiliteColor = CBackground::kWhite;
      }
      return;
    default: return;
  }
}

}  // namespace

void CDrawingDefaults::Seed() {
  const LONG* lists = nullptr;
  const LONG listCount = XGetDrawingListIds(&lists);
  for (LONG i = listCount - 1; i >= 0; --i) {
    CDesignList* list = AddList(lists[i]);
    if (!list) continue;
    const EXProperty* kinds = nullptr;
    const LONG kindCount = XGetDrawingPropIds(&kinds, lists[i]);
    for (LONG k = kindCount - 1; k >= 0; --k) {
      XPtr<XProperty> values;
      if (!XCreateProp(&values, kinds[k])) continue;
      FillDesignDefaults(values.get(), m_pFactory->GetProject());
      adjust(lists[i], *values);
      list->AddItem(kinds[k], values.get());
    }
  }
}

void CDrawingDefaults::EnumChildren(XAction* visitor) {
  const DWORD* target = visitor->GetVersion();
  if (target && *target < kCurrent) {
    for (const auto& [key, list] : Lists().Items())
      if (key < kCommentList) visitor->VisitChild(static_cast<XDataUnknown*>(list));
    return;
  }
  CDesignMap::EnumChildren(visitor);
}

}  // namespace vlx

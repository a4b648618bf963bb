// Fitting a free text's rectangle to its text.
#include <cmath>

#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "vlx/XChDrawing.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"
#include "vlx/XVariant.h"

namespace {

bool IsFreeText(int32_t kind) { return kind >= 3 && kind <= 5; }

LONG Pixels(double inches, LONG dpi) { return LONG(std::floor(inches * dpi + 0.5)); }

}  // namespace

bool CChartAppImpl::CorrectFreeTextSize(XChDrawing* drawing, XChSubChart* subChart) {
  auto* object = dynamic_cast<XObject*>(drawing);
  XProject* project = object ? object->GetProject() : nullptr;
  XPtr<XProperty> property;
  if (!project || !XCreateProp(&property, XP_DRAWING)) return false;
  auto* style = dynamic_cast<CDrawingStyle*>(property.get());
  if (!drawing->GetDrawingStyle(*style) || !IsFreeText(style->drawingType)) return false;
  XVariant text;
  CTextStyle textStyle;
  if (!drawing->GetRichText(text, subChart) || !drawing->GetTextStyle(textStyle)) return false;
  const CSize dpi = CChartDrawing::GetDCResolution();
  const CSize available(Pixels(style->rect.right - style->rect.left, dpi.cx), Pixels(style->rect.bottom - style->rect.top, dpi.cy));
  CSize needed;
  if (dpi.cx <= 0 || dpi.cy <= 0 || !CRichHelper::GetRTFSize(textStyle, CString(text.GetText()), available, needed, nullptr)) return false;
  const double width = double(needed.cx) / dpi.cx, height = double(needed.cy) / dpi.cy;
  if (width <= 0 || height <= 0) return false;
  style->rect.right = style->rect.left + width;
  style->rect.bottom = style->rect.top + height;
  property->SetMembers(CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), drawing));
  return true;
}

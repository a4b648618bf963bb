// The select controller's auto text: a free text holding one auto-text field.
#include <algorithm>
#include <string>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/richtext/FieldTags.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/XChartApp.h"
#include "controllers/SelectController.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XVariant.h"

namespace {

constexpr int32_t kTextDrawing = 4;
constexpr double kLogicalStep = 100.0, kFirstSize = 0.1;
constexpr LONG kPlacedMembers = 0xF7;

// The window's top left corner on the chart, never left of or above it, moved in by the step.
CDPoint AutoTextCorner(CZentaraView* view) {
  POINT corner{0, 0};
  view->ViewDPtoLP(&corner);
  CDPoint at(std::max(0.0, double(corner.x)), std::max(0.0, double(corner.y)));
  view->LPtoABS(at);
  CDRect step(0, 0, kLogicalStep, kLogicalStep);
  view->LPtoABS(step);
  return {std::max(0.0, at.x) + step.Width(), std::max(0.0, at.y) + step.Height()};
}

}  // namespace

bool CSelectController::InsertAutoTextElement(int tag) {
  CZTModel* model = GetModel();
  CZentaraView* view = GetView();
  CZTChart* chart = GetZTChart();
  XChart* engineChart = GetXChart();
  XChSubChart* subChart = chart ? chart->GetXSubChart() : nullptr;
  XChartApp* hub = AfxGetChartApp();
  XRichText* rich = hub ? hub->getRichText() : nullptr;
  if (!model || !view || !engineChart || !subChart || !GetXProject() || !rich || IsChartLocked()) return false;
  const auto kind = static_cast<EAutoTextTag>(tag);
  CString value;
  GetTagValue(kind, value, 0, subChart);
  if (value.IsEmpty()) return false;
  CZTViewUpdator update(view);
  CZTTransaction step(model, ViewString(IDS_STEP_INSERT_AUTOTEXT));
  XPtr<XChDrawing> drawing;
  if (engineChart->CreateDrawing(&drawing, subChart, 0) < 0 || !drawing) {
    step.Rollback();
    return false;
  }
  vlx::XObj* object = static_cast<vlx::XObj*>(drawing.get());
  CDrawingStyle placement(kPlacedMembers);
  placement.drawingType = kTextDrawing;
  const CDPoint corner = AutoTextCorner(view);
  placement.rect = {corner.x, corner.y, corner.x + kFirstSize, corner.y + kFirstSize};
  CShadowStyle shadow(CShadowStyle::M_STYLE);
  CBoxStyle frame(CBoxStyle::M_BACKGROUND | CBoxStyle::M_STYLE);
  CTextStyle layout(CTextStyle::M_ALIGN | CTextStyle::M_WORD_WRAP);
  bool made = model->DoCommandOnObject(object, MakeProperty(XP_DRAWING, placement).get(), 0, 0) &&
              model->RefreshDrawing(object, chart) &&
              model->DoCommandOnObject(object, MakeProperty(XP_BOX_SHADOW, shadow).get(), 0, 0) &&
              model->DoCommandOnObject(object, MakeProperty(XP_BOX, frame).get(), 0, 0) &&
              model->DoCommandOnObject(object, MakeProperty(XP_TEXT, layout).get(), 0, 0);
  if (made) {
    CTextStyle style(0x3FF);
    drawing->GetTextStyle(style);
    CString text, format;
    GetTagString(kind, text);
    GetDefaultTagFormatString(kind, format);
    rich->SetTextW(text + format, style);
    std::u16string rtf;
    rich->GetRichTextAndRelease(style, rtf);
    XVariant contents;
    contents.SetString(rtf.c_str());
    made = model->DoCommandOnObject(object, MakeProperty(XP_TEXT, style).get(), 6, 0) &&
           model->ChangeContents(contents, object, 1, 0) && CChartAppImpl::CorrectFreeTextSize(drawing.get(), subChart);
  }
  if (!made) step.Rollback();
  return made;
}

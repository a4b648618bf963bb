// New comments: a drawing bound to its box, placed right of the box beside its comment mark.
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "document/CommentDefaults.h"
#include "document/ModelStrings.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XProperty.h"

namespace {

// A comment's place, in inches from the box and its mark.
constexpr double kGap = 0.25, kWidth = 2.5, kHeight = 70.0 / 36.0, kRaise = 0.625, kDrop = 1.0 / 36.0;
// Every member up to the rectangle's bottom.
constexpr LONG kPlacedMembers = 0xFF;

// Takes the chart's defaults without keeping them: the selector keeps what comments carry.
class CDiscardingAnalyzer : public IXPropAnalyzer {
public:
  void prepareAnalyzer() override {}
  bool analyze(XProperty*) override { return true; }
};

CDoubleRect CommentPlace(CZTBox* box) {
  const CDRect rect = box->GetRect(false), mark = box->GetCommentRect(nullptr);
  const double left = rect.right + kGap, top = rect.top + kDrop - kRaise + (mark.bottom - mark.top) * 0.5;
  return {left, top, left + kWidth, top + kHeight};
}

}  // namespace

bool CZTModel::InsertComment(CZTChart* chart, CZTBox* box, LONG hint) {
  m_lastInserted = nullptr;
  XChart* engineChart = chart ? chart->GetXChart() : nullptr;
  XChPosition* position = box ? box->GetXPosition() : nullptr;
  if (!m_project || !engineChart || !position || XGetKind7Item(position)) return false;
  CZTTransaction step(this, ModelString(IDS_INSERT_COMMENT), hint);
  XPtr<XChDrawing> drawing;
  if (engineChart->CreateDrawing(&drawing, chart->GetXSubChart(), 0) < 0 || !drawing) {
    step.Rollback();
    return false;
  }
  XPtr<Comment::CDefaultProps> defaults(new Comment::CDefaultProps);
  CDiscardingAnalyzer discard;
  engineChart->GetDrawingDefaults(Comment::kDrawingType, &discard, defaults.get());
  XPtr<XProperty> placement(defaults->Get(XP_DRAWING));
  if (!placement && !XCreateProp(&placement, XP_DRAWING)) {
    step.Rollback();
    return false;
  }
  auto* style = dynamic_cast<CDrawingStyle*>(placement.get());
  style->drawingType = Comment::kDrawingType;
  style->horBinding = BIND_RIGHT;
  style->vertBinding = BIND_TOP;
  style->binding = BIND_BOX;
  style->anchor = XPtr<vlx::XObj>(position);
  const CDoubleRect place = CommentPlace(box);
  const CDPoint origin = CZTFreeObj::GetObjOffsetSt(chart, BIND_BOX, position, BIND_RIGHT, BIND_TOP);
  style->rect = {place.left - origin.x, place.top - origin.y, place.right - origin.x, place.bottom - origin.y};
  placement->SetMembers(placement->GetMembers() | kPlacedMembers);
  CXPropList properties(placement.get());
  const EXProperty* kinds = nullptr;
  for (LONG i = 0, count = defaults->getPropIds(kinds); i < count; ++i)
    if (kinds[i] != XP_DRAWING && defaults->Get(kinds[i])) properties.Add(defaults->Get(kinds[i]));
  if (!ChangeProperties(static_cast<vlx::XObj*>(drawing.get()), &properties, 6, 0)) {
    step.Rollback();
    return false;
  }
  m_lastInserted = drawing.get();
  return true;
}

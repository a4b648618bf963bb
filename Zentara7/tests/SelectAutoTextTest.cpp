// Auto text with the select tool on a real chart window: a new free text near the window's top
// left corner, sized to its field; a field without a value inserts nothing.
#include <set>

#include "ToolFixture.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "vlx/XChDrawing.h"

namespace chartwin {
namespace {

constexpr UINT kTodaysDate = 72, kGroupName = 84;

class SelectAutoTextTest : public ToolTest {
protected:
  // By their drawings: the chart may make its objects anew.
  std::set<vlx::XObj*> Objects() const {
    std::set<vlx::XObj*> drawings;
    for (CZTFreeObj* object : view->GetZTChart()->GetFreeObjList()) drawings.insert(object->GetXObj());
    return drawings;
  }
};

TEST_F(SelectAutoTextTest, ADateLandsInTheWindowSizedToItsText) {
  ASSERT_EQ(Kind(), 0);
  ASSERT_TRUE(StateIn(view, kTodaysDate).enabled);
  const std::set<vlx::XObj*> before = Objects();
  const int steps = Steps();
  Run(view, kTodaysDate);
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Insert autotext element"));
  CZTFreeObj* made = nullptr;
  for (CZTFreeObj* object : view->GetZTChart()->GetFreeObjList())
    if (!before.count(object->GetXObj())) made = object;
  ASSERT_TRUE(made);
  CDrawingStyle style;
  ASSERT_TRUE(made->GetXDrawing()->GetDrawingStyle(style));
  EXPECT_EQ(style.drawingType, 4);
  // 100 logical units in from a corner that is never negative.
  CDRect step(0, 0, 100, 100);
  view->LPtoABS(step);
  const CDPoint origin = CZTFreeObj::GetObjOffsetSt(view->GetZTChart(), style.binding, style.anchor.get(), style.horBinding, style.vertBinding);
  EXPECT_GE(style.rect.left + origin.x, step.Width() - 1e-9);
  EXPECT_GE(style.rect.top + origin.y, step.Height() - 1e-9);
  EXPECT_GT(style.rect.right - style.rect.left, 0.1);
  auto* box = dynamic_cast<CZTFreeObjBox*>(made);
  ASSERT_TRUE(box);
  CString text;
  box->GetViewString(text);
  EXPECT_FALSE(text.IsEmpty());
}

TEST_F(SelectAutoTextTest, AFieldWithoutAValueInsertsNothing) {
  const size_t objects = Objects().size();
  const int steps = Steps();
  Run(view, kGroupName);
  Pump();
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(Objects().size(), objects);
}

}  // namespace
}  // namespace chartwin

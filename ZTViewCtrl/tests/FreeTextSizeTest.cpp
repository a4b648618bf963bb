// A free text's rectangle fitted to its text; other drawings are left alone.
#include <gtest/gtest.h>

#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

struct FreeTextSizeTest : ::testing::Test {
  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;

  void SetUp() override {
    ASSERT_EQ(XCreateProject(&project, &host, true, nullptr), 0);
    ASSERT_TRUE(project->GetFirstSubChart(&subChart));
  }
  // A drawing of the kind with a 0.1 inch square at (1, 1) and the text.
  XPtr<XChDrawing> Drawing(int32_t kind, const WCHAR* text) {
    XPtr<XChart> chart;
    subChart->GetChart(&chart);
    XPtr<XChDrawing> drawing;
    XPtr<XProperty> property;
    project->BeginUpdate(0, 0, false);
    EXPECT_GE(chart->CreateDrawing(&drawing, subChart.get(), 0), 0);
    EXPECT_TRUE(XCreateProp(&property, XP_DRAWING));
    auto* style = dynamic_cast<CDrawingStyle*>(property.get());
    style->drawingType = kind;
    style->rect = {1.0, 1.0, 1.1, 1.1};
    property->SetMembers(CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_LEFT | CDrawingStyle::M_TOP |
                         CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), drawing.get()));
    project->ExecuteCommand(XCommand(text, drawing.get()));
    project->EndUpdate(0, false);
    return drawing;
  }
  bool Correct(XChDrawing* drawing) {
    project->BeginUpdate(0, 0, false);
    const bool corrected = CChartAppImpl::CorrectFreeTextSize(drawing, subChart.get());
    project->EndUpdate(0, false);
    return corrected;
  }
  static CDoubleRect Rect(XChDrawing* drawing) {
    CDrawingStyle style;
    drawing->GetDrawingStyle(style);
    return style.rect;
  }
};

TEST_F(FreeTextSizeTest, AFreeTextTakesTheSizeOfItsTextAndKeepsItsCorner) {
  const XPtr<XChDrawing> text = Drawing(4, u"Unbreakablewordwiderthanthesquare");
  ASSERT_TRUE(Correct(text.get()));
  const CDoubleRect rect = Rect(text.get());
  EXPECT_DOUBLE_EQ(rect.left, 1.0);
  EXPECT_DOUBLE_EQ(rect.top, 1.0);
  EXPECT_GT(rect.right - rect.left, 1.0);
  EXPECT_GT(rect.bottom - rect.top, 0.1);
}

TEST_F(FreeTextSizeTest, ALineOrNoDrawingIsNotSized) {
  const XPtr<XChDrawing> line = Drawing(1, u"");
  EXPECT_FALSE(Correct(line.get()));
  EXPECT_DOUBLE_EQ(Rect(line.get()).right, 1.1);
  EXPECT_FALSE(CChartAppImpl::CorrectFreeTextSize(nullptr, subChart.get()));
}

}  // namespace

#pragma once
// Drawings made on the chart's main sub-chart through the project's commands, as a user places
// them, their stored style read back, and a chart view to hit-test them in.
#include "ElementFixture.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/view/CZTView.h"

namespace elements {

// A chart view at 96 pixels per inch.
class CInchView : public CZTView {
public:
  explicit CInchView(CZTChart* chart) : m_pChart(chart) {}
  CZTChart* GetZTChart() const override { return m_pChart; }
  CDSize DPtoABS(int cx, int cy) const override { return {cx / 96.0, cy / 96.0}; }

private:
  CZTChart* m_pChart;
};

class FreeObjectTest : public ElementTest {
protected:
  ~FreeObjectTest() override { CRichHelper::ReleaseRichEdit(); }
  // A drawing of the kind bound as given (to a box when the anchor is a position).
  XPtr<XChDrawing> Drawing(int type, int horizontal, int vertical, vlx::XObj* anchor, const CDRect& rect = {}) {
    XPtr<XChDrawing> drawing;
    chart->CreateDrawing(&drawing, nullptr, 0);
    XPtr<XProperty> property;
    EXPECT_TRUE(drawing && XCreateProp(&property, XP_DRAWING));
    if (!drawing || !property) return drawing;
    auto& style = dynamic_cast<CDrawingStyle&>(*property);
    style.drawingType = type;
    style.horBinding = EDrawingBinding(horizontal);
    style.vertBinding = EDrawingBinding(vertical);
    style.binding = dynamic_cast<XChPosition*>(anchor) ? BIND_BOX : (anchor ? BIND_SUBCHART : BIND_NOTHING);
    style.anchor = anchor;
    style.rect = CDoubleRect{rect.left, rect.top, rect.right, rect.bottom};
    property->SetMembers(CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_HOR_BINDING | CDrawingStyle::M_VERT_BINDING |
                         CDrawingStyle::M_BINDING | CDrawingStyle::M_TOP | CDrawingStyle::M_LEFT | CDrawingStyle::M_RIGHT |
                         CDrawingStyle::M_BOTTOM);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(drawing.get())));
    return drawing;
  }
  CDrawingStyle StyleOf(XChDrawing* drawing) {
    CDrawingStyle style(CDrawingStyle::M_VERT_BINDING | CDrawingStyle::M_TOP | CDrawingStyle::M_LEFT |
                        CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
    drawing->GetDrawingStyle(style);
    return style;
  }
  CDRect StoredRect(XChDrawing* drawing) {
    const CDoubleRect r = StyleOf(drawing).rect;
    return {r.left, r.top, r.right, r.bottom};
  }
};

}  // namespace elements

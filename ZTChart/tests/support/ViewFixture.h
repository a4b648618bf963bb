#pragma once
// Chart views as real windows on the offscreen platform: a thin view standing in for the views
// derived later, over a project made through the engine's commands whose host records the
// selection notices, and helpers that read what the window shows.
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <memory>

#include "ElementFixture.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/view/CZTView.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XNotify.h"

namespace elements {

class CTestView : public CZTView {
public:
  using CZTView::DoScroll;
  using CZTView::SetScrollSizes;
  using CZTView::HitTestAt;
  int keys = 0;
  void OnVkDelete(UINT) override { ++keys; }
};

// A host whose notices are counted, with the view it calls active.
class CNotifyHost : public CNullHost, public XNotify {
public:
  XNotify* getNotify() const override { return const_cast<CNotifyHost*>(this); }
  XLocaleInfo* getLocaleInfo() const override { return locale; }
  void NotifySelectionChanged(ISelectionChange*, CZTView*) override { ++notices; }
  CZTView* GetActiveView() override { return active; }
  void NotifyWriting(bool) override {}
  int notices = 0;
  CZTView* active = nullptr;
  XLocaleInfo* locale = nullptr;  // none unless a test gives one
};

// A project whose host records the notices.
struct CViewProject {
  CNotifyHost host;
  CTestProject made{&host};
  XPtr<XChSubChart>& subChart = made.subChart;
  XChPosition*& root = made.root;
  XChPosition* Add(XChPosition* at) { return made.Add(at, "box"); }
};

// A free text on the project's chart at the rectangle (inches), with a link when an address is
// given, anchored to the box when one is given.
inline XPtr<XChDrawing> AddFreeText(CTestProject& made, const CDoubleRect& rect, const WCHAR* title = nullptr,
                                    const WCHAR* address = nullptr, XChPosition* box = nullptr) {
  XPtr<XChDrawing> drawing;
  made.chart->CreateDrawing(&drawing, nullptr, 0);
  XPtr<XProperty> property;
  EXPECT_TRUE(drawing && XCreateProp(&property, XP_DRAWING));
  if (!drawing || !property) return drawing;
  auto& style = dynamic_cast<CDrawingStyle&>(*property);
  style.drawingType = 3;
  style.binding = box ? BIND_BOX : BIND_SUBCHART;
  style.anchor = box ? static_cast<vlx::XObj*>(box) : static_cast<vlx::XObj*>(made.subChart.get());
  style.rect = rect;
  LONG members = CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_BINDING | CDrawingStyle::M_TOP | CDrawingStyle::M_LEFT |
                 CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM;
  if (address) {
    style.linkTitle.SetString(title ? title : u"");
    style.linkAddress.SetString(address);
    members |= CDrawingStyle::M_LINK_TITLE | CDrawingStyle::M_LINK_ADDRESS;
  }
  property->SetMembers(members);
  made.project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(drawing.get())));
  return drawing;
}

// Opens a view window of the size and shows the sub-chart at zoom 1.
inline std::unique_ptr<CTestView> OpenView(XChSubChart* subChart, int width = 600, int height = 400) {
  auto view = std::make_unique<CTestView>();
  EXPECT_TRUE(view->CreateView(nullptr, CRect(0, 0, width, height)));
  view->Init(subChart, nullptr, nullptr);
  view->DoActualSize();
  QApplication::processEvents();
  return view;
}

// What the window shows now.
inline QImage Grab(CZTView& view) { return view.GetSafeHwnd()->grab().toImage(); }

// The device rectangle of an element in the view.
inline CRect DeviceRect(const CZTView& view, CZTElement* element) {
  CDRect rect = element->GetDrawRect();
  view.ABStoDP(rect);
  return CRect(LONG(rect.left), LONG(rect.top), LONG(rect.right), LONG(rect.bottom));
}

}  // namespace elements

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "ModelFakes.h"
#include "NullHost.h"
#include "platform/gdi/DrawDevice.h"
#include "tests/support/ElementFixture.h"
#include "tests/support/SpyDevice.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "platform/gdi/Graphics.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "vlx/XIterator.h"

namespace {

// A position of a chain: an ordinary box with at most one subordinate. The test owns every
// link, so the chain is released link by link.
class CChainPosition : public NullPosition {
public:
  LONG GetKind() override { return CZTGroupBox::kOrdinary; }
  LONG GetParent(XChPosition** parent) override {
    if (parent) *parent = m_pParent;
    if (m_pParent) m_pParent->AddRef();
    return m_pParent ? 1 : 0;
  }
  void EnumLayoutChildren(XIterator** children) override { EnumChildren(children); }
  void EnumChildren(XIterator** children) override {
    XPtr<CStdListIterator> list(new CStdListIterator);
    if (m_pChild) list->emplace_back(static_cast<XChPosition*>(m_pChild));
    *children = list.get();
    list->AddRef();
  }
  void Link(CChainPosition* child) {
    m_pChild = child;
    child->m_pParent = this;
  }

private:
  CChainPosition* m_pParent = nullptr;
  CChainPosition* m_pChild = nullptr;
};

// The engine makes such a chain one level at a time in time growing with its depth, so the
// chain is made of stand-in positions; the element model sees only the box interface.
TEST(BoxTreeDepth, AChainOfAHundredThousandBoxesBuildsWalksAndIsDestroyed) {
  constexpr int kBoxes = 100000;
  std::vector<XPtr<CChainPosition>> chain;
  chain.reserve(kBoxes);
  for (int i = 0; i < kBoxes; ++i) {
    chain.emplace_back(new CChainPosition);
    if (i > 0) chain[i - 1]->Link(chain[i].get());
  }
  XPtr<NullSubChart> subChart(new NullSubChart);

  auto built = std::make_unique<CZTChart>(subChart.get());
  built->Init(chain.front().get(), nullptr);
  EXPECT_EQ(built->GetLevelCount(), kBoxes);
  int boxes = 0;
  built->ForEachBox([](CZTGroupBox*, void* count) { ++*static_cast<int*>(count); }, 0, &boxes);
  EXPECT_EQ(boxes, kBoxes + 1);  // and the group box above the branch
  CZTGroupBox* last = built->FindBox(chain.back().get(), 7);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetLevel(), kBoxes);
  // Drawing walks the whole chain: the connector layer visits every box without drawing one.
  CSpyDevice spy;
  Gdiplus::Graphics g(&spy);
  CViewInfo vi;
  vi.SetRenderLayer(ezrlConnectors);
  built->GetRootGroupBox()->Render(&g, &vi);
  EXPECT_FALSE(vi.IsDrawFailed());
  EXPECT_TRUE(spy.ops.empty());
  built.reset();
}

// Counts what a drawing fills, keeping nothing else; tall enough for the whole chain.
class CFillCounter : public IDrawDevice {
public:
  CDeviceCaps Caps() const override {
    CDeviceCaps caps;
    caps.widthPixels = 4000;
    caps.heightPixels = 1 << 30;
    return caps;
  }
  void SetTransform(const Gdiplus::Matrix&) override {}
  void SetAntiAlias(bool) override {}
  void Save() override {}
  void Restore() override {}
  void SetClip(const Gdiplus::GraphicsPath*, Gdiplus::CombineMode) override {}
  void FillPath(const Gdiplus::GraphicsPath&, const Gdiplus::Brush&) override { ++fills; }
  void StrokePath(const Gdiplus::GraphicsPath&, const Gdiplus::Pen&) override {}
  void DrawText(const CTextRun&) override {}
  void DrawImage(const QImage&, const Gdiplus::RectF&, const Gdiplus::RectF&, float, bool) override {}
  void Comment(const uint8_t*, size_t) override {}
  size_t fills = 0;
};

// The same depth made of real boxes through the engine's public operations: each box inserted
// below the last, the project saved and opened again, and the chart of the opened project built
// and drawn. Every box comes back at its level and is drawn.
TEST(BoxTreeDepth, AChainOfAHundredThousandBoxesIsMadeSavedReopenedAndDrawn) {
  constexpr int kBoxes = 100000;
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("deep-chain-" + std::to_string(::getpid()) + ".ztx");
  {
    elements::CTestProject made;
    ASSERT_TRUE(made.root);
    XPtr<XChPosition> at(made.root);
    for (int i = 0; i < kBoxes; ++i) {
      XPtr<XChPosition> below;
      ASSERT_TRUE(at->Insert(2, &below) && below) << i;
      at = below;
    }
    ASSERT_EQ(XSaveProjectFile(made.project.get(), file.u16string().c_str(), eflProject7, false), 0);
  }
  CNullHost host;
  XPtr<XProject> project;
  ASSERT_EQ(XOpenProjectFile(&project, &host, file.u16string().c_str(), eflAny, ettNone), 0);
  std::filesystem::remove(file);
  XPtr<XChSubChart> subChart;
  ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
  auto chart = std::make_unique<CZTChart>(subChart.get());
  chart->Init(nullptr, nullptr);
  EXPECT_EQ(chart->GetLevelCount(), kBoxes);
  int boxes = 0;
  chart->ForEachBox([](CZTGroupBox*, void* count) { ++*static_cast<int*>(count); }, 0, &boxes);
  EXPECT_GE(boxes, kBoxes);
  CFillCounter device;
  {
    Gdiplus::Graphics g(&device);
    g.SetPageUnit(Gdiplus::UnitInch);
    CViewInfo vi;
    chart->Render(&g, &vi);
    EXPECT_FALSE(vi.IsDrawFailed());
  }
  // Each box is filled at least once.
  EXPECT_GE(device.fills, size_t(kBoxes));
  chart.reset();
}

}  // namespace

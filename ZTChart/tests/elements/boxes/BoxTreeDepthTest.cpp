#include <gtest/gtest.h>

#include <vector>

#include "ModelFakes.h"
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

}  // namespace

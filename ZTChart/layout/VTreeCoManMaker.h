#pragma once

#include "layout/VTreeMaker.h"

namespace nsLayout {

// Co-managers side by side like a tree, with their shared group hanging below all of them.
class CVTreeCoManMaker : public CVTreeMaker {
public:
  explicit CVTreeCoManMaker(IContour* box);

  void Init() override;
  void PrepareBox() override;
  CLayoutMaker* ArrangeStage(int stage) override;
  CLayoutMaker* ConnectStage(int stage) override;
  void ExtendStemStep(int n, Work& work) override;
  void InsertRects(CLayoutRects& rects, bool consume) override;
  // The shared group moves with the co-managers.
  void HandDownExtra(int dx, int dy) override {
    if (m_pCoGroup)
      m_pCoGroup->Offset(dx, dy, true);
  }
  void LevelItems(bool reverse, std::vector<LevelItem>& items) override;
  void PlaceSubs(SubList& subs) override;
  void FinishSubs(SubList& subs) override;

private:
  void ConnectCoManagers();
  void ConnectCoManager(CLayoutMaker* c, const DPoint& next, bool outermost, bool leftGroup, ISegment*& upper,
                        ISegment*& lower);

  CLayoutMaker* m_pCoGroup = nullptr;
};

}  // namespace nsLayout

#include "ZTChart/layout/DoLayout.h"

#include "ZTChart/layout/IOutline.h"
#include "layout/LayoutMaker.h"
#include "layout/MakerFactory.h"

namespace nsLayout {

CLayoutMaker* DoLayout(IOutline* outline, bool keep) {
  IContour* rootBox = outline ? outline->RootContour() : nullptr;
  if (!rootBox)
    return nullptr;
  CLayoutMaker* root = CreateMaker(rootBox, nullptr, nullptr);
  CLayoutContext context = CLayoutContext::FromOutline(*outline, !keep);
  if (root->Build(&context)) {
    root->Arrange();
    root->Connect();
    root->Place(context.m_nOrientation, context.m_nOrientation == 3 ? root->Bottom(true) : 0);
  }
  // The context ends with the pass; finishing does not use it.
  return root;
}

void FinishLayout(CLayoutMaker* root) {
  if (root)
    root->Finish();
}

void DeleteLayout(CLayoutMaker* root) { delete root; }

}  // namespace nsLayout

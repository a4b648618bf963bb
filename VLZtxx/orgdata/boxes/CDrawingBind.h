#pragma once
// The part of a sub-chart, a box or a chart's sub-chart design that lists the drawings anchored
// to it. The list holds no references: a drawing leaves it before it lets go of its anchor.
#include <memory>
#include <vector>

#include "objects/core/CDataUnknown.h"
#include "orgdata/boxes/XDrawingAnchors.h"

namespace vlx {

// What a drawing anchored to an object does when the object leaves its chart; the drawings
// implement it.
class XAnchoredDrawing {
public:
  // The drawing falls back to the chart design, recorded for undo.
  virtual void AnchorToChartDesign() = 0;

protected:
  ~XAnchoredDrawing() = default;
};

class CDrawingBind : public virtual XDrawingBind {
public:
  CDrawingBind() = default;
  virtual ~CDrawingBind() = default;
  CDrawingBind(const CDrawingBind&) = delete;
  CDrawingBind& operator=(const CDrawingBind&) = delete;

  void AddAnchoredDrawing(XChDrawing* drawing) override;
  void RemoveAnchoredDrawing(XChDrawing* drawing) override;
  void EnumAnchoredDrawings(XIterator** drawings) override;

  // The owner calls this when it leaves its chart: every drawing anchored here falls back to the
  // chart design, recorded for undo, so that no drawing keeps an anchor that is gone.
  void ReleaseAnchoredDrawings();
  // An anchor whose drawings go with it deletes them, the last one first.
  void DeleteAnchoredDrawings(XDataFactory* factory);

private:
  // Made by the first drawing anchored: most boxes never hold one.
  std::unique_ptr<std::vector<XChDrawing*>> m_drawings;
};

}  // namespace vlx

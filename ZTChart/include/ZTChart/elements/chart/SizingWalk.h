#pragma once
// The walk that sizes a chart's boxes one by one (CZTGroupBox::CalcChildrenSizes), with what the
// next walk needs of it. An auto-width box reads the width its level has so far, which the boxes
// walked before it raised; so a walk over the same tree for the same request, from the same
// per-level sizes, gives a box whose input and content stayed the size the walk before gave it as
// long as no box before it in the walk changed what it raised.
#include <vector>

#include "ZTChart/ZTChartApi.h"

class CLayoutInfo;

class ZTCHART_API CSizingWalk {
public:
  // A walk over the chart's whole tree begins (whole: in its outermost layout, from the root),
  // from the request's per-level sizes as they stand.
  void Begin(const CLayoutInfo& info, bool whole, bool extText);
  void End();
  // Whether a walk for the request keeps what it sized for the next: an edit's field, peer
  // columns and a kept width measure otherwise each time.
  static bool Marks(const CLayoutInfo& info);
  // The tree or the way its boxes are sized changed: the next walk follows none before it.
  void Forget() { m_bStands = false; }
  // A walk is under way whose sizes the next walk may follow.
  bool Marking() const { return m_bMarking; }
  // The walk follows the one before: the boxes sized as in that walk keep their sizes.
  bool Following() const { return m_bFollowing; }
  // And the boxes walked so far gave the level of the index the width they gave it then.
  bool LevelStands(int index) const { return m_bFollowing && index > m_changedUpTo; }
  // A box whose size may not be the walk before's raised the levels up to the entry.
  void Changed(int entry) {
    if (entry > m_changedUpTo) m_changedUpTo = entry;
  }

private:
  // What the boxes' sizing reads of a request besides the box itself.
  struct CRequest {
    const void* layout = nullptr;
    bool showNames = false;
    bool reserveSpace = false;
    bool clearBoxElements = false;
    bool extText = false;
    double dpi = 0.0;
    std::vector<double> widths;
    bool operator==(const CRequest&) const = default;
  };

  CRequest m_last;
  bool m_bStands = false;
  bool m_bMarking = false;
  bool m_bFollowing = false;
  int m_changedUpTo = -1;
};

#pragma once
// Clip records decide in the analysis pass whether anything is drawn under them; the output pass
// writes only those that matter.
#include <array>

#include "emf/Emf.h"

class CEmfClipRecord : public CEmfRecord {
public:
  using CEmfRecord::CEmfRecord;
  bool Play(CPDFDC& dc, const CEmfRecord* next) override;
  virtual bool IsClipReset() const { return false; }
  void MarkUsed() { m_used = true; }
  // The first drawing under a clip that needs region arithmetic, or under one of its parents,
  // turns it on for the page.
  void NoteDrawnUnder(CPDFDC& dc, bool stateChanged, const std::array<double, 4>* ink);

protected:
  bool Activate(CPDFDC& dc, const CEmfRecord* next);
  virtual void Analyse(CPDFDC& dc) = 0;
  virtual void Output(CPDFDC& dc) = 0;
  // The clip before this one returns, as when a clip that changes nothing is met.
  void RestoreParent(CPDFDC& dc);
  // The clip cannot be followed by PDF clip paths alone; it matters once something is drawn under it.
  void NeedRegions() { m_needsRegions = true; }
  // The clip holds the ink (page points, left, bottom, right, top) whole.
  virtual bool Holds(const std::array<double, 4>&) const { return false; }
  // Everything drawn under the clip and none of its children lies inside it.
  bool HoldsAllDrawn() const { return m_drawnUnder > 0 && !m_used && !m_inkOutside; }

  CEmfClipRecord* m_parent = nullptr;
  int m_drawnUnder = 0;
  bool m_used = false;
  bool m_needsRegions = false;
  bool m_inkOutside = false;
};

#pragma once
// What a chart layout does to its box tree, step by step, kept from one layout to the next. The
// steps of a layout follow from the tree and the request alone, with the offsets and queries the
// chart's own steps make between them; so a layout over a tree that stayed as the last one left
// it, asking the same, may leave the boxes where they stand. It follows the kept steps, answering
// the queries with what they answered, until a step differs: then the steps so far are taken on
// the boxes after all and the layout goes on as any other.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "ZTChart/elements/chart/CLayoutInfo.h"

class CTreeSteps {
public:
  enum EKind : uint8_t {
    kFreeFormInfo,     // the chart learns which kinds of boxes it has
    kBoxes,            // the makers place the boxes: levels, whether counted
    kExtents,          // the tree's extents: rectangle
    kOffset,           // the tree moves: by x, y
    kOffsetTwice,      // the tree moves by x, y and then by x, y
    kOffsetOwning,     // the tree moves by x, y and its pieces learn their chart
    kConnectors,       // the pieces learn their chart
    kLinesAndShadows,  // where the lines and shadows reach: two rectangles
    kBoxSizes,         // with objects, with free form, boxes asked: the rectangles
    kRootPosition,     // the root box's place: x, y
    kFinish,           // the makers finish their layout
  };
  struct CStep {
    EKind kind = kFreeFormInfo;
    // What the step is given, then what it answers; bit for bit.
    std::array<double, 4> in{};
    std::array<double, 8> out{};
    bool SameCall(const CStep& other) const;
  };
  // Takes a step on the boxes, answering in its out values.
  using Perform = std::function<void(CStep&)>;

  // A layout begins; it may follow the kept steps when its tree and request are what the last
  // finished one left (info null for none). Nested layouts take every step on the boxes.
  void Begin(bool treeStands, const CLayoutInfo* info, Perform perform);
  // Whether a layout asking so would follow the kept steps over a tree that stands.
  bool Follows(const CLayoutInfo* info) const;
  // A step of the layout under way, answered.
  CStep Take(const CStep& step);
  // The layout under way ends; the request gets what the steps left in it.
  void Finish(CLayoutInfo* info);
  // What the boxes were told since may not be what the kept steps leave; in a layout, also what
  // it ends with.
  void Forget() {
    m_bKept = false;
    m_bSpoiled = true;
  }
  // Whether the last layout left the boxes as they stood.
  bool Followed() const { return m_bFollowed; }

private:
  void catchUp();

  std::vector<CStep> m_steps;
  size_t m_next = 0;
  bool m_bKept = false;
  bool m_bFollowing = false;
  bool m_bFollowed = false;
  bool m_bSpoiled = false;
  Perform m_perform;
  // The request as the kept layout began and as it ended.
  bool m_bHadInfo = false;
  CLayoutInfo m_infoBefore, m_infoAfter;
};

#pragma once
// What a box's layout pass reads of a layout item itself: its background, flags and edges, and of
// a box layout its own style. These are the same for every box that shows the item, and the boxes
// of one level mostly show the same items in the same layout, so within a scope each is read once;
// outside one every look is read afresh.
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "platform/Types.h"

namespace vlxl6 {
class ILSItem;
class ILSBoxLayout;
}

struct CItemLook {
  bool background = false;  // a background of its own
  DWORD pictureFlags = 0;   // the item flags asked for M_FLAG13
  DWORD truncateFlags = 0;  // for M_TRUNCATED
  DWORD clearFlags = 0;     // for M_FLAG16
  // Left, top, right, bottom: whether the edge has a border, and its style.
  bool hasEdge[4] = {false, false, false, false};
  CBoxStyle edges[4];
};

class CItemLooks {
public:
  // Keeps the looks read until the outermost scope ends.
  class CScope {
  public:
    CScope();
    ~CScope();
    CScope(const CScope&) = delete;
    CScope& operator=(const CScope&) = delete;
  };

  // The item's look, valid until the next call outside a scope or the scope's end.
  static const CItemLook& Of(vlxl6::ILSItem* item);
  // The edge's border style, numbered 1 (left) to 4 (bottom); false for none.
  static bool EdgeStyle(vlxl6::ILSItem* item, LONG edge, CBoxStyle& style);
  // The layout's own style for the members as the layout answers it, null if it does not; valid
  // until the next call. Read in place, since a copy would copy the column widths' block too.
  static const CL6BoxLayoutStyle* LayoutStyle(vlxl6::ILSBoxLayout* layout, LONG members);
};

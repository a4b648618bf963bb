#pragma once

namespace nsLayout {

// Branch style codes: how a box's subordinates are laid out (a box's EmployeeStyle, and the
// LayoutStyle it is told). The low five bits choose the family; the user-visible name of each
// style stands beside it.
enum EBranchStyle : int {
  ebsTree = 0,                 // "Tree": one row, line attached at the centre
  ebsTreeRight = 1,            // "Tree Right"
  ebsTreeLeft = 2,             // "Tree Left"
  ebsTreeStagger = 3,          // "Tree Stagger": two rows
  ebsTreeStaggerRight = 4,     // "Tree Stagger Right"
  ebsTreeStaggerLeft = 5,      // "Tree Stagger Left"
  ebsTwoColumn = 6,            // "Two Column"
  ebsTwoColumnTree = 7,        // "Two Column Tree"
  ebsFourColumn = 8,           // "Four Column"
  ebsFourColumnTree = 9,       // "Four Column Tree"
  ebsOneColumn = 10,           // "One Column"
  ebsOneColumnLeft = 11,       // "One Column Left"
  ebsOneColumnCenter = 12,     // "One Column Center"
  ebsOneColumnLeftCenter = 13, // "One Column Left Center"
  ebsList = 14,                // "List"
  ebsLeftList = 15,            // "Left List"
  ebsBoxList = 16,             // "Box List"
  ebsBoxListRight = 17,        // "Box List Right"
  ebsBoxListLeft = 18,         // "Box List Left"
  ebsSuperiorBoxList = 19,     // "Superior Box List"
  ebsCoManager = 20,           // "Co-Manager Styles"
  ebsAssistants = 21,          // the family of every assistant style below
  ebsAdvanced = 22,            // "Advanced Styles": see EAdvancedLayout
  ebsOneColumnEdge = 23,       // "One Column Edge"
  ebsOneColumnEdgeLeft = 24,   // "One Column Edge Left"
  ebsDefault = 256,            // a box's default style, laid out as ebsTree

  // Assistant groups, 21 + 32 k.
  ebsAssistantColumnRight = 53,       // "Assistant1": one column below the owner, right of the line
  ebsAssistantColumnLeft = 21,        // "Assistant2": the same, left of the line
  ebsAssistantTwoColumn = 85,         // "Assistant3": two columns below the owner
  ebsAssistantBoxList = 117,          // "Assistant4": a box list below the owner
  ebsAssistantLineRight = 149,        // "Assistant5": beside the owner's line, right
  ebsAssistantLineLeft = 181,         // "Assistant6": beside the owner's line, left
  ebsAssistantLineCenter = 213,       // "Assistant7": beside the owner's line, on both sides
  ebsAssistantSuperiorBoxList = 245,  // "Assistant8": a box list that the owner heads
};

inline int BranchFamily(int style) { return style & 0x1f; }

// The advanced styles: bits 8-15 choose the arrangement, bits 16 and up give its number of
// column pairs, bits 5 and 6 place a short row.
enum EAdvancedLayout : int {
  ealColumnLines = 0,  // column pairs around vertical lines
  ealColumnTree = 1,   // columns either side of one trunk
  ealBandLines = 2,    // bands of column pairs
  ealBandTree = 3,     // bands either side of one trunk
};

inline int AdvancedLayout(int style) { return (style >> 8) & 0xff; }
inline int AdvancedCount(int style) { return style >> 16; }

constexpr int kShortRowCentred = 0x20;
constexpr int kShortRowRight = 0x40;

}  // namespace nsLayout

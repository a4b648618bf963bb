#pragma once
// A box's looks and layout as property objects: filling a property from the box's shared format
// records and stored values, and applying a property's set members as the box's property changes.
#include <initializer_list>

#include "orgdata/boxes/CPosition.h"
#include "vlx/XChDesign.h"
#include "vlx/XProperty.h"

class CBoxStyle;
class CBranchLayout;
class CPosLayout;
class CGroupLayout;
class CL6PosStyle;
class CLineStyle;
class CShadowStyle;
class CSpacingStyle;

namespace vlx {

class CPositionCaches;

class CPositionProps {
public:
  explicit CPositionProps(CPosition& box) : m_box(box) {}

  // False for a kind the box does not answer. Resolved asks for what the box shows after the
  // chart's conditional formats.
  bool Fill(XProperty* property, bool resolved = false);
  // A resolved read of a real box's look (the record's mask asks for members, 0: all) filled
  // straight from the style the box holds, as Fill would fill it; false where Fill takes
  // another way, and the record is left alone.
  bool ReadHeldLook(CBoxStyle& style);
  bool ReadHeldLook(CShadowStyle& style);
  // Typed reads filled as Fill fills a property of their kind, without the property's round.
  bool ReadPosLayout(CPosLayout& style, bool resolved);
  bool ReadSpacing(CSpacingStyle& style, bool resolved);
  bool ReadBranchLayout(CBranchLayout& style);
  // A resolved read of the main layout alone, which the clamping cache answers without a record;
  // false, and the record left alone, for any other read.
  bool ReadResolvedLayout(CL6PosStyle& style);
  // Members of kinds the box does not take are ignored; the property's mask is kept.
  void Assign(XProperty* property);
  // Adds a field definition to, or removes it or a profile from, the box's two layouts; true when
  // they changed. The edited layouts are copies that replace the shared ones, each undoable.
  bool EditLayouts(XDataUnknown* object, bool add);

  struct Part {
    CPosition::EFormat format;
    LONG members;
  };
  static LONG FillParts(const CPosition& from, XProperty* property, std::initializer_list<Part> parts, LONG asked);

private:
  bool fill(XProperty* property, bool resolved);
  LONG editableMembers(EXProperty kind) const;
  XChartTree::DesignFormats groupDistanceItem(XPtr<XChDesignItem>& keep) const;
  void fillGroupDistance(CSpacingStyle& style) const;
  // The records' part through the property, the rest into the same property as a style.
  void fillSpacing(XProperty* property, CSpacingStyle* style, LONG asked, const CPositionCaches* resolved) const;
  void assignGroupDistance(const CSpacingStyle& style);
  // The box whose branch settings a co-manager shows: its parent's co-manager group.
  CPosition* branchSource() const;
  CPosition* spacingSource() const;
  // Resolved: the read's caches, or null for the box's own look.
  bool fillLook(XProperty* property, LONG asked, CPositionCaches* resolved);
  static void fillCoManagerGroupLook(const CPosition& group, XProperty* property, LONG asked);
  void completeBackground(XProperty* property) const;
  void completeBackground(CBoxStyle& style) const;
  template <class Style, EXProperty Kind>
  bool readHeldLook(Style& style);
  static void applyParts(CPosition& to, XProperty* property, std::initializer_list<Part> parts);
  bool fillLine(XProperty* property, LONG asked);
  LONG fillFreeFormBits(XProperty* property);
  DWORD incomingFreeFormBits();
  void assignFreeFormBits(const CLineStyle& line);
  void fillBranch(CBranchLayout& style, LONG asked) const;
  void fillPosLayout(CPosLayout& style, LONG asked) const;
  // False for a group node, which has no position layout.
  bool fillPosLayout(CPosLayout* style, LONG asked, CPositionCaches* resolved) const;
  void assignLine(XProperty* property);
  void assignBranch(const CBranchLayout& style);
  void assignBranchStyle(CPosition& target, LONG style);
  void assignPosLayout(const CPosLayout& style);
  void assignGroupLayout(const CGroupLayout& style);
  void assignLayouts(const CL6PosStyle& style);
  void deriveSecondLayout(CL6PosStyle& style) const;
  static void takeResolvedLayout(CL6PosStyle& style, CPositionCaches& caches);
  void takeLookFromAbove(LONG above, XDataUnknown* field);
  template <class T>
  void set(LONG id, const T& value, LONG count = 0);

  CPosition& m_box;
};

}  // namespace vlx

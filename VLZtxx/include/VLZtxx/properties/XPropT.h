#pragma once
// A property over one record class: the property interface and the record in one object. Every
// record operation comes from the record; the property adds the class test on the other operand.
#include "vlx/XCast.h"
#include "vlx/XProperty.h"

template <class Style>
class XPropT : public XProperty, public Style {
public:
  XPropT() : Style(0) { AllMembers = Style::kMaskLimit; }

  LONG GetMembers() const override { return this->members; }

  // Stored as given: bits outside the record's constant survive until the next record operation.
  LONG SetMembers(LONG mask) override {
    const LONG old = this->members;
    this->members = mask;
    return old;
  }

  bool Intersect(const XProperty& other) override {
    const XPropT* same = sameRecord(other);
    if (!same) return false;
    AllMembers |= same->AllMembers;
    Style::Intersect(*same);
    return true;
  }

  bool CopyFrom(const XProperty& other) override {
    const XPropT* same = sameRecord(other);
    if (!same) return false;
    AllMembers = same->AllMembers;
    Style::operator=(*same);
    return true;
  }

  // With a mask: copies exactly those fields, set in the other or not. Without one: completes
  // the unset fields, or takes the other record whole when nothing is set here.
  bool CompleteFrom(const XProperty& other, LONG mask) override {
    const XPropT* same = sameRecord(other);
    if (!same) return false;
    if (mask != 0)
      Style::CopyMasked(*same, mask);
    else if (this->members != 0)
      Style::CompleteFrom(*same);
    else
      Style::operator=(*same);
    return true;
  }

  bool IsEqual(const XProperty& other) const override {
    const XPropT* same = sameRecord(other);
    return same && Style::IsEqual(*same);
  }

private:
  static const XPropT* sameRecord(const XProperty& other) { return vlx::XCast<const XPropT>(&other); }
};

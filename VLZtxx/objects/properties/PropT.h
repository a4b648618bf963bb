#pragma once
// The property templates: XPropT joins the property interface and one record class, CPropT
// fixes the kind, XPropAuto is the form for properties of automatic storage.
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

template <class Style>
class XPropT : public XProperty, public Style {
public:
  XPropT() : Style(0) { AllMembers = Style::kAllMembers; }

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
    if (mask != 0) {
      this->members &= ~mask;
      Style::CopyFields(*same, mask);
      this->members |= mask & Style::kAllMembers;
    } else if (this->members != 0) {
      Style::CompleteFrom(*same);
    } else {
      Style::operator=(*same);
    }
    return true;
  }

  bool IsEqual(const XProperty& other) const override {
    const XPropT* same = sameRecord(other);
    return same && Style::IsEqual(*same);
  }

private:
  static const XPropT* sameRecord(const XProperty& other) { return dynamic_cast<const XPropT*>(&other); }
};

template <class Style, EXProperty N>
class CPropT : public XPropT<Style> {
public:
  EXProperty GetPropId() const override { return N; }

  bool Duplicate(XProperty** out) const override {
    if (!XCreateProp(out, N)) return false;
    if (out) (*out)->CopyFrom(*this);
    return true;
  }

  // A new property of kind N, typed, with one reference for the caller.
  static bool Create(CPropT** out) {
    if (!out) return false;
    XPtr<XProperty> created;
    XCreateProp(&created, N);
    *out = dynamic_cast<CPropT*>(created.get());
    if (*out) (*out)->AddRef();
    return *out != nullptr;
  }
};

// A property that lives for its scope: it holds one reference on itself that nobody releases,
// so others' AddRef/Release pairs never destroy it.
template <class Prop>
class XPropAuto : public Prop {
public:
  explicit XPropAuto(LONG mask) {
    this->AddRef();
    this->members = mask & Prop::kAllMembers;
  }
};

#pragma once
// Typed properties: one style record together with the mask of its fields that are set.
// The kind numbers and the masks of the records are stored in project and markup files.
#include <utility>

#include "platform/Types.h"
#include "vlx/XObj.h"

namespace vlx {

// Virtual base of every style record and of XProperty, so that a property answers
// GetAllMembers and GetActiveMembers for the record it holds.
class CStyle {
public:
  virtual ~CStyle() = default;
  virtual LONG GetAllMembers() const { return 0; }
  // The fields that mean something for the record's current values.
  virtual LONG GetActiveMembers() const { return GetAllMembers(); }

protected:
  CStyle() = default;
  CStyle(const CStyle&) = default;
  CStyle& operator=(const CStyle&) = default;
};

}  // namespace vlx

// The property kinds. 40 has no kind. Several kinds share one record class; the kind says
// what the record is applied to.
enum EXProperty : int {
  XP_BOX = 0,
  XP_BOX_SHADOW = 1,
  XP_LINE = 2,
  XP_LINE_SHADOW = 3,
  XP_TEXT = 4,
  XP_TEXT_SHADOW = 5,
  XP_IMAGE = 6,
  XP_SUBCHART = 7,
  XP_SUBTITLE = 8,
  XP_DRAWING = 9,
  XP_FIELD_DEF = 10,
  XP_DATE_TIME = 11,
  XP_AMOUNT = 12,
  XP_MONEY = 13,
  XP_FIELD_VAL = 14,
  XP_NAME = 15,
  XP_BRANCH_LAYOUT = 16,
  XP_SPACING = 17,
  XP_POS_LAYOUT = 18,
  XP_LS_BOX_LAYOUT = 19,
  XP_LS_ITEM_LINE1 = 20,
  XP_LS_ITEM_LINE2 = 21,
  XP_LS_ITEM = 22,
  XP_PROJECT = 23,
  XP_L5_POS = 24,
  XP_GROUP_LAYOUT = 25,
  XP_DESIGN_ITEM = 26,
  XP_FORMULA = 27,
  XP_LABEL_TEXT = 28,
  XP_PROFILE_ITEM = 29,
  XP_PROFILE = 30,
  XP_EXP_GROUP = 31,
  XP_PICTURE_IMAGE = 32,
  XP_AUX_LINE = 33,
  XP_REP_GROUP = 34,
  XP_REPORT_TEXT1 = 35,
  XP_REPORT_TEXT2 = 36,
  XP_REPORT_TEXT3 = 37,
  XP_REPORT_TEXT4 = 38,
  XP_REPORT = 39,
  XP_CHART = 41,
  XP_INDEX_ITEM = 42,
  XP_INDEX = 43,
  XP_CONSTANT = 44,
  XP_DRAWING_TABLE = 45,
  XP_DRAWING_TABLE_ITEM = 46,
  XP_DRAWING_LEGEND_ITEM = 47,
  XP_L6_BOX_LAYOUT = 48,
  XP_L6_CELL = 49,
  XP_L6_ITEM = 50,
  XP_L6_POS = 51,
  XP_SPLIT = 52,
  XP_FORMULA6 = 53,
  XP_PICTURE = 54,
  XP_IMAGE_SHADOW = 55,
  XP_LABEL_SHADOW = 56,
};

// The interface of a property object. Concrete properties are the XPropT/CPropT templates.
class XProperty : public vlx::CObj, public virtual vlx::CStyle {
public:
  // Set by XPropT to the all-members constant of its record class (1 for the picture payload,
  // whose record reports 0).
  LONG AllMembers = 0;

  virtual EXProperty GetPropId() const { return EXProperty(-1); }
  virtual LONG GetMembers() const { return 0; }
  virtual LONG SetMembers(LONG) { return 0; }
  virtual bool Duplicate(XProperty** out) const {
    if (out) *out = nullptr;
    return false;
  }
  // Each takes any property whose record class is the receiver's, whatever its kind; for any
  // other it answers false and leaves the receiver unchanged.
  virtual bool Intersect(const XProperty& other) = 0;
  virtual bool CopyFrom(const XProperty& other) = 0;
  virtual bool CompleteFrom(const XProperty& other, LONG members) = 0;
  virtual bool IsEqual(const XProperty& other) const = 0;

  XProperty* QueryProperty() override { return this; }

protected:
  XProperty() = default;
};

extern "C" {
// Creates an empty property of a kind, handed out with one reference. False (and null) for kind
// 40, a number outside 0 to 56, or when allocation fails.
bool XCreateProp(XProperty** out, EXProperty kind);
}

// Lets an object fill a property through its property interface (variant 0) and gives its
// answer. For an object without one the property's set-field mask is cleared; false.
bool GetObjectProp(vlx::XObj* object, XProperty* property);

// The tolerance of every record comparison of doubles: equal when 144 times the difference is
// at most 2^-23 (about 8.28e-10); a value that is not a number equals nothing.
bool IsNearlyEqual(double a, double b);
bool IsNearlyEqualPair(const std::pair<double, double>& a, const std::pair<double, double>& b);

#pragma once
// The common form of every style record: the set-field mask `members` before the fields, and the
// record-level Intersect, CompleteFrom, masked copy and IsEqual, derived from the record's table
// of fields. Assignment is the record's own member-wise copy with the mask cut.
#include <cstdint>
#include <span>

#include "VLZtxx/records/CFieldRule.h"
#include "vlx/XProperty.h"

namespace vlx {

// A record class Derived derives from CStyleRecord<Derived, All> and supplies its table:
//   static std::span<const CFieldRule<Derived>> Fields();
// Bits of All that no entry names (retired fields) travel in the mask like the others.
// Limit is what the mask may hold (All for all records but the picture payload); CutOnAssign is
// false for the records whose assignment copies the mask as it stands.
template <class Derived, LONG All, LONG Limit = All, bool CutOnAssign = true>
class CStyleRecord : public virtual CStyle {
public:
  static constexpr LONG kAllMembers = All;
  static constexpr LONG kMaskLimit = Limit;

  LONG members;

  LONG GetAllMembers() const override { return All; }

  // Keeps a bit only when both records have it and the field agrees (every field is compared,
  // whether still set or not).
  void Intersect(const Derived& other) {
    members &= other.members & Limit;
    for (const CFieldRule<Derived>& field : Derived::Fields())
      if (!field.same(self(), other, EFieldTest::Intersect)) members &= ~field.bit;
  }

  // Takes from the other record each field that it has set and this one has not.
  void CompleteFrom(const Derived& other) {
    const LONG add = other.members & ~members;
    CopyFields(other, add);
    members |= add & Limit;
  }

  // Equal masks (as whole 32-bit values) and equal set fields.
  bool IsEqual(const Derived& other) const {
    if (members != other.members) return false;
    for (const CFieldRule<Derived>& field : Derived::Fields())
      if ((members & field.bit) && !field.same(self(), other, EFieldTest::Equality)) return false;
    return true;
  }

  // Copies the fields of `mask` whether or not the other record has them set; the mask is untouched.
  void CopyFields(const Derived& other, LONG mask) {
    for (const CFieldRule<Derived>& field : Derived::Fields())
      if (mask & field.bit) field.copy(self(), other);
  }

  // The masked copy of a property: exactly the fields of `mask`, which become set here.
  void CopyMasked(const Derived& other, LONG mask) {
    members &= ~mask;
    CopyFields(other, mask);
    members |= mask & Limit;
  }

protected:
  explicit CStyleRecord(LONG requested) : members(requested & Limit) {}
  CStyleRecord(const CStyleRecord& other) : CStyle(), members(cut(other.members)) {}
  CStyleRecord& operator=(const CStyleRecord& other) {
    members = cut(other.members);
    return *this;
  }
  ~CStyleRecord() override = default;

private:
  static LONG cut(LONG mask) { return CutOnAssign ? mask & Limit : mask; }
  const Derived& self() const { return static_cast<const Derived&>(*this); }
  Derived& self() { return static_cast<Derived&>(*this); }
};

}  // namespace vlx

#pragma once
// The common form of every style record: the set-field mask `members` before the fields,
// bit i owned by field i, and the record-level assignment, Intersect, CompleteFrom and IsEqual.
#include <cstdint>

#include "vlx/XProperty.h"

namespace vlx {

// How a field is compared: some fields compare more loosely for equality than for intersection.
enum class EFieldTest { Intersect, Equality };

// A record class Derived derives from CStyleRecord<Derived, All> and supplies, for the one-bit
// mask `member` of each of its fields,
//   bool SameField(LONG member, const Derived& other, EFieldTest test) const;
//   void CopyField(LONG member, const Derived& other);
// Bits outside All own no field and are never passed to them.
template <class Derived, LONG All>
class CStyleRecord : public virtual CStyle {
public:
  static constexpr LONG kAllMembers = All;

  LONG members;

  LONG GetAllMembers() const override { return All; }

  // Keeps a bit only when both records have it and the two fields agree.
  void Intersect(const Derived& other) {
    members &= other.members & All;
    forBits(members, [&](LONG member) {
      if (!self().SameField(member, other, EFieldTest::Intersect)) members &= ~member;
    });
  }

  // Takes from the other record each field that it has set and this one has not.
  void CompleteFrom(const Derived& other) {
    const LONG add = other.members & ~members;
    CopyFields(other, add);
    members |= add & All;
  }

  // Equal masks (as whole 32-bit values) and equal set fields.
  bool IsEqual(const Derived& other) const {
    if (members != other.members) return false;
    bool equal = true;
    forBits(members, [&](LONG member) { equal = equal && self().SameField(member, other, EFieldTest::Equality); });
    return equal;
  }

  // Copies the fields of `mask` whether or not the other record has them set; the mask is untouched.
  void CopyFields(const Derived& other, LONG mask) {
    forBits(mask, [&](LONG member) { self().CopyField(member, other); });
  }

protected:
  explicit CStyleRecord(LONG requested) : members(requested & All) {}
  CStyleRecord(const CStyleRecord& other) : CStyle(), members(other.members & All) {}
  CStyleRecord& operator=(const CStyleRecord& other) {
    members = other.members & All;
    return *this;
  }

private:
  const Derived& self() const { return static_cast<const Derived&>(*this); }
  Derived& self() { return static_cast<Derived&>(*this); }

  template <class F>
  static void forBits(LONG mask, F&& visit) {
    for (uint32_t rest = static_cast<uint32_t>(mask & All); rest != 0; rest &= rest - 1)
      visit(static_cast<LONG>(rest & (~rest + 1)));
  }
};

}  // namespace vlx

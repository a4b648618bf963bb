#pragma once
// One field of a style record as its record's table lists it: the mask bit it owns and how its
// members are compared and copied. Intersection, completion, masked copying and equality of
// every record are derived from its table (CStyleRecord).
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "VLZtxx/records/CDoubleRect.h"
#include "vlx/XProperty.h"

namespace vlx {

// Some members compare more loosely for equality than for intersection, or the other way round.
enum class EFieldTest { Intersect, Equality };

template <class R>
struct CFieldRule {
  LONG bit;
  bool (*same)(const R& a, const R& b, EFieldTest test);
  void (*copy)(R& to, const R& from);
};

// How a member is compared and copied.
namespace field {

struct Exact {
  template <class T>
  static bool Same(const T& a, const T& b, EFieldTest) {
    return a == b;
  }
  template <class T>
  static void Copy(T& to, const T& from) {
    to = from;
  }
};

// The tolerance of all record doubles (IsNearlyEqual), also for pairs and rectangles.
struct Near : Exact {
  static bool Same(double a, double b, EFieldTest) { return IsNearlyEqual(a, b); }
  static bool Same(const std::pair<double, double>& a, const std::pair<double, double>& b, EFieldTest) {
    return IsNearlyEqualPair(a, b);
  }
  static bool Same(const CDoubleRect& a, const CDoubleRect& b, EFieldTest test) { return sameRect<Near>(a, b, test); }

protected:
  template <class Rule>
  static bool sameRect(const CDoubleRect& a, const CDoubleRect& b, EFieldTest test) {
    return Rule::Same(a.left, b.left, test) && Rule::Same(a.top, b.top, test) && Rule::Same(a.right, b.right, test) &&
           Rule::Same(a.bottom, b.bottom, test);
  }
};

// Equal within an absolute limit (strictly below it when Strict); NaN equals nothing.
template <double Limit, bool Strict = false>
struct Within : Near {
  static bool close(double a, double b) { return Strict ? std::fabs(a - b) < Limit : std::fabs(a - b) <= Limit; }
  static bool Same(double a, double b, EFieldTest) { return close(a, b); }
  static bool Same(const std::pair<double, double>& a, const std::pair<double, double>& b, EFieldTest) {
    return close(a.first, b.first) && close(a.second, b.second);
  }
  static bool Same(const CDoubleRect& a, const CDoubleRect& b, EFieldTest test) { return sameRect<Within>(a, b, test); }
};
// One hundredth of a millimetre, in inches.
using Coarse = Within<0.0003937>;
// The formula records: strictly below 2^-23, without the factor of the record tolerance.
using Strict23 = Within<1.1920928955078125e-7, true>;

// Counted references: the same object, compared through the root interface; copies share it.
struct Identity : Exact {
  template <class T>
  static bool Same(const T& a, const T& b, EFieldTest) {
    return a == b.get();
  }
};

// Fixed character buffers, compared and copied whole (what follows the terminator included).
struct Buffer {
  template <class T, size_t N>
  static bool Same(const T (&a)[N], const T (&b)[N], EFieldTest) {
    return std::equal(std::begin(a), std::end(a), std::begin(b));
  }
  template <class T, size_t N>
  static void Copy(T (&to)[N], const T (&from)[N]) {
    std::copy(std::begin(from), std::end(from), to);
  }
};

// Some bits of a flags word: compared on those bits; copying replaces exactly those bits.
template <DWORD Bits>
struct Part {
  template <class T>
  static bool Same(T a, T b, EFieldTest) {
    return ((static_cast<DWORD>(a) ^ static_cast<DWORD>(b)) & Bits) == 0;
  }
  template <class T>
  static void Copy(T& to, T from) {
    to = static_cast<T>((static_cast<DWORD>(to) & ~Bits) | (static_cast<DWORD>(from) & Bits));
  }
};

// Intersection by one rule, equality by another; copied as the first copies.
template <class ForIntersect, class ForEquality>
struct Split : ForIntersect {
  template <class T>
  static bool Same(const T& a, const T& b, EFieldTest test) {
    return test == EFieldTest::Intersect ? ForIntersect::Same(a, b, test) : ForEquality::Same(a, b, test);
  }
};

// Copied, never looked at.
struct Ignore : Exact {
  template <class T>
  static bool Same(const T&, const T&, EFieldTest) {
    return true;
  }
};

// Copied, never equal: the field never survives the comparison.
struct Never : Exact {
  template <class T>
  static bool Same(const T&, const T&, EFieldTest) {
    return false;
  }
};

}  // namespace field

// A member of the record with its rule.
template <auto M, class Rule = field::Exact>
struct Member {
  template <class R>
  static bool Same(const R& a, const R& b, EFieldTest test) {
    return Rule::Same(a.*M, b.*M, test);
  }
  template <class R>
  static void Copy(R& to, const R& from) {
    Rule::Copy(to.*M, from.*M);
  }
};

// A member of a member (a LOGFONT's height) with its rule.
template <auto Outer, auto Inner, class Rule = field::Exact>
struct Nested {
  template <class R>
  static bool Same(const R& a, const R& b, EFieldTest test) {
    return Rule::Same((a.*Outer).*Inner, (b.*Outer).*Inner, test);
  }
  template <class R>
  static void Copy(R& to, const R& from) {
    Rule::Copy((to.*Outer).*Inner, (from.*Outer).*Inner);
  }
};

// A test of the whole record for a field whose members depend on one another; copies nothing.
template <auto Test>
struct Check {
  template <class R>
  static bool Same(const R& a, const R& b, EFieldTest test) {
    return Test(a, b, test);
  }
  template <class R>
  static void Copy(R&, const R&) {}
};

// The table entry of a field owning `bit`: its members are compared and copied together.
template <class R, class... Members>
constexpr CFieldRule<R> Field(LONG bit) {
  return {bit, [](const R& a, const R& b, EFieldTest test) { return (Members::Same(a, b, test) && ...); },
          [](R& to, const R& from) { (Members::Copy(to, from), ...); }};
}

template <class P>
struct MemberClass;
template <class R, class T>
struct MemberClass<T R::*> {
  using type = R;
};

// A field of a single member.
template <auto M, class Rule = field::Exact>
constexpr auto Field1(LONG bit) {
  return Field<typename MemberClass<decltype(M)>::type, Member<M, Rule>>(bit);
}

}  // namespace vlx

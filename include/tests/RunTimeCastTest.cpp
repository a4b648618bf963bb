// The remembered run-time cast answers what dynamic_cast answers, for many classes through one
// call site, across virtual bases, and while an object is being destroyed.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// Qt's keywords are empty macros; the header must compile wherever Qt's headers came first.
#define slots
#define signals public
#include "vlx/XCast.h"
#undef signals
#undef slots
#include "vlx/XObj.h"

namespace {

struct IFirst : public virtual vlx::XObj {
  virtual int First() = 0;
};
struct ISecond : public virtual vlx::XObj {
  virtual int Second() = 0;
};
struct IUnused : public virtual vlx::XObj {};
struct CSecond : public ISecond {
  int Second() override { return 2; }
};

// Classes of different layouts: N bytes ahead of the interfaces, and the second interface only on
// even N.
template <int N>
struct Padding {
  virtual ~Padding() = default;
  char bytes[N * 8] = {};
};
template <int N>
class Shape : public Padding<N>, public IFirst, public std::conditional_t<N % 2 == 0, CSecond, IUnused>, public vlx::CObj {
public:
  int First() override { return N; }
};

template <int... N>
std::vector<std::unique_ptr<vlx::XObj>> MakeShapes(std::integer_sequence<int, N...>) {
  std::vector<std::unique_ptr<vlx::XObj>> shapes;
  (shapes.emplace_back(static_cast<IFirst*>(new Shape<N + 1>)), ...);
  return shapes;
}

ISecond* SecondOf(vlx::XObj* object) { return vlx::XCast<ISecond>(object); }

// Asks for its second interface while the part that has it is already gone.
class DyingBase : public IFirst, public vlx::CObj {
public:
  explicit DyingBase(ISecond** seen) : m_seen(seen) {}
  ~DyingBase() override { *m_seen = SecondOf(static_cast<IFirst*>(this)); }
  int First() override { return 0; }

private:
  ISecond** m_seen;
};
class DyingWithSecond : public DyingBase, public ISecond {
public:
  using DyingBase::DyingBase;
  int Second() override { return 3; }
};

}  // namespace

TEST(RunTimeCast, AgreesWithDynamicCastForManyClassesThroughOneSite) {
  const auto shapes = MakeShapes(std::make_integer_sequence<int, 80>());
  for (int round = 0; round < 3; ++round) {
    for (const auto& shape : shapes) {
      ISecond* expected = dynamic_cast<ISecond*>(shape.get());
      EXPECT_EQ(SecondOf(shape.get()), expected);
      EXPECT_EQ(vlx::XCast<IFirst>(shape.get()), dynamic_cast<IFirst*>(shape.get()));
      IFirst* first = vlx::XCast<IFirst>(shape.get());
      ASSERT_NE(first, nullptr);
      EXPECT_EQ(vlx::XCast<ISecond>(first), dynamic_cast<ISecond*>(first));
    }
  }
  EXPECT_EQ(SecondOf(nullptr), nullptr);
}

TEST(RunTimeCast, AnObjectBeingDestroyedIsOnlyWhatIsLeftOfIt) {
  ISecond* seen = reinterpret_cast<ISecond*>(1);
  // Whole objects of the class first, so that the cast has its answer for them.
  DyingWithSecond whole(&seen);
  EXPECT_EQ(SecondOf(static_cast<IFirst*>(&whole)), static_cast<ISecond*>(&whole));
  { DyingWithSecond dying(&seen); }
  EXPECT_EQ(seen, nullptr);
}

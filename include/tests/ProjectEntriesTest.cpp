#include <gtest/gtest.h>

#include <map>

#include "ModelFakes.h"
#include "vlx/XProjectEntries.h"

namespace {

class Entries : public NullProject {
public:
  bool GetParameterValue(LONG id, LONG index, XVariant& value) override {
    const auto found = stored.find({id, index});
    if (found == stored.end()) {
      value.Reset();
      return false;
    }
    value = found->second;
    return true;
  }
  void SetParameterValue(LONG id, LONG index, const XVariant& value) override { stored[{id, index}] = value; }
  std::map<std::pair<LONG, LONG>, XVariant> stored;
};

}  // namespace

TEST(ProjectEntries, IntegersTravelAsTag5) {
  Entries project;
  XSetProjectLong(&project, 1179, 0, 42);
  project.stored[{1179, 1}].SetString(u"42");
  LONG value = 0;
  EXPECT_TRUE(XGetProjectLong(&project, 1179, 0, -1, &value));
  EXPECT_EQ(value, 42);
  EXPECT_FALSE(XGetProjectLong(&project, 1179, 1, -1, &value));  // a text is no integer
  EXPECT_EQ(value, -1);
  EXPECT_FALSE(XGetProjectLong(&project, 7, 0, 3, &value));
  EXPECT_EQ(value, 3);
}

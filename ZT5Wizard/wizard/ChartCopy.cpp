#include "wizard/ChartCopy.h"

#include "VLZtxx/CopyExports.h"
#include "publish/BlankApplication.h"

namespace {

// XCopyProject's results above this are failures.
constexpr int kCopiedAtMost = 9;

}  // namespace

XPtr<XProject> CopyWithoutPeople(XProject* source, bool keepPersons) {
  XPtr<XProject> copy;
  if (!source || XCopyProject(&copy, source) > kCopiedAtMost || !copy) return XPtr<XProject>();
  templates::RemovePeople(copy.get(), keepPersons);
  return copy;
}

#include "tools/refresh/RefreshEvents.h"

#include <string_view>

namespace Refresh {

namespace {

constexpr const char16_t* kEventTexts[kEventCount] = {
    u"In position with id <%s> field <%s> was changed. Old value: <%s>. New value: <%s>.",
    u"In orphan with id <%s> field <%s> was changed. Old value: <%s>. New value: <%s>.",
    u"In position with id <%s> link value of field <%s> was changed. Old value: <%s>. New value: <%s>.",
    u"In orphan with id <%s> link value of field <%s> was changed. Old value: <%s>. New value: <%s>.",
    u"Position with id <%s> was assigned to position with id <%s>.",
    u"Position with id <%s> was assigned to root position.",
    u"Position with id <%s> was added.",
    u"Orphan with id <%s> was added.",
    u"Position with id <%s> was removed.",
    u"Orphan with id <%s> was removed.",
    u"Position with id <%s> was collapsed.",
    u"Position with id <%s> was expanded.",
    u"Style of position with id <%s> was changed to Assistant.",
    u"Style of position with id <%s> was changed to Tree.",
    u"Branch style of position with id <%s> was changed.",
    u"Calculation rules of position with id <%s> were changed.",
    u"Sequence of employees was changed for position with id <%s>.",
    u"Sequence of assistants was changed for position with id <%s>.",
    u"Chart - <%s>. Subchart break was inserted in position with id <%s>.",
    u"Chart - <%s>. Subchart break was removed from position with id <%s>.",
    u"Chart - <%s>. Subchart <%s> was renamed to <%s>.",
    u"Position with id <%s> is locked. Record differs in data source.",
    u"Position with id <%s> is locked. Record does not exist in data source.",
    u"Position with id <%s> is locked. Orphan with id <%s> was added.",
    u"Format of position with id <%s> was updated.",
    u"Chart properties were updated during refresh.",
    u"Added auxiliary assignment from position with id <%s> to position with id <%s>.",
    u"Removed auxiliary assignment from position with id <%s> to position with id <%s>.",
    u"Combined records where <%s> equal to <%s>.",
    u"Grouped records where <%s> equal to <%s>.",
    u"No changes were detected in the source.",
};

}  // namespace

// Filled by hand rather than by a printf: a value's own "%" stays as it is.
CString FormatEvent(int event, std::initializer_list<CString> texts) {
  if (event < 0 || event >= kEventCount) return CString();
  const std::u16string_view format(kEventTexts[event]);
  std::u16string line;
  auto next = texts.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format.compare(i, 2, u"%s") == 0) {
      if (next != texts.end()) line += (next++)->str();
      ++i;
    } else {
      line += format[i];
    }
  }
  return CString(std::u16string_view(line));
}

}  // namespace Refresh

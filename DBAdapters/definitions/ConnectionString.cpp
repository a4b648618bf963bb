#include "definitions/ConnectionString.h"

#include "DBAdapters/DefinitionFile.h"

namespace dbadapter {
namespace {

void Store(const std::u16string& pair, std::map<CString, CString>& pairs) {
  const CIniParameter parameter{CString(pair)};
  if (!parameter.key.IsEmpty() && !parameter.value.IsEmpty()) pairs[parameter.key] = parameter.value;
}

}  // namespace

bool SplitConnectionString(const CString& text, std::map<CString, CString>& pairs) {
  pairs.clear();
  std::u16string rest = text.str();
  for (size_t end = rest.find(u';'); end != std::u16string::npos; end = rest.find(u';')) {
    // The pair runs on over every ";" that comes before the next "=".
    for (size_t next = rest.find(u';', end + 1), equals = rest.find(u'=', end + 1);
         next != std::u16string::npos && equals != std::u16string::npos && next < equals;
         next = rest.find(u';', end + 1), equals = rest.find(u'=', end + 1))
      end = next;
    if (rest.find(u'=', end + 1) == std::u16string::npos) break;
    Store(rest.substr(0, end), pairs);
    rest.erase(0, end + 1);
  }
  rest.erase(rest.find_last_not_of(u';') + 1);
  Store(rest, pairs);
  return true;
}

}  // namespace dbadapter

// The predefined-fields file lies in the user's folder, where anything may write it: any bytes
// load or fail cleanly, and every entry that reads has a schema the field dialogs know.
#include <cstdint>
#include <set>

#include "FuzzSupport.h"
#include "Widgetry/SelectFieldsDlg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  static const std::set<int> known = {efsGeneral, efsZipCode, efsZipCode4, efsPhone,  efsSSN,     efsTitle,  efsName,
                                      efsDate,    efsNumber,  efsMoney,    efsPercentage, efsPicture, efsEMail};
  CPredefinedFieldsXml file;
  if (!file.Load(data, size, u"fuzz.xml")) {
    FuzzCheck(file.GetCount() == 0, "a failed load kept entries");
    return 0;
  }
  for (int i = 0; i < file.GetCount(); ++i) {
    PredefinedField field;
    if (file.GetField(i, field)) FuzzCheck(known.count(field.schema) == 1, "an entry has an unknown schema");
  }
  return 0;
}

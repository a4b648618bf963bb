// Definition and query files come from users and from other users' folders: any bytes load
// without a crash, and a loaded table that saves reads back with the same sections.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "DBAdapters/DefinitionFile.h"
#include "DBAdapters/QueryText.h"
#include "FuzzSupport.h"

namespace {

// The readers take paths: each input is written to a folder of the run's own, removed at its end.
struct CInputFolder {
  CInputFolder() {
    if (!mkdtemp(path.data())) FuzzFail("no folder for the input");
  }
  ~CInputFolder() { std::filesystem::remove_all(path); }
  std::string path = (std::filesystem::temp_directory_path() / "definition-fuzz-XXXXXX").string();
};

const std::string& Folder() {
  static const CInputFolder folder;
  return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = Folder() + "/input.odbc", output = Folder() + "/output.odbc";
  std::ofstream(input, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  dbadapter::CIniFile file;
  FuzzCheck(file.Load(FromUtf8(input)), "a written file did not load");
  CString text;
  FuzzCheck(dbadapter::LoadQueryText(FromUtf8(input), false, text), "a written file did not load as a query");
  if (file.Save(FromUtf8(output))) {
    const dbadapter::CIniFile again(FromUtf8(output));
    for (const char16_t* name : {u"CONNECT", u"SCHEMA", u"SECTION_INFO", u"QUERY"}) {
      const dbadapter::CIniSection *before = file.GetSection(name), *after = again.GetSection(name);
      FuzzCheck((before == nullptr) == (after == nullptr), "a saved section did not read back");
      if (before) FuzzCheck(before->GetCount() == after->GetCount(), "a saved section lost parameters");
    }
  }
  return 0;
}

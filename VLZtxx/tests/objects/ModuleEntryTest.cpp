// The engine library's module handles and string table, as set up when it loaded.
#include <gtest/gtest.h>

#include "objects/core/ModuleEntry.h"

namespace {

TEST(ModuleEntry, WithoutALocalisationLibraryTheEngineIsItsOwnResourceModule) {
  ASSERT_NE(getVLZtxxDllInst(), nullptr);
  EXPECT_EQ(getVLZtxxResInst(), getVLZtxxDllInst());
}

TEST(ModuleEntry, TheEnginesTextsAreInTheResourceChain) {
  struct Case {
    UINT id;
    const WCHAR* text;
  };
  for (const Case& c : {Case{7004, u"Groups"}, Case{7007, u"Boxes"}, Case{7014, u"Person's Name"},
                        Case{7044, u"E-mail"}, Case{7031, u"Picture"}}) {
    CString text;
    EXPECT_TRUE(AfxLoadString(c.id, text)) << c.id;
    EXPECT_EQ(text, c.text) << c.id;
  }
}

}  // namespace

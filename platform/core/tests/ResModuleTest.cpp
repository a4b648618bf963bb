// Compiled-in string tables, their lookup along the chain of libraries, and the localised
// resource module found through an optional localisation library.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/ResModule.h"

namespace {

const ResString kOwnStrings[] = {{1, u"one"}, {2, u"two"}};
const ResString kLocalStrings[] = {{2, u"zwei"}};
const ResString kOtherStrings[] = {{1, u"other one"}, {3, u"three"}};

TEST(ResModule, StringsAreFoundInTheResourceModuleThenTheLibraryThenAlongTheChain) {
  CResModule own("own", kOwnStrings, 2), local("local", kLocalStrings, 1), other("other", kOtherStrings, 2);
  AFX_EXTENSION_MODULE first, second;
  ASSERT_TRUE(AfxInitExtensionModule(first, &own));
  EXPECT_EQ(first.hResource, &own);
  first.hResource = &local;
  ASSERT_TRUE(AfxInitExtensionModule(second, &other));
  {
    CDynLinkLibrary linkFirst(first), linkSecond(second);
    struct Case {
      UINT id;
      const WCHAR* text;
    };
    for (const Case& c : {Case{1, u"one"}, Case{2, u"zwei"}, Case{3, u"three"}}) {
      CString text;
      EXPECT_TRUE(AfxLoadString(c.id, text)) << c.id;
      EXPECT_EQ(text, c.text) << c.id;
    }
    CString text(u"left over");
    EXPECT_FALSE(AfxLoadString(4, text));
    EXPECT_TRUE(text.IsEmpty());

    AfxTermExtensionModule(first);
    EXPECT_FALSE(first.bInitialized);
    EXPECT_TRUE(AfxLoadString(1, text));
    EXPECT_EQ(text, u"other one");
  }
  CString text;
  EXPECT_FALSE(AfxLoadString(3, text));  // unlinked with its library
  EXPECT_FALSE(AfxInitExtensionModule(first, nullptr));
}

TEST(ResModule, WithoutALocalisationLibraryOrItsFunctionTheModuleItself) {
  CResModule own("own", kOwnStrings, 2);
  EXPECT_EQ(LoadLocalizedResources(&own, 0, u"ZT7Res"), &own);
  EXPECT_EQ(LoadLocalizedResourcesFrom("libZtNoSuchLibrary.so", &own, 0, u"ZT7Res"), &own);
  EXPECT_EQ(LoadLocalizedResourcesFrom("libm.so.6", &own, 0, u"ZT7Res"), &own);
  FreeLibrary(&own);  // compiled in: nothing to close
  CString text;
  EXPECT_TRUE(own.FindString(1, text));
}

TEST(ResModule, ALocalisationLibraryThatFindsNoModuleLeavesTheModuleItself) {
  CResModule own("own", kOwnStrings, 2);
  EXPECT_EQ(LoadLocalizedResourcesFrom(ZT_FAKE_LANGRES, &own, 0, u"ZT8Res"), &own);
  EXPECT_EQ(dlopen(ZT_FAKE_LANGRES, RTLD_NOW | RTLD_NOLOAD), nullptr);  // closed again
}

TEST(ResModule, ALocalisedModuleStaysLoadedUntilFreedOnce) {
  CResModule own("own", kOwnStrings, 2);
  HINSTANCE localized = LoadLocalizedResourcesFrom(ZT_FAKE_LANGRES, &own, 0, u"ZT7Res");
  ASSERT_NE(localized, &own);
  CString text;
  ASSERT_TRUE(localized->FindString(7004, text));
  EXPECT_EQ(text, u"Gruppen");
  void* const probe = dlopen(ZT_FAKE_LANGRES, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(probe, nullptr);
  dlclose(probe);
  FreeLibrary(localized);
  EXPECT_EQ(dlopen(ZT_FAKE_LANGRES, RTLD_NOW | RTLD_NOLOAD), nullptr);
}

}  // namespace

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

    // The program's own table comes before every library's; what it lacks is still found along the chain.
    const ResString programStrings[] = {{3, u"program three"}};
    CResModule program("program", programStrings, 1);
    AfxSetResourceHandle(&program);
    EXPECT_TRUE(AfxLoadString(3, text));
    EXPECT_EQ(text, u"program three");
    EXPECT_TRUE(AfxLoadString(1, text));
    EXPECT_EQ(text, u"one");
    AfxSetResourceHandle(nullptr);

    AfxTermExtensionModule(first);
    EXPECT_FALSE(first.bInitialized);
    EXPECT_TRUE(AfxLoadString(1, text));
    EXPECT_EQ(text, u"other one");
  }
  CString text;
  EXPECT_FALSE(AfxLoadString(3, text));  // unlinked with its library
  EXPECT_FALSE(AfxInitExtensionModule(first, nullptr));
}

TEST(ResModule, ALibrarysResourcesAreInTheChainWhileItIsLoaded) {
  CResModule own("own", kOtherStrings, 2);
  CString text;
  {
    CLibraryResources library(&own, u"NoSuchRes");
    EXPECT_EQ(library.GetResources(), &own);
    EXPECT_TRUE(AfxLoadString(3, text));
    EXPECT_EQ(text, u"three");
  }
  EXPECT_FALSE(AfxLoadString(3, text));
  CLibraryResources none(nullptr, u"NoSuchRes");
  EXPECT_EQ(none.GetResources(), nullptr);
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

TEST(ResModule, TheLocalisationLibraryComesOnlyFromTheProgramsFolder) {
  // A library named as the localisation library, loaded from elsewhere, is not taken.
  void* const elsewhere = dlopen(ZT_FAKE_LANGRES, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(elsewhere, nullptr);
  CResModule own("own", kOwnStrings, 2);
  EXPECT_EQ(LoadLocalizedResources(&own, 0, u"ZT7Res"), &own);
  dlclose(elsewhere);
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

TEST(ResModule, BinaryResourcesByNumberOrNameAlongTheChain) {
  static const BYTE kOwnBytes[] = {1, 2, 3}, kLocalBytes[] = {9};
  const ResData ownData[] = {{0, u"PNG", 8024, nullptr, kOwnBytes, 3}, {10, nullptr, 0, u"Logo", kOwnBytes, 2}};
  const ResData localData[] = {{0, u"PNG", 8024, nullptr, kLocalBytes, 1}};
  CResModule own("own", kOwnStrings, 2, ownData, 2), local("local", kLocalStrings, 1, localData, 1);
  AFX_EXTENSION_MODULE state;
  ASSERT_TRUE(AfxInitExtensionModule(state, &own));
  state.hResource = &local;
  CDynLinkLibrary link(state);
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(8024), u"png"), &local);
  EXPECT_EQ(AfxFindResourceHandle(u"LOGO", RT_RCDATA), &own);
  const struct {
    LPCWSTR name, type;
    bool found;
  } cases[] = {{u"logo", RT_RCDATA, true},           {MAKEINTRESOURCE(8024), u"PNG", true},
               {MAKEINTRESOURCE(8024), RT_RCDATA, false}, {u"8024", u"PNG", false},
               {u"Logo", u"RCDATA", false},           {nullptr, u"PNG", false}};
  for (const auto& c : cases) EXPECT_EQ(AfxFindResourceHandle(c.name, c.type) != nullptr, c.found);

  HRSRC resource = FindResource(&own, u"Logo", RT_RCDATA);
  ASSERT_NE(resource, nullptr);
  EXPECT_EQ(SizeofResource(&own, resource), 2u);
  EXPECT_EQ(LockResource(LoadResource(&own, resource)), kOwnBytes);
  EXPECT_EQ(FindResource(&own, u"Logo", RT_BITMAP), nullptr);
  EXPECT_EQ(SizeofResource(&own, nullptr), 0u);
  EXPECT_EQ(AfxFindResourceHandle(u"nothing", RT_RCDATA), nullptr);
}

}  // namespace

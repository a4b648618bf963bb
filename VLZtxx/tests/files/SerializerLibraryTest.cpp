// Serializer modules from libraries: found only in the program's module folder by file name, and
// a library that answers no module is closed again.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "files/CSerializer.h"
#include "platform/ModuleLibrary.h"

namespace {

constexpr int kTestKind = 77;

bool Loaded(const std::string& fileName) {
  void* const probe = dlopen((GetModuleFolder() + "/" + fileName).c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (probe) dlclose(probe);
  return probe != nullptr;
}

bool TestKindRegistered() {
  int kind = kTestKind;
  XDataReader* reader = nullptr;
  return vlx::CSerializer::Instance().CreateReader(kind, nullptr, nullptr, &reader) && kind == kTestKind;
}

}  // namespace

TEST(SerializerLibraryTest, OnlyALibraryOfTheModuleFolderThatAnswersAModuleIsKept) {
  vlx::CSerializer& registry = vlx::CSerializer::Instance();
  ASSERT_FALSE(TestKindRegistered());
  const std::string folder = GetModuleFolder();
  ASSERT_FALSE(folder.empty());
  // Names with a folder part are refused, whichever folder they name.
  for (const std::string& name : {folder + "/libZtTestSerializersGood.so", std::string("../bin/libZtTestSerializersGood.so"),
                                  std::string("")}) {
    registry.AddModuleLibrary(name.c_str());
    EXPECT_FALSE(TestKindRegistered()) << name;
  }
  registry.AddModuleLibrary(nullptr);
  for (const char* refused : {"libZtTestSerializersNoModule.so", "libZtTestSerializersNoEntry.so", "libNoSuchLibrary.so"}) {
    registry.AddModuleLibrary(refused);
    EXPECT_FALSE(Loaded(refused)) << refused;  // closed again
  }
  EXPECT_FALSE(TestKindRegistered());

  registry.AddModuleLibrary("libZtTestSerializersGood.so");
  EXPECT_TRUE(Loaded("libZtTestSerializersGood.so"));
  EXPECT_TRUE(TestKindRegistered());
}

// What the module offers the project-file layer and which streams its reader factory takes.
#include <gtest/gtest.h>

#include <string>

#include "VLZtml/VLZtml.h"
#include "module/CSerializerModule.h"
#include "vlx/XPtr.h"

namespace {

using ZTML::IsMarkupStart;

bool accepts(const std::string& bytes) { return IsMarkupStart(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<long>(bytes.size())); }

TEST(MarkupModule, ListsTheReservedAndTheMarkupEntry) {
  XSerializerModule* module = EnumSerializers();
  ASSERT_NE(module, nullptr);
  ASSERT_EQ(module->count, 2u);
  EXPECT_EQ(module->entries[0].kind, 8);
  EXPECT_EQ(std::u16string(module->entries[0].extension), u".zt5");
  EXPECT_EQ(module->entries[0].reader, nullptr);
  EXPECT_EQ(module->entries[0].writer, nullptr);
  EXPECT_EQ(module->entries[1].kind, 4);
  EXPECT_EQ(std::u16string(module->entries[1].extension), u".ztml");
  EXPECT_EQ(module->entries[1].probeSize, 12);
  EXPECT_NE(module->entries[1].reader, nullptr);
  delete module;
}

TEST(MarkupModule, DetectsTheDeclaration) {
  const std::string utf16le("\xFF\xFE<\0?\0x\0m\0l\0", 12), utf16be("\xFE\xFF\0<\0?\0x\0m\0l", 12);
  EXPECT_TRUE(accepts("<?xml version=\"1.0\"?>"));
  EXPECT_TRUE(accepts("<?xml"));
  EXPECT_FALSE(accepts("<?xm"));  // four bytes are not enough
  EXPECT_FALSE(accepts("\xEF\xBB\xBF<?xml version=\"1.0\"?>"));
  EXPECT_FALSE(accepts(" <?xml"));
  EXPECT_TRUE(accepts(utf16le));
  EXPECT_FALSE(accepts(utf16le.substr(0, 11)));
  EXPECT_TRUE(accepts(utf16be));
  EXPECT_FALSE(accepts("<ztml:chart/>"));
}

TEST(MarkupModule, WriterFactoryTakesOnlyItsKindOrTheExtension) {
  for (auto [kind, accepted] : {std::pair{-1, false}, {0, true}, {4, true}, {8, false}, {13, false}}) {
    XPtr<XDataWriter> writer;
    EXPECT_EQ(ZTML::MarkupWriterFactory(nullptr, &writer, kind, nullptr), accepted) << kind;
    EXPECT_EQ(writer != nullptr, accepted) << kind;
  }
}

}  // namespace

// Address parts, their records and the address-list buffer, as another window reads them back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PubKit/MailAddress.h"
#include "platform/ByteIO.h"

using namespace MailAddress;

namespace {

IAddrBit* ReadPart(const CString& title, const CString& address) {
  auto* part = new CAddrOleBit;
  part->SetOleAddrBitData(title, address);
  part->AddRef();
  return part;
}

std::vector<uint8_t> Record(uint32_t version, uint32_t type, const std::u16string& title, const std::u16string& address) {
  CByteWriter out;
  out.U32(version);
  out.U32(type);
  out.U32(uint32_t(title.size()));
  for (char16_t unit : title) out.U16(unit);
  out.U32(uint32_t(address.size()));
  for (char16_t unit : address) out.U16(unit);
  return out.Data();
}

void ReleaseAll(std::vector<IAddrBit*>& parts) {
  for (IAddrBit* part : parts) part->Release();
  parts.clear();
}

}  // namespace

TEST(MailAddressTest, PartRecordsHoldVersionTypeTitleAndAddress) {
  IAddrBit* part = ReadPart(u"Ann", u"ann@x.org");
  long size = 0;
  ASSERT_TRUE(part->OleSerialize(nullptr, &size, true));
  EXPECT_EQ(size, 16 + 2 * 3 + 2 * 9);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  ASSERT_TRUE(part->OleSerialize(bytes.data(), &size, true));
  EXPECT_EQ(bytes, Record(1, abtOle, u"Ann", u"ann@x.org"));
  // A buffer too small for the title keeps the fields before it.
  long small = 15;
  EXPECT_FALSE(part->OleSerialize(bytes.data(), &small, true));
  EXPECT_EQ(small, 12);
  part->Release();

  // A typed address and a part without its person have no record.
  CAddrSimple typed(u"bob@x.org");
  EXPECT_FALSE(typed.OleSerialize(nullptr, &size, true));
  CAddrPersonBit nobody(nullptr, 7);
  EXPECT_FALSE(nobody.OleSerialize(nullptr, &size, true));
}

TEST(MailAddressTest, ListBufferCarriesPartsToAnotherWindow) {
  std::vector<IAddrBit*> parts = {ReadPart(u"Alice", u"Alice"), ReadPart(u"Bernard", u"Bernard")};
  const CSimpleAddrCreator creator;
  EXPECT_EQ(creator.WriteToBuffer(nullptr, 0, parts), 92);
  std::vector<uint8_t> buffer(92);
  ASSERT_EQ(creator.WriteToBuffer(buffer.data(), 92, parts), 92);

  std::vector<IAddrBit*> read;
  ASSERT_TRUE(creator.CreateFromBuffer(buffer.data(), 92, &read));
  ASSERT_EQ(read.size(), 2u);
  CString title, address;
  EXPECT_TRUE(read[1]->GetAddressTitle(title) && read[1]->GetAddressString(address));
  EXPECT_EQ(title, CString(u"Bernard"));
  EXPECT_EQ(address, CString(u"Bernard"));
  ReleaseAll(read);

  // A short buffer ends the list at a whole part, without the end tag when it no longer fits.
  EXPECT_EQ(creator.WriteToBuffer(buffer.data(), 40, parts), 40);
  EXPECT_EQ(creator.WriteToBuffer(buffer.data(), 45, parts), 44);
  // A part that cannot write its record ends the list.
  CAddrPersonBit nobody(nullptr, 7);
  std::vector<IAddrBit*> withNobody = {parts[0], &nobody, parts[1]};
  EXPECT_EQ(creator.WriteToBuffer(nullptr, 0, withNobody), 4 + 36 + 4);
  ReleaseAll(parts);

  const uint8_t endOnly[] = {3, 0, 0, 0};
  EXPECT_TRUE(creator.CreateFromBuffer(endOnly, 4, &read));
  EXPECT_TRUE(read.empty());
}

TEST(MailAddressTest, DamagedRecordsAreRefused) {
  struct Case {
    std::vector<uint8_t> record;
    long expected;
  };
  const std::vector<uint8_t> good = Record(1, abtPerson, u"Ann", u"ann@x.org");
  const Case cases[] = {
      {good, long(good.size())},
      {Record(2, abtOle, u"Ann", u"ann@x.org"), -1},  // another version
      {Record(1, abtOle, u"Ann", std::u16string(1, u'a')), 16 + 6 + 2},
  };
  for (const Case& item : cases) {
    IAddrBit* part = nullptr;
    EXPECT_EQ(CAddrOleBit::CreateFromBuffer(&part, item.record.data(), long(item.record.size())), item.expected);
    if (!part) continue;
    // A part read from a person's record is a read part.
    EXPECT_EQ(part->GetAddrBitType(), abtOle);
    part->Release();
  }
  // Cut anywhere, a record is refused; a damaged entry ends the list and keeps what came before.
  for (size_t length = 0; length < good.size(); ++length) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + long(length));
    IAddrBit* part = nullptr;
    EXPECT_EQ(CAddrOleBit::CreateFromBuffer(&part, cut.data(), long(cut.size())), -1) << length;
  }
  std::vector<uint8_t> list = {2, 0, 0, 0};
  list.insert(list.end(), good.begin(), good.end());
  list.insert(list.end(), {2, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F});
  std::vector<IAddrBit*> read;
  EXPECT_FALSE(CSimpleAddrCreator().CreateFromBuffer(list.data(), long(list.size()), &read));
  EXPECT_EQ(read.size(), 1u);
  ReleaseAll(read);
}

TEST(MailAddressTest, PartsAnswerOnlyTheirOwnInterface) {
  IAddrBit* part = ReadPart(u"a", u"a");
  void* out = nullptr;
  EXPECT_EQ(part->QueryInterface(IID_IAddrBit, &out), S_OK);
  EXPECT_EQ(out, part);
  InterfaceId other = IID_IAddrBit;
  other[15] ^= 1;
  EXPECT_EQ(part->QueryInterface(other, &out), E_FAIL);
  EXPECT_EQ(part->QueryInterface(IID_IAddrBit, nullptr), E_FAIL);
  EXPECT_EQ(part->Release(), 1u);
  IAddrBit* copy = part->Clone();
  CString address;
  EXPECT_TRUE(copy->GetAddressString(address));
  EXPECT_EQ(address, CString(u"a"));
  delete copy;
  EXPECT_EQ(part->Release(), 0u);
}

TEST(MailAddressTest, TypedTextsSplitAtSemicolons) {
  const std::pair<const char16_t*, std::vector<CString>> cases[] = {
      {u"a; ;b", {CString(u"a"), CString(u"b")}},
      {u";a;;b;", {CString(u"a"), CString(u"b")}},
      {u"  Ann <ann@x.org> ", {CString(u"Ann <ann@x.org>")}},
      {u"", {}},
  };
  for (const auto& [text, expected] : cases) {
    std::vector<CString> out;
    const CString typed(text);
    EXPECT_TRUE(GetAddressFromString(&typed, &out));
    EXPECT_EQ(out, expected) << ToUtf8(typed.str());
  }
  std::vector<CString> out;
  EXPECT_FALSE(GetAddressFromString(nullptr, &out));
}

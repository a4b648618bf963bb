// Link records written into a page's metafile as comments and read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "ZTChart/text/HyperLinks.h"
#include "platform/ByteIO.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/ReferenceDevice.h"
#include "vlx/XChFieldDef.h"

namespace {

// A device that keeps the comments it is given.
class CCommentDevice : public CReferenceDevice {
public:
  void Comment(const uint8_t* data, size_t size) override { comments.emplace_back(data, data + size); }
  std::vector<std::vector<uint8_t>> comments;
};

struct LinkDeleter {
  void operator()(IXHLink* link) const { link->Release(); }
};
using LinkPtr = std::unique_ptr<IXHLink, LinkDeleter>;

struct FactoryDeleter {
  void operator()(IHLinkFactory* factory) const { factory->Release(); }
};

class HyperLinksTest : public testing::Test {
protected:
  LinkPtr Read(const std::vector<uint8_t>& record) { return LinkPtr(factory->CreateLink(record.size(), record.data())); }

  CCommentDevice device;
  Gdiplus::Graphics graphics{&device};
  std::unique_ptr<IHLinkFactory, FactoryDeleter> factory{g_fnCreateIHLinkFactory()};
  const CDRect area{1.25, 2.5, 3.0000001, 4.75};
};

bool SameArea(const CDRect& a, const CDRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A record in its stored form, with the target as UTF-16 or, when `narrow`, as 8-bit text.
std::vector<uint8_t> Record(uint32_t linkClass, const std::u16string& target, bool narrow = false) {
  CByteWriter out;
  out.U32(0x00314159);
  out.U32(linkClass);
  for (double v : {1.0, 2.0, 3.0, 4.0}) out.F64(v);
  if (!narrow) out.U8(0xFF), out.U16(0xFFFE);
  out.U8(static_cast<uint8_t>(target.size()));
  for (char16_t c : target) narrow ? out.U8(static_cast<uint8_t>(c)) : out.U16(c);
  return out.Data();
}

class CFakeFieldDef : public XChFieldDef {
public:
  explicit CFakeFieldDef(DWORD flags) : m_flags(flags) {}
  LONG AddRef() override { return 1; }
  LONG Release() override { return 1; }
  LONG GetId() override { return 7; }
  bool GetFieldDefStyle(CFieldDefStyle& style) override {
    style.flags = m_flags;
    style.members |= CFieldDefStyle::M_HYPERLINKED;
    return true;
  }
  EFieldSchema GetSchema() override { return efsGeneral; }
  LONG GetKind() override { return 1; }
  EFieldType GetType() override { return eftText; }
  bool GetEmptyValue(XVariant&) override { return true; }
  bool FormatValue(XVariant&) override { return true; }
  bool GetNameStyle(CNameStyle&) override { return false; }
  bool GetMoneyStyle(CMoneyStyle&) override { return false; }
  bool GetAmountStyle(CAmountStyle&) override { return false; }
  bool GetFormula6(CFormula6&) override { return false; }
  bool GetFormulaStyle(CFormulaStyle&) override { return false; }
  bool GetShadowStyle(CShadowStyle&) override { return false; }
  bool GetPictureStyle(CZtImageStyle&) override { return false; }
  bool GetDateTimeStyle(CDateTimeStyle&) override { return false; }

private:
  DWORD m_flags;
};

class CFakeFieldVal : public XChFieldVal {
public:
  CFakeFieldVal(XChFieldDef* definition, const char16_t* text) : m_definition(definition), m_text(text) {}
  LONG AddRef() override { return 1; }
  LONG Release() override { return 1; }
  LONG GetId() override { return 7; }
  bool GetFieldDef(XChFieldDef** fieldDef) override {
    *fieldDef = m_definition;
    return true;
  }
  bool GetFieldValStyle(CFieldValStyle& style) override {
    style.value.SetString(m_text);
    style.members |= CFieldValStyle::M_VALUE;
    return true;
  }
  EFieldSchema GetSchema() override { return efsGeneral; }
  EFieldType GetType() override { return eftText; }
  LONG GetValueTag() override { return 3; }
  bool SetBoxValue(const XVariant&) override { return false; }
  LONG GetPerson(XChPerson**) override { return -1; }
  LONG GetOffice(XChOffice**) override { return -1; }

private:
  XChFieldDef* m_definition;
  const char16_t* m_text;
};

}  // namespace

TEST_F(HyperLinksTest, EachLinkIsReadBackWithItsClassAreaAndTarget) {
  CFakeFieldDef linked(CFieldDefStyle::F_HYPERLINKED);
  CFakeFieldVal address(&linked, u"https://example.org/a b");
  factory->AddFieldLink(&graphics, &address, area);
  factory->AddTitleLink(&graphics, area);
  factory->AddContentsLink(&graphics, area);
  factory->AddIndexLink(&graphics, area);
  factory->AddSubChartLink(&graphics, -4200000000042LL, area);
  struct Expected {
    int linkClass;
    int kind;
    const char16_t* target;
    const char16_t* argument;
  };
  const Expected expected[] = {
      {0, hlkExternal, u"https://example.org/a b", u"kept"},
      {1, hlkTitle, u"tit::", u""},
      {1, hlkContents, u"cnt::", u""},
      {1, hlkIndex, u"idx::", u""},
      {1, hlkSubChart, u"sbi::-4200000000042", u"-4200000000042"},
  };
  ASSERT_EQ(device.comments.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    LinkPtr link = Read(device.comments[i]);
    ASSERT_TRUE(link) << i;
    EXPECT_EQ(link->GetLinkClass(), expected[i].linkClass);
    CString argument(u"kept");
    EXPECT_EQ(link->GetKind(argument), expected[i].kind);
    EXPECT_EQ(argument, expected[i].argument);
    EXPECT_EQ(std::u16string(link->GetTarget()), expected[i].target);
    EXPECT_TRUE(SameArea(*link->GetRect(), area));
  }
}

TEST_F(HyperLinksTest, FieldValuesGiveALinkOnlyWhenMarkedAndNotEmpty) {
  CFakeFieldDef plain(0), linked(CFieldDefStyle::F_HYPERLINKED);
  CFakeFieldVal notMarked(&plain, u"mailto:a@b.c"), empty(&linked, u"");
  factory->AddFieldLink(&graphics, &notMarked, area);
  factory->AddFieldLink(&graphics, &empty, area);
  factory->AddFieldLink(&graphics, nullptr, area);
  EXPECT_TRUE(device.comments.empty());
}

TEST_F(HyperLinksTest, InnerTargetsAreRecognisedByTheirExactPrefix) {
  struct Case {
    const char16_t* target;
    int kind;
    const char16_t* argument;
  };
  const Case cases[] = {{u"sbi::42", hlkSubChart, u"42"}, {u"SBI::42", hlkUnknownInner, u""},
                        {u"", hlkUnknownInner, u""},      {u"tit:", hlkUnknownInner, u""},
                        {u"idx::more", hlkIndex, u""}};
  for (const Case& c : cases) {
    LinkPtr link = Read(Record(1, c.target));
    ASSERT_TRUE(link);
    CString argument(u"x");
    EXPECT_EQ(link->GetKind(argument), c.kind);
    EXPECT_EQ(argument, c.argument);
  }
  LinkPtr narrow = Read(Record(0, u"file.htm", true));
  ASSERT_TRUE(narrow);
  EXPECT_EQ(std::u16string(narrow->GetTarget()), u"file.htm");
  CFakeFieldDef linked(CFieldDefStyle::F_HYPERLINKED);
  const std::u16string longTarget(300, u'x');  // stored with a 16-bit length
  CFakeFieldVal value(&linked, longTarget.c_str());
  factory->AddFieldLink(&graphics, &value, area);
  ASSERT_EQ(device.comments.size(), 1u);
  LinkPtr external = Read(device.comments[0]);
  ASSERT_TRUE(external);
  EXPECT_EQ(std::u16string(external->GetTarget()), longTarget);
}

TEST_F(HyperLinksTest, ShortWrongAndDamagedRecordsAreRefusedWithoutReadingPastTheirEnd) {
  std::vector<uint8_t> record = Record(1, u"cnt::");
  EXPECT_FALSE(Read(std::vector<uint8_t>(record.begin(), record.begin() + 8)));  // magic and class only
  std::vector<uint8_t> wrongMagic = record;
  wrongMagic[0] ^= 1;
  EXPECT_FALSE(Read(wrongMagic));
  std::vector<uint8_t> wrongClass = record;
  wrongClass[4] = 2;
  EXPECT_FALSE(Read(wrongClass));

  // Cut inside the target: the area is read, the target is not, and Load says so.
  std::vector<uint8_t> cut(record.begin(), record.end() - 3);
  LinkPtr link = Read(cut);
  ASSERT_TRUE(link);
  EXPECT_EQ(link->GetRect()->bottom, 4.0);
  EXPECT_EQ(std::u16string(link->GetTarget()), u"");
  EXPECT_FALSE(link->Load(cut.size(), cut.data()));
  EXPECT_TRUE(link->Load(record.size(), record.data()));
  EXPECT_EQ(std::u16string(link->GetTarget()), u"cnt::");

  // A count far beyond the record is refused before anything is made for it.
  CByteWriter huge;
  for (uint8_t b : std::vector<uint8_t>(record.begin(), record.begin() + 40)) huge.U8(b);
  huge.U8(0xFF), huge.U16(0xFFFE), huge.U8(0xFF), huge.U16(0xFFFF), huge.U32(0x7FFFFFF0);
  EXPECT_FALSE(link->Load(huge.Size(), huge.Data().data()));
}

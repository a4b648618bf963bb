// The photo manager's rules as the project keeps them: the stored form and its older forms, the
// rules that no longer fit the fields, and the fields the main program learns of.
#include <gtest/gtest.h>

#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZT5Wizard/PhotoManager.h"
#include "platform/ByteIO.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XCommand.h"
#include "wizard/photos/CPhotoMgr.h"

namespace {

using namespace PhotoManager;

class PhotoMgrTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_LE(XCreateProject(&project, &host, true, nullptr), kFailureAbove);
    XPtr<XChSubChart> subChart;
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
    ASSERT_TRUE(subChart->GetChart(&chart) && chart);
  }
  LONG Field(const char16_t* name, EFieldSchema schema) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
    SetSchema(field->GetId(), schema);
    return field->GetId();
  }
  void SetSchema(LONG id, EFieldSchema schema) {
    XPtr<XChFieldDef> field;
    ASSERT_TRUE(project->GetFieldDef(id, &field));
    XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> style(CFieldDefStyle::M_SCHEMA);
    style.schema = schema;
    project->ExecuteCommand(XCommand(&style, static_cast<vlx::XObj*>(field.get())));
  }
  std::vector<BYTE> Entry(LONG id, LONG index) {
    XVariant value;
    if (!project->GetParameterValue(id, index, value) || value.Tag() != XVariant::kBytes) return {};
    return std::vector<BYTE>(value.GetBytes(), value.GetBytes() + value.GetLength());
  }
  void Store(LONG id, LONG index, const std::vector<BYTE>& bytes) {
    XVariant value;
    value.SetBytes(DWORD(bytes.size()), bytes.data());
    project->SetParameterValue(id, index, value);
  }
  bool Has(LONG id, LONG index) {
    XVariant value;
    return project->GetParameterValue(id, index, value);
  }

  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChart> chart;
};

TEST_F(PhotoMgrTest, RulesRoundTripThroughTheProjectAndReplaceTheOlderEntries) {
  const LONG photo = Field(u"Photo", efsPicture), badge = Field(u"Badge", efsPicture), name = Field(u"Name", efsName);
  Store(1202, 0, std::vector<BYTE>(24, 0));
  // The older size: scaled, centred.
  std::vector<BYTE> olderSize(40, 0);
  olderSize[4] = 0x1E;
  olderSize[5] = 0x02;
  Store(1202, 1, olderSize);
  {
    CPhotoMgr manager(chart.get());
    EXPECT_FALSE(manager.LoadInfo());
    CPhotoGenInfo7* rule = manager.GetGenInfo(photo);
    rule->generationFieldId = name;
    rule->fileType = 7;
    rule->nameTemplate = 2;
    rule->targetType = ePHGHttp;
    rule->storeType = ePHGLink;
    rule->location = u"http://127.0.0.1:8000/staff/";
    manager.GetGenInfo(badge)->generationFieldId = name;
    EXPECT_EQ(manager.GetGenInfo(photo), rule) << "an existing rule is given back";
    manager.SetLevel(2);
    CZtImageStyle& size = *manager.GetXProperty();
    size.sizeMode = 2;
    size.rect = {0.0, 0.0, 1.5, 2.0};
    manager.SaveInfo();
  }
  EXPECT_FALSE(Has(1202, 0));
  EXPECT_FALSE(Has(1202, 1));
  const std::vector<BYTE> stored = Entry(1252, 0);
  // Header, the badge's rule without a location (20 bytes), the photo's, then the size.
  ASSERT_EQ(stored.size(), 9u + 20u + 20u + 2u * 28u + 51u);
  EXPECT_EQ(stored[0], 1);
  EXPECT_EQ(stored[9], photo < badge ? 76 : 20) << "the lower id comes first";
  EXPECT_EQ(stored.back(), 0x1E);

  CPhotoMgr reread(chart.get());
  ASSERT_TRUE(reread.LoadInfo());
  EXPECT_EQ(reread.GetLevel(), 2u);
  std::vector<LONG> ids{99};
  reread.GetFieldsIds(ids);
  EXPECT_EQ(ids, (std::vector<LONG>{99, std::min(photo, badge), std::max(photo, badge)}));
  const CPhotoGenInfo7* rule = reread.GetGenInfo(photo);
  EXPECT_EQ(rule->generationFieldId, name);
  EXPECT_EQ(rule->fileType, 7);
  EXPECT_EQ(rule->nameTemplate, 2);
  EXPECT_EQ(rule->targetType, ePHGHttp);
  EXPECT_EQ(rule->storeType, ePHGLink);
  EXPECT_EQ(rule->location, CString(u"http://127.0.0.1:8000/staff/"));
  const CZtImageStyle& size = *reread.GetXProperty();
  EXPECT_EQ(size.sizeMode, 2);
  EXPECT_EQ(size.rect.right, 1.5);
  EXPECT_EQ(size.members, 14);
  EXPECT_EQ(size.align, 0x1E);
}

TEST_F(PhotoMgrTest, DamagedOrOutdatedRulesAreNotHeld) {
  const LONG photo = Field(u"Photo", efsPicture), name = Field(u"Name", efsName), title = Field(u"Title", efsTitle);
  CStoredPhotoInfo two;
  for (const auto& [field, by] : {std::pair{photo, name}, std::pair{photo + 100, title}}) {
    auto rule = std::make_unique<CPhotoGenInfo7>(field);
    rule->generationFieldId = by;
    two.rules[field] = std::move(rule);
  }
  const std::vector<BYTE> good = WritePhotoInfo(two);
  std::vector<BYTE> countOfThree = good;
  countOfThree[1] = 3;
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
    bool loads;
    size_t rules;
  } const cases[] = {
      {"a count of 3 over 2 records", countOfThree, false, 0},
      {"shorter than its header", std::vector<BYTE>(good.begin(), good.begin() + 8), false, 0},
      {"the size record cut", std::vector<BYTE>(good.begin(), good.end() - 1), false, 0},
      {"a rule over a field that is no picture field", good, true, 1},
  };
  for (const Case& c : cases) {
    Store(1252, 0, c.bytes);
    CPhotoMgr manager(chart.get());
    EXPECT_EQ(manager.LoadInfo(), c.loads) << c.what;
    std::vector<LONG> ids;
    manager.GetFieldsIds(ids);
    EXPECT_EQ(ids.size(), c.rules) << c.what;
  }

  // The field that names the file became a picture field since.
  SetSchema(name, efsPicture);
  std::vector<LONG> ids{7};
  EXPECT_FALSE(GetPhotoManagerGenFields(chart.get(), ids));
  EXPECT_EQ(ids, std::vector<LONG>{7}) << "the ids stay as they were";
}

TEST_F(PhotoMgrTest, TheOlderEntriesAreRead) {
  const LONG photo = Field(u"Photo", efsPicture), name = Field(u"Name", efsName);
  CByteWriter older;
  older.U32(0);
  older.U32(3);  // the level
  const std::string folder = "C:\\Fotos\\M\xFCller\\";
  older.U32(uint32_t(24 + folder.size()));
  for (int32_t value : {int32_t(photo), int32_t(name), 4, 1}) older.I32(value);
  older.U32(0x00010000);  // disk, linked
  older.Bytes(folder.data(), folder.size());
  Store(1202, 0, older.Data());
  CByteWriter size;
  size.U32(0);
  size.U32(0x0100 | 0x12);  // unlocked, frame sized, aligned 0x12
  size.F64(1.25);
  size.F64(1.5);
  size.Bytes(std::string(16, '\0').data(), 16);
  Store(1202, 1, size.Data());

  CPhotoMgr manager(chart.get());
  ASSERT_TRUE(manager.LoadInfo());
  EXPECT_EQ(manager.GetLevel(), 3u);
  const CPhotoGenInfo7* rule = manager.GetGenInfo(photo);
  EXPECT_EQ(rule->generationFieldId, name);
  EXPECT_EQ(rule->fileType, 4);
  EXPECT_EQ(rule->storeType, ePHGLink);
  EXPECT_EQ(rule->targetType, ePHGDisk);
  EXPECT_EQ(rule->location, CString(u"C:\\Fotos\\Müller\\"));
  const CZtImageStyle& style = *manager.GetXProperty();
  EXPECT_EQ(style.sizeMode, 0);
  EXPECT_EQ(style.rect.right, 1.25);
  EXPECT_EQ(style.rect.bottom, 1.5);
  EXPECT_EQ(style.keepAspectRatio, 0);
  EXPECT_EQ(style.align, 0x12);
  std::vector<LONG> ids;
  EXPECT_TRUE(GetPhotoManagerGenFields(chart.get(), ids));
  EXPECT_EQ(ids, std::vector<LONG>{photo});
}

TEST_F(PhotoMgrTest, WithoutStoredRulesNothingLoadsAndNothingIsSaved) {
  Field(u"Photo", efsPicture);
  Store(1202, 1, std::vector<BYTE>(40, 0));
  CPhotoMgr manager(chart.get());
  EXPECT_FALSE(manager.LoadInfo());
  EXPECT_TRUE(manager.IsEmpty());
  EXPECT_FALSE(manager.IsGenAvailable());
  manager.SaveInfo();
  EXPECT_FALSE(Has(1252, 0));
  EXPECT_TRUE(Has(1202, 1)) << "saving no rules leaves the older entry";
  std::vector<LONG> ids{5};
  EXPECT_FALSE(GetPhotoManagerGenFields(chart.get(), ids));
  EXPECT_EQ(ids, std::vector<LONG>{5});
  EXPECT_EQ(CString(PhotoFileExtension(20)), CString(u".bmp")) << "a file type outside the table";
  EXPECT_EQ(CString(PhotoFileExtension(12)), CString(u".tiff"));
}

}  // namespace

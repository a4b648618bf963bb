// Profile items on a real project: their defaults by field type, the switch between text and
// picture looks, icons that show a field or a picture, and what they write for older files.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CPictureImage.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "orgdata/profiles/CProfile.h"
#include "tests/fixtures/FormulaFixture.h"
#include "tests/fixtures/RecordingWriter.h"
#include "vlx/XUpdator.h"

using namespace projectfakes;
using vlx::CFieldDef;
using vlx::CProfileItem;

namespace {

class ProfileItemTest : public ::testing::Test {
protected:
  XPtr<CFieldDef> Field(DWORD schema) { return formulafixture::Field(project.get(), schema); }
  XPtr<CProfileItem> Item(LONG fieldId) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<XChProfileItem> made;
    profile->CreateProfileItem(&made, fieldId, nullptr);
    return XPtr<CProfileItem>(dynamic_cast<CProfileItem*>(made.get()));
  }
  template <class T>
  void Set(vlx::CDataUnknown* object, LONG id, T value) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    object->SetValueById(id, &value, 0);
  }
  std::vector<EXProperty> Kinds(CProfileItem* item) {
    const EXProperty* ids = nullptr;
    const LONG n = item->GetPropIds(&ids);
    return std::vector<EXProperty>(ids, ids + n);
  }
  CProfileItemStyle Style(CProfileItem* item) {
    CProfileItemStyle style;
    item->GetItemStyle(style, nullptr);
    return style;
  }
  LONG Picture(const char16_t* path) {
    XPtr<CPropT<CPictureImage, XP_PICTURE_IMAGE>> picture;
    CPropT<CPictureImage, XP_PICTURE_IMAGE>::Create(&picture);
    picture->storage = STG_FILE;
    picture->name.SetString(path);
    picture->SetMembers(0x1);
    XDataUnknown* made = project->GetCached(picture.get(), vlx::kPictureUrlClass);
    return made ? made->GetKey() : -1;
  }
  // The ids the newest undo step recorded for the object.
  std::vector<LONG> Recorded(XDataUnknown* object) {
    struct Ids : XChDoing::XTouchVisitor {
      void Touched(XDataUnknown* touched, DWORD word) override {
        if (touched == of) ids.push_back(static_cast<LONG>(word));
      }
      void CreatedOrDeleted(XDataUnknown*, bool) override {}
      XDataUnknown* of = nullptr;
      std::vector<LONG> ids;
    } visitor;
    visitor.of = object;
    XPtr<XIterator> steps;
    project->EnumUndoSteps(&steps);
    XPtr<vlx::XObj> step;
    if (steps && steps->GetNext(&step))
      if (XPtr<XChDoing> doing(step.get()); doing) doing->EnumTouched(&visitor);
    return visitor.ids;
  }
  static LONG IdOf(vlx::XObj* object) {
    auto* data = dynamic_cast<XDataUnknown*>(object);
    return data ? data->GetKey() : -1;
  }
  void Undo() { project->GetUpdateCycle().UndoRedo(-1); }

  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
  XPtr<vlx::CProfile> profile = [this] {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<XChProfile> made;
    project->CreateProfile(&made);
    return XPtr<vlx::CProfile>(dynamic_cast<vlx::CProfile*>(made.get()));
  }();
};

}  // namespace

TEST_F(ProfileItemTest, DefaultsFollowTheFieldsType) {
  auto text = Field(efsGeneral), photo = Field(efsPicture), link = Field(efsGeneral);
  Set<BYTE>(link.get(), CFieldDef::kFlagsValue, CFieldDef::kLinkFlag);
  const std::vector<EXProperty> textKinds{XP_PROFILE_ITEM, XP_LABEL_TEXT, XP_TEXT, XP_TEXT_SHADOW};
  const std::vector<EXProperty> pictureKinds{XP_PROFILE_ITEM, XP_LABEL_TEXT, XP_IMAGE, XP_IMAGE_SHADOW};
  struct Case {
    LONG fieldId;
    bool picture;
    std::vector<EXProperty> kinds;
  };
  for (const Case& c : {Case{text->GetId(), false, textKinds}, Case{photo->GetId(), true, pictureKinds}, Case{9999, false, textKinds}}) {
    auto item = Item(c.fieldId);
    ASSERT_TRUE(item) << c.fieldId;
    EXPECT_EQ(item->IsPicture(), c.picture) << c.fieldId;
    EXPECT_EQ(Kinds(item.get()), c.kinds) << c.fieldId;
    const CProfileItemStyle style = Style(item.get());
    EXPECT_EQ(style.mergeColumns, c.picture ? 1 : 0) << c.fieldId;
    EXPECT_EQ(style.labelFill.color, 0xEBEBEBu) << c.fieldId;
    EXPECT_EQ(style.hideField, 0) << c.fieldId;
    EXPECT_FALSE(style.iconBefore || style.iconAfter) << c.fieldId;
  }
  CTextStyle value;
  Item(link->GetId())->GetTextStyle(false, value, nullptr);
  EXPECT_TRUE((value.members & CTextStyle::M_ITALIC) && value.font.lfItalic && value.font.lfUnderline);
  EXPECT_EQ(value.color, 0xFF0000u);
}

TEST_F(ProfileItemTest, ATypeChangeSwitchesTheValueLookAndUndoesIt) {
  auto field = Field(efsGeneral);
  auto item = Item(field->GetId());
  XDataUnknown* textFont = item->GetRef(CProfileItem::rValueFont);
  ASSERT_TRUE(textFont);
  Set<DWORD>(field.get(), CFieldDef::kSchemaValue, efsPicture);
  EXPECT_TRUE(item->IsPicture());
  EXPECT_EQ(Kinds(item.get())[2], XP_IMAGE);
  EXPECT_NE(item->GetRef(CProfileItem::rValueFont), textFont);
  Undo();
  EXPECT_FALSE(item->IsPicture());
  EXPECT_EQ(item->GetRef(CProfileItem::rValueFont), textFont);
  Set<DWORD>(field.get(), CFieldDef::kSchemaValue, efsTitle);  // text to text changes nothing
  EXPECT_EQ(item->GetRef(CProfileItem::rValueFont), textFont);
}

TEST_F(ProfileItemTest, IconsHoldAFieldOrAPictureAndFollowDeletedFields) {
  auto shown = Field(efsGeneral), first = Field(efsPicture), second = Field(efsPicture);
  auto item = Item(shown->GetId());
  const LONG picture = Picture(u"/tmp/icon.png");
  ASSERT_NE(picture, -1);
  Set<LONG>(item.get(), CProfileItem::kBeforeFieldIcon, first->GetId());
  Set<LONG>(item.get(), CProfileItem::kBeforeFieldIcon, second->GetId());
  auto* self = static_cast<XDataUnknown*>(item.get());
  EXPECT_EQ(Recorded(self), std::vector<LONG>{CProfileItem::kBeforeFieldIcon});  // one field for another
  Set<LONG>(item.get(), CProfileItem::kBeforePictureIcon, picture);
  // the field's removal and the picture's setting
  std::vector<LONG> both = Recorded(self);
  std::sort(both.begin(), both.end());
  EXPECT_EQ(both, (std::vector<LONG>{CProfileItem::kBeforePictureIcon, CProfileItem::kBeforeFieldIcon}));
  EXPECT_EQ(IdOf(item->GetIcon(true)), picture);
  Undo();
  EXPECT_EQ(item->GetIcon(true), static_cast<vlx::XObj*>(static_cast<XChFieldDef*>(second.get())));

  Set<LONG>(item.get(), CProfileItem::kAfterFieldIcon, first->GetId());
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Delete(static_cast<XDataUnknown*>(first.get()));
  }
  EXPECT_EQ(item->GetIcon(false), nullptr);
  EXPECT_NE(item->GetIcon(true), nullptr);
}

TEST_F(ProfileItemTest, OlderFilesGetNoShadowsOrIconLooksButTheIcons) {
  auto shown = Field(efsGeneral), icon = Field(efsPicture);
  auto item = Item(shown->GetId());
  Set<LONG>(item.get(), CProfileItem::kAfterFieldIcon, icon->GetId());
  const auto ids = [&](DWORD version) {
    CRecordingWriter written(version);
    item->Enumerate(&written);
    return written.Ids();
  };
  const std::vector<LONG> older = ids(0x600F2), newer = ids(0x700F2);
  const auto has = [](const std::vector<LONG>& list, LONG id) { return std::find(list.begin(), list.end(), id) != list.end(); };
  for (LONG id : {250, 266, 330, 378, 442}) {
    EXPECT_FALSE(has(older, id)) << id;
    EXPECT_TRUE(has(newer, id)) << id;
  }
  for (LONG id : {20, 36, 154, 138, 58, 74, 90, 106, 234, 218}) EXPECT_TRUE(has(older, id)) << id;
  EXPECT_FALSE(has(newer, CProfileItem::kCaptionValue));  // an empty caption is not written
  EXPECT_EQ(older.front(), CProfileItem::kMergeValue);
}

// Shared format records: finding, sharing, purging, the value rules of each record and the
// order of what each writes.
#include <gtest/gtest.h>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "tests/fixtures/FormatFakes.h"

using namespace formatfakes;
using namespace projectfakes;

namespace {

CFormatUserCreator g_userCreator;

class FormatRecordTest : public ::testing::Test {
protected:
  CFormatUser* NewUser(LONG id) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    return dynamic_cast<CFormatUser*>(project->Create(project->GetProjectObject(), kUserClass, id, nullptr));
  }
  bool InCache(LONG classId, LONG key) { return project->GetSubObject(classId, key, nullptr); }
  XDataUnknown* Cached(XProperty* property, LONG classId) { return project->GetCached(property, classId); }

  static XPtr<XPropT<CLineStyle>> Line(COLORREF color, ELineStyle pen = LINE_SOLID, double width = 0.02) {
    auto line = Prop<CLineStyle>(0x0F);
    line->style = pen;
    line->color = color;
    line->width = width;
    line->direction = 1;
    return line;
  }
  static XPtr<XPropT<CTextStyle>> Text(const char16_t* face, LONG height) {
    auto text = Prop<CTextStyle>(0x3FF);
    text->SetFaceName(face);
    text->font.lfHeight = height;
    text->font.lfWeight = 700;
    text->font.lfItalic = 1;
    text->align = 0x1E;
    text->wordWrap = 2;
    return text;
  }

  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
};

}  // namespace

TEST_F(FormatRecordTest, EqualLinesShareOneRecordAndTheOldOneLastsUntilTheHistoryIsCleared) {
  XPtr<CFormatUser> a(NewUser(1)), b(NewUser(2));
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    a->Use(Line(0xFF).get(), vlx::kLineFmtClass);
    b->Use(Line(0xFF).get(), vlx::kLineFmtClass);
  }
  ASSERT_TRUE(a->record);
  EXPECT_EQ(a->record.get(), b->record.get());
  const LONG shared = a->record->GetKey();

  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    a->Use(Line(0xFF00).get(), vlx::kLineFmtClass);
    b->Use(Line(0xFF00).get(), vlx::kLineFmtClass);
  }
  ASSERT_NE(a->record->GetKey(), shared);
  EXPECT_EQ(a->record.get(), b->record.get());
  EXPECT_TRUE(InCache(vlx::kLineFmtClass, shared));  // the undo step still refers to it

  project->ClearUndoHistory(true, true);
  EXPECT_FALSE(InCache(vlx::kLineFmtClass, shared));
  EXPECT_TRUE(InCache(vlx::kLineFmtClass, a->record->GetKey()));  // still in use

  const LONG used = a->record->GetKey();
  a->record = XPtr<XDataUnknown>();
  project->ClearUndoHistory(true, true);
  EXPECT_TRUE(InCache(vlx::kLineFmtClass, used));  // one owner still holds it
  b->record = XPtr<XDataUnknown>();
  project->ClearUndoHistory(true, true);
  EXPECT_FALSE(InCache(vlx::kLineFmtClass, used));
}

TEST_F(FormatRecordTest, UndoBringsBackTheFormerRecord) {
  XPtr<CFormatUser> a(NewUser(1));
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    a->Use(Line(0xFF).get(), vlx::kLineFmtClass);
  }
  const LONG first = a->record->GetKey();
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    a->Use(Line(0xFF00).get(), vlx::kLineFmtClass);
  }
  project->GetUpdateCycle().UndoRedo(-1);
  ASSERT_TRUE(a->record);
  EXPECT_EQ(a->record->GetKey(), first);
}

TEST_F(FormatRecordTest, CreatedRecordsTakeTheNextKeyOrRaiseIt) {
  CAutoUpdate update(static_cast<XProject*>(project.get()));
  XDataUnknown* made = project->Create(project->GetProjectObject(), vlx::kShadowFmtClass, 7, nullptr);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetKey(), 7);
  XDataUnknown* next = project->Create(project->GetProjectObject(), vlx::kShadowFmtClass, -1, nullptr);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->GetKey(), 8);
  EXPECT_FALSE(project->Create(project->GetProjectObject(), vlx::kShadowFmtClass, 7, nullptr));  // taken
  EXPECT_FALSE(Cached(Line(0).get(), 4711));  // not a record class
}

// A file's record takes its own id; the record made before the read under that id keeps its
// owners and moves to a free id.
TEST_F(FormatRecordTest, ARecordReadUnderATakenIdMovesTheEarlierOneAside) {
  XPtr<CFormatUser> a(NewUser(1));
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    a->Use(Line(0xFF).get(), vlx::kLineFmtClass);
  }
  const LONG key = a->record->GetKey();
  project->BeginBulkUpdate();
  XPtr<XDataUnknown> read(project->Create(project->GetProjectObject(), vlx::kLineFmtClass, key, nullptr));
  project->EndBulkUpdate();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetKey(), key);
  ASSERT_NE(read.get(), a->record.get());
  XPtr<XDataUnknown> moved;
  ASSERT_TRUE(project->GetSubObject(vlx::kLineFmtClass, a->record->GetKey(), &moved));
  EXPECT_EQ(moved.get(), a->record.get());
  EXPECT_NE(moved->GetKey(), key);
}

// Records of a read take their values after they attach, and moving one aside changes its key:
// the equal record found is still the first in key order, during the read and after it.
TEST_F(FormatRecordTest, TheFirstEqualRecordIsFoundAfterARecordIsMovedOrFilledDuringARead) {
  XPtr<CFormatUser> a(NewUser(1));
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    a->Use(Line(0xFF).get(), vlx::kLineFmtClass);
  }
  const LONG key = a->record->GetKey();
  const CRecordingWriter values = Written(a->record.get());
  project->BeginBulkUpdate();
  XPtr<XDataUnknown> read(project->Create(project->GetProjectObject(), vlx::kLineFmtClass, key, nullptr));
  ASSERT_TRUE(read);
  EXPECT_EQ(Cached(Line(0xFF).get(), vlx::kLineFmtClass), a->record.get());  // the read one is still empty
  for (const auto& value : values.values)
    if (value.id >= 0) AsCached(read.get())->SetValueById(value.id, value.bytes.data(), value.length);
  EXPECT_EQ(Cached(Line(0xFF).get(), vlx::kLineFmtClass), read.get());
  project->EndBulkUpdate();
  EXPECT_EQ(Cached(Line(0xFF).get(), vlx::kLineFmtClass), read.get());

  // Once the first goes, the moved one answers; once both go, a new one is made.
  AsCached(read.get())->Detach();
  EXPECT_EQ(Cached(Line(0xFF).get(), vlx::kLineFmtClass), a->record.get());
  a->record = XPtr<XDataUnknown>();
  project->ClearUndoHistory(true, true);
  read = XPtr<XDataUnknown>();
  XDataUnknown* made = Cached(Line(0xFF).get(), vlx::kLineFmtClass);
  ASSERT_TRUE(made);
  EXPECT_TRUE(InCache(vlx::kLineFmtClass, made->GetKey()));
  EXPECT_EQ(made, Cached(Line(0xFF).get(), vlx::kLineFmtClass));
}

TEST_F(FormatRecordTest, LineWithoutPenComesBackWithColourZeroAndHairWidth) {
  XDataUnknown* record = Cached(Line(0xFF, LINE_NONE, 0.5).get(), vlx::kLineFmtClass);
  ASSERT_TRUE(record);
  const CRecordingWriter written = Written(record);
  EXPECT_EQ(written.Ids(), (std::vector<LONG>{0x14, 0x40, -1}));
  XPtr<XDataUnknown> back = Replayed(project, vlx::kLineFmtClass, written);
  auto line = Prop<CLineStyle>(0x0F);
  ASSERT_TRUE(Fill(back.get(), line.get()));
  EXPECT_EQ(line->style, LINE_NONE);
  EXPECT_EQ(line->color, 0u);
  EXPECT_DOUBLE_EQ(line->width, 1.0 / 72.0);
  EXPECT_EQ(line->AllMembers & 0x0F, 0x0F);
  // Any colour and width match a line without a pen.
  EXPECT_TRUE(AsCached(record)->MatchesProp(Line(0x123, LINE_NONE, 3.0).get()));
}

TEST_F(FormatRecordTest, LinePenKeepsOnlyItsStyleBits) {
  XDataUnknown* record = Cached(Line(0xFF, ELineStyle(0x12F01)).get(), vlx::kLineFmtClass);
  const CRecordingWriter written = Written(record);
  EXPECT_EQ(written.Ids(), (std::vector<LONG>{0x14, 0x24, 0x38, 0x40, -1}));
  EXPECT_EQ(written.As<int32_t>(0x14), 0x12001);
  EXPECT_EQ(record, Cached(Line(0xFF, LINE_DASHED).get(), vlx::kLineFmtClass));
}

TEST_F(FormatRecordTest, TextHeightIsNeverPositiveAndTheWrapByteIsCurrentOnly) {
  XDataUnknown* record = Cached(Text(u"Arial", 12).get(), vlx::kTextFmtClass);
  ASSERT_TRUE(record);
  EXPECT_EQ(record, Cached(Text(u"Arial", -12).get(), vlx::kTextFmtClass));
  const CRecordingWriter current = Written(record);
  EXPECT_EQ(current.Ids(), (std::vector<LONG>{0x14, 0x24, 0x34, 0x42, 0x50, -1}));
  EXPECT_EQ(current.As<int32_t>(0x14), -12);
  EXPECT_EQ(current.As<uint16_t>(0x42), 0x1E | 0x100 | 0x800);
  EXPECT_EQ(Written(record, 0x600F2).Ids(), (std::vector<LONG>{0x14, 0x24, 0x34, 0x42, -1}));

  // A stored 12 reads as -12; without the wrap byte the mode follows flag bit 11.
  CRecordingWriter old = Written(record, 0x600F2);
  const int32_t positive = 12;
  std::memcpy(old.values[0].bytes.data(), &positive, sizeof positive);
  XPtr<XDataUnknown> back = Replayed(project, vlx::kTextFmtClass, old);
  auto text = Prop<CTextStyle>(0x3BE);
  ASSERT_TRUE(Fill(back.get(), text.get()));
  EXPECT_EQ(text->font.lfHeight, -12);
  EXPECT_EQ(text->wordWrap, 1);
  EXPECT_EQ(text->font.lfItalic, 1);
  EXPECT_EQ(text->align, 0x1E);
  EXPECT_EQ(text->members, 0x3BE);
}

TEST_F(FormatRecordTest, FaceNamesCompareWithoutCaseAndLongNamesStayWhole) {
  XDataUnknown* record = Cached(Text(u"Arial", 10).get(), vlx::kFontFmtClass);
  EXPECT_EQ(record, Cached(Text(u"ARIAL", 10).get(), vlx::kFontFmtClass));
  auto other = Text(u"Arial", 10);
  other->font.lfCharSet = 2;
  EXPECT_NE(record, Cached(other.get(), vlx::kFontFmtClass));

  const std::u16string longName(40, u'x');
  CRecordingWriter stored;
  stored.VisitValue(0x13, longName.c_str(), 40);
  const BYTE charSet = 0;
  stored.VisitValue(0x20, &charSet, 0);
  XPtr<XDataUnknown> back = Replayed(project, vlx::kFontFmtClass, stored);
  const CRecordingWriter written = Written(back.get());
  ASSERT_EQ(written.values[0].length, 40);
  auto text = Prop<CTextStyle>(0x041);
  ASSERT_TRUE(Fill(back.get(), text.get()));
  EXPECT_EQ(std::u16string(FixedTextView(text->font.lfFaceName)), std::u16string(31, u'x'));  // cut, terminated
}

TEST_F(FormatRecordTest, BoxFrameReadWhileLoadingGetsAShapeAndAPen) {
  project->BeginBulkUpdate();
  XPtr<XDataUnknown> frame(project->Create(project->GetProjectObject(), vlx::kBoxFmtClass, -1, nullptr));
  ASSERT_TRUE(frame);
  const BYTE shape = 0;
  const int32_t pen = 5;
  AsCached(frame.get())->SetValueById(0x40, &shape, 0);
  AsCached(frame.get())->SetValueById(0x34, &pen, 0);
  project->EndBulkUpdate();
  const CRecordingWriter written = Written(frame.get());
  EXPECT_EQ(written.Ids(), (std::vector<LONG>{0x40, 0x14, 0x24, 0x34, -1}));
  EXPECT_EQ(written.As<uint8_t>(0x40), 1);
  EXPECT_EQ(written.As<int32_t>(0x34), 0x12000);

  // A box property is turned the same way; a picture property keeps its pen.
  auto box = Prop<CBoxStyle>(0x1F);
  box->shape = EBoxShape(0);
  box->lineStyle = LINE_NONE;
  EXPECT_EQ(Written(Cached(box.get(), vlx::kBoxFmtClass)).As<int32_t>(0x34), 0x12000);
  auto picture = Prop<CZtImageStyle>(0x70);
  picture->lineStyle = LINE_NONE;
  EXPECT_EQ(Written(Cached(picture.get(), vlx::kBoxFmtClass)).As<int32_t>(0x34), 5);
}

TEST_F(FormatRecordTest, RefusedPropertiesLeaveTheRecordAndReportMinusFour) {
  auto noArrow = Prop<CLineStyle>(0x0F);
  CAutoUpdate update(static_cast<XProject*>(project.get()));
  XDataUnknown* arrow = Cached(noArrow.get(), vlx::kArrowFmtClass);
  EXPECT_EQ(project->GetResult(), -4);
  ASSERT_TRUE(arrow);
  EXPECT_FALSE(AsCached(arrow)->MatchesProp(noArrow.get()));  // neither end asked
}

TEST_F(FormatRecordTest, ShadowOffsetsAreMagnitudesAndStyleZeroMatchesAnything) {
  auto none = Prop<CShadowStyle>(0x3F);
  none->shadowColor = 0xFF;
  XDataUnknown* record = Cached(none.get(), vlx::kShadowFmtClass);
  auto other = Prop<CShadowStyle>(0x3F);
  other->shadowColor = 0xFF00;
  EXPECT_EQ(record, Cached(other.get(), vlx::kShadowFmtClass));
  EXPECT_EQ(Written(record).Ids(), (std::vector<LONG>{0x10, 0x44, 0x34, 0x58, 0x68, 0x20, -1}));
  EXPECT_DOUBLE_EQ(Written(record).As<double>(0x58), 1.0 / 18.0);

  CRecordingWriter stored;
  const BYTE drop = 1;
  const double dx = -0.25, dy = -0.5;
  stored.VisitValue(0x10, &drop, 0);
  stored.VisitValue(0x58, &dx, 0);
  stored.VisitValue(0x68, &dy, 0);
  XPtr<XDataUnknown> back = Replayed(project, vlx::kShadowFmtClass, stored);
  auto shadow = Prop<CShadowStyle>(0x3F);
  ASSERT_TRUE(Fill(back.get(), shadow.get()));
  EXPECT_DOUBLE_EQ(shadow->offsetHorizontal, 0.25);
  EXPECT_DOUBLE_EQ(shadow->offsetVertical, 0.5);
  EXPECT_EQ(shadow->hiliteColor, 0xFFFFFFu);
}

TEST_F(FormatRecordTest, ArrowAndSpacingWriteTheirValuesInOrder) {
  auto line = Prop<CLineStyle>(0x10);
  line->startArrow = CArrowStyle{1, 0.1, 0.2, 0.3};
  XDataUnknown* arrow = Cached(line.get(), vlx::kArrowFmtClass);
  const CRecordingWriter written = Written(arrow);
  EXPECT_EQ(written.Ids(), (std::vector<LONG>{0x20, 0x19, -1}));
  EXPECT_EQ(written.values[1].length, 3);
  auto both = Prop<CLineStyle>(0x30);
  ASSERT_TRUE(Fill(arrow, both.get()));
  EXPECT_DOUBLE_EQ(both->endArrow.offset, 0.3);  // both ends get the one arrow

  auto spacing = Prop<CSpacingStyle>(0x0F);
  spacing->vertSpacing = 0.75;
  XDataUnknown* record = Cached(spacing.get(), vlx::kSpacingFmtClass);
  EXPECT_EQ(Written(record).Ids(), (std::vector<LONG>{0x18, 0x28, 0x38, 0x48, -1}));
  CAutoUpdate update(static_cast<XProject*>(project.get()));
  Cached(Prop<CSpacingStyle>(0x07).get(), vlx::kSpacingFmtClass);  // lacks a field: refused
  EXPECT_EQ(project->GetResult(), -4);
}

// How a field measures in a real box: placeholders for empty values, the ellipsis that keeps a
// truncated field from widening its box, picture fields and the field being edited.
#include "tests/support/BoxContentFixture.h"

#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/content/CComparer.h"

using namespace elements;

namespace {

// A layout request that shows names or reserves space for empty fields.
class CRequest : public CLayoutInfo {
public:
  bool IsShowNames() const override { return names; }
  bool IsReserveSpace() const override { return reserve; }
  bool names = false;
  bool reserve = false;
};

class FieldMeasureTest : public BoxContentTest {
protected:
  // One field named so in a one-cell layout, laid out for the person's box.
  void Prepare(const WCHAR* name, EFieldSchema schema = efsGeneral) {
    fieldId = NewField(name, schema);
    layout = MakeLayout(1, 1);
    item = dynamic_cast<vlxl6::ILSField*>(Place(layout.get(), 0, 0, fieldId));
    ASSERT_TRUE(item);
  }
  CZTField& LayOut() {
    box = Built(person);
    EXPECT_TRUE(box);
    CDSize size;
    box->FieldsLayout(&request, size, layout.get());
    return *static_cast<CZTField*>(box->GetBoxLayoutInfo()->Find(item));
  }
  // The width the field's own style gives the text on one line.
  double WidthOf(CZTField& field, const CString& text, const CString& caption = CString()) {
    CTextStyle style;
    field.GetTextStyle(style);
    int lines = 0;
    return field.GetTextSize(0.0, text.str(), caption, style, lines).cx;
  }
  void WordWrap(uint8_t wrap) {
    XPtr<XChField> field;
    ASSERT_TRUE(person->GetField(fieldId, &field) && field);
    XPtr<XProperty> style;
    ASSERT_TRUE(XCreateProp(&style, XP_TEXT));
    dynamic_cast<CTextStyle&>(*style).wordWrap = wrap;
    style->SetMembers(CTextStyle::M_WORD_WRAP);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(style.get()), static_cast<vlx::XObj*>(field.get())));
  }

  LONG fieldId = -1;
  XPtr<vlxl6::ILSBoxLayout> layout;
  vlxl6::ILSField* item = nullptr;
  CZTBox* box = nullptr;
  CRequest request;
};

TEST_F(FieldMeasureTest, AnEmptyFieldShowsWhatTheRequestAsksFor) {
  struct Case {
    bool reserve, names;
    const char16_t* caption;
    const char16_t* shown;
    bool empty;
  };
  Prepare(u"Department12");
  for (const Case& c : {Case{true, false, u"", u"<Department>", false}, Case{true, true, u"", u"<Department>", false},
                        Case{false, true, u"", u"<Department12>", false}, Case{false, false, u"", u"|", true},
                        Case{false, false, u"Dept:", u"|", false}}) {
    CL6ItemStyle label(CL6ItemStyle::M_LABEL_SHOWN);
    label.itemFlags = *c.caption ? CL6ItemStyle::F_LABEL_SHOWN : 0;
    ASSERT_TRUE(item->SetStyle(&label));
    item->SetLabelText(c.caption);
    request.reserve = c.reserve;
    request.names = c.names;
    CZTField& field = LayOut();
    bool multiLine = false;
    const double measured = field.GetItemSize(multiLine, 0.0, &request).cx;
    EXPECT_NEAR(measured, WidthOf(field, CString(c.shown), CString(c.caption)), 1e-9) << ToUtf8(c.shown);
    EXPECT_EQ(field.IsEmpty(), c.empty) << ToUtf8(c.shown);
  }
  // A filled field clears the box's empty mark.
  EXPECT_TRUE(box->IsEmpty());
  SetValue(person, fieldId, u"Sales");
  LayOut();
  EXPECT_FALSE(box->IsEmpty());
}

TEST_F(FieldMeasureTest, ATruncatedFieldMeasuresAsAnEllipsis) {
  struct Case {
    uint8_t wrap;
    bool editing;
    double width;
    bool cut;
  };
  Prepare(u"Title");
  CL6ItemStyle truncated(CL6ItemStyle::M_TRUNCATED);
  truncated.itemFlags = CL6ItemStyle::F_TRUNCATED;
  ASSERT_TRUE(item->SetStyle(&truncated));
  const CString value(u"Vice president of extraordinarily international operations");
  SetValue(person, fieldId, value.GetString());
  for (const Case& c : {Case{0, false, 0.0, true}, Case{0, true, 0.0, false}, Case{1, false, 3.0, false},
                        Case{1, false, 0.3, true}}) {
    WordWrap(c.wrap);
    CZTField& field = LayOut();
    ASSERT_TRUE(field.IsTruncate());
    box->SetEditMode(c.editing);
    bool multiLine = false;
    field.GetItemSize(multiLine, c.width, &request);
    box->SetEditMode(false);
    CTextStyle style;
    field.GetTextStyle(style);
    ASSERT_EQ(style.wordWrap, c.wrap);
    if (c.cut) {
      EXPECT_NEAR(field.GetTextSize().cx, std::max(c.width, WidthOf(field, CString(u"..."))), 1e-9) << int(c.wrap);
    } else {
      EXPECT_GT(field.GetTextSize().cx, WidthOf(field, CString(u"..."))) << int(c.wrap) << c.editing;
    }
  }
}

// A text shown as it is measures as the text itself, and one with line breaks loses them where the
// field does not wrap.
TEST_F(FieldMeasureTest, AValueMeasuresAsItsTextWithTheLineBreaksOnlyAWrappedFieldKeeps) {
  Prepare(u"Unit");
  for (const char16_t* value : {u"Sales", u"Sales\r\nNorth"})
    for (const uint8_t wrap : {0, 1}) {
      SCOPED_TRACE(testing::Message() << ToUtf8(value) << ", wrap " << int(wrap));
      SetValue(person, fieldId, value);
      WordWrap(wrap);
      XPtr<XChField> data;
      XPtr<XChFieldVal> held;
      ASSERT_TRUE(person->GetField(fieldId, &data) && data->GetFieldVal(&held) && held);
      XVariant shown;
      ASSERT_TRUE(GetFieldValDisplayValue(held, shown, wrap == 0));
      CZTField& field = LayOut();
      EXPECT_FALSE(box->IsEmpty());
      bool multiLine = false;
      const CDSize measured = field.GetItemSize(multiLine, 0.0, &request);
      if (wrap == 0) EXPECT_NEAR(measured.cx, WidthOf(field, CString(shown.GetText())), 1e-9);
      EXPECT_EQ(multiLine, wrap != 0 && std::u16string_view(value).find(u'\n') != std::u16string_view::npos);
    }
}

TEST_F(FieldMeasureTest, APictureFieldWithoutAnImageStyleIsTwentyByTwentyFivePoints) {
  Prepare(u"Photo", efsPicture);
  CZTField orphan(nullptr, item);  // no box, so no data field and no image style
  EXPECT_TRUE(orphan.IsPicture());
  bool multiLine = true;
  const CDSize size = orphan.GetItemSize(multiLine, 2.0, &request);
  EXPECT_FALSE(multiLine);
  EXPECT_DOUBLE_EQ(size.cx, 20.0 / 72);
  EXPECT_DOUBLE_EQ(size.cy, 25.0 / 72);
}

TEST_F(FieldMeasureTest, TheFieldBeingEditedTakesTheEditorsSize) {
  Prepare(u"Name");
  SetValue(person, fieldId, u"Anna");
  CZTField& field = LayOut();
  request.SetEditableField(&field);
  request.SetEditableRect(CDRect(0.0, 0.0, 3.0, 1.0));
  bool multiLine = true;
  const CDSize size = field.GetItemSize(multiLine, 0.0, &request);
  EXPECT_FALSE(multiLine);
  EXPECT_DOUBLE_EQ(size.cx, 3.0);
  EXPECT_DOUBLE_EQ(size.cy, 1.0);
}

}  // namespace

#include "ZTChart/text/TagRichEdit.h"

#include <gtest/gtest.h>

#include <QTextCursor>

#include "tests/support/EditHost.h"
#include "text/CodePage.h"
#include "platform/ui/Dialog.h"

namespace {

class TagRichEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    GetTag(aatPageNumber)->SetDefaultValue(u"7");
    GetTag(aatPages)->SetDefaultValue(u"12");
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL, RECT{10, 10, 300, 60}, &host, 100));
    edit.SetEventMask(CTagRichEditBase::kFullEventMask);
  }
  void TearDown() override {
    GetTag(aatPageNumber)->SetDefaultValue(u"");
    GetTag(aatPages)->SetDefaultValue(u"");
  }
  // "ab", the page number's value, "cd".
  void LoadPageTag() {
    CString tag;
    GetTagString(aatPageNumber, tag);
    edit.SetText((u"ab" + tag + u"cd").GetString());
    ASSERT_TRUE(edit.ExposeTags(nullptr));
    ASSERT_EQ(Text(edit), u"ab7cd");
  }
  int KerningAt(long at) {
    QTextCursor cursor(&edit.Document());
    cursor.setPosition(int(at) + 1);
    return cursor.charFormat().property(kRichKerning).toInt();
  }

  CEditHost host;
  CTagRichEdit edit;
};

TEST_F(TagRichEditTest, KeysAtAndInsideATagTakeTheWholeTag) {
  struct Case {
    const char* name;
    long caret;
    int key;
    QString text;
    std::u16string expected;
  };
  // A wider value makes "inside" mean something: "12" for the page count.
  const Case cases[] = {
      {"backspace right after the tag", 4, Qt::Key_Backspace, {}, u"abcd"},
      {"delete right before the tag", 2, Qt::Key_Delete, {}, u"abcd"},
      {"backspace in plain text", 1, Qt::Key_Backspace, {}, u"b12cd"},
      {"delete in plain text", 5, Qt::Key_Delete, {}, u"ab12c"},
      {"typing inside the tag", 3, Qt::Key_X, "x", u"abxcd"},
  };
  for (const Case& c : cases) {
    CString tag;
    GetTagString(aatPages, tag);
    edit.SetText((u"ab" + tag + u"cd").GetString());
    ASSERT_TRUE(edit.ExposeTags(nullptr));
    ASSERT_EQ(Text(edit), u"ab12cd");
    edit.SetSel(c.caret, c.caret);
    Key(edit, c.key, Qt::NoModifier, c.text);
    EXPECT_EQ(Text(edit), c.expected) << c.name;
  }
}

TEST_F(TagRichEditTest, TwoTagsOfOneKindStayApartAndGoBackAsTwoTagsWithoutMarks) {
  CString tag;
  GetTagString(aatPageNumber, tag);
  edit.SetText((tag + tag).GetString());
  ASSERT_TRUE(edit.ExposeTags(nullptr));
  ASSERT_EQ(Text(edit), u"77");
  EXPECT_NE(KerningAt(0), KerningAt(1));
  EXPECT_EQ(KerningAt(0) / 1000, aatPageNumber + 1);

  edit.ReplaceTagsValues();
  EXPECT_EQ(edit.GetWindowText(), tag + tag);
  for (long at = 0; at < edit.GetTextLength(); ++at) {
    QTextCursor cursor(&edit.Document());
    cursor.setPosition(int(at) + 1);
    EXPECT_EQ(KerningAt(at), 0);
    EXPECT_FALSE(cursor.charFormat().hasProperty(QTextFormat::BackgroundBrush)) << at;
  }
}

TEST_F(TagRichEditTest, InsertingOverPartOfATagReplacesItAndTypingAfterIsPlain) {
  LoadPageTag();
  edit.SetSel(1, 3);  // "b" and the page number's value
  edit.InsertTag(aatPages, nullptr);
  EXPECT_EQ(Text(edit), u"a12 cd");
  long start, end;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 4);
  EXPECT_EQ(end, 4);
  EXPECT_NE(KerningAt(1), 0);
  EXPECT_EQ(KerningAt(1), KerningAt(2));
  EXPECT_EQ(KerningAt(3), 0);  // the space

  edit.SetSel(3, 3);  // right after the value
  Type(edit, "z");
  EXPECT_EQ(Text(edit), u"a12z cd");
  EXPECT_EQ(KerningAt(3), 0);
  CString rtf;
  edit.ReplaceTagsValues();
  CString pages;
  GetTagString(aatPages, pages);
  EXPECT_EQ(edit.GetWindowText(), u"a" + pages + u"z cd");
}

TEST_F(TagRichEditTest, PastedRichTextArrivesAsPlainText) {
  edit.SetText(u"ab");
  edit.SetSel(1, 1);
  PutRichTextOnClipboard("Bold", "{\\rtf1\\ansi{\\b Bold}}");
  Key(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Text(edit), u"aBoldb");
  edit.SetSel(1, 5);
  EXPECT_FALSE(edit.GetSelectionCharFormat().hasProperty(QTextFormat::FontWeight) &&
               edit.GetSelectionCharFormat().fontWeight() > QFont::Normal);
}

TEST(TagRichEditDialog, TakesTheControlsPlaceInADialog) {
  static const DLGITEMTEMPLATE items[] = {{EDlgItemKind::Edit, 100, u"", 10, 10, 120, 30, ES_MULTILINE | WS_TABSTOP}};
  static const DLGTEMPLATE box = {9001, u"Header", DS_MODALFRAME | WS_POPUP | WS_CAPTION, 200, 80, u"MS Sans Serif", 8, items, 1};
  class CHeaderDialog : public CDialog {
  public:
    CHeaderDialog() : CDialog(box) {}
    BOOL OnInitDialog() override {
      CDialog::OnInitDialog();
      subclassed = edit.SubclassDlgItem(100, this);
      return TRUE;
    }
    CTagRichEdit edit;
    BOOL subclassed = FALSE;
  } dialog;
  ASSERT_TRUE(dialog.Create());
  ASSERT_TRUE(dialog.subclassed);
  QWidget* placeholder = dialog.GetDlgItem(100)->GetSafeHwnd();
  EXPECT_EQ(dialog.edit.Widget()->geometry(), placeholder->geometry());
  EXPECT_TRUE(placeholder->isHidden());
  EXPECT_EQ(dialog.edit.GetEventMask(), CTagRichEditBase::kFullEventMask);
  dialog.DestroyWindow();
}

TEST(CodePage, TheBlocksOfATextChooseItsCodePage) {
  struct Case {
    std::u16string text;
    UINT page;
  };
  const Case cases[] = {
      {u"", 1252},         {u"plain", 1252},          {u"caf\u00e9", 1252}, {u"\u0416\u0443\u043a", 1251},
      {u"\u03b1\u03b2", 1253}, {u"\u65e5\u672c", 936}, {u"\ud55c", 949},     {u"\u0416 caf\u00e9", 1251},
      {u"\u2603", 1200},
  };
  for (const Case& c : cases) EXPECT_EQ(g_fnGetCodePage(c.text.c_str(), false), c.page) << c.page;
}

}  // namespace

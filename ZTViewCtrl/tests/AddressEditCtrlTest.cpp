// The recipient field: which parts become objects and which text, what reads back, the height it
// asks for, and recipients carried from one field to another through the clipboard.
#include "ZTViewCtrl/AddressEditCtrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTextEdit>

#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Clipboard.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"

using namespace MailAddress;

namespace {

constexpr int kField = 100;
constexpr DLGITEMTEMPLATE kFieldItems[] = {{EDlgItemKind::Edit, kField, u"", 4, 4, 200, 14, WS_BORDER}};
constexpr DLGTEMPLATE kFieldHost{13997, u"Recipients", WS_POPUP | WS_CAPTION, 210, 80, u"MS Shell Dlg", 8, kFieldItems,
                                 std::size(kFieldItems)};

struct CFieldHost : CDialog, IDataReciver {
  explicit CFieldHost(bool withCreator = true) : CDialog(kFieldHost), field(this, withCreator ? &creator : nullptr) {
    Create();
    field.SubclassDlgItem(kField, this);
    ShowWindow(SW_SHOW);
  }
  ~CFieldHost() override { DestroyWindow(); }
  void RecalcLayout() override { ++layouts; }
  void AddColumn(int, const CString&) override {}
  void SetCell(int, int, const CString&, vlx::XObj*) override {}
  void AddSelector(const CString&, IMailSelector*) override {}

  CSimpleAddrCreator creator;
  CAddressEditCtrl field;
  int layouts = 0;
};

// A part of a kind the field does not know.
struct CStrangeBit : CAddrSimple {
  using CAddrSimple::CAddrSimple;
  EAddrBitType GetAddrBitType() const override { return EAddrBitType(5); }
};

// A part that tells the size of its record but then fails to write it.
struct CUnwritableBit : CAddrOleBit {
  CUnwritableBit() { SetOleAddrBitData(u"Ann Lee", u"ann@example.org"); }
  IAddrBit* Clone() const override { return new CUnwritableBit; }
  bool OleSerialize(uint8_t* buffer, long* size, bool save) override {
    return !buffer && CAddrOleBit::OleSerialize(buffer, size, save);
  }
};

IAddrBit* OlePart(const char16_t* title, const char16_t* address) {
  auto* part = new CAddrOleBit;
  part->SetOleAddrBitData(title, address);
  part->AddRef();
  return part;
}

IAddrBit* Referenced(IAddrBit* part) {
  part->AddRef();
  return part;
}

std::string FieldText(const CString& text) { return ToUtf8(std::u16string_view(text.GetString(), text.GetLength())); }

// Each part read back as "title|address".
std::vector<std::string> ReadField(CAddressEditCtrl& field) {
  std::list<IAddrBit*> parts;
  EXPECT_TRUE(field.GetAddresses(parts));
  std::vector<std::string> read;
  for (IAddrBit* part : parts) {
    CString title, address;
    part->GetAddressTitle(title);
    part->GetAddressString(address);
    read.push_back(FieldText(title) + "|" + FieldText(address));
    part->Release();
  }
  return read;
}

void ReleaseParts(std::list<IAddrBit*>& parts) {
  for (IAddrBit* part : parts) part->Release();
}

TEST(AddressEditCtrlTest, PartsShowAsObjectsOrTextAndReadBackInThatOrder) {
  CFieldHost host;
  std::list<IAddrBit*> parts{OlePart(u"Ann Lee", u"ann@example.org"), Referenced(new CAddrSimple(u"bob@example.org")),
                             OlePart(u"", u""), Referenced(new CStrangeBit(u"odd@example.org")),
                             OlePart(u"", u"cy@example.org")};
  EXPECT_TRUE(host.field.SetAddresses(parts));
  ReleaseParts(parts);
  // The part without title or address is left out with its separator, the strange one too.
  EXPECT_EQ(host.field.GetObjects().size(), 2u);
  EXPECT_EQ(FieldText(host.field.GetWindowText()), "\xEF\xBF\xBC; bob@example.org; \xEF\xBF\xBC; ");
  EXPECT_EQ(ReadField(host.field), (std::vector<std::string>{"Ann Lee|ann@example.org", "|cy@example.org",
                                                         "bob@example.org|bob@example.org"}));
  CString text;
  host.field.GetAddressText(text);
  EXPECT_EQ(FieldText(text), "ann@example.org; cy@example.org; bob@example.org; ");

  // Typed addresses split at every semicolon, empty pieces skipped.
  host.field.ClearAddresses();
  EXPECT_TRUE(host.field.GetObjects().empty());
  host.field.SetWindowText(u";a@x.org;; b@x.org ;");
  EXPECT_EQ(ReadField(host.field), (std::vector<std::string>{"a@x.org|a@x.org", "b@x.org|b@x.org"}));
}

TEST(AddressEditCtrlTest, ARecipientIsDrawnUnderlinedAndInvertedWhileSelected) {
  CFieldHost host;
  IAddrBit* ann = OlePart(u"Ann Lee", u"ann@example.org");
  host.field.InsertAddress(ann);
  ann->Release();
  QTextEdit* edit = host.field.Widget();
  edit->resize(300, 40);
  const auto darkPixels = [edit] {
    const QImage shot = edit->viewport()->grab().toImage();
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < 60; ++x) dark += qGray(shot.pixel(x, y)) < 100;
    return dark;
  };
  const int plain = darkPixels();
  EXPECT_GT(plain, 20);  // the title and its line
  host.field.SetSel(0, 1);
  EXPECT_GT(darkPixels(), 3 * plain);
}

TEST(AddressEditCtrlTest, AFieldAsksForAtMostFourLines) {
  CFieldHost host;
  const auto heightFor = [&host](const char16_t* text) {
    host.field.SetWindowText(text);
    host.field.RequestResize();  // the text's own notices come before its layout
    return host.field.GetRequestedRect().Height();
  };
  const int four = heightFor(u"a\r\nb\r\nc\r\nd");
  EXPECT_GT(four, heightFor(u"a\r\nb\r\nc"));
  // Six lines ask for the top of the fifth: four lines without the bottom margin.
  EXPECT_NEAR(heightFor(u"a\r\nb\r\nc\r\nd\r\ne\r\nf"), four, 2);
  EXPECT_GT(host.layouts, 0);
}

TEST(AddressEditCtrlTest, RecipientsCopiedInOneFieldPasteIntoAnotherUnlessTheRecordIsOfAnotherVersion) {
  CFieldHost from, to;
  std::list<IAddrBit*> parts{OlePart(u"Ann Lee", u"ann@example.org"), OlePart(u"Bo Ng", u"bo@example.org")};
  from.field.SetAddresses(parts);
  ReleaseParts(parts);
  from.field.SetSel(0, from.field.GetTextLength());
  from.field.Copy();
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->text().toStdString(), "ann@example.org; bo@example.org; ");
  to.field.Paste();
  EXPECT_EQ(ReadField(to.field), ReadField(from.field));

  const CString type = GetClipboardFormatMimeType(RegisterClipboardFormat(u"ZT Mail Address Format"));
  const QString mime = QString::fromUtf16(type.GetString(), type.GetLength());
  QByteArray record = copied->data(mime);
  ASSERT_GT(record.size(), 4);
  EXPECT_EQ(record[0], 1);
  record[0] = 2;
  auto* foreign = new QMimeData;
  foreign->setData(mime, record);
  foreign->setText("x@example.org");
  QApplication::clipboard()->setMimeData(foreign);
  to.field.ClearAddresses();
  to.field.Paste();
  EXPECT_TRUE(ReadField(to.field).empty());

  // Plain text from elsewhere pastes as typed addresses.
  QApplication::clipboard()->setText("x@example.org; ");
  to.field.Paste();
  EXPECT_EQ(ReadField(to.field), (std::vector<std::string>{"x@example.org|x@example.org"}));
  EXPECT_FALSE(to.field.CanPaste(0));
  EXPECT_TRUE(to.field.CanPaste(RegisterClipboardFormat(u"ZT Mail Address Format")));
}

TEST(AddressEditCtrlTest, ACopyThatCannotBeMadeKeepsTheClipboardAndTheTextAndSaysSo) {
  std::vector<std::string> told;
  CMessageBoxScript answer([&](const MessageBoxRequest& box) { return told.push_back(ToUtf8(box.text.str())), IDOK; });
  const struct {
    const char* what;
    bool withCreator;
    IAddrBit* (*part)();
  } cases[] = {
      {"a field without an address creator", false, [] { return OlePart(u"Ann Lee", u"ann@example.org"); }},
      {"a recipient whose record cannot be written", true, [] { return Referenced(new CUnwritableBit); }},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    told.clear();
    CFieldHost host(row.withCreator);
    IAddrBit* part = row.part();
    host.field.InsertAddress(part);
    part->Release();
    const CString before = host.field.GetWindowText();
    QApplication::clipboard()->setText("kept");
    host.field.SetSel(0, host.field.GetTextLength());
    host.field.Copy();
    host.field.Cut();
    const QMimeData* held = QApplication::clipboard()->mimeData();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->text().toStdString(), "kept");
    EXPECT_EQ(host.field.GetWindowText(), before);
    EXPECT_EQ(host.field.GetObjects().size(), 1u);
    EXPECT_EQ(told, std::vector<std::string>(2, "The selected recipients could not be copied."));
  }
}

}  // namespace

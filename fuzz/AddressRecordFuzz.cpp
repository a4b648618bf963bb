// A recipient field pastes what another program left on the clipboard in the address format:
// any bytes insert recipients or nothing, and what the field shows reads back.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <cstdint>
#include <list>
#include <memory>

#include "FuzzQt.h"
#include "ZTViewCtrl/AddressEditCtrl.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"

namespace {

constexpr DLGITEMTEMPLATE kItems[] = {{EDlgItemKind::Edit, 100, u"", 4, 4, 200, 14, WS_BORDER}};
constexpr DLGTEMPLATE kHost{13996, u"Recipients", WS_POPUP | WS_CAPTION, 210, 40, u"MS Shell Dlg", 8, kItems, 1};

struct CField {
  CField() : dialog(kHost), field(nullptr, &creator) {
    dialog.Create();
    field.SubclassDlgItem(100, &dialog);
  }
  CDialog dialog;
  MailAddress::CSimpleAddrCreator creator;
  CAddressEditCtrl field;
};

QApplication& Application() {
  static std::unique_ptr<QApplication> app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Application();
  static CField* field = new CField;  // one window for every input
  const CString type = GetClipboardFormatMimeType(RegisterClipboardFormat(u"ZT Mail Address Format"));
  auto* mime = new QMimeData;
  mime->setData(QString::fromUtf16(type.GetString(), type.GetLength()),
                QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  QApplication::clipboard()->setMimeData(mime);
  field->field.ClearAddresses();
  field->field.Paste();
  std::list<MailAddress::IAddrBit*> parts;
  field->field.GetAddresses(parts);
  for (MailAddress::IAddrBit* part : parts) part->Release();
  return 0;
}

#include "wizard/publish/COfficePreview.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <utility>

#include "ZT5Wizard/CPublisherInfoList.h"
#include "platform/ModuleLibrary.h"
#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "vlx/IZTPreviewInterface.h"

namespace {

constexpr int kGrowth = 50;

class COfficePreviewWidget : public QWidget {
public:
  COfficePreviewWidget(QWidget* parent, std::function<void(QPainter&, const QRect&)> paint)
      : QWidget(parent), m_paint(std::move(paint)) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    m_paint(painter, rect());
  }

private:
  std::function<void(QPainter&, const QRect&)> m_paint;
};

QColor ToQColor(COLORREF color) { return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF)); }

}  // namespace

COfficePreview::COfficePreview(const CString& libraryPath) {
  if (libraryPath.IsEmpty()) return;
  m_library = LoadModuleLibraryAt(ToUtf8(libraryPath.str()), CPublisherInfoList::kMarker);
  auto create = m_library ? reinterpret_cast<CreatePreviewFn>(GetModuleSymbol(m_library, "CreatePreview")) : nullptr;
  if (create) m_preview = create();
}

COfficePreview::~COfficePreview() {
  DestroyWindow();
  if (m_preview) m_preview->Release();
  if (m_library) FreeModuleLibrary(m_library);
}

bool COfficePreview::CreatePublishPreview(CWnd* parent, CDataInterfaceHolder* holder, UINT id) {
  if (!m_preview || !parent || !parent->GetSafeHwnd() || GetSafeHwnd()) return false;
  m_holder = holder;
  AttachOwned(new COfficePreviewWidget(parent->GetSafeHwnd(), [this](QPainter& painter, const QRect& client) {
    Paint(painter, client);
  }));
  SetDlgCtrlID(int(id));
  return true;
}

BOOL COfficePreview::SubclassDlgItem(UINT id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(int(id)) : nullptr;
  if (!item || !item->GetSafeHwnd() || GetSafeHwnd()) return FALSE;
  auto* widget = new COfficePreviewWidget(item->GetSafeHwnd(), [this](QPainter& painter, const QRect& client) {
    Paint(painter, client);
  });
  auto* layout = new QVBoxLayout(item->GetSafeHwnd());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(widget);
  AttachOwned(widget);
  SetDlgCtrlID(int(id));
  return TRUE;
}

void COfficePreview::LoadFile(const WCHAR* path) {
  // An empty path leaves the template shown as it was.
  if (m_preview && path && *path && m_preview->SetTemplate(path)) m_loaded = true;
  if (GetSafeHwnd()) Invalidate();
}

void COfficePreview::Enable(bool enable) {
  m_enabled = enable;
  if (!GetSafeHwnd()) return;
  ShowWindow(enable ? SW_SHOW : SW_HIDE);
  Invalidate();
}

QImage COfficePreview::Render(int width, int height) {
  QImage shown(width, height, QImage::Format_RGB32);
  QPainter painter(&shown);
  Paint(painter, QRect(0, 0, width, height));
  return shown;
}

void COfficePreview::Paint(QPainter& painter, const QRect& client) {
  if (client.isEmpty()) return;
  if (m_canvas.width() < client.width() || m_canvas.height() < client.height())
    m_canvas = QImage(client.width() + kGrowth, client.height() + kGrowth, QImage::Format_RGB32);
  m_canvas.fill(ToQColor(GetSysColor(COLOR_BTNSHADOW)));
  if (m_preview && m_enabled) {
    CPainterDevice device(&m_canvas);
    CDC dc(&device);
    const RECT area{0, 0, client.width(), client.height()};
    if (m_holder)
      m_preview->DrawPublishPreview(&dc, area, m_holder);
    else if (m_loaded)
      m_preview->DrawTemplate(&dc, area);
  }
  painter.drawImage(client.topLeft(), m_canvas, QRect(0, 0, client.width(), client.height()));
}

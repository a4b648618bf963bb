// A window with a toolbar, drawn through its paint handler, beside a dialog made from a template
// and a grid, saved as a PNG of the screen, for a person to look at: ui_demo <file.png>. Run it
// under a display (xvfb-run with QT_QPA_PLATFORM=xcb; scripts/ui-demo.sh does).
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include "DemoGrid.h"
#include "ZTViewCtrl/ToolBarBase.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PaintDC.h"

namespace {

#include "res/ToolbarPng.inc"

constexpr UINT ID_NEW = 57600, ID_OPEN = 57601, ID_SAVE = 57603, ID_CHART = 32800, IDR_DEMOBAR = 128;
constexpr WORD kDemoButtons[] = {ID_NEW, ID_OPEN, ID_SAVE, 0, ID_CHART};
constexpr auto kDemoBar = MakeToolBarResource(16, 15, kDemoButtons);
const ResData kDemoData[] = {{241, nullptr, IDR_DEMOBAR, nullptr, kDemoBar.data(), DWORD(kDemoBar.size())},
                             {2, nullptr, IDR_DEMOBAR, nullptr, kToolbarPng, kToolbarPng_len}};
constinit CResModule g_demoModule("ui_demo", nullptr, 0, kDemoData, std::size(kDemoData));

// A small organisation chart: one box over two, drawn as the chart views draw, through a CDC.
class CDemoFrame : public CFrameWnd {
public:
  CZTToolBarBase m_toolBar;

protected:
  void OnPaint() {
    CPaintDC dc(this);
    dc.FillSolidRect(0, 0, 420, 330, RGB(255, 255, 255));
    dc.SetViewportOrg(0, 30);
    CPen line(PS_SOLID, 2, RGB(40, 60, 110));
    CBrush fill(RGB(210, 225, 250));
    CFont font;
    font.CreatePointFont(90, u"Arial");
    dc.SelectObject(&line);
    dc.SelectObject(&fill);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    struct Box {
      int x, y;
      const WCHAR* name;
    };
    const Box boxes[] = {{150, 30, u"Ann Director"}, {40, 170, u"Bo Sales"}, {260, 170, u"Cy Research"}};
    dc.MoveTo(210, 90);
    dc.LineTo(210, 130);
    dc.MoveTo(100, 130);
    dc.LineTo(320, 130);
    for (const int x : {100, 320}) {
      dc.MoveTo(x, 130);
      dc.LineTo(x, 170);
    }
    for (const Box& box : boxes) {
      dc.Rectangle(box.x, box.y, box.x + 120, box.y + 60);
      dc.TextOut(box.x + 12, box.y + 22, box.name, int(std::u16string_view(box.name).size()));
    }
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDemoFrame, CFrameWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

constexpr int IDC_NAME = 1001, IDC_SHAPE = 1002, IDC_SHADOW = 1003;
constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Text, -1, u"&Name:", 7, 9, 40, 8, 0},
    {EDlgItemKind::Edit, IDC_NAME, u"Ann Director", 50, 7, 110, 14, 0},
    {EDlgItemKind::Text, -1, u"&Shape:", 7, 29, 40, 8, 0},
    {EDlgItemKind::ComboBox, IDC_SHAPE, nullptr, 50, 27, 110, 60, CBS_DROPDOWNLIST},
    {EDlgItemKind::Button, IDC_SHADOW, u"&Shadow", 50, 47, 80, 10, BS_AUTOCHECKBOX},
    {EDlgItemKind::Button, IDOK, u"OK", 56, 66, 50, 14, BS_DEFPUSHBUTTON},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 110, 66, 50, 14, 0},
};
constexpr DLGTEMPLATE kBoxDialog{100, u"Box", WS_POPUP | WS_CAPTION | WS_SYSMENU, 167, 87, u"MS Shell Dlg", 8, kItems,
                                 std::size(kItems)};

class CBoxDialog : public CDialog {
public:
  CBoxDialog() : CDialog(kBoxDialog) {}

protected:
  BOOL OnInitDialog() override {
    auto* shapes = static_cast<CComboBox*>(GetDlgItem(IDC_SHAPE));
    for (const WCHAR* shape : {u"Rectangle", u"Rounded", u"Oval"}) shapes->AddString(shape);
    shapes->SetCurSel(1);
    static_cast<CButton*>(GetDlgItem(IDC_SHADOW))->SetCheck(BST_CHECKED);
    return CDialog::OnInitDialog();
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ui_demo <file.png>\n");
    return 2;
  }
  QApplication::setStyle("Fusion");
  QApplication app(argc, argv);
  CDemoFrame frame;
  AFX_EXTENSION_MODULE resources;
  AfxInitExtensionModule(resources, &g_demoModule);
  CDynLinkLibrary link(resources);
  SECSetLook(ESECLook::Office2003);
  if (!frame.Create(nullptr, u"Chart", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 440, 350), nullptr, 0)) return 1;
  if (!frame.m_toolBar.LoadToolBar(IDR_DEMOBAR, IDR_DEMOBAR) ||
      !frame.m_toolBar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), &frame, 0xE800))
    return 1;
  frame.m_toolBar.m_dwExStyle |= CZTToolBarBase::kFlatLook;
  frame.m_toolBar.EnableButton(ID_SAVE, FALSE);
  frame.m_toolBar.RecalcLayout();
  CBoxDialog dialog;
  if (!dialog.Create(&frame)) return 1;
  dialog.GetSafeHwnd()->move(460, 20);
  dialog.ShowWindow(SW_SHOW);
  const auto grid = ShowDemoGrid(460, 210);
  if (!grid) return 1;
  int result = 1;
  QTimer::singleShot(700, [&] {
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 760, 370);
    result = screen.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
    // exit, not quit: quit asks the windows to close, and only their window procedures decide that.
    QCoreApplication::exit(0);
  });
  QApplication::exec();
  dialog.DestroyWindow();
  frame.m_toolBar.DestroyWindow();
  return result;
}

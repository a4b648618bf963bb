#include "publish/dialogs/CAdvChartStylesDlg.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <iterator>
#include <string>
#include <utility>

#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"

namespace {

constexpr LONG kKindBits = 0x1F, kMultiColumn = 22, kFourInALine = 8, kFourInATree = 9;
constexpr LONG kCentred = 0x20, kRightAligned = 0x40, kTreeBit = 0x100, kBandingBit = 0x200;
constexpr LONG kVariantBits = 0xFF16;
constexpr int kRowShift = 15;
constexpr UINT kMultiColumnText = 4429;
constexpr int kRowChoices[] = {4, 6, 8, 10, 12, 14, 16};

// The picture buttons show their captions: the library carries no icons for them.
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kAdvChartStylesDlgItems[] = {
    {EDlgItemKind::Button, -1, u"Advanced &Styles:", 7, 7, 120, 58, BS_GROUPBOX},
    {EDlgItemKind::Button, CAdvChartStylesDlg::IDC_LINE, u"&Multi-column line", 14, 20, 106, 14, kRadio | WS_GROUP},
    {EDlgItemKind::Button, CAdvChartStylesDlg::IDC_TREE, u"Multi-column &tree", 14, 40, 106, 14, kRadio},
    {EDlgItemKind::Text, -1, u"Maximum &number of boxes per row:", 134, 7, 120, 10, WS_GROUP},
    {EDlgItemKind::ListBox, CAdvChartStylesDlg::IDC_ROW_COUNT, u"", 134, 19, 60, 46, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, -1, u"&Alignment:", 7, 70, 247, 30, BS_GROUPBOX | WS_GROUP},
    {EDlgItemKind::Button, CAdvChartStylesDlg::IDC_LEFT, u"&Left", 14, 82, 70, 14, kRadio | WS_GROUP},
    {EDlgItemKind::Button, CAdvChartStylesDlg::IDC_CENTER, u"C&enter", 94, 82, 70, 14, kRadio},
    {EDlgItemKind::Button, CAdvChartStylesDlg::IDC_RIGHT, u"&Right", 174, 82, 70, 14, kRadio},
    {EDlgItemKind::Button, CAdvChartStylesDlg::IDC_BANDING, u"Maintain &banding", 7, 106, 120, 12,
     BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
    {EDlgItemKind::Button, IDOK, u"OK", 150, 124, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 204, 124, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kAdvChartStylesDlgTemplate = {CAdvChartStylesDlg::IDD, u"Advanced Chart Styles",
                                   DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 261, 145, u"MS Sans Serif", 8,
                                   kAdvChartStylesDlgItems, std::size(kAdvChartStylesDlgItems)};

constexpr int kPictureButtons[] = {CAdvChartStylesDlg::IDC_LINE, CAdvChartStylesDlg::IDC_TREE,
                                   CAdvChartStylesDlg::IDC_LEFT, CAdvChartStylesDlg::IDC_CENTER,
                                   CAdvChartStylesDlg::IDC_RIGHT};

void ShowStatus(IDrawStatusString* status, const CString& text) {
  if (status) status->drawStatusString(text);
}

// Mouse moves over the button name the layouts; the dialog beneath does not see them.
class CStatusWatch : public QObject {
public:
  explicit CStatusWatch(IDrawStatusString* status) : m_status(status) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseMove) return false;
    CString text;
    AfxLoadString(kMultiColumnText, text);
    ShowStatus(m_status, text);
    return true;
  }

private:
  IDrawStatusString* m_status;
};

bool IsChecked(CWnd* dialog, int id) {
  auto* button = dynamic_cast<CButton*>(dialog->GetDlgItem(id));
  return button && button->GetCheck() == BST_CHECKED;
}

void Check(CWnd* dialog, int id, bool on) {
  if (auto* button = dynamic_cast<CButton*>(dialog->GetDlgItem(id))) button->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace

COwnBtn::COwnBtn(CWnd* button, IDrawStatusString* status) : m_watch(std::make_unique<CStatusWatch>(status)) {
  if (QWidget* widget = button ? button->GetSafeHwnd() : nullptr) {
    widget->setMouseTracking(true);
    widget->installEventFilter(m_watch.get());
  }
}

COwnBtn::~COwnBtn() = default;

BEGIN_MESSAGE_MAP(CAdvChartStylesDlg, CHelpDlg)
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CAdvChartStylesDlg::CAdvChartStylesDlg(LONG code, IDrawStatusString* status, CWnd* parent)
    : CHelpDlg(kAdvChartStylesDlgTemplate, parent), m_status(status) {
  Decode(code);
}

CAdvChartStylesDlg::~CAdvChartStylesDlg() = default;

void CAdvChartStylesDlg::Decode(LONG code) {
  switch (code & kKindBits) {
    case kFourInALine:
    case kFourInATree:
      m_boxesPerRow = 4;
      m_tree = (code & kKindBits) == kFourInATree;
      return;
    case kMultiColumn: break;
    default: return;
  }
  m_align = (code & kCentred) ? kCenter : (code & kRightAligned) ? kRight : kLeft;
  const LONG variant = code & kVariantBits;
  if (variant != kMultiColumn && variant != (kMultiColumn | kTreeBit) && variant != (kMultiColumn | kBandingBit) &&
      variant != (kMultiColumn | kTreeBit | kBandingBit))
    return;
  m_tree = (variant & kTreeBit) != 0;
  m_banding = (variant & kBandingBit) != 0;
  m_boxesPerRow = static_cast<int>(code >> kRowShift) & ~1;
}

LONG CAdvChartStylesDlg::GetStyleCode() const {
  if (m_boxesPerRow == 4 && m_align == kLeft && !m_banding) return m_tree ? kFourInATree : kFourInALine;
  LONG code = kMultiColumn | (m_tree ? kTreeBit : 0) | (m_banding ? kBandingBit : 0);
  code |= static_cast<LONG>(m_boxesPerRow & ~1) << kRowShift;
  if (m_align == kCenter) code |= kCentred;
  if (m_align == kRight) code |= kRightAligned;
  return code;
}

BOOL CAdvChartStylesDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  if (auto* rows = dynamic_cast<CListBox*>(GetDlgItem(IDC_ROW_COUNT))) {
    int chosen = 0;
    for (const int count : kRowChoices) {
      const int index = rows->AddString(FromUtf8(std::to_string(count)));
      rows->SetItemData(index, static_cast<DWORD_PTR>(count));
      if (count == m_boxesPerRow) chosen = index;
    }
    rows->SetCurSel(chosen);
  }
  for (size_t i = 0; i < m_pictures.size(); ++i)
    m_pictures[i] = std::make_unique<COwnBtn>(GetDlgItem(kPictureButtons[i]), m_status);
  return TRUE;
}

void CAdvChartStylesDlg::DoDataExchange(CDataExchange* dx) {
  CHelpDlg::DoDataExchange(dx);
  if (!dx->m_bSaveAndValidate) {
    Check(this, IDC_LINE, !m_tree);
    Check(this, IDC_TREE, m_tree);
    for (const auto& [id, align] : {std::pair{IDC_LEFT, kLeft}, {IDC_CENTER, kCenter}, {IDC_RIGHT, kRight}})
      Check(this, id, m_align == align);
    return DDX_Check(dx, IDC_BANDING, m_banding);
  }
  m_tree = IsChecked(this, IDC_TREE);
  m_align = IsChecked(this, IDC_CENTER) ? kCenter : IsChecked(this, IDC_RIGHT) ? kRight : kLeft;
  DDX_Check(dx, IDC_BANDING, m_banding);
}

void CAdvChartStylesDlg::OnOK() {
  if (auto* rows = dynamic_cast<CListBox*>(GetDlgItem(IDC_ROW_COUNT)); rows && rows->GetCurSel() >= 0)
    m_boxesPerRow = static_cast<int>(rows->GetItemData(rows->GetCurSel()));
  CHelpDlg::OnOK();
}

void CAdvChartStylesDlg::OnMouseMove(UINT, CPoint) { ShowStatus(m_status, CString()); }

LONG ChooseAdvChartStl(LONG code, IDrawStatusString* status) {
  CAdvChartStylesDlg dialog(code, status);
  return dialog.DoModal() == IDOK ? dialog.GetStyleCode() : -1;
}

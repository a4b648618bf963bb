#include "wizard/CStatisticDlg.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>
#include <memory>

#include "ZT5Wizard/CWizardManager.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/ListCtrl.h"

namespace {

// The pictures of the message kinds 0 to 3, in that order.
constexpr UINT kKindIcons[] = {4103, 4102, 4105, 4104};
constexpr int kColumnWidth = 200;

CRect ClientPlace(const CWnd& dialog, const CWnd& control) {
  CRect place;
  control.GetWindowRect(&place);
  CPoint topLeft(place.left, place.top), bottomRight(place.right, place.bottom);
  dialog.ScreenToClient(&topLeft);
  dialog.ScreenToClient(&bottomRight);
  return CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

std::unique_ptr<CIcon> KindIcon(UINT id) { return std::unique_ptr<CIcon>(LoadIcon(nullptr, MAKEINTRESOURCE(id))); }

// A message shows on one line.
CString OneLine(CString text) {
  for (const WCHAR* breaking : {u"\t", u"\r", u"\n"}) text.Replace(breaking, u" ");
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CStatisticDlg, CSizeDialog)
ON_WM_SIZE()
END_MESSAGE_MAP()

CStatisticDlg::CStatisticDlg(CWizardManager* manager, CWnd* parent)
    : CSizeDialog(IDD, parent, false), m_pManager(manager) {}

BOOL CStatisticDlg::OnInitDialog() {
  CSizeDialog::OnInitDialog();
  // The list keeps its distances to the edges, OK its distance to the bottom-right corner.
  CRect client;
  GetClientRect(&client);
  const CRect list = ClientPlace(*this, *GetDlgItem(IDC_MESSAGES));
  const CRect ok = ClientPlace(*this, *GetDlgItem(IDOK));
  m_margins = CRect(list.left, list.top, client.right - list.right, client.bottom - list.bottom);
  m_okOffset = CSize(client.right - ok.right, client.bottom - ok.bottom);
  if (std::unique_ptr<CIcon> icon = KindIcon(kKindIcons[0]))
    GetSafeHwnd()->setWindowIcon(QIcon(QPixmap::fromImage(icon->Picture())));
  FillMessages();
  return TRUE;
}

void CStatisticDlg::FillMessages() {
  CListCtrl list(GetDlgItem(IDC_MESSAGES)->GetSafeHwnd());
  list.InsertColumn(0, u"", LVCFMT_LEFT, kColumnWidth);
  m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 0);
  for (const UINT id : kKindIcons) {
    std::unique_ptr<CIcon> icon = KindIcon(id);
    m_images.Add(icon.get());
  }
  list.SetImageList(&m_images, LVSIL_SMALL);
  const CStatisticInfo& messages = m_pManager->GetStatisticInfo();
  for (int i = 0; i < messages.GetSize(); ++i) {
    const CStatisticRecord& message = messages.GetAt(i);
    const int item = list.InsertItem(i, OneLine(message.text), int(message.type));
    list.SetItemData(item, DWORD_PTR(message.value));
  }
  list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
}

void CStatisticDlg::OnSize(UINT type, int cx, int cy) {
  CSizeDialog::OnSize(type, cx, cy);
  Arrange();
}

void CStatisticDlg::Arrange() {
  CWnd* list = GetDlgItem(IDC_MESSAGES);
  CWnd* ok = GetDlgItem(IDOK);
  if (!list || !ok || m_margins.IsRectNull()) return;
  CRect client, button;
  GetClientRect(&client);
  ok->GetWindowRect(&button);
  list->MoveWindow(m_margins.left, m_margins.top, client.Width() - m_margins.left - m_margins.right,
                   client.Height() - m_margins.top - m_margins.bottom);
  ok->MoveWindow(client.right - m_okOffset.cx - button.Width(), client.bottom - m_okOffset.cy - button.Height(),
                 button.Width(), button.Height());
}

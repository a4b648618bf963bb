#include "wizard/photos/CXPicture7Pg.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include <QWidget>

#include "ImgKit/IZtImage.h"
#include "ImgKit/ImgDraw.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTViewCtrl/RegSettings.h"
#include "ZTViewCtrl/Unit.h"
#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MsgMap.h"
#include "platform/ui/WindowStyles.h"
#include "sheets/PropHelpers.h"

namespace {

using P = CXPicture7Pg;
constexpr LONG kSizeGroup = CZtImageStyle::M_SIZE, kLockGroup = CZtImageStyle::M_KEEP_ASPECT_RATIO,
               kAlignGroup = CZtImageStyle::M_ALIGN;
constexpr BYTE kHorizontalBits = 0x06, kRightBit = 0x02, kVerticalBits = 0x18, kBottomBit = 0x08;
constexpr int kAutoscale = 0, kAutoframe = 1, kManual = 2;
constexpr UINT IDS_EMBEDDED = 4349, IDS_UNKNOWN_SOURCE = 4397, IDS_SIZE = 4643;
constexpr UINT IDS_AUTOFRAME_TIP = 4638, IDS_AUTOSCALE_TIP = 4639, IDS_MANUAL_TIP = 4640;
constexpr double kFrameStep = 0.05, kScaleStep = 1.0;
// What the page hands the sheet: size, lock and alignment.
constexpr LONG kCollectedGroups = kSizeGroup | kLockGroup | kAlignGroup;
constexpr int kSampleMargin = 12;

constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kPicturePageItems[] = {
    {EDlgItemKind::Button, P::IDC_SIZE_GROUP, u"Frame/Scale:", 7, 7, 246, 108, BS_GROUPBOX},
    {EDlgItemKind::Text, P::IDC_FRAME_LABEL, u"Frame:", 14, 19, 30, 8, 0},
    {EDlgItemKind::Text, P::IDC_FRAME_LINE, u"", 46, 23, 200, 1, 0},
    {EDlgItemKind::Text, P::IDC_FRAME_WIDTH_LABEL, u"Wid&th:", 14, 33, 32, 8, 0},
    {EDlgItemKind::Edit, P::IDC_FRAME_WIDTH, u"", 48, 31, 40, 13, kEdit},
    {EDlgItemKind::UpDown, P::IDC_FRAME_WIDTH_SPIN, u"", 88, 31, 10, 13, 0},
    {EDlgItemKind::Text, P::IDC_FRAME_WIDTH_UNIT, u"[mm]", 101, 33, 22, 8, 0},
    {EDlgItemKind::Text, P::IDC_FRAME_HEIGHT_LABEL, u"H&eight:", 132, 33, 32, 8, 0},
    {EDlgItemKind::Edit, P::IDC_FRAME_HEIGHT, u"", 166, 31, 40, 13, kEdit},
    {EDlgItemKind::UpDown, P::IDC_FRAME_HEIGHT_SPIN, u"", 206, 31, 10, 13, 0},
    {EDlgItemKind::Text, P::IDC_FRAME_HEIGHT_UNIT, u"[mm]", 219, 33, 22, 8, 0},
    {EDlgItemKind::Text, P::IDC_SCALE_LABEL, u"Scale:", 14, 50, 30, 8, 0},
    {EDlgItemKind::Text, P::IDC_SCALE_LINE, u"", 46, 54, 200, 1, 0},
    {EDlgItemKind::Text, P::IDC_SCALE_WIDTH_LABEL, u"Widt&h:", 14, 64, 32, 8, 0},
    {EDlgItemKind::Edit, P::IDC_SCALE_WIDTH, u"", 48, 62, 40, 13, kEdit},
    {EDlgItemKind::UpDown, P::IDC_SCALE_WIDTH_SPIN, u"", 88, 62, 10, 13, 0},
    {EDlgItemKind::Text, P::IDC_SCALE_WIDTH_UNIT, u"[%]", 101, 64, 22, 8, 0},
    {EDlgItemKind::Text, P::IDC_SCALE_HEIGHT_LABEL, u"He&ight:", 132, 64, 32, 8, 0},
    {EDlgItemKind::Edit, P::IDC_SCALE_HEIGHT, u"", 166, 62, 40, 13, kEdit},
    {EDlgItemKind::UpDown, P::IDC_SCALE_HEIGHT_SPIN, u"", 206, 62, 10, 13, 0},
    {EDlgItemKind::Text, P::IDC_SCALE_HEIGHT_UNIT, u"[%]", 219, 64, 22, 8, 0},
    {EDlgItemKind::Button, P::IDC_LOCK, u"Loc&k aspect ratio", 14, 81, 100, 10, BS_AUTO3STATE | WS_TABSTOP},
    {EDlgItemKind::Button, P::IDC_AUTOFRAME, u"&Autoframe", 14, 98, 60, 10, kRadio | WS_GROUP},
    {EDlgItemKind::Button, P::IDC_AUTOSCALE, u"Auto&scale", 100, 98, 60, 10, kRadio},
    {EDlgItemKind::Button, P::IDC_MANUAL, u"&Manual", 186, 98, 60, 10, kRadio},
    {EDlgItemKind::Button, P::IDC_HORIZONTAL, u"Horizontal Alignment:", 7, 119, 121, 28, BS_GROUPBOX},
    {EDlgItemKind::Button, P::IDC_LEFT, u"&Left", 12, 131, 34, 10, kRadio | WS_GROUP},
    {EDlgItemKind::Button, P::IDC_HCENTER, u"&Center", 48, 131, 38, 10, kRadio},
    {EDlgItemKind::Button, P::IDC_RIGHT, u"Ri&ght", 90, 131, 34, 10, kRadio},
    {EDlgItemKind::Button, P::IDC_VERTICAL, u"Vertical Alignment:", 132, 119, 121, 28, BS_GROUPBOX},
    {EDlgItemKind::Button, P::IDC_TOP, u"T&op", 137, 131, 34, 10, kRadio | WS_GROUP},
    {EDlgItemKind::Button, P::IDC_VCENTER, u"Cente&r", 173, 131, 38, 10, kRadio},
    {EDlgItemKind::Button, P::IDC_BOTTOM, u"&Bottom", 215, 131, 34, 10, kRadio},
    {EDlgItemKind::Button, P::IDC_SOURCE_GROUP, u"Image Source:", 7, 151, 246, 30, BS_GROUPBOX},
    {EDlgItemKind::Edit, P::IDC_SOURCE, u"", 14, 163, 178, 13, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER},
    {EDlgItemKind::Button, P::IDC_MODIFY, u"Modi&fy...", 196, 162, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kPicturePageTemplate = {P::IDD, u"Picture", WS_CHILD | DS_CONTROL, 260, 186, u"MS Shell Dlg", 8, kPicturePageItems,
                                   std::size(kPicturePageItems)};

constexpr int kEdits[] = {P::IDC_FRAME_WIDTH, P::IDC_FRAME_HEIGHT, P::IDC_SCALE_WIDTH, P::IDC_SCALE_HEIGHT};
constexpr int kSpins[] = {P::IDC_FRAME_WIDTH_SPIN, P::IDC_FRAME_HEIGHT_SPIN, P::IDC_SCALE_WIDTH_SPIN, P::IDC_SCALE_HEIGHT_SPIN};

// The format sheets make their Picture pages through this.
[[maybe_unused]] const bool kPicturePageOffered = (CXNewPropSheet::picturePageMaker() = [](XProperty* property) -> CXBasePropPage* {
  return new CXPicture7Pg(property);
}, true);

CString Text(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

double Number(const CString& text) { return std::atof(ToUtf8(text.str()).c_str()); }

}  // namespace

BEGIN_MESSAGE_MAP(CXPicture7Pg, CXBasePropPage)
ON_BN_CLICKED(CXPicture7Pg::IDC_MODIFY, OnModify)
ON_BN_CLICKED(CXPicture7Pg::IDC_LOCK, OnLock)
ON_CONTROL_RANGE(BN_CLICKED, CXPicture7Pg::IDC_MANUAL, CXPicture7Pg::IDC_AUTOSCALE, OnSizeMode)
ON_CONTROL_RANGE(BN_CLICKED, CXPicture7Pg::IDC_LEFT, CXPicture7Pg::IDC_RIGHT, OnAlignment)
ON_CONTROL_RANGE(BN_CLICKED, CXPicture7Pg::IDC_TOP, CXPicture7Pg::IDC_BOTTOM, OnAlignment)
ON_NOTIFY_RANGE(UDN_DELTAPOS, CXPicture7Pg::IDC_FRAME_HEIGHT, CXPicture7Pg::IDC_SCALE_WIDTH_SPIN, OnSpin)
ON_CONTROL_RANGE(EN_KILLFOCUS, CXPicture7Pg::IDC_FRAME_HEIGHT, CXPicture7Pg::IDC_SCALE_WIDTH, OnEditLeft)
ON_MESSAGE(CXPicture7Pg::UM_ACTIVATED, OnActivated)
END_MESSAGE_MAP()

CXPicture7Pg::CXPicture7Pg(XProperty* property, UINT captionId)
    : CXBasePropPage(kPicturePageTemplate, captionId), m_property(property), m_inches(InternationalOption(u"iMeasure") != u"0") {
  if (const auto* style = dynamic_cast<const CZtImageStyle*>(property)) m_style = *style;
}

bool CXPicture7Pg::HasGroup(LONG member) const { return m_property && (m_property->GetMembers() & member); }
bool CXPicture7Pg::Locked() const { return m_style.keepAspectRatio && (m_style.members & kLockGroup); }

double CXPicture7Pg::ToShown(double inches) const {
  if (!m_inches) CUnit(0).Convert(inches, 4);
  return inches;
}

double CXPicture7Pg::FromShown(double shown) const {
  if (!m_inches) CUnit(0).ConvertBack(shown, 4);
  return shown;
}

void CXPicture7Pg::ShowValue(int id, double shown) {
  if (CWnd* edit = GetDlgItem(id)) edit->SetWindowText(RoundValue(shown, 2, 4));
}

void CXPicture7Pg::SetChecked(int id, bool checked) {
  if (CWnd* item = GetDlgItem(id)) CButton(item->GetSafeHwnd()).SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

bool CXPicture7Pg::IsChecked(int id) const {
  CWnd* item = GetDlgItem(id);
  return item && CButton(item->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

IZtImage* CXPicture7Pg::TakePicture() {
  CImgCBData data;
  m_sizeOnly = false;
  m_pictureKind = m_helper ? int(m_helper->getSelectedPicture(data, m_sizeOnly)) : 0;
  m_editableSource = m_pictureKind == 1;
  IZtImage* image = data.picture ? data.picture->GetImage() : nullptr;
  if (m_pictureKind != 0 && m_owner) m_owner->setPreviewPicture(image);
  if (image && m_editableSource) ShowSource(image);
  return image;
}

void CXPicture7Pg::ShowSource(IZtImage* image) {
  CString source = image->getPath();
  if (source.IsEmpty()) source = Text(image->getSourceKind() == IMG_SOURCE_STREAM ? IDS_EMBEDDED : IDS_UNKNOWN_SOURCE);
  GetDlgItem(IDC_SOURCE)->SetWindowText(source);
}

void CXPicture7Pg::ReadNaturalSize(IZtImage* image) {
  m_width = m_height = m_ratio = 0.0;
  if (image && image->getSize(m_width, m_height) && m_height != 0.0) m_ratio = m_width / m_height;
}

void CXPicture7Pg::CompleteStyle(IZtImage* image) {
  if ((m_style.members & kSizeGroup) && image) {
    if (m_sizeOnly) GetDlgItem(IDC_FRAME_LABEL)->SetWindowText(Text(IDS_SIZE));
    ReadNaturalSize(image);
    if (m_ratio == 0.0) return;
    if (m_style.sizeMode == kAutoscale) {
      m_style.scale = {FrameSide(true) * 100 / m_width, FrameSide(false) * 100 / m_height};
    } else if (m_style.sizeMode == kAutoframe) {
      m_style.rect.right = m_style.rect.left + m_width * m_style.scale.first / 100;
      m_style.rect.bottom = m_style.rect.top + m_height * m_style.scale.second / 100;
    }
  } else if (m_sizeOnly) {
    m_style.scale = {0.0, 0.0};
    m_style.rect.right = m_style.rect.left;
    m_style.rect.bottom = m_style.rect.top;
  } else if (!(m_style.members & kSizeGroup)) {
    m_style.scale = {100.0, 100.0};
  }
}

void CXPicture7Pg::ShowSizeOnly() {
  for (int id : {int(IDC_AUTOFRAME), int(IDC_AUTOSCALE), int(IDC_MANUAL)}) GetDlgItem(id)->ShowWindow(SW_HIDE);
  GetDlgItem(IDC_SIZE_GROUP)->SetWindowText(u"Size/Scale");
}

BOOL CXPicture7Pg::OnInitDialog() {
  CXBasePropPage::OnInitDialog();
  m_frameWidth.SubclassDlgItem(IDC_FRAME_WIDTH, this);
  m_frameHeight.SubclassDlgItem(IDC_FRAME_HEIGHT, this);
  m_scaleWidth.SubclassDlgItem(IDC_SCALE_WIDTH, this);
  m_scaleHeight.SubclassDlgItem(IDC_SCALE_HEIGHT, this);
  const CString unit = m_inches ? u"[in]" : u"[mm]";
  GetDlgItem(IDC_FRAME_WIDTH_UNIT)->SetWindowText(unit);
  GetDlgItem(IDC_FRAME_HEIGHT_UNIT)->SetWindowText(unit);
  IXPropEvent* sink = getOwner() ? getOwner()->getSink() : nullptr;
  // The box sheet's helper is a picture helper too.
  m_helper = dynamic_cast<IXImgPropHelper*>(sink);
  IZtImage* image = TakePicture();
  if (m_pictureKind != 0) CompleteStyle(image);
  GetDlgItem(IDC_MODIFY)->EnableWindow(m_editableSource);
  GetDlgItem(IDC_SOURCE)->EnableWindow(m_editableSource);
  if (m_pictureKind == 0)
    for (int id : {int(IDC_SOURCE_GROUP), int(IDC_SOURCE), int(IDC_MODIFY)}) GetDlgItem(id)->ShowWindow(SW_HIDE);
  FillControls();
  if (m_sizeOnly) ShowSizeOnly();
  for (const auto& [id, tip] : {std::pair{int(IDC_MANUAL), IDS_MANUAL_TIP}, std::pair{int(IDC_AUTOFRAME), IDS_AUTOFRAME_TIP},
                                std::pair{int(IDC_AUTOSCALE), IDS_AUTOSCALE_TIP}}) {
    const CString text = Text(tip);
    GetDlgItem(id)->GetSafeHwnd()->setToolTip(QString::fromUtf16(text.GetString(), text.GetLength()));
  }
  return TRUE;
}

void CXPicture7Pg::FillControls() {
  const bool size = HasGroup(kSizeGroup), lock = HasGroup(kLockGroup), align = HasGroup(kAlignGroup);
  for (int id : {int(IDC_AUTOFRAME), int(IDC_AUTOSCALE), int(IDC_MANUAL)}) GetDlgItem(id)->EnableWindow(size);
  SetChecked(IDC_MANUAL, size && m_style.sizeMode == kManual);
  SetChecked(IDC_AUTOFRAME, size && m_style.sizeMode == kAutoframe);
  SetChecked(IDC_AUTOSCALE, size && m_style.sizeMode == kAutoscale);
  GetDlgItem(IDC_LOCK)->EnableWindow(lock);
  CButton(GetDlgItem(IDC_LOCK)->GetSafeHwnd()).SetCheck(lock ? (m_style.keepAspectRatio ? BST_CHECKED : BST_UNCHECKED) : BST_INDETERMINATE);
  const BYTE horizontal = m_style.align & kHorizontalBits, vertical = m_style.align & kVerticalBits;
  for (int id : {int(IDC_LEFT), int(IDC_HCENTER), int(IDC_RIGHT), int(IDC_TOP), int(IDC_VCENTER), int(IDC_BOTTOM)})
    GetDlgItem(id)->EnableWindow(align);
  SetChecked(IDC_LEFT, align && horizontal == 0);
  SetChecked(IDC_HCENTER, align && horizontal == kHorizontalBits);
  SetChecked(IDC_RIGHT, align && horizontal == kRightBit);
  SetChecked(IDC_TOP, align && vertical == 0);
  SetChecked(IDC_VCENTER, align && vertical == kVerticalBits);
  SetChecked(IDC_BOTTOM, align && vertical == kBottomBit);
  EnableBySizeMode();
}

void CXPicture7Pg::EnableBySizeMode() {
  const bool size = (m_style.members & kSizeGroup) != 0;
  // A picture at its own size shows its size and its scale together.
  const bool frame = m_sizeOnly || m_style.sizeMode != kAutoframe, scale = m_sizeOnly || m_style.sizeMode != kAutoscale;
  const bool shows[] = {frame, frame, scale, scale};
  const double values[] = {ToShown(FrameSide(true)), ToShown(FrameSide(false)), m_style.scale.first, m_style.scale.second};
  for (size_t i = 0; i < std::size(kEdits); ++i) {
    const bool on = shows[i] && HasGroup(kSizeGroup);
    GetDlgItem(kEdits[i])->EnableWindow(on);
    GetDlgItem(kSpins[i])->EnableWindow(on);
    if (shows[i] && size) ShowValue(kEdits[i], values[i]);
    else GetDlgItem(kEdits[i])->SetWindowText(CString());
  }
}

double CXPicture7Pg::FrameSide(bool horizontal) const {
  return horizontal ? m_style.rect.right - m_style.rect.left : m_style.rect.bottom - m_style.rect.top;
}

void CXPicture7Pg::SetFrameSide(bool horizontal, double inches, bool show) {
  (horizontal ? m_style.rect.right : m_style.rect.bottom) = (horizontal ? m_style.rect.left : m_style.rect.top) + inches;
  if (show) ShowValue(horizontal ? IDC_FRAME_WIDTH : IDC_FRAME_HEIGHT, ToShown(inches));
}

void CXPicture7Pg::SetScale(bool horizontal, double percent) {
  (horizontal ? m_style.scale.first : m_style.scale.second) = percent;
  ShowValue(horizontal ? IDC_SCALE_WIDTH : IDC_SCALE_HEIGHT, percent);
}

void CXPicture7Pg::FrameTyped(bool horizontal, double inches) {
  m_style.members |= kSizeGroup;
  SetFrameSide(horizontal, inches, false);
  const double natural = horizontal ? m_width : m_height;
  if (!Locked()) {
    if (m_sizeOnly && m_ratio != 0.0) SetScale(horizontal, inches / natural * 100);
  } else if (m_ratio != 0.0) {
    SetFrameSide(!horizontal, horizontal ? inches / m_ratio : inches * m_ratio, true);
    if (m_sizeOnly) {
      SetScale(true, FrameSide(true) / m_width * 100);
      SetScale(false, FrameSide(false) / m_height * 100);
    }
  }
  UpdatePreview();
}

void CXPicture7Pg::ScaleTyped(bool horizontal, double percent) {
  m_style.members |= kSizeGroup;
  (horizontal ? m_style.scale.first : m_style.scale.second) = percent;
  if (Locked()) {
    SetScale(!horizontal, percent);
    if (m_sizeOnly && m_ratio != 0.0) {
      SetFrameSide(true, m_width * percent / 100, true);
      SetFrameSide(false, m_height * percent / 100, true);
    }
  } else if (m_sizeOnly && m_ratio != 0.0) {
    SetFrameSide(horizontal, (horizontal ? m_width : m_height) * percent / 100, true);
  }
  UpdatePreview();
}

void CXPicture7Pg::UpdatePreview() {
  if (!m_owner) return;
  m_owner->getSamplePicture().CopyMasked(m_style, kCollectedGroups);
  m_owner->invalidatePreview();
}

void CXPicture7Pg::OnSpin(UINT id, NMHDR* notice, LRESULT* result) {
  *result = 0;
  const auto* change = reinterpret_cast<NMUPDOWN*>(notice);
  const int edit = id == IDC_FRAME_WIDTH_SPIN ? IDC_FRAME_WIDTH : id == IDC_FRAME_HEIGHT_SPIN ? IDC_FRAME_HEIGHT
                   : id == IDC_SCALE_WIDTH_SPIN ? IDC_SCALE_WIDTH : id == IDC_SCALE_HEIGHT_SPIN ? IDC_SCALE_HEIGHT : 0;
  if (!edit || !change) return;
  const bool frame = edit == IDC_FRAME_WIDTH || edit == IDC_FRAME_HEIGHT;
  // The arrows ask for steps down the Windows range: up is -1.
  const double shown = std::max(0.0, Number(GetDlgItem(edit)->GetWindowText()) - change->iDelta * (frame ? kFrameStep : kScaleStep));
  ShowValue(edit, shown);
  setDirty(true);
  if (frame) FrameTyped(edit == IDC_FRAME_WIDTH, FromShown(shown));
  else ScaleTyped(edit == IDC_SCALE_WIDTH, shown);
}

void CXPicture7Pg::OnEditLeft(UINT id) {
  if (!m_active || std::find(std::begin(kEdits), std::end(kEdits), int(id)) == std::end(kEdits)) return;
  const CString typed = GetDlgItem(int(id))->GetWindowText();
  if (typed.IsEmpty()) return;
  const double value = Number(typed);
  const bool frame = id == IDC_FRAME_WIDTH || id == IDC_FRAME_HEIGHT;
  const bool horizontal = id == IDC_FRAME_WIDTH || id == IDC_SCALE_WIDTH;
  const double stored = frame ? ToShown(FrameSide(horizontal)) : horizontal ? m_style.scale.first : m_style.scale.second;
  if (RoundValue(value, 2, 3) == RoundValue(stored, 2, 3)) return;
  setDirty(true);
  if (frame) FrameTyped(horizontal, FromShown(value));
  else ScaleTyped(horizontal, value);
}

void CXPicture7Pg::OnSizeMode(UINT id) {
  setDirty(true);
  m_style.members |= kSizeGroup;
  m_style.sizeMode = id == IDC_AUTOFRAME ? kAutoframe : id == IDC_AUTOSCALE ? kAutoscale : kManual;
  EnableBySizeMode();
}

void CXPicture7Pg::OnAlignment(UINT id) {
  setDirty(true);
  m_style.members |= kAlignGroup;
  BYTE& align = m_style.align;
  switch (id) {
    case IDC_LEFT: align &= BYTE(~kHorizontalBits); break;
    case IDC_HCENTER: align |= kHorizontalBits; break;
    case IDC_RIGHT: align = BYTE((align & ~kHorizontalBits) | kRightBit); break;
    case IDC_TOP: align &= BYTE(~kVerticalBits); break;
    case IDC_VCENTER: align |= kVerticalBits; break;
    default: align = BYTE((align & ~kVerticalBits) | kBottomBit);
  }
  UpdatePreview();
}

void CXPicture7Pg::OnLock() {
  setDirty(true);
  CButton lock(GetDlgItem(IDC_LOCK)->GetSafeHwnd());
  if (lock.GetCheck() == BST_INDETERMINATE) lock.SetCheck(BST_UNCHECKED);
  m_style.members |= kLockGroup;
  m_style.keepAspectRatio = lock.GetCheck() == BST_CHECKED;
  EnableBySizeMode();
  if (!m_style.keepAspectRatio) return;
  m_style.scale.first = m_style.scale.second;
  if (m_width != 0.0 && m_height != 0.0 && m_ratio != 0.0) {
    // The frame keeps its area and takes the picture's proportions.
    const double factor = std::sqrt(FrameSide(true) * FrameSide(false) / (m_width * m_height));
    m_style.rect.right = m_style.rect.left + m_width * factor;
    m_style.rect.bottom = m_style.rect.top + m_height * factor;
  }
  EnableBySizeMode();
  FrameTyped(false, FrameSide(false));
}

void CXPicture7Pg::OnModify() {
  CImgCBData data;
  bool mixed = false;
  if (!m_helper || !m_helper->getSelectedPicture(data, mixed) || !m_helper->doReplacePicture(this, &data)) return;
  ReadNaturalSize(TakePicture());
  setDirty(true);
  UpdatePreview();
}

BOOL CXPicture7Pg::OnSetActive() {
  PostMessage(UM_ACTIVATED);
  return CXBasePropPage::OnSetActive();
}

BOOL CXPicture7Pg::OnKillActive() {
  m_active = false;
  return CXBasePropPage::OnKillActive();
}

LRESULT CXPicture7Pg::OnActivated(WPARAM, LPARAM) {
  m_active = true;
  return 0;
}

bool CXPicture7Pg::doApply() {
  if (!isDirty()) return false;
  // A picture at its own size keeps its scale by its frame, or lets the frame follow it.
  if (m_pictureKind > 1 && m_sizeOnly && (m_style.scale.first != 0.0 || m_style.scale.second != 0.0))
    m_style.sizeMode = FrameSide(true) != 0.0 || FrameSide(false) != 0.0 ? kManual : kAutoframe;
  if (auto* style = dynamic_cast<CZtImageStyle*>(m_property.get())) *style = m_style;
  return true;
}

bool CXPicture7Pg::fillApplyList(CStdPropList* list) {
  if (!list || !m_property) return true;
  if (XProperty* held = list->Find(m_property->GetPropId())) {
    if (const LONG set = m_property->GetMembers() & kCollectedGroups) held->CompleteFrom(*m_property, set);
    return true;
  }
  XPtr<XProperty> copy;
  if (m_property->Duplicate(&copy) && copy) {
    copy->SetMembers(copy->GetMembers() & kCollectedGroups);
    list->Add(copy.get());
  }
  return true;
}

void CXPicture7Pg::drawSample(CDC* dc, const CRect& rect) {
  if (!dc) return;
  CRect sample = rect;
  sample.DeflateRect(kSampleMargin, kSampleMargin);
  const BYTE horizontal = m_style.align & kHorizontalBits, vertical = m_style.align & kVerticalBits;
  if (horizontal == 0) sample.OffsetRect(rect.left - sample.left, 0);
  else if (horizontal == kRightBit) sample.OffsetRect(rect.right - sample.right, 0);
  if (vertical == 0) sample.OffsetRect(0, rect.top - sample.top);
  else if (vertical == kBottomBit) sample.OffsetRect(0, rect.bottom - sample.bottom);
  IZtImage* picture = m_owner ? m_owner->getPreviewPicture() : nullptr;
  if (picture && m_pictureKind == 1) {
    CZtImageStyle style = m_owner->getSamplePicture();
    CZTBoxStyle::DrawPreview(dc, sample, style, picture, nullptr);
  } else {
    g_fnDrawResImage(IDR_SAMPLE, dc, sample, RT_RCDATA, nullptr, true);
  }
}

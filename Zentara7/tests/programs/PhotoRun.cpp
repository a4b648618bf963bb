// The Find by Photo palette as a user meets it, in a process of its own on an X display with
// xdotool's pointer and keys: Ctrl+E on the sample shows the palette with the top box's photo,
// 72 x 72 and labelled with the name; photos given to more boxes (the internal auditor, given a
// second box, and an engineer of the split-off sub-chart) show once per person, "Entire chart" adds the engineer
// and "Active sub-chart" takes him away again; a click on a photo selects and shows that box;
// "Selection" lists the selected boxes only; a chart without picture fields shows an empty
// palette, and closing the chart empties it. Each check that fails prints "FAIL <what>" on
// stderr; the exit status is the number of failures.
#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QListView>

#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "document/ZTTransaction.h"
#include "ZTViewCtrl/FindHolder.h"
#include "ZTViewCtrl/PaletteManager.h"
#include "ZTViewCtrl/XFindByPhoto.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XProperty.h"

namespace {

using namespace runchecks;

constexpr LONG kPngPicture = 3;

CXFindByPhoto* PhotoPalette(CMDIFrameWnd& frame) {
  auto* docking = dynamic_cast<IADFrame*>(&frame);
  CPaletteManager* palettes = docking ? docking->GetFramePaletteManager() : nullptr;
  return palettes ? dynamic_cast<CXFindByPhoto*>(palettes->GetPalette(CXFindByPhoto::kPaletteId)) : nullptr;
}

std::vector<std::u16string> Labels(CXFindByPhoto& palette) {
  std::vector<std::u16string> labels;
  CMyListCtrl& list = palette.GetPhotoList();
  for (int i = 0; i < list.GetItemCount(); ++i) labels.push_back(list.GetItemText(i, 0).str());
  return labels;
}

// The labels as one line, for a failed check's message.
std::string Shown(CXFindByPhoto& palette) {
  std::string line;
  for (const std::u16string& label : Labels(palette)) line += (line.empty() ? "" : ", ") + ToUtf8(label);
  return " (shows: " + line + ")";
}

QPoint ScreenPointOfPhoto(CXFindByPhoto& palette, int item) {
  CMyListCtrl& list = palette.GetPhotoList();
  CRect place;
  list.GetItemRect(item, &place, LVIR_BOUNDS);
  return list.GetSafeHwnd()->mapToGlobal(QPoint(place.CenterPoint().x, place.top + 30));
}

QPoint ScreenPointOfButton(CXFindByPhoto& palette, int id) {
  QWidget* button = palette.GetDlgItem(id)->GetSafeHwnd();
  return button->mapToGlobal(QPoint(8, button->height() / 2));
}

XChFieldDef* FieldOf(XProject* project, bool picture) {
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item) && item; item = nullptr) {
    auto* field = dynamic_cast<XChFieldDef*>(item.get());
    if (field && (picture ? field->GetType() == eftPicture : field->GetSchema() == efsName)) return field;
  }
  return nullptr;
}

// The boxes of the person with the name, in the chart's order.
std::vector<XChPosition*> BoxesOf(XProject* project, XChFieldDef* name, const char16_t* person) {
  struct Search {
    LONG field;
    std::u16string name;
    std::vector<XChPosition*> found;
  } search{name->GetId(), person, {}};
  project->ForEachPosition(
      [](XChPosition* box, void* context) {
        auto* s = static_cast<Search*>(context);
        XPtr<XChField> field;
        if (box->GetField(s->field, &field) && field && FindFieldText(field.get(), nullptr).str() == s->name)
          s->found.push_back(box);
      },
      &search);
  return search.found;
}

// A photo of one colour for the person, and the box showing the name and the photo.
bool GivePhoto(XProject* project, XChPosition* box, XChFieldDef* name, XChFieldDef* photo, QColor colour) {
  QImage image(40, 50, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  XPtr<vlxpu::IPUPicture> picture;
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  XPtr<XChFieldVal> value;
  if (!project->CreatePictureFromData(&picture, kPngPicture, DWORD(bytes.size()), bytes.constData(), 0) ||
      !box->GetOffice(&office) || !office->GetPerson(&person) || !person->GetFieldVal(photo->GetId(), &value) || !value)
    return false;
  XCommand assign(kAssignCode, nullptr, value.get());
  assign.value.SetObject(picture.get());
  project->ExecuteCommand(assign);
  XPtr<vlxl6::ILSBoxLayout> layout;
  XPtr<XProperty> shows;
  if (!project->CreateL6Layout(&layout) || !layout || !XCreateProp(&shows, XP_L6_POS)) return false;
  layout->PlaceFieldDef(name, nullptr);
  layout->PlaceFieldDef(photo, nullptr);
  CL6PosStyle style(CL6PosStyle::M_LAYOUT);
  style.layout = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(layout.get()));
  *dynamic_cast<CL6PosStyle*>(shows.get()) = style;
  shows->SetMembers(style.members);
  project->ExecuteCommand(XCommand(shows.get(), box));
  return true;
}

XChPosition* SelectedBox(CZentaraView& view) {
  CZTSelection* selection = view.GetSelection();
  XPtr<vlx::XObj> first;
  if (selection && !selection->IsEmpty() && selection->Restart()) selection->GetNext(&first);
  return dynamic_cast<XChPosition*>(first.get());
}

void Run(CMDIFrameWnd& frame, CZentaraView& view) {
  CPictures pictures;
  CXFindByPhoto* palette = PhotoPalette(frame);
  Check(palette && !palette->IsWindowVisible(), "the frame holds the Find by Photo palette, hidden");
  if (!palette) return;
  const QPoint corner = view.GetSafeHwnd()->mapToGlobal(QPoint(8, 8));
  Check(CGesture().MoveTo(corner).Click().Keys({"ctrl+e"}).Play(), "xdotool presses Ctrl+E");
  Pump();
  Check(palette->IsWindowVisible(), "Ctrl+E shows the palette");
  Check(Labels(*palette) == std::vector<std::u16string>{u"Helen Carter"}, "the sample's one photo, labelled with the name");
  const QImage* shown = palette->GetImgeList()->GetImage(0);
  Check(shown && shown->size() == QSize(72, 72), "the photo shows at 72 x 72");
  pictures.Take(frame, "photos-sample.png");

  XProject* project = view.GetXProject();
  XChFieldDef* name = FieldOf(project, false);
  XChFieldDef* photo = FieldOf(project, true);
  const std::vector<XChPosition*> top = BoxesOf(project, name, u"Helen Carter");
  std::vector<XChPosition*> auditor = BoxesOf(project, name, u"Ruth Evans");
  const std::vector<XChPosition*> engineer = BoxesOf(project, name, u"Tom Weber");
  Check(top.size() == 1 && !auditor.empty() && engineer.size() == 1, "the sample's top box, auditor and engineer");
  if (top.size() != 1 || auditor.empty() || engineer.size() != 1 || !name || !photo) return;
  bool given = false;
  if (CZentaraDoc* document = DocumentOf(view)) {
    // The auditor's person gets a second box under the top; both show the photo.
    CZTTransaction step(&document->GetModel(), u"Photos");
    XPtr<XChPosition> second;
    XPtr<XChOffice> office, secondOffice;
    XPtr<XChPerson> person;
    if (top[0]->InsertSubordinate(&second, -1, true) && second && auditor[0]->GetOffice(&office) &&
        office->GetPerson(&person) && second->GetOffice(&secondOffice)) {
      project->ExecuteCommand(XCommand(kAssignCode, person.get(), secondOffice.get()));
      given = GivePhoto(project, auditor[0], name, photo, Qt::red);
      given = GivePhoto(project, second.get(), name, photo, Qt::red) && given;
    }
    given = GivePhoto(project, engineer[0], name, photo, Qt::green) && given;
    step.End();
  }
  Check(given, "photos for the auditor in two boxes and the engineer, as one step");
  Pump();
  Check(Labels(*palette) == std::vector<std::u16string>{u"Helen Carter", u"Ruth Evans"},
        "the palette follows the change: the auditor once, the engineer's sub-chart not shown" + Shown(*palette));

  Check(CGesture().MoveTo(ScreenPointOfButton(*palette, CXFindByPhoto::IDC_ENTIRE_CHART)).Click().Play(), "click Entire chart");
  Pump();
  Check(Labels(*palette) == std::vector<std::u16string>{u"Helen Carter", u"Ruth Evans", u"Tom Weber"},
        "\"Entire chart\" lists the engineer of the split-off sub-chart too" + Shown(*palette));
  pictures.Take(frame, "photos-entire-chart.png");

  Check(CGesture().MoveTo(ScreenPointOfPhoto(*palette, 1)).Click().Play(), "click the auditor's photo");
  Pump();
  Check(SelectedBox(view) == auditor[0], "a click on a photo selects that person's first box in the window");
  Check(CGesture().MoveTo(ScreenPointOfPhoto(*palette, 2)).Click().Play(), "click the engineer's photo");
  Pump();
  Check(SelectedBox(view) == engineer[0], "a click on a photo of another sub-chart shows it and selects the box");
  pictures.Take(frame, "photos-engineer-selected.png");

  Check(CGesture().MoveTo(ScreenPointOfButton(*palette, CXFindByPhoto::IDC_SELECTION)).Click().Play(), "click Selection");
  Pump();
  Check(Labels(*palette) == std::vector<std::u16string>{u"Tom Weber"}, "\"Selection\" lists the selected box's person");
  Check(CGesture().MoveTo(ScreenPointOfButton(*palette, CXFindByPhoto::IDC_ACTIVE_SUBCHART)).Click().Play(),
        "click Active sub-chart");
  Pump();
  Check(Labels(*palette) == std::vector<std::u16string>{u"Tom Weber"}, "\"Active sub-chart\" lists the shown sub-chart's people");

  // The photo field goes, and with it the chart's only picture field.
  if (CZentaraDoc* document = DocumentOf(view)) {
    CZTTransaction step(&document->GetModel(), u"Delete field");
    project->ExecuteCommand(XCommand(photo));
    step.End();
  }
  Pump();
  Check(Labels(*palette).empty(), "a chart without picture fields shows an empty palette" + Shown(*palette));

  if (CZentaraDoc* document = DocumentOf(view)) {
    document->SetModifiedFlag(FALSE);
    document->OnCloseDocument();
  }
  Pump();
  Check(Labels(*palette).empty() && !palette->GetPhotoList().IsWindowEnabled(), "closing the chart empties the palette");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow(
      [&](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) {
        dynamic_cast<IADFrame*>(&frame)->GetFramePaletteManager()->ClosePalette(kWelcomePalette);
        Run(frame, view);
      },
      true);
}

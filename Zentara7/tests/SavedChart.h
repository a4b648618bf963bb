#pragma once
// A chart that a command-line run saved, opened as a person reads it.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "NullHost.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/ChartExporter.h"
#include "ZTChart/elements/content/CComparer.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

// A saved chart as a person reads it: its boxes by the "name" field, nested by reporting line.
class CSavedChart {
public:
  CSavedChart(CNullHost& host, const std::filesystem::path& file) {
    m_opened = XOpenProjectFile(&m_project, &host, std::filesystem::absolute(file).u16string().c_str(), eflProject7,
                                ETemplateType(-1)) == 0;
  }
  bool Opened() const { return m_opened; }
  XProject* Project() const { return m_project.get(); }
  // The first chart of the first scenario.
  XPtr<XChart> Chart() { return FirstChart(); }
  int Boxes() {
    int boxes = 0;
    m_project->ForEachBox([](XChPosition*, void* count) { ++*static_cast<int*>(count); }, &boxes);
    return boxes;
  }
  XPtr<XChFieldDef> Field(const std::string& wanted) {
    XPtr<XIterator> fields;
    m_project->EnumFieldDefs(&fields);
    for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);) {
      auto* named = dynamic_cast<XObject*>(item.get());
      if (named && named->HasName() && ToUtf8(named->GetName().str()) == wanted) return XPtr<XChFieldDef>(item.get());
    }
    return {};
  }
  // The boxes by the values of one field, nested by reporting line.
  std::string Tree(const std::string& field = "name") {
    XPtr<XChart> chart = FirstChart();
    auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
    const XPtr<XChFieldDef> name = Field(field);
    return tree && name ? Dump(tree->GetRootPosition(), name->GetId()) : "no chart";
  }
  void SavePicture(const std::string& prefix, const std::string& name) {
    const char* folder = std::getenv("ZT_VIEW_PICTURES");
    XPtr<XChart> chart = FirstChart();
    XPtr<XChSubChart> main;
    if (!folder || !*folder || !chart || !chart->GetMainSubChart(&main) || !main) return;
    const std::filesystem::path picture = std::filesystem::path(folder) / (prefix + name + ".png");
    EXPECT_TRUE(CZTChart::CreatePicture(picture.u16string().c_str(), main.get(), eflPng, false, nullptr, nullptr, nullptr, 96));
  }

  // The main chart's picture as the export draws it, written to `png` (and, when ZT_VIEW_PICTURES
  // names a folder, there as prefix + name) with ink expected inside every box of it.
  void ExpectInkAtEveryBox(const std::filesystem::path& png, const std::string& prefix, const std::string& name) {
    XPtr<XChart> chart = FirstChart();
    XPtr<XChSubChart> main;
    ASSERT_TRUE(chart && chart->GetMainSubChart(&main) && main);
    ASSERT_TRUE(CZTChart::CreatePicture(png.u16string().c_str(), main.get(), eflPng, true, nullptr, nullptr, nullptr, kDpi));
    if (const char* folder = std::getenv("ZT_VIEW_PICTURES"); folder && *folder)
      std::filesystem::copy_file(png, std::filesystem::path(folder) / (prefix + name + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
    const QImage picture(QString::fromStdString(png.string()));
    ASSERT_FALSE(picture.isNull());
    // The same layout as the picture's, its boxes placed in the picture's pixels.
    auto laidOut = std::make_unique<CZTChart>(main.get(), nullptr);
    laidOut->Init(nullptr, nullptr);
    laidOut->RemoveViewMargins();
    const CDRect frame = CChartExporter::Frame(*laidOut);
    laidOut->RestoreViewMargins();
    CZTBoxList boxes(false);
    laidOut->GetBoxList(&boxes, 0);
    EXPECT_GT(boxes.GetCount(), 0) << name;
    for (CZTBox* box : boxes) {
      const CDRect r = box->GetRect(false);
      const QRect place(QPoint(int((r.left - frame.left) * kDpi), int((r.top - frame.top) * kDpi)),
                        QPoint(int((r.right - frame.left) * kDpi) - 1, int((r.bottom - frame.top) * kDpi) - 1));
      EXPECT_TRUE(picture.rect().contains(place) && HasInk(picture, place))
          << name << ": no ink in the box at " << place.x() << "," << place.y();
    }
  }

private:
  static constexpr UINT kDpi = 96;
  // Pixels of more than one colour inside the rectangle: a box drawn, not its background alone.
  static bool HasInk(const QImage& picture, const QRect& place) {
    const QRgb first = picture.pixel(place.topLeft());
    for (int y = place.top(); y <= place.bottom(); ++y)
      for (int x = place.left(); x <= place.right(); ++x)
        if (picture.pixel(x, y) != first) return true;
    return false;
  }
  XPtr<XChart> FirstChart() {
    XPtr<XIterator> items;
    XPtr<vlx::XObj> item;
    m_project->EnumScenarios(&items);
    XPtr<XChScenario> scenario(items && items->GetNext(&item) ? item.get() : nullptr);
    if (scenario) scenario->EnumCharts(&items);
    return XPtr<XChart>(scenario && items && items->GetNext(&item) ? item.get() : nullptr);
  }
  static std::string Dump(XChPosition* box, LONG nameField) {
    std::string text;
    XPtr<XIterator> children;
    if (box) box->EnumChildren(&children);
    for (XPtr<vlx::XObj> item; children && children->GetNext(&item);) {
      auto* child = dynamic_cast<XChPosition*>(item.get());
      XPtr<XChOffice> office;
      XPtr<XChPerson> person;
      XPtr<XChFieldVal> value;
      text += text.empty() ? "" : " ";
      if (child->GetOffice(&office) && office && office->GetPerson(&person) && person->GetFieldVal(nameField, &value))
        text += ToUtf8(GetFieldValText(value.get()).str());
      const std::string below = Dump(child, nameField);
      if (!below.empty()) text += "(" + below + ")";
    }
    return text;
  }

  XPtr<XProject> m_project;
  bool m_opened = false;
};

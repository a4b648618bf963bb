#pragma once
// The bundled sample project with the chart element model of its first sub-chart, pictures loaded.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ImgKit/ImageProvider.h"
#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/content/CComparer.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"

namespace htmltest {

// Pictures come from the image library, as in the program.
class CImageHost : public CNullHost {
public:
  vlxpu::IPUImageProvider* createImageProvider() const override { return g_fnCreateImageProvider(); }
};

struct CSampleChart {
  CSampleChart() {
    EXPECT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    if (project) project->GetFirstSubChart(&subChart);
    chart = std::make_unique<CZTChart>(subChart);
    chart->Init(nullptr, nullptr);
  }
  CImageHost host;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  std::unique_ptr<CZTChart> chart;
};

// Every box of the chart, depth first.
inline void CollectBoxes(CZTGroupBox* node, std::vector<CZTBox*>& boxes) {
  if (auto* box = dynamic_cast<CZTBox*>(node)) boxes.push_back(box);
  for (CZTGroupBox* child : node->GetChildList()) CollectBoxes(child, boxes);
}

// The first box of the chart whose position holds a picture field with an image, and that picture.
inline XPtr<vlxpu::IPUPicture> FirstPhoto(CSampleChart& sample, XPtr<XChRecord>& record) {
  XPtr<XIterator> definitions;
  sample.project->EnumFieldDefs(&definitions);
  std::vector<LONG> pictures;
  for (XPtr<vlx::XObj> next; definitions && definitions->GetNext(&next); next = nullptr)
    if (auto* def = dynamic_cast<XChFieldDef*>(next.get()); def && def->GetType() == eftPicture) pictures.push_back(def->GetId());
  for (CZTGroupBox* node : sample.chart->GetRootGroupBox()->GetChildList()) {
    XChPosition* position = node->GetXPosition();
    for (LONG id : pictures) {
      XPtr<XChField> field;
      XPtr<XChFieldVal> shown;
      XVariant value;
      if (!position || !position->GetField(id, &field) || !field || !field->GetFieldVal(&shown) || !shown) continue;
      auto* data = dynamic_cast<XObject*>(shown.get());
      if (!data || !data->GetValue(&value)) continue;
      XPtr<vlxpu::IPUPicture> picture(dynamic_cast<vlxpu::IPUPicture*>(GetVariantObject(value)));
      if (picture && picture->GetImage() && position->GetRecord(&record)) return picture;
    }
  }
  return nullptr;
}

}  // namespace htmltest

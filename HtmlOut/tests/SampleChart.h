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

}  // namespace htmltest

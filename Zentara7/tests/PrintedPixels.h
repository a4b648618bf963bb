#pragma once
// The pixels of a chart file as `zentara7 -pt` prints it into a PDF file, read back at 72 dpi
// with pdftoppm into a folder beside the chart.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "ProgramRun.h"

// How many pixels of the printed pages the test accepts.
inline int PrintedPixels(const program::CProgramFolders& folders, const std::filesystem::path& chart,
                         const std::function<bool(QRgb)>& counted) {
  namespace fs = std::filesystem;
  const fs::path pdf = fs::path(chart).replace_extension(".pdf");
  const program::Outcome printed = folders.Run({"-pt", chart.string(), "ZT", "ZT", "FILE:" + pdf.string()});
  EXPECT_EQ(printed.status, 0) << printed.errors;
  const fs::path pages = chart.parent_path() / (chart.stem().string() + "-pages");
  fs::create_directories(pages);
  const std::string command = "pdftoppm -r 72 -png '" + pdf.string() + "' '" + (pages / "page").string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  int count = 0;
  for (const auto& entry : fs::directory_iterator(pages)) {
    const QImage page(QString::fromStdString(entry.path().string()));
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) count += counted(page.pixel(x, y)) ? 1 : 0;
  }
  return count;
}

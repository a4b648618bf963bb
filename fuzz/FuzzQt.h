#pragma once
// A Qt application on the offscreen platform for the fuzz targets that draw or lay out text.
#include <QGuiApplication>

#include <cstdlib>
#include <memory>

// Made on first use and destroyed at exit, so that the font database is released.
inline void EnsureQtApplication() {
  static std::unique_ptr<QGuiApplication> app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
}

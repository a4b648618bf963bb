#pragma once
// A Qt application on the offscreen platform for the fuzz targets that draw or lay out text.
#include <QGuiApplication>

#include <cstdlib>
#include <memory>

// fontconfig keeps caches of its own for as long as the process lives, and the glyph caches of
// drawn text sit in thread storage that Qt tears down after the application; not our leaks.
extern "C" __attribute__((weak, used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libfreetype.so\nleak:libQt6Gui.so\n";
}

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

// The tooltip windows a run waits for with the pointer at rest, and what tesseract reads in them.
#pragma once

#include <QApplication>
#include <QImage>
#include <QThread>
#include <QWidget>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "RunChecks.h"

namespace runchecks {

// The callout or tooltip window that shows now, if any.
inline QWidget* ShownTip() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && (window->windowFlags() & Qt::ToolTip) == Qt::ToolTip) return window;
  return nullptr;
}

// Waits as a user does with the pointer at rest, past the tip's delay of half a second.
inline QWidget* RestForTip() {
  for (int i = 0; i < 40 && !ShownTip(); ++i) {
    QThread::msleep(50);
    Pump();
  }
  return ShownTip();
}

// What tesseract reads in a picture of the window, scaled three times, its lines joined by spaces.
inline std::string ReadPicture(QWidget& window) {
  const QImage shown = window.grab().toImage();
  const std::filesystem::path picture =
      std::filesystem::temp_directory_path() / ("tip-ocr-" + std::to_string(::getpid()) + ".png");
  shown.scaled(shown.size() * 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(QString::fromStdString(picture.string()));
  const std::string read = Shell("tesseract '" + picture.string() + "' - 2>/dev/null");
  std::filesystem::remove(picture);
  std::string joined;
  for (char c : read) {
    const bool blank = c == ' ' || c == '\n' || c == '\t';
    if (!blank) joined += c;
    else if (!joined.empty() && joined.back() != ' ') joined += ' ';
  }
  return joined;
}

}  // namespace runchecks

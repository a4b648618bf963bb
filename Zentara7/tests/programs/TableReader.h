#pragma once
// The rows of a table as the desktop's accessibility reader lists them, one line a row with its
// cells separated by tabs; empty without the accessibility service. The program answers the
// reader's questions while it waits.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <string>

namespace runchecks {

inline std::string ReadTableUnder(const char* caption) {
  // The reader asks the program for each part of its windows in turn.
  constexpr int kReaderWaitMilliseconds = 120000;
  if (qEnvironmentVariableIsEmpty("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) return {};
  QProcess reader;
  reader.start("/usr/bin/python3", {ZT_A11Y_READER, QString::number(QCoreApplication::applicationPid()), caption});
  if (!reader.waitForStarted()) return {};
  QElapsedTimer waited;
  waited.start();
  while (reader.state() != QProcess::NotRunning && !waited.hasExpired(kReaderWaitMilliseconds)) {
    QApplication::processEvents();
    reader.waitForFinished(20);
  }
  return reader.readAllStandardOutput().toStdString();
}

}  // namespace runchecks

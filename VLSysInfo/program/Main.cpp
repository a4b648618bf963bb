// The system-information program: shows the report on the machine and its programs.
#include <QApplication>

#include "CVLSysInfoDlg.h"
#include "platform/ui/ToolkitNotices.h"

int main(int argc, char** argv) {
  AfxFilterToolkitNotices();
  QApplication qt(argc, argv);
  return CVLSysInfoApp().Run();
}

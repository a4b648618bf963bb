// Another program that drags a file as a file manager does: file_dragger <file> shows a small
// window at the top left of the screen, prints "ready", and when the pointer is pressed in it,
// drags the file as a file:// URL in "text/uri-list". Once the drag ends it prints "dropped" or
// "refused", and it stays until it is ended: the drop's target asks for the file's URL after the
// drag has ended here.
#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

class CFileDragger : public QWidget {
public:
  explicit CFileDragger(QString file) : m_file(std::move(file)) {}

protected:
  void mousePressEvent(QMouseEvent*) override {
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QFileInfo(m_file).absoluteFilePath())});
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const Qt::DropAction done = drag->exec(Qt::CopyAction);
    std::puts(done == Qt::CopyAction ? "dropped" : "refused");
    std::fflush(stdout);
  }

private:
  QString m_file;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: file_dragger <file>\n");
    return 2;
  }
  CFileDragger window(QString::fromLocal8Bit(argv[1]));
  window.setWindowFlag(Qt::X11BypassWindowManagerHint);
  window.setGeometry(0, 0, 60, 60);
  window.show();
  while (!window.windowHandle()->isExposed()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  std::puts("ready");
  std::fflush(stdout);
  return qt.exec();
}

#include "res/MainResourceParts.h"
#include "res/MainResources.h"

namespace {

// Every key of the main window's commands; the menus show the same keys after their texts.
constexpr char kMainAccelerators[] = R"(
57600 Ctrl+N
57601 Ctrl+O
57603 Ctrl+S
57607 Ctrl+P
57665 Ctrl+Q
33092 Ctrl+Z
33092 Alt+Backspace
33093 Ctrl+Y
57635 Ctrl+X
57635 Shift+Delete
57634 Ctrl+C
57634 Ctrl+Insert
32899 Ctrl+Shift+C
57637 Ctrl+V
57637 Shift+Insert
150 Del
154 Ctrl+A
159 Ctrl+G
160 Ctrl+B
166 Ctrl+F
33060 Ctrl+Shift+G
167 Ctrl+R
344 Ctrl+E
291 Ctrl+F5
133 F5
32778 Ctrl+H
32777 F8
32775 Num +
32776 Num -
32801 F6
33216 F10
1589 F11
33076 F2
33077 Shift+F2
33078 F3
33079 F4
33081 Shift+F4
33061 F12
33062 Ctrl+L
33151 Shift+F5
428 Ctrl+K
32802 Ctrl+J
335 F7
32918 Ctrl+T
138 Ctrl+D
33032 Ctrl+M
310 Ctrl+I
32923 Ctrl+U
33135 Ctrl+Shift+F10
33232 Ctrl+Shift+B
140 F1
)";

}  // namespace

std::span<const ResData> MainAcceleratorResources() {
  static const ResData tables[] = {AcceleratorResource(IDR_MAINFRAME, kMainAccelerators)};
  return tables;
}

HACCEL LoadMainAccelerators() {
  GetMainResources();
  return LoadAccelerators(IDR_MAINFRAME);
}

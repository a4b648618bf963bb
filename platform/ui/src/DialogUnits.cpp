#include "DialogUnits.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace {

// MulDiv: the product over the divisor, rounded half away from zero.
int MulDiv(int number, int numerator, int denominator) {
  const long long product = static_cast<long long>(number) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

CDialogUnits::CDialogUnits(const WCHAR*, int pointSize) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int dpi = screen ? int(screen->logicalDotsPerInchY() + 0.5) : 96;
  m_font = QFont(QStringLiteral("Liberation Sans"));
  m_font.setPixelSize(MulDiv(pointSize > 0 ? pointSize : 8, dpi, 72));
  const QFontMetrics metrics(m_font);
  const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  m_baseX = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
  m_baseY = metrics.height();
}

int CDialogUnits::X(int units) const { return MulDiv(units, m_baseX, 4); }

int CDialogUnits::Y(int units) const { return MulDiv(units, m_baseY, 8); }

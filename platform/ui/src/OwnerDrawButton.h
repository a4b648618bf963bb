#pragma once
// The push button of BS_OWNERDRAW: its wrapper draws it.
#include <QPushButton>

class COwnerDrawButton : public QPushButton {
public:
  COwnerDrawButton(const QString& text, QWidget* parent) : QPushButton(text, parent) { setAutoDefault(false); }

protected:
  // Hands the wrapper the state (pressed, disabled, focused) and a context on the button.
  void paintEvent(QPaintEvent* event) override;
};

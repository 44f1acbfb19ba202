// The modal seam's registry, the error guard around commands and screen centring.
#include "Dialogs.h"
#include "Errors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
TDialogs* currentDialogs = nullptr;
QString appTitle = QStringLiteral("Kvizorium");
} // namespace

TDialogs::~TDialogs() = default;

TDialogs& Dialogs() {
  Q_ASSERT(currentDialogs);
  return *currentDialogs;
}

TDialogs* SetDialogs(TDialogs* dialogs) {
  TDialogs* previous = currentDialogs;
  currentDialogs = dialogs;
  return previous;
}

void CenterOnScreen(QWidget* window) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen || !window)
    return;
  const QSize s = screen->size();
  window->move((s.width() - window->width()) / 2, (s.height() - window->height()) / 2);
}

bool RunGuarded(const std::function<void()>& command) {
  QString text;
  try {
    command();
    return true;
  } catch (const std::exception& e) {
    text = ErrorText(e);
  } catch (...) {
    text = QStringLiteral("Unknown error");
  }
  // Showing the box is outside the try block: an error while showing must not be caught and shown again.
  if (currentDialogs)
    currentDialogs->ShowError(text);
  return false;
}

QString ApplicationTitle() { return appTitle; }
void SetApplicationTitle(const QString& title) { appTitle = title; }

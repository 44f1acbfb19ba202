// kvizorium-tool: the command-line companion of the program, working on its files without a window.
#include "Commands.h"
#include "DIBImage.h"
#include "StandardGraphics.h"

#include <QApplication>
#include <cstdio>

void Out(const QString& text) { std::fputs(text.toUtf8().constData(), stdout); }
void Err(const QString& text) { std::fputs(text.toUtf8().constData(), stderr); }

namespace {
struct TCommand {
  const char* Name;
  int (*Run)(const QStringList&);
};
const TCommand Commands[] = {
    {"picture", PictureCommand},
    {"fill", FillCommand},
    {"dump", DumpCommand},
    {"check", CheckCommand},
    {"resave", ResaveCommand},
    {"render", RenderCommand},
};

int Usage() {
  Err(QStringLiteral("usage: kvizorium-tool COMMAND ARGS...\ncommands:"));
  for (const TCommand& c : Commands)
    Err(QStringLiteral(" ") + QLatin1String(c.Name));
  Err(QStringLiteral("\n"));
  return 2;
}
} // namespace

int main(int argc, char** argv) {
  // Pictures are drawn without a display.
  if (qgetenv("QT_QPA_PLATFORM").isEmpty())
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // Question objects are widgets, so the tool runs a (never shown) widget application.
  QApplication app(argc, argv);
  RegisterStandardGraphics();
  RegisterDIBGraphic();
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty())
    return Usage();
  const QString name = args.takeFirst();
  for (const TCommand& c : Commands)
    if (name == QLatin1String(c.Name))
      return c.Run(args);
  return Usage();
}

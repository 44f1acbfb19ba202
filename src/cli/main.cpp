// kvizorium-tool: the command-line companion of the program, working on its files without a window.
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::fputs("usage: kvizorium-tool COMMAND ...\n", stderr);
  return 2;
}

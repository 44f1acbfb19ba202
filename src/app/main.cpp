// kvizorium: the test editor.
#include "Application.h"

int main(int argc, char** argv) { return RunKvizorium(argc, argv); }

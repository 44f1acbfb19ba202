// Helpers shared by the tests: a temporary program folder and the path of the shared corpus.
#pragma once
#include <QDir>
#include <QString>
#include <QTemporaryDir>

inline QString CorpusPath(const QString& relative) {
  return QDir(QStringLiteral(KVZ_CORPUS_DIR)).filePath(relative);
}
inline bool CorpusAvailable() { return QDir(QStringLiteral(KVZ_CORPUS_DIR)).exists(); }

#define SKIP_WITHOUT_CORPUS()                                                                                \
  do {                                                                                                       \
    if (!CorpusAvailable())                                                                                  \
      GTEST_SKIP() << "shared corpus not present";                                                           \
  } while (0)

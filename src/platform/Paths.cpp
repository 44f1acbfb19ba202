// Program and data folders.
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>

namespace {
// Empty means no override. Otherwise the value already ends in '/' because SetProgramFolder stores
// it through WithSlash.
QString programFolderOverride;

QString WithSlash(QString path) {
  if (!path.endsWith(QLatin1Char('/')))
    path += QLatin1Char('/');
  return path;
}
} // namespace

QString ProgramFolder() {
  if (!programFolderOverride.isEmpty())
    return programFolderOverride;
  return WithSlash(QCoreApplication::applicationDirPath());
}

void SetProgramFolder(const QString& folder) {
  // For example, "tests/run" is stored as "tests/run/". An empty folder clears the override, so
  // ProgramFolder goes back to the executable's folder.
  programFolderOverride = folder.isEmpty() ? QString() : WithSlash(folder);
}

QString DataFolder() { return ProgramFolder() + QStringLiteral("Data/"); }

bool ForceDirectories(const QString& path) { return QDir().mkpath(path); }

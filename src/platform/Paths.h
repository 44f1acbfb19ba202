// The program folder (where the executable lies, or a folder a test sets) and the data folder in it.
#pragma once
#include <QString>

// The program folder with a trailing '/'. By default the folder of the executable.
QString ProgramFolder();
// Sets the program folder (tests); an empty string restores the executable's folder.
void SetProgramFolder(const QString& folder);
// Program folder + "Data/".
QString DataFolder();
// Creates a folder together with any missing parents; false when it could not be made.
bool ForceDirectories(const QString& path);

#pragma once

#include <QString>

// Where "Settings.ini", "language.ini", error reports and temporary files live: the executable's
// folder when it is writable, else the per-user data folder (decided once per run). LUMAQ_PROGRAM_DIR
// overrides both. The folder is made the first time the run names it, on the walk of every file the
// program writes (FileSave::makeFolder): never by its path alone, nor again at each read.
// Read-only data shipped with the program (DEVICES.cfg, DEVICES/) is looked up separately.
class ProgramFolder
{
public:
    static QString path();
    static QString filePath(const QString& fileName);

    // A shipped data file or folder: LUMAQ_DATA_DIR, beside the executable, then the installed
    // data folder. Returns the first existing candidate, or the program-folder path when none exists.
    static QString dataFilePath(const QString& relativePath);
};

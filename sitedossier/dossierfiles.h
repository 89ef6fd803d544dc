#pragma once

class QFile;

// The report's templates hold a site's settings (the binding sheet's a device's cloud code):
// they are opened owner-only from the start, so nobody else can read them meanwhile.
namespace DossierFiles {
// Opens `file` for reading and writing, created when missing, truncated, readable and writable
// by the owner alone (an existing file loses its other permissions).
bool openOwnerOnly(QFile& file);
} // namespace DossierFiles

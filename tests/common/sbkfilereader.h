#pragma once

#include "common/sbkfixture.h"

#include <QList>
#include <QString>

namespace SbkFixture {

// The records of the backup file at `path`, read by the documented layout: false with the reason in
// `why` (a file that cannot be opened too).
bool readFile(const QString& path, QList<ReadRecord>* records, QString* why);

} // namespace SbkFixture

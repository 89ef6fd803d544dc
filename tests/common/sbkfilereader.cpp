#include "common/sbkfilereader.h"

#include <QFile>

namespace SbkFixture {

bool readFile(const QString& path, QList<ReadRecord>* records, QString* why)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (why)
            *why = QStringLiteral("cannot read %1: %2").arg(path, f.errorString());
        return false;
    }
    return read(f.readAll(), records, why);
}

} // namespace SbkFixture

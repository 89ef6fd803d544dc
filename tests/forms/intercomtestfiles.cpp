#include "intercomtestfiles.h"

#include "common/testtablefile.h"

namespace IntercomTestFiles {

QByteArray actionFile(uint16_t type)
{
    TestTableFile file(RecordSize, 1);
    file.pokeU16Le(0, 0, type);
    return file.bytes();
}

QByteArray disabledRecord()
{
    QByteArray record(RecordSize, '\0');
    record[0] = 1;
    return record;
}

QHash<QString, QByteArray> actionFiles(const QStringList& names, uint16_t type)
{
    QHash<QString, QByteArray> files;
    for (const QString& name : names)
        files.insert(name, actionFile(type));
    return files;
}

} // namespace IntercomTestFiles

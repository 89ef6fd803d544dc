/*
 * Turns short Dev entries into full device records and puts them into a NorvaDevices list, holding
 * the list's mutex while it does so. describe() takes the same mutex and turns the list back into
 * text, so a test can compare its state before and after an action. rows() and tabChain() only
 * read widgets and need no device list.
 */
#include "reportguifixture.h"

#include "registry/norvadevices.h"

#include <QListWidget>
#include <QMutexLocker>

#include <algorithm>
#include <cstring>

namespace ReportGuiFixture {

NorvaDevice record(const Dev& d)
{
    NorvaDevice r;
    const QByteArray mac = QByteArray::fromHex(QByteArray(d.mac).replace(':', ""));
    // Six bytes are copied whatever the text holds, so Dev::mac must spell six hex pairs.
    std::memcpy(r.MacAddress, mac.constData(), 6);
    r.MacAddress_Str = QString::fromLatin1(d.mac);
    r.DeviceID = d.id;
    r.TypeOfDevice = d.type;
    r.ModelID = d.model;
    r.IpAddress_Str = QString::fromLatin1(d.ip);
    const QList<QByteArray> parts = QByteArray(d.ip).split('.');
    // The four address bytes are set only when the text splits into exactly four parts; otherwise
    // they stay as the record was constructed.
    for (int i = 0; i < 4 && parts.size() == 4; ++i)
        r.IpAddress[i] = uchar(parts.value(i).toInt());
    r.ConfigurationIpAddress_Str = r.IpAddress_Str;
    r.Description = QString::fromLatin1(d.description);
    r.EepromMap = QByteArray(8192, char(0x5A));
    r.OfflineMode_UpdateEepromFlag = true;
    r.FileManager.AddFile(QStringLiteral("users_table"), QByteArray(215, char(0x33)));
    return r;
}

void fill(NorvaDevices& list, const QVector<Dev>& devices)
{
    // Stored as discovery leaves them, image, files and offline edit included.
    QMutexLocker lock(list.GetMutex());
    for (const Dev& d : devices) {
        const NorvaDevice r = record(d);
        list.GetDeviceList()->insert(r.MacAddress_Str, r);
    }
}

QStringList describe(NorvaDevices& list)
{
    QStringList out;
    QMutexLocker lock(list.GetMutex());
    for (const NorvaDevice& d : *list.GetDeviceList())
        out << QStringLiteral("%1 %2 image=%3 files=%4 offline=%5")
                   .arg(d.MacAddress_Str)
                   .arg(d.DeviceID)
                   .arg(d.EepromMap.size())
                   .arg(d.FileManager.Get_NumOfFiles())
                   .arg(d.OfflineMode_UpdateEepromFlag ? 1 : 0);
    // Each line begins with the MAC text, so sorting the lines makes the result independent of the
    // container's order.
    std::sort(out.begin(), out.end());
    return out;
}

QStringList rows(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList tabChain(QWidget* first, int count)
{
    QStringList out;
    // The focus chain is a ring that also holds widgets Tab skips. Those are passed over without
    // counting, and the walk ends after one round, so the result can be shorter than count.
    for (QWidget* w = first; w && out.size() < count; w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            out << w->objectName();
        if (w->nextInFocusChain() == first)
            break;
    }
    return out;
}

} // namespace ReportGuiFixture

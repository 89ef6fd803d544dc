/*
 * Holds the small rules the option-dialog frames share, and the file table with the snapshot that
 * can undo its edits. Offline, choose() has to come first: it picks the device record's table and
 * takes the snapshot, commit() renews that snapshot and dropEdits() writes it back. Online there
 * is no snapshot, and dropEdits() does nothing.
 */
#include "optiondialogshared.h"

#include "panels/widget_options_base.h"
#include "registry/appsettings.h"
#include "registry/norvadevices.h"

#include <QLayout>

namespace OptionDialogShared {

QString noDeviceIp()
{
    return QStringLiteral("0.0.0.0");
}

QString noDeviceMac()
{
    return QStringLiteral("00:00:00:00:00:00");
}

bool offlineModeEnabled()
{
    return AppSettings().GetValue(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED)) ==
           QLatin1String("1");
}

bool bindingCodeAcceptable(const QString& code, const QString& loaded)
{
    return code.size() == BindingCodeLength || code == loaded;
}

void lookUpDevice(NorvaDevices* devices, unsigned short id, QString* mac, QString* description)
{
    *mac = devices ? devices->GetDeviceMAC_StringFromDeviceID(id) : noDeviceMac();
    *description = devices ? devices->GetDeviceParameter_DeviceDescription_Str(*mac) : QString();
}

// Online m_files points into this very object, so a copied table would go on using the original's
// m_own.
DialogFileTable::DialogFileTable(bool offline) : m_offline(offline), m_files(offline ? nullptr : &m_own) {}

NorvaDevice_FileManager* DialogFileTable::choose(NorvaDevices* devices, unsigned short id)
{
    if (!m_offline) {
        m_own.Clear();
        return m_files;
    }
    m_files = devices ? devices->GetDeviceParameter_OfflineMode_FileManager(id) : nullptr;
    if (m_files)
        m_atLoad = *m_files;
    return m_files;
}

void DialogFileTable::commit()
{
    if (!m_files)
        return;
    // The copy comes before the snapshot; the other way round, dropEdits() would bring back the
    // remote files from before the write.
    m_files->Copy_AllFilesLocal_ToRemote();
    if (m_offline)
        m_atLoad = *m_files;
}

void DialogFileTable::dropEdits()
{
    if (m_offline && m_files)
        *m_files = m_atLoad;
}

void releaseBasePanel(widget_options_base* base, QWidget* area)
{
    if (!base || !area || base->parentWidget() != area)
        return;
    if (area->layout())
        area->layout()->removeWidget(base);
    base->setParent(nullptr);
}

} // namespace OptionDialogShared

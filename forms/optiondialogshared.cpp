#include "optiondialogshared.h"

#include "common/appsettings.h"
#include "panels/widget_options_base.h"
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

void releaseBasePanel(widget_options_base* base, QWidget* area)
{
    if (!base || !area || base->parentWidget() != area)
        return;
    if (area->layout())
        area->layout()->removeWidget(base);
    base->setParent(nullptr);
}

} // namespace OptionDialogShared

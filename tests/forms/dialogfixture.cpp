#include "dialogfixture.h"

#include "common/appsettings.h"
#include "common/guitest.h"

#include <QtTest>

DialogFixture::DialogFixture(bool offline)
{
    AppSettings().SetValue(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED, offline ? "1" : "0");
    mainWindow.resize(900, 800);
    mainWindow.show();
    QObject::connect(&base, &widget_options_base::WriteAllDeviceEEPROM_AndFiles, &net,
                     &NetworkManagerDouble::OnWriteAllDeviceEEPROM_AndFiles);
}

DialogFixture::~DialogFixture()
{
    // The base panel outlives the dialogs, as in the program.
    base.setParent(nullptr);
}

QPushButton* DialogFixture::apply()
{
    return GuiTest::child<QPushButton>(&base, "btnApplyAllChanges");
}

void DialogFixture::writeResultRows(unsigned short deviceId)
{
    QTest::addColumn<int>("resultId");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("applyAfter");
    QTest::newRow("success") << int(deviceId) << true << QStringList{"Device Correctly Updated"} << false;
    QTest::newRow("failure") << int(deviceId) << false << QStringList{"Error Updating Device"} << true;
    QTest::newRow("another device") << 7 << true << QStringList{} << true;
}

#include "dialogfixture.h"

#include "common/guitest.h"
#include "registry/appsettings.h"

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

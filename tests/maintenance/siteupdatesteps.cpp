/*
 * Drives the program's windows with mouse clicks and scripted prompt answers, and reads results
 * back from the simulated site. File and question answers are queued before the click that needs
 * them. A step that cannot be taken gives false, null or an empty text rather than failing the
 * test, so callers have to check the result.
 */
#include "siteupdatesteps.h"

#include "app/mainwindow.h"
#include "app/programobjects.h"
#include "app/shelltestsupport.h"
#include "common/siteprogram.h"
#include "fwtestsupport.h"
#include "maintenance/form_update_multi_devices.h"
#include "maintenance/form_update_one_or_more_devices.h"
#include "ui_form_update_multi_devices.h"
#include "ui_form_update_one_or_more_devices.h"
#include "ui_mainwindow.h"

#include <QFile>
#include <QPushButton>
#include <QtTest>

namespace SiteUpdateSteps {

QString writeHex(SiteProgram& site, const QString& name, const QByteArray& firmware)
{
    const QString path = site.path(name);
    return FwTest::writeFile(path, FwTest::hexText(0x08000000, firmware)) ? path : QString();
}

QByteArray flashOf(SiteProgram& site, int device)
{
    // A new dump is requested on each call, so the bytes read show the flash as it is now, not as
    // an earlier call left it.
    if (!site.sim.dump())
        return QByteArray("(no dump)");
    QFile f(site.sim.deviceFolder(device) + QStringLiteral("/flash.bin"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool clickUpdate(SiteProgram& site, int id)
{
    const int row = site.rowOfId(id);
    // An unknown id gives a negative row and so no button. The button in column 6 counts only
    // while it reads "Update".
    QPushButton* button = row < 0 ? nullptr : site.rowButton(row, 6);
    if (!button || button->text() != QStringLiteral("Update"))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool updateFromRow(SiteProgram& site, int id, const QString& file)
{
    site.prompts.answerFile(file);
    site.prompts.answerQuestion(true);
    return clickUpdate(site, id);
}

form_update_one_or_more_devices* openChosenDevices(SiteProgram& site, const QString& model)
{
    if (!ShellTest::clickMenuAction(site.window()->Form()->actionUpdateOneOrMoreDevices))
        return nullptr;
    form_update_one_or_more_devices* dialog = site.objects().updateOneOrMoreForm;
    if (!QTest::qWaitFor([dialog] { return dialog->isVisible(); }, 5000))
        return nullptr;
    dialog->Form()->cbModelDevice->setCurrentText(model);
    return dialog;
}

bool updateByModel(SiteProgram& site, const QString& file)
{
    if (!ShellTest::clickMenuAction(site.window()->Form()->actionUpdateOneOrMoreDevices,
                                    Qt::ControlModifier | Qt::AltModifier))
        return false;
    form_update_multi_devices* dialog = site.objects().updateMultiForm;
    if (!QTest::qWaitFor([dialog] { return dialog->isVisible(); }, 5000))
        return false;
    site.prompts.answerFiles({file});
    QTest::mouseClick(dialog->Form()->pbSelect, Qt::LeftButton);
    // Checked before the update is started: a file that the dialog did not take for model 16 ends
    // the step here.
    if (dialog->ModelFiles().value(16) != file)
        return false;
    QTest::mouseClick(dialog->Form()->pbUpdate, Qt::LeftButton);
    return true;
}

} // namespace SiteUpdateSteps

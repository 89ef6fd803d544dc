#include "common/appsettings.h"
#include "common/genlib_address.h"
#include "common/scriptedprompts.h"
#include "maintenance/form_update_multi_devices.h"
#include "maintenance/form_update_one_or_more_devices.h"
#include "registry/norvadevice.h"
#include "registry/norvadevices.h"
#include "ui_form_update_multi_devices.h"
#include "ui_form_update_one_or_more_devices.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

// The two firmware update dialogs, offscreen, with real clicks and prompts answered by script: the
// models offered, ticking rows, the orders, the erase option, the file chosen, the refusals, and
// what the dialogs send to the network manager.
class tst_update_dialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void modelsOffered();
    void rowsAndWhatUpdateSends();
    void clickOnTextOrBoxTogglesOnce();
    void selectAllOfNothing();
    void orders_data();
    void orders();
    void eraseOption();
    void nothingTickedIsRefused();
    void developerModeAndCancelledChoice();

    void filesByModel_data();
    void filesByModel();
    void secondFileOfAModel();
    void escapeKeepsItOpen();
    void updateSendsEveryDeviceWithAnId();

private:
    void addDevice(int n, unsigned short id, unsigned short modelId, const QString& description,
                   const QString& ip = QString());
    QStringList rowTexts() const;
    void clickRow(int row, bool onBox);

    std::unique_ptr<NorvaDevices> m_devices;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<form_update_one_or_more_devices> m_one;
    std::unique_ptr<form_update_multi_devices> m_multi;
};

void tst_update_dialogs::init()
{
    qRegisterMetaType<QList<QString>>("QList<QString>");
    qRegisterMetaType<QList<unsigned short>>("QList<unsigned short>");
    m_devices = std::make_unique<NorvaDevices>();
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_one = std::make_unique<form_update_one_or_more_devices>();
    m_multi = std::make_unique<form_update_multi_devices>();
}

void tst_update_dialogs::cleanup()
{
    m_one.reset();
    m_multi.reset();
    m_prompts.reset();
    m_devices.reset();
}

void tst_update_dialogs::addDevice(int n, unsigned short id, unsigned short modelId,
                                   const QString& description, const QString& ip)
{
    NorvaDevice d;
    d.MacAddress[0] = 0x02;
    d.MacAddress[5] = static_cast<unsigned char>(n);
    d.MacAddress_Str = QStringLiteral("02:00:00:00:00:%1").arg(n, 2, 16, QLatin1Char('0')).toUpper();
    d.DeviceID = id;
    d.ModelID = modelId;
    d.Description = description;
    d.IpAddress_Str = ip.isEmpty() ? QStringLiteral("192.168.1.%1").arg(n) : ip;
    GENLIB__IpAddressStringToBytes(d.IpAddress_Str, d.IpAddress);
    m_devices->AddOrReplaceDevice(d);
}

QStringList tst_update_dialogs::rowTexts() const
{
    QStringList out;
    for (int i = 0; i < m_one->Form()->DeviceList->count(); ++i)
        out << m_one->Form()->DeviceList->item(i)->text();
    return out;
}

void tst_update_dialogs::clickRow(int row, bool onBox)
{
    QListWidget* list = m_one->Form()->DeviceList;
    const QRect rect = list->visualItemRect(list->item(row));
    // The check box sits at the left of the row, before the picture.
    const QPoint at = onBox ? QPoint(rect.left() + 10, rect.center().y()) : rect.center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void tst_update_dialogs::modelsOffered()
{
    addDevice(1, 100, 16, QStringLiteral("Gate"));
    addDevice(2, 65535, 18, QStringLiteral("new"));
    addDevice(3, 101, 30, QStringLiteral("odd"));
    addDevice(4, 102, 16, QStringLiteral("Back"));
    m_one->show();
    m_one->OnAddDeviceModelToUpdateOneOrMoreDevicesForm(m_devices.get());
    QComboBox* combo = m_one->Form()->cbModelDevice;
    QStringList models;
    for (int i = 0; i < combo->count(); ++i)
        models << combo->itemText(i);
    models.sort();
    QCOMPARE(models, (QStringList{"8102V", "8107", "NO_MODEL_FOUND"}));
    combo->setCurrentText(QStringLiteral("8102V"));
    QVERIFY(rowTexts().isEmpty()); // only a device without an ID
    combo->setCurrentText(QStringLiteral("NO_MODEL_FOUND"));
    QCOMPARE(rowTexts(), QStringList{"101 -  odd"});
    combo->setCurrentText(QStringLiteral("8107"));
    QCOMPARE(rowTexts().size(), 2);
    QVERIFY(!m_one->Form()->pbUpdate->isEnabled());
}

void tst_update_dialogs::rowsAndWhatUpdateSends()
{
    addDevice(1, 7, 16, QStringLiteral("Hall - east"));
    m_one->show();
    m_one->OnAddDeviceModelToUpdateOneOrMoreDevicesForm(m_devices.get());
    QCOMPARE(rowTexts(), QStringList{"7 -  Hall - east"});
    QListWidgetItem* item = m_one->Form()->DeviceList->item(0);
    QCOMPARE(item->data(Qt::UserRole).value<NorvaDevice>().MacAddress_Str,
             QStringLiteral("02:00:00:00:00:01"));
    QCOMPARE(item->sizeHint().height(), 30);
    clickRow(0, false);
    QVERIFY(m_one->Form()->pbUpdate->isEnabled());
    QSignalSpy sent(m_one.get(), &form_update_one_or_more_devices::UpdateDevices);
    m_prompts->answerFile(QStringLiteral("/fw/panel.tzfw"));
    QTest::mouseClick(m_one->Form()->pbUpdate, Qt::LeftButton);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.first().at(0).value<QList<QString>>(), QList<QString>{"7"});
    QCOMPARE(sent.first().at(1).toString(), QStringLiteral("/fw/panel.tzfw"));
    QCOMPARE(sent.first().at(2).toBool(), false);
    QCOMPARE(m_one->GetDevicesCount(), 1);
    QVERIFY(!m_one->isEnabled());
    QCOMPARE(AppSettings().GetValue(QString::fromLatin1(APP_SETTING__DEFAULT_FIRMWARE_TO_LOAD_PATH)),
             QStringLiteral("/fw/panel.tzfw"));
    // The network manager closes the dialog at the end of the run.
    m_one->OnCloseUpdateOneOrMoreDeviceForm();
    QVERIFY(!m_one->isVisible());
    QVERIFY(!m_one->Form()->pbUpdate->isEnabled());
}

void tst_update_dialogs::clickOnTextOrBoxTogglesOnce()
{
    addDevice(1, 7, 16, QStringLiteral("Hall"));
    m_one->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_one.get()));
    m_one->OnAddDeviceModelToUpdateOneOrMoreDevicesForm(m_devices.get());
    QListWidgetItem* item = m_one->Form()->DeviceList->item(0);
    clickRow(0, false);
    QCOMPARE(item->checkState(), Qt::Checked);
    clickRow(0, false);
    QCOMPARE(item->checkState(), Qt::Unchecked);
    clickRow(0, true);
    QCOMPARE(item->checkState(), Qt::Checked);
    QVERIFY(m_one->Form()->pbUpdate->isEnabled());
    clickRow(0, true);
    QCOMPARE(item->checkState(), Qt::Unchecked);
    QVERIFY(!m_one->Form()->pbUpdate->isEnabled());
}

void tst_update_dialogs::selectAllOfNothing()
{
    m_one->show();
    m_one->OnAddDeviceModelToUpdateOneOrMoreDevicesForm(m_devices.get());
    QTest::mouseClick(m_one->Form()->pbSelectAll, Qt::LeftButton);
    QVERIFY(!m_one->Form()->pbUpdate->isEnabled());
}

void tst_update_dialogs::orders_data()
{
    QTest::addColumn<bool>("byId");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("by ID, equal IDs in their order")
        << true << QStringList{"3 -  b", "5 -  d", "12 -  a", "12 -  c"};
    QTest::newRow("by IP, numeric") << false << QStringList{"5 -  d", "12 -  c", "3 -  b", "12 -  a"};
}

void tst_update_dialogs::orders()
{
    QFETCH(bool, byId);
    QFETCH(QStringList, expected);
    addDevice(1, 12, 16, QStringLiteral("a"), QStringLiteral("192.168.1.100"));
    m_one->show();
    m_one->OnAddDeviceModelToUpdateOneOrMoreDevicesForm(m_devices.get());
    addDevice(2, 3, 16, QStringLiteral("b"), QStringLiteral("192.168.1.10"));
    addDevice(3, 12, 16, QStringLiteral("c"), QStringLiteral("192.168.1.9"));
    addDevice(4, 5, 16, QStringLiteral("d"), QStringLiteral("10.0.0.200"));
    // Rows in a known order: a, b, c, d.
    m_one->Form()->DeviceList->clear();
    QVector<NorvaDevice> rows;
    for (int n = 1; n <= 4; ++n)
        rows << m_devices->GetDeviceInfo(QStringLiteral("02:00:00:00:00:%1").arg(n, 2, 10, QLatin1Char('0')));
    for (const NorvaDevice& d : rows) {
        auto* item =
            new QListWidgetItem(QString::number(d.DeviceID) + QStringLiteral(" -  ") + d.Description);
        item->setData(Qt::UserRole, QVariant::fromValue(d));
        item->setCheckState(Qt::Checked);
        m_one->Form()->DeviceList->addItem(item);
    }
    QTest::mouseClick(byId ? m_one->Form()->rbOrderById : m_one->Form()->rbOrderByIp, Qt::LeftButton);
    QCOMPARE(rowTexts(), expected);
    QCOMPARE(m_one->Form()->rbOrderById->isChecked(), byId);
    QCOMPARE(m_one->Form()->rbOrderByIp->isChecked(), !byId);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(m_one->Form()->DeviceList->item(i)->checkState(), Qt::Unchecked);
    QVERIFY(!m_one->Form()->pbUpdate->isEnabled());
}

void tst_update_dialogs::eraseOption()
{
    addDevice(1, 100, 16, QStringLiteral("Gate"));
    addDevice(2, 101, 24, QStringLiteral("Flat"));
    m_one->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_one.get()));
    m_one->activateWindow();
    m_one->OnAddDeviceModelToUpdateOneOrMoreDevicesForm(m_devices.get());
    QVERIFY(m_one->Form()->cbEraseDevice->isHidden());
    m_one->Form()->cbModelDevice->setCurrentText(QStringLiteral("8117"));
    m_one->ShowCheckboxEnableEraseDevice();
    QVERIFY(m_one->Form()->cbEraseDevice->isVisible());
    QVERIFY(!m_one->Form()->cbEraseDevice->isEnabled());
    m_one->Form()->cbModelDevice->setCurrentText(QStringLiteral("8107"));
    m_one->ShowCheckboxEnableEraseDevice();
    QVERIFY(m_one->Form()->cbEraseDevice->isEnabled());
    m_one->Form()->cbEraseDevice->setChecked(true);
    m_one->close();
    QVERIFY(m_one->Form()->cbEraseDevice->isHidden());
    QVERIFY(!m_one->Form()->cbEraseDevice->isChecked());
}

void tst_update_dialogs::nothingTickedIsRefused()
{
    addDevice(1, 100, 16, QStringLiteral("Gate"));
    m_one->show();
    m_one->OnAddDeviceModelToUpdateOneOrMoreDevicesForm(m_devices.get());
    QSignalSpy sent(m_one.get(), &form_update_one_or_more_devices::UpdateDevices);
    // The button is pressed with nothing ticked (a tick undone with the keyboard, say).
    m_one->Form()->pbUpdate->setEnabled(true);
    QTest::mouseClick(m_one->Form()->pbUpdate, Qt::LeftButton);
    QCOMPARE(sent.count(), 0);
    QCOMPARE(m_prompts->texts(), QStringList{"Please select at least one device to update."});
    QVERIFY(m_one->isEnabled());
    QVERIFY(!m_one->Form()->pbUpdate->isEnabled());
}

void tst_update_dialogs::developerModeAndCancelledChoice()
{
    addDevice(1, 100, 16, QStringLiteral("Gate"));
    AppSettings().SetValue(QString::fromLatin1(APP_SETTING__DEFAULT_FIRMWARE_TO_LOAD_PATH),
                           QStringLiteral("/fw"));
    m_one->show();
    m_one->OnAddDeviceModelToUpdateOneOrMoreDevicesForm(m_devices.get());
    clickRow(0, false);
    m_one->DeveloperMode = true;
    QSignalSpy sent(m_one.get(), &form_update_one_or_more_devices::UpdateDevices);
    m_prompts->answerFile(QString()); // cancelled
    QTest::mouseClick(m_one->Form()->pbUpdate, Qt::LeftButton);
    const ScriptedPrompts::Shown chooser = m_prompts->shown().last();
    QCOMPARE(chooser.kind, QStringLiteral("open"));
    QCOMPARE(chooser.title, QStringLiteral("Open Firmware File"));
    QCOMPARE(chooser.filter, QStringLiteral("Norva Update Files (*.tzfw; *.tgz; *.hex;)"));
    // A cancelled choice still goes out, empty, and empties the remembered file.
    QCOMPARE(sent.count(), 1);
    QVERIFY(sent.first().at(1).toString().isEmpty());
    QVERIFY(
        AppSettings().GetValue(QString::fromLatin1(APP_SETTING__DEFAULT_FIRMWARE_TO_LOAD_PATH)).isEmpty());
}

void tst_update_dialogs::filesByModel_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("modelId");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a file of the 8113") << "/fw/fw_8113_2.4.0.tzfw" << 17 << QString();
    QTest::newRow("two model names") << "/fw/8114/fw_8113.tzfw" << 0
                                     << "Error on file(s): \n  --> /fw/8114/fw_8113.tzfw";
    QTest::newRow("a V model names two")
        << "/fw/fw_8102V.tzfw" << 0 << "Error on file(s): \n  --> /fw/fw_8102V.tzfw";
    QTest::newRow("the plain number") << "/fw/fw_8102.tzfw" << 18 << QString();
    QTest::newRow("no model") << "/fw/panel.tzfw" << 0
                              << "Error on file(s): /fw/panel.tzfw\nDevice not found";
}

void tst_update_dialogs::filesByModel()
{
    QFETCH(QString, path);
    QFETCH(int, modelId);
    QFETCH(QString, refusal);
    m_multi->show();
    m_prompts->answerFiles({path});
    QTest::mouseClick(m_multi->Form()->pbSelect, Qt::LeftButton);
    QCOMPARE(m_prompts->shown().first().kind, QStringLiteral("openMany"));
    QCOMPARE(m_prompts->shown().first().filter, QStringLiteral("Norva Update Files (*.tzfw; *.tgz;)"));
    if (modelId == 0) {
        QCOMPARE(m_prompts->texts().last(), refusal);
        QCOMPARE(m_prompts->shown().last().icon, Prompts::Icon::Warning);
        QCOMPARE(m_multi->Form()->listWidget->count(), 0);
        QVERIFY(!m_multi->Form()->pbUpdate->isEnabled());
        return;
    }
    QCOMPARE(m_multi->ModelFiles(),
             (QMap<unsigned short, QString>{{static_cast<unsigned short>(modelId), path}}));
    QCOMPARE(m_multi->Form()->listWidget->item(0)->text(), path);
    QVERIFY(!m_multi->Form()->listWidget->item(0)->icon().isNull());
    QVERIFY(m_multi->Form()->pbUpdate->isEnabled());
}

void tst_update_dialogs::secondFileOfAModel()
{
    m_multi->show();
    m_prompts->answerFiles({QStringLiteral("/fw/a_8107.hex"), QStringLiteral("/fw/b_8107.hex")});
    QTest::mouseClick(m_multi->Form()->pbSelect, Qt::LeftButton);
    m_prompts->answerFiles({QStringLiteral("/fw/c_8107.hex")});
    QTest::mouseClick(m_multi->Form()->pbSelect, Qt::LeftButton);
    QCOMPARE(m_multi->Form()->listWidget->count(), 1);
    QCOMPARE(m_multi->ModelFiles().value(16), QStringLiteral("/fw/a_8107.hex"));
    QVERIFY(m_prompts->texts().filter(QStringLiteral("Error")).isEmpty());
    QTest::mouseClick(m_multi->Form()->pbClear, Qt::LeftButton);
    QVERIFY(!m_multi->Form()->pbUpdate->isEnabled());
    m_prompts->answerFiles({QStringLiteral("/fw/c_8107.hex")});
    QTest::mouseClick(m_multi->Form()->pbSelect, Qt::LeftButton);
    QCOMPARE(m_multi->ModelFiles().value(16), QStringLiteral("/fw/c_8107.hex"));
}

void tst_update_dialogs::escapeKeepsItOpen()
{
    m_multi->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_multi.get()));
    QTest::keyClick(m_multi.get(), Qt::Key_Escape);
    QVERIFY(m_multi->isVisible());
    m_prompts->answerFiles({QStringLiteral("/fw/a_8107.hex")});
    QTest::mouseClick(m_multi->Form()->pbSelect, Qt::LeftButton);
    m_multi->close();
    QVERIFY(!m_multi->isVisible());
    QCOMPARE(m_multi->GetDevicesCount(), 0);
    QVERIFY(m_multi->ModelFiles().isEmpty());
    // The rows went with the files: the model is free for a new file.
    QCOMPARE(m_multi->Form()->listWidget->count(), 0);
}

void tst_update_dialogs::updateSendsEveryDeviceWithAnId()
{
    addDevice(1, 100, 16, QStringLiteral("Gate"));
    addDevice(2, 101, 17, QStringLiteral("Flat"));
    addDevice(3, 65535, 18, QStringLiteral("new"));
    m_multi->show();
    m_multi->OnAddDeviceToUpdateMultiDevicesForm(m_devices.get());
    QSignalSpy sent(m_multi.get(), &form_update_multi_devices::UpdateMultiDevices);
    QTest::mouseClick(m_multi->Form()->pbUpdate, Qt::LeftButton); // disabled: no file
    QCOMPARE(sent.count(), 0);
    m_prompts->answerFiles({QStringLiteral("/fw/a_8107.hex")});
    QTest::mouseClick(m_multi->Form()->pbSelect, Qt::LeftButton);
    m_multi->Form()->cbEraseDevice->setChecked(true);
    QTest::mouseClick(m_multi->Form()->pbUpdate, Qt::LeftButton);
    QCOMPARE(sent.count(), 1);
    QList<unsigned short> ids = sent.first().at(0).value<QList<unsigned short>>();
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, (QList<unsigned short>{100, 101}));
    QCOMPARE(sent.first().at(2).toBool(), true);
    QCOMPARE(m_multi->GetDevicesCount(), 2);
    QVERIFY(!m_multi->isEnabled());
}

QTEST_MAIN(tst_update_dialogs)
#include "tst_update_dialogs.moc"

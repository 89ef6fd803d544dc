// layoutshot <folder> [en|it]
//
// In the language asked for (English when none): the program's message boxes that name a file or a
// folder, as the real boxes show them (box-<name>-<lang>.png), and the backup viewer, the restore of
// chosen devices and the device replacement with their tables filled with the widest texts a
// device can have, in list order and by model (table-<dialog>[-model]-<lang>.png). Then the
// "Update Completed!" box under a title bar of the style as wide as the box, as a window manager
// frames it (box-update-completed-<lang>.png), the backup dialog at its fixed size
// (dialog-backup-<lang>.png) and the main window's device table with a device of every kind and a
// new device of every kind (table-devices-<lang>.png). Nothing is sent anywhere. Runs on any
// display (QT_QPA_PLATFORM=offscreen will do; Xvfb shows the real fonts).
#include "app/form_app_preferences.h"
#include "app/mainwindow.h"
#include "app/programentry.h"
#include "app/settingsfilenotice.h"
#include "backup/form_backup_system.h"
#include "backup/form_backup_viewer.h"
#include "backup/form_replace_device.h"
#include "backup/form_restore_one_or_more_devices.h"
#include "panels/widget_door_panel_8107_8102_common_settings.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "registry/norvadevices.h"
#include "ui_form_backup_viewer.h"
#include "ui_form_replace_device.h"
#include "ui_form_restore_one_or_more_devices.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOption>
#include <QStyleOptionTitleBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <type_traits>

namespace {

bool save(QWidget* widget, const QString& path)
{
    const bool saved = widget->grab().save(path);
    std::fprintf(stderr, "%s %s\n", saved ? "saved" : "cannot write", qPrintable(path));
    return saved;
}

// Has `show` raise its box, has `shoot` save it once it shows, and presses OK.
bool shootBoxOf(const std::function<void()>& show, const std::function<bool(QMessageBox*)>& shoot)
{
    bool saved = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        QTest::qWait(300);
        saved = shoot(box);
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(50);
    show();
    return saved;
}

// Shows `text` in the program's real message box of `icon`, has `shoot` save it once it shows, and
// presses OK.
bool saveShownBox(QWidget* parent, Prompts::Icon icon, const QString& text,
                  const std::function<bool(QMessageBox*)>& shoot)
{
    return shootBoxOf(
        [&] {
            Prompts::instance().message(parent, icon,
                                        QCoreApplication::translate("MainWindow", "Lumaq Revura"), text);
        },
        shoot);
}

// Has `show` raise its box (through Prompts, as the program does), saves it once it shows, presses OK.
bool saveBoxOf(const std::function<void()>& show, const QString& path)
{
    return shootBoxOf(show, [&](QMessageBox* box) { return save(box, path); });
}

bool saveBox(QWidget* parent, const QString& text, const QString& path)
{
    return saveShownBox(parent, Prompts::Icon::Warning, text,
                        [&](QMessageBox* box) { return save(box, path); });
}

// The program's information box with `text`, under a title bar of the style as wide as the box
// (the window's icon, its three buttons, the title elided where it does not fit), saved as one
// picture.
bool saveFramedBox(QWidget* parent, const QString& text, const QString& path)
{
    return saveShownBox(parent, Prompts::Icon::Information, text, [&](QMessageBox* box) {
        QStyleOptionTitleBar bar;
        bar.initFrom(box);
        bar.text = box->windowTitle();
        bar.icon = QApplication::windowIcon();
        bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
        bar.titleBarState = Qt::WindowActive;
        bar.state |= QStyle::State_Active;
        bar.subControls = QStyle::SC_All;
        bar.rect = QRect(0, 0, box->width(), box->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, box));
        const QPixmap content = box->grab();
        QImage framed(box->width(), bar.rect.height() + content.height(), QImage::Format_ARGB32);
        framed.fill(Qt::white);
        QPainter painter(&framed);
        painter.setFont(QApplication::font("QMdiSubWindowTitleBar"));
        box->style()->drawComplexControl(QStyle::CC_TitleBar, &bar, &painter, box);
        painter.drawPixmap(0, bar.rect.height(), content);
        painter.end();
        const bool saved = framed.save(path);
        std::fprintf(stderr, "%s %s\n", saved ? "saved" : "cannot write", qPrintable(path));
        return saved;
    });
}

// A device of every kind and, below them, a new device of every kind, as a discovery lists them.
void fillDeviceTable(NorvaDevices* devices)
{
    const struct
    {
        unsigned short id;
        unsigned char type;
        unsigned short model;
        const char* description;
    } site[] = {
        {100, 0xBB, 18, "Main entrance"},
        {110, 0xAA, 17, "Flat 1"},
        {120, 0xDD, 22, "Porter"},
        {130, 0xCC, 20, "Relays"},
        {140, 0xEE, 23, "Two-wire bridge"},
        {65535, 0xBB, 18, ""},
        {65535, 0xAA, 17, ""},
        {65535, 0xDD, 22, ""},
        {65535, 0xCC, 20, ""},
        {65535, 0xEE, 23, ""},
    };
    int n = 0;
    for (const auto& s : site) {
        NorvaDevice d;
        const unsigned char mac[6] = {0xAC, 0xDE, 0x48, 0x00, 0x01, static_cast<unsigned char>(n)};
        std::copy(mac, mac + 6, d.MacAddress);
        d.MacAddress_Str = NorvaDevices::ConvertMacAddressToString(mac);
        const QString ip =
            s.id == 65535 ? QStringLiteral("0.0.0.0") : QStringLiteral("172.20.1.%1").arg(10 + n);
        for (int b = 0; b < 4; ++b)
            d.IpAddress[b] = d.ConfigurationIpAddress[b] =
                static_cast<unsigned char>(ip.section(QLatin1Char('.'), b, b).toUInt());
        d.IpAddress_Str = d.ConfigurationIpAddress_Str = ip;
        d.DeviceID = s.id;
        d.TypeOfDevice = s.type;
        d.ModelID = s.model;
        d.Description = QString::fromLatin1(s.description);
        devices->AddOrReplaceDevice(d);
        const unsigned char firmware[3] = {0, 8, 2};
        devices->SetDeviceParameter_DeviceFirmwareVersion(d.MacAddress_Str, firmware);
        ++n;
    }
}

QString tr(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

// The widest texts of each column: five-digit IDs, full addresses, 31-character descriptions and
// two-digit version numbers, of every kind of device.
QList<BaseDeviceInfoBackup> widestRecords()
{
    const struct
    {
        const char* model;
        int type;
        const char* description;
    } devices[] = {
        {"8107", 0xBB, "MAIN ENTRANCE GATE - BUILDING A"},
        {"8102V", 0xBB, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"},
        {"8109", 0xBB, "Garage door panel, east side 01"},
        {"8113", 0xAA, "Flat 12 - Staircase B, 3rd floor"},
        {"8116", 0xAA, "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"},
        {"8117", 0xAA, "Porter's lodge intercom (desk 2)"},
        {"8118", 0xDD, "Audio intercom - pool entrance"},
        {"8127", 0xCC, "Relays of the car park barriers"},
        {"8128", 0xEE, "Two-wire bridge of the old riser"},
    };
    QList<BaseDeviceInfoBackup> list;
    int n = 0;
    for (const auto& d : devices) {
        BaseDeviceInfoBackup r;
        r.DeviceID = QString::number(65534 - 1111 * n);
        r.IpAddress = QStringLiteral("192.168.%1.%2").arg(200 + n).arg(254 - n);
        r.MacAddr = QStringLiteral("AC:DE:48:%1:%2:%3").arg(n, 2, 10, QLatin1Char('0')).arg(88).arg(99);
        r.Description = QString::fromLatin1(d.description).left(31);
        r.ModelName = QString::fromLatin1(d.model);
        r.FwVersion = QStringLiteral("%1.%2.%3").arg(10 + n).arg(88).arg(99);
        r.TypeOfDevice = d.type;
        list << r;
        ++n;
    }
    return list;
}

template <class Dialog>
bool saveTable(Dialog* dialog, QRadioButton* byModel, const QString& name, const QDir& folder,
               const QString& language)
{
    dialog->show();
    dialog->setEnabled(true);
    if (!QTest::qWaitForWindowExposed(dialog, 5000))
        std::fprintf(stderr, "%s was not exposed\n", qPrintable(name));
    if constexpr (std::is_same_v<Dialog, form_replace_device>) {
        // The file step: the dialog takes its wider size for the table.
        dialog->SetBackupFilePath(QStringLiteral("/home/installer/backups/site.sbk"));
        dialog->on_pbSelectFile_released();
        dialog->OnGetDeviceScannedCompleted(widestRecords());
    } else {
        dialog->ShowAnalysisBox();
    }
    dialog->OnAnalizeAndPrepareDataBackupCompleted(widestRecords());
    QTest::qWait(300);
    if (qEnvironmentVariableIsSet("LAYOUTSHOT_MEASURE")) {
        for (QTableWidget* t : dialog->template findChildren<QTableWidget*>()) {
            std::fprintf(stderr, "%s: viewport %d vheader %d vscroll %d\n", qPrintable(name),
                         t->viewport()->width(), t->verticalHeader()->width(),
                         t->verticalScrollBar()->isVisible() ? t->verticalScrollBar()->width() : 0);
            for (int c = 0; c < t->columnCount(); ++c)
                std::fprintf(stderr, "  col %d width %d hint %d header %d\n", c, t->columnWidth(c),
                             static_cast<QAbstractItemView*>(t)->sizeHintForColumn(c),
                             t->horizontalHeader()->sectionSizeHint(c));
        }
    }
    bool saved = save(dialog, folder.filePath(QStringLiteral("table-%1-%2.png").arg(name, language)));
    QTest::mouseClick(byModel, Qt::LeftButton, Qt::NoModifier, QPoint(6, byModel->height() / 2));
    QTest::qWait(300);
    saved =
        save(dialog, folder.filePath(QStringLiteral("table-%1-model-%2.png").arg(name, language))) && saved;
    if constexpr (std::is_same_v<Dialog, form_replace_device>) {
        // A device of the backup chosen: the table of the site's devices of its model beside it.
        auto* table = dialog->Form()->tableBackup;
        for (int r = 0; r < table->rowCount(); ++r) {
            if (!BackupDeviceTable::isGroupRow(table, r)) {
                dialog->OnCellBackupClicked(r, 2);
                break;
            }
        }
        QTest::qWait(300);
        saved = save(dialog, folder.filePath(QStringLiteral("table-%1-chosen-%2.png").arg(name, language))) &&
                saved;
    }
    dialog->ResetAndHide();
    return saved;
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir programFolder;
    qputenv("LUMAQ_PROGRAM_DIR", programFolder.path().toLocal8Bit());
    ProgramEntry::setApplicationAttributes();
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString language = arguments.value(2, QStringLiteral("en"));
    if (arguments.size() < 2 || (language != QLatin1String("en") && language != QLatin1String("it"))) {
        std::fprintf(stderr, "usage: layoutshot <folder> [en|it]\n");
        return 2;
    }
    const QDir folder(arguments.at(1));
    QTranslator program;
    QTranslator qt;
    if (!program.load(QStringLiteral(":/translator/Languages/Wizard_") + language) ||
        !qt.load(QStringLiteral(":/translator/Languages/qt_%1.qm").arg(language))) {
        std::fprintf(stderr, "no translation for %s\n", qPrintable(language));
        return 1;
    }
    QCoreApplication::installTranslator(&program);
    QCoreApplication::installTranslator(&qt);

    NorvaDevices devices;
    MainWindow window(nullptr, &devices);
    window.setNorvaDeviceList(&devices);
    window.OnResetMainWindow();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 5000))
        std::fprintf(stderr, "the main window was not exposed\n");
    bool saved = true;

    // The boxes as their senders word them (the file names are those of an installer's laptop).
    const QString folderPath = QStringLiteral("/home/installer/backups/site-2024");
    const QString file = folderPath + QStringLiteral("/north-tower-backup-2024-05-17.sbk");
    const QList<QPair<QString, QString>> boxes = {
        {QStringLiteral("folder"),
         tr("BackupManager", "cannot write %1: no new file can be made in the folder %2 (%3)")
             .arg(file, folderPath, QStringLiteral("Permission denied"))},
        {QStringLiteral("readback"),
         tr("BackupManager",
            "The backup file %1 did not read back as it was written: it was not saved, and an "
            "earlier file of that name is left as it was.")
             .arg(file)},
        {QStringLiteral("link"),
         tr("BackupManager", "cannot write %1: it is a link to %2, which is no file")
             .arg(file, QStringLiteral("/media/usb-stick/old-backups/north-tower.sbk"))},
        {QStringLiteral("report"),
         tr("NorvaNetwork", "The PDF report could not be written to:\n%1")
             .arg(QStringLiteral("/home/installer/My Reports/north-tower-site-report.pdf"))},
        {QStringLiteral("firmware"),
         tr("NorvaNetwork", "The firmware file %1 cannot be read")
             .arg(QStringLiteral("/home/installer/firmware/8107/fw_8107_v2.8.0.tzfw"))},
        {QStringLiteral("filename"),
         tr("NorvaNetwork", "The file %1 is not a firmware file of this device")
             .arg(QStringLiteral("fw_8107-north-tower-v2.8.0-rc1-2024-05-17.tgz"))},
    };
    for (const auto& [name, text] : boxes)
        saved =
            saveBox(&window, text, folder.filePath(QStringLiteral("box-%1-%2.png").arg(name, language))) &&
            saved;

    // Spoiled settings files, said by the program itself: at start (both at once, its longest box), at
    // a refused Change Language and at a refused save of the preferences.
    auto spoil = [](const QString& name, const QByteArray& bytes) {
        QFile f(ProgramFolder::filePath(name));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    };
    spoil(QStringLiteral("Settings.ini"), "just one line of text\n");
    spoil(QStringLiteral("language.ini"), "[General]\nCURRENT_LANG=Wizard_en\nnot a setting\n");
    saved = saveBoxOf([&window] { SettingsFileNotice::sayAtStart(&window); },
                      folder.filePath(QStringLiteral("box-spoiled-at-start-%1.png").arg(language))) &&
            saved;
    saved = saveBoxOf([&window] { window.Form()->actionItalian->trigger(); },
                      folder.filePath(QStringLiteral("box-language-refused-%1.png").arg(language))) &&
            saved;
    saved = saveBoxOf(
                [&window] {
                    form_app_preferences* preferences = window.PreferencesDialog();
                    preferences->show();
                    QTest::qWait(200);
                    preferences->findChild<QPushButton*>(QStringLiteral("btnSavePreferences"))->click();
                    preferences->hide();
                },
                folder.filePath(QStringLiteral("box-preferences-refused-%1.png").arg(language))) &&
            saved;
    QFile::remove(ProgramFolder::filePath(QStringLiteral("language.ini")));
    QDir().mkdir(ProgramFolder::filePath(QStringLiteral("language.ini")));
    saved = saveBoxOf([&window] { window.Form()->actionItalian->trigger(); },
                      folder.filePath(QStringLiteral("box-language-not-a-file-%1.png").arg(language))) &&
            saved;
    QDir().rmdir(ProgramFolder::filePath(QStringLiteral("language.ini")));
    QFile::remove(ProgramFolder::filePath(QStringLiteral("Settings.ini")));
    saved =
        saveBox(&window,
                tr("ProgramEntry", "The Lumaq Revura does not start: it cannot make sure that no other copy "
                                   "of it runs on this PC.\n%1.\nRemove what is at that name, then start the "
                                   "program again.")
                    .arg(tr("SingleInstanceGuard", "%1 is a link, which is not followed")
                             .arg(QStringLiteral("/run/lumaq-revura/NorvaLumaqWizard.lock"))),
                folder.filePath(QStringLiteral("box-instance-lock-%1.png").arg(language))) &&
        saved;

    auto* viewer = new form_backup_viewer(&window);
    saved =
        saveTable(viewer, viewer->Form()->rb_order_by_Model, QStringLiteral("viewer"), folder, language) &&
        saved;
    auto* restore = new form_restore_one_or_more_devices(&window);
    saved =
        saveTable(restore, restore->Form()->rb_order_by_Model, QStringLiteral("restore"), folder, language) &&
        saved;
    auto* replace = new form_replace_device(&window);
    saved =
        saveTable(replace, replace->Form()->rb_order_by_Model, QStringLiteral("replace"), folder, language) &&
        saved;

    // A library text: the window looks it up in the catalogue, which leaves it in English.
    saved = saveFramedBox(&window, tr("MainWindow", "Update Completed!"),
                          folder.filePath(QStringLiteral("box-update-completed-%1.png").arg(language))) &&
            saved;

    auto* backup = new form_backup_system(&window);
    backup->show();
    if (!QTest::qWaitForWindowExposed(backup, 5000))
        std::fprintf(stderr, "the backup dialog was not exposed\n");
    QTest::qWait(200);
    saved = save(backup, folder.filePath(QStringLiteral("dialog-backup-%1.png").arg(language))) && saved;
    backup->hide();

    fillDeviceTable(&devices);
    window.UpdateFormDeviceTableAfterDeviceDiscovery(0);
    QTest::qWait(300);
    saved = save(window.Form()->tableNorvaDevices,
                 folder.filePath(QStringLiteral("table-devices-%1.png").arg(language))) &&
            saved;

    // Where the 8107's OTHER group draws its frame, against the Noise Attenuation check box.
    if (qEnvironmentVariableIsSet("LAYOUTSHOT_MEASURE")) {
        auto* panel = new widget_door_panel_8107_8102_common_settings(&window);
        panel->setWindowFlags(Qt::Window);
        panel->show();
        QTest::qWait(200);
        auto* group = panel->findChild<QGroupBox*>(QStringLiteral("groupBoxOtherSettings"));
        auto* check = panel->findChild<QCheckBox*>(QStringLiteral("chkEnableNoiseAttenuation"));
        // The frame's top line as drawn: the first row that differs from the group's top row, at
        // x = 50 (right of the title, left of the check box).
        const QImage drawn = group->grab().toImage();
        const int edge = 50;
        const int background = qGray(drawn.pixel(edge, 0));
        int frameTop = -1;
        for (int y = 1; y < drawn.height() && frameTop < 0; ++y) {
            if (qAbs(qGray(drawn.pixel(edge, y)) - background) > 12)
                frameTop = y;
        }
        QStyleOptionButton box;
        box.initFrom(check);
        const QRect indicator = check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, check);
        std::fprintf(
            stderr,
            "OTHER: box %d,%d %dx%d, frame from y %d; Noise Attenuation %d..%d, its indicator %d..%d\n",
            group->x(), group->y(), group->width(), group->height(), frameTop, check->y(),
            check->y() + check->height(), check->y() + indicator.top(), check->y() + indicator.bottom() + 1);
        save(panel, folder.filePath(QStringLiteral("panel-8107-common-%1.png").arg(language)));
        delete panel;
    }

    window.setClosing();
    Prompts::setInstance(nullptr);
    return saved ? 0 : 1;
}

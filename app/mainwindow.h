#pragma once

#include "cloud/norva_update__product_last_version_row.h"
#include "cloud/wizard_upload_to_cloud_dev_tables.h"
#include "common/appsettings.h"
#include "registry/choice_report_typedef.h"
#include "report/reportdevices.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QMainWindow>
#include <QMetaObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <functional>

namespace Ui {
class MainWindow;
}

class NorvaDevices;
class QSignalMapper;
class form_backup_choose_on_application_startup;
class form_backup_system;
class form_backup_viewer;
class form_replace_device;
class form_restore_one_or_more_devices;
class form_restore_system_backup;
class form_update_multi_devices;
class form_update_one_or_more_devices;
class TaskbarButton;
class TaskbarProgress;
class form_app_preferences;
class form_login;
class form_reset_one_or_more_devices;
class form_copy_device_setting;
class form_NorvaPDFReport;
class Wizard__LinkSiteToNorvaCloud;

// The program's main window: the device table, the discovery button, the status labels and the
// menus from which every other feature starts. Its slots run in the GUI thread; the network manager
// drives it through signals, several of them over blocking connections.
//
// Source files by subject: mainwindow.cpp (form, state, reset, close), mainwindow_devicetable.cpp,
// mainwindow_commands.cpp, mainwindow_messages.cpp (messages, progress, operation status) and
// mainwindow_about.cpp (About, language, new-version notice).
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    MainWindow(QWidget* parent, NorvaDevices* devices);
    ~MainWindow() override;

    // --- Hand-over from the program entry --------------------------------------------------------
    void setNorvaDeviceList(NorvaDevices* devices);
    void SetFirmwareUpdaterVersion(const QString& version);
    // Keeps the settings copy wizard for the whole run and hides it.
    void SetCopyDeviceSettingForm(form_copy_device_setting* wizard);
    form_copy_device_setting* CopyDeviceSettingForm() const { return m_copyWizard; }
    QString FirmwareUpdaterVersion() const { return m_firmwareUpdaterVersion; }

    // Operations counted device by device while their dialog is visible (firmware update, backup,
    // restore, replace). The setters of those dialogs register them here; the status slot tells the
    // running operation by the first registered dialog that is visible, in the order of the kinds.
    enum class CountedOperation
    {
        Backup,
        Restore,
        Replace,
        Update,
    };
    struct CountedOperationDialog
    {
        QPointer<QWidget> dialog;
        CountedOperation kind = CountedOperation::Update;
        std::function<int()> deviceCount;
        std::function<void()> endOfOperation; // what closes or resets the dialog at the end
    };
    void addCountedOperationDialog(const CountedOperationDialog& operation);
    // The operation commands set the counter of their kind to 1 (and the update command clears the
    // question-answered flag) when they open their dialog.
    void startCountedOperation(CountedOperation kind);
    int operationCounter(CountedOperation kind) const;
    // The clock of the expected end in the progress labels (tests set their own).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // How the language switch ends this instance and starts the next one: once the window has
    // closed as on any close (a firmware update under way ends first), quitApplication, then
    // launchDetached with the next instance's arguments. The defaults quit the application and start
    // the program detached at once; the program entry starts it only once this run has ended, and
    // tests replace both.
    using DetachedLauncher = std::function<bool(const QString& program, const QStringList& arguments)>;
    void setRestartHooks(std::function<void()> quitApplication, DetachedLauncher launchDetached);
    // What the language switch hands the next instance, from this run's argument list (path first).
    static QStringList restartArguments(const QStringList& arguments);
    // The argument a restarted instance gets: it waits for the instance before it to end (its
    // single-instance lock) instead of refusing to start.
    static constexpr char AfterRestartArgument[] = "--after-language-switch";

    // Whether a device's firmware update is under way (asked from the GUI thread; the program entry
    // asks the network manager). A close request meanwhile waits for the update's end, at most
    // closeWaitMs, saying so in the status line; the program then closes.
    static constexpr int FirmwareUpdateCloseWaitMs = 180000;
    void setFirmwareUpdateProbe(std::function<bool()> underWay, int closeWaitMs = FirmwareUpdateCloseWaitMs);

    // --- Dialogs of the firmware update and the system backup (kept hidden, shown by the commands) --
    // (mainwindow_maintenance.cpp)
    void SetUpdateOneOrMoreDevicesForm(form_update_one_or_more_devices* form);
    void SetUpdateMultiDevicesForm(form_update_multi_devices* form);
    void SetBackupSystemForm(form_backup_system* form);
    void SetRestoreSystemBackupForm(form_restore_system_backup* form);
    void SetRestoreOneOrMoreDevicesForm(form_restore_one_or_more_devices* form);
    void SetReplaceDeviceForm(form_replace_device* form);
    void SetBackupViewerForm(form_backup_viewer* form);
    void SetBackupChooseOnApplicationStartupForm(form_backup_choose_on_application_startup* form,
                                                 const QString& backupPath);
    form_backup_choose_on_application_startup* BackupChooseOnApplicationStartupForm() const;

    // --- Device table helpers --------------------------------------------------------------------
    // At most 5 decimal digits, value 2 to 65530.
    static bool CheckIfDeviceIdTextIsValid(const QString& text);
    // The four bytes of a dotted IPv4 text (a non-number gives 0, each kept to its low 8 bits).
    static QByteArray Extract_TheFourNumbersFromIpAddress(const QString& text);
    bool IsValueUsedMoreThanOnceOnDevicesTable(const QString& text, int column) const;
    void ClearDuplicateMarksOnDevicesTable(const QString& oldText, const QString& newText, int column);

    // --- State read by tests ---------------------------------------------------------------------
    bool IsOfflineMode() const { return m_bOfflineMode; }
    // Set when the window closes (or the program ends): from then on the workers' calls into this
    // window are answered at once, without a box or a dialog (questions read as No).
    bool IsClosing() const { return m_closing; }
    void setClosing() { m_closing = true; }
    bool AreDevicesHeld() const { return m_bDevicesHeld; }
    bool HasDuplicates() const { return m_bDuplicates; }
    bool AreVersionsReceived() const { return m_bVersionsReceived; }
    QVector<norva_update__product_last_version_row> LatestVersions() const { return m_latestVersions; }
    QProgressDialog* ProgressDialog() const { return m_progressDialog; }
    TaskbarButton* Taskbar() const { return m_taskbarButton; }
    form_app_preferences* PreferencesDialog() const { return m_preferences; }
    const QTimer& DiscoveryTimer() const { return m_discoveryTimer; }
    Ui::MainWindow* Form() const { return ui; }
    form_NorvaPDFReport* ReportDialog() const { return m_reportDialog; }
    form_reset_one_or_more_devices* ResetDevicesDialog() const { return m_resetDevicesDialog; }
    form_login* LoginDialog() const { return m_loginDialog; }
    Wizard__LinkSiteToNorvaCloud* LinkWizard() const;
    QStringList LinkList() const { return m_linkList; }

signals:
    // To the network manager (see the program's wiring for the connection types).
    void ShutdownNorvaNetwork();
    void StartDiscoveryProcedure();
    void StartReleaseProcedure();
    bool CheckIfCurrentNetworkCardHasTheTzMagicIP();
    // An identity edit of the device table: column 0 the ID (value: the new ID as an unsigned
    // 16-bit number), 1 the IP address (value: the four address bytes a, b, c, d of a.b.c.d as a
    // QByteArray), 3 the description (value: the QString). The value travels as a copy.
    void DeviceParamChanged(QString DeviceMAC_Str, unsigned short DeviceID, unsigned short DeviceParamIndex,
                            QVariant NewValue);
    void GetOutdoorPanelDetails_AndShowForm(unsigned short DeviceID, QString DeviceIP);
    void GetIntercomDetails_AndShowForm(unsigned short DeviceID, QString DeviceIP);
    void GetIoModuleDetails_AndShowForm(unsigned short DeviceID, QString DeviceIP);
    void GetIpInterfaceDetails_AndShowForm(unsigned short DeviceID, QString DeviceIP);
    void PutDeviceInBootloaderMode(unsigned short DeviceID);
    void PutDeviceInBootloaderModeAndStartUpdateProcess(unsigned short DeviceID, QString FirmwarePath);
    void PutDeviceInBootloaderModeAndStartUpdateProcessRPI(unsigned short DeviceID, QString FirmwarePath);
    void GetGlobalParamsAndShowForm();
    void ApplyAllChangesToDevices__InOfflineMode();
    void ResetAllDevicesToFactorySettings();
    void ResetOneOrMoreDeviceToFactorySettings(QList<unsigned short> DeviceIDs);
    void StartDevicesChecksBeforeLinkToVeVodod();
    void StartLinkDevicesToNorvaCloud(QStringList list);
    void StartUnlinkDevicesFromNorvaCloud();
    void RestoreSystemBackupFast(bool fast);
    // To the dialogs of the copy and update commands.
    void StartCopyDevice(NorvaDevices* devices);
    void StartUpdateOneOrMoreDevices(NorvaDevices* devices);
    void StartUpdateMultiDevices(NorvaDevices* devices);
    // The site report: the PDF path, the sections chosen and the devices (null: every device).
    void StartSiteReportCreation_Pdf(QString pdfPath, choice_report_typedef choice, ReportDevices devices);

public slots:
    // State of the window
    void OnResetMainWindow();
    void OnEnableDisableMainWindow(bool bEnable);

    // Device table
    void UpdateFormDeviceTableAfterDeviceDiscovery(int CurrentNetworkAdapterIndex);
    void OnTableNorvaDevicesCellChanged(int ChangedRow, int ChangedColumn);
    void OnSetPrecedentValueOnDevicesTable(unsigned short DeviceParamIndex, QString DeviceMAC_Str);
    void OnUpdate_MainWindow_TableRow(QString DeviceMAC_Str, QString DeviceID, QString DeviceIP,
                                      QString DeviceDescription);
    void OnBtnEditDevicePropertiesPressed(int ItemRow);
    void OnBtnUpdateDeviceFirmwarePressed(int ItemRow);

    // Commands
    void OnBtnDiscoveryDeviceClicked();
    void OnTimer1Elapsed();
    void OnActionCreateSiteReportPdfTriggered(bool checked);
    void OnChoicePdfReportKindButtonClicked(ReportDevices devices);
    void OnLinkSiteToNorvaCloudButtonClicked(bool checked);
    void OnUnlinkSiteFromNorvaCloudButtonClicked(bool checked);
    void OnActionLoginNorvaCloudTriggered(bool checked);
    void on_btnShowDeviceGlobalParameterForm_clicked();
    void OnActionResetAllDevicesTriggered();
    void OnActionResetOneOrMoreDevicesTriggered();
    void OnActionEditPreferencesTriggered();
    void OnCopySettingClicked(bool checked);
    void OnUpdateOneOrMoreDevicesClicked(bool checked);
    void OnCreateSystemBackupClicked(bool checked);
    void OnRestoreAllSistemClicked(bool checked, bool fast = false);
    void OnRestoreAllSistemFastClicked(bool checked);
    void OnRestoreSpecificDevicesEmitted(bool checked, bool fast = false);
    void OnRestoreSpecificDevicesFastEmitted(bool checked);
    void OnReplaceDeviceClicked(bool checked);
    void OnBackupViewerClicked(bool checked);
    void on_btnOfflineModeApplyAllChanges_clicked();
    void OnViewDevicePropertiesWindow(unsigned short id, unsigned short button);
    void OnApplyAllChangesToDevices__InOfflineMode__Esit(bool ok);
    void OnCloseApplication();

    // Messages, progress and the status of running operations
    void OnViewMessageBox(QString text, unsigned char kind);
    bool OnViewMessageBox_YesOrNo(QString title, QString text, unsigned char kind);
    void OnChangeStatusLabelText(QString text);
    bool OnShow_ProgramMainWindow_ProgressDialog(bool show, QString title, bool cancelDisabled, QString text,
                                                 uint32_t minimum, uint32_t maximum, uint32_t value);
    bool OnUpdateDeviceProcess_NewStatus(int MinProgressBarValue, int MaxProgressBarValue,
                                         int CurrProgressBarValue, QString MessageToShow,
                                         bool bAskQuestionToUser, bool bAskQuestionToUserWithAlert,
                                         bool bUpdateProcessCompleted, bool bUpdateProcessCompleted__Esit);
    void OnBackupError(int code, QString text);
    void OnCalculateTimeToFinish(int seconds);
    // The seconds still to wait before a device may be put into bootloader mode (0: the wait is over),
    // shown in the progress box (mainwindow_messages.cpp).
    void OnBootloaderModeWait(int seconds);
    // The seconds left of a procedure's wait until no other device announces itself in bootloader
    // mode; 0 when it is over.
    void OnAnnouncementsWait(int seconds);
    void OnBackupChooseOnApplicationStartup(QString value);
    void OnBackupChooseOnApplicationStartupDiscoverFinish(QString value);

    // Settings operations (mainwindow_settingsoperations.cpp): the cloud login the network manager
    // asks for (blocking; true when a user is logged in afterwards).
    bool OnMakeLogin();

    // About, language, new versions
    void OnActionAboutTriggered();
    void OnEnglishClicked(bool checked);
    void OnItalianClicked(bool checked);
    void
    OnNorvaUpdate__CurrentSwVersionsReceivedFromServer(QVector<norva_update__product_last_version_row> rows);

    // Cloud link (mainwindow_cloudlink.cpp): the login dialog's result, the wizard after the
    // checks, the link after the wizard.
    void OnNorvaCloud_LoginEsit(bool ok);
    void OnStartLinkDevicesToNorvaCloudWizard(QVector<wizard_upload_to_cloud_dev_tables> devices);
    void OnWizard__LinkSiteToNorvaCloudCompleted(bool ok, QStringList list);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Device table
    void setUpDeviceTableColumns();
    void AddDeviceRowToTable(const QString& idText, const QString& ipText, const QString& macText,
                             unsigned char typeOfDevice, const QString& firmwareText, int row,
                             bool initialized, unsigned char firmwareClass, bool oldFirmwareOnSite);
    int rowOfMac(const QString& macText) const;
    void setCellText(int row, int column, const QString& text);
    void putDeviceListValueBack(int row, int column, const QString& macText);
    // Changes the window makes to the table itself send nothing.
    void muteCellEdits();
    void unmuteCellEdits();

    // Commands
    void startDiscoveryAnimation();
    void stopDiscoveryAnimation();
    // True (after the refusal box) in offline mode.
    bool refusedInOfflineMode(bool capitalText);
    // True when the PC's card in use carries the service address; otherwise the refusal box.
    bool serviceAddressPresent();
    // Saves the language and restarts the program; a language file that cannot be written (or
    // would lose lines) is said in a box, and the program goes on as it is.
    void setLanguage(const QString& language);
    void restartAfterClose();
    void setUpSettingsOperations();
    // The login dialog and its result (mainwindow_cloudlink.cpp).
    void setUpCloudLogin();

    // Closing
    bool firmwareUpdateUnderWay() const;
    void closeAfterFirmwareUpdate();

    // Messages
    void closeProgressDialog();
    void fitProgressDialogToText();
    QString countedLabel(const CountedOperationDialog& operation, const QString& statusText, int counter,
                         int count) const;
    // What the box says while a device may not yet be put into bootloader mode.
    static QString waitLine(int seconds);
    static QString announcementsLine(int seconds);
    // Every backup dialog reset and hidden (a backup error ends whatever ran).
    void resetBackupDialogs();
    // Runs `show` now, or once the backup file being written has been reported.
    void afterBackupSave(std::function<void()> show);
    // Offline refusal, service-address refusal: true when the command may go on (and its dialog
    // is there).
    bool maintenanceCommandAllowed(const QWidget* dialog);
    void showOperationDialog(QWidget* dialog);
    int& counterOf(CountedOperation kind);

    Ui::MainWindow* ui;
    NorvaDevices* m_devices = nullptr;
    TaskbarButton* m_taskbarButton = nullptr;
    TaskbarProgress* m_taskbarProgress = nullptr;
    form_app_preferences* m_preferences = nullptr;
    form_copy_device_setting* m_copyWizard = nullptr;
    form_NorvaPDFReport* m_reportDialog = nullptr;
    bool m_bOfflineMode = false;
    AppSettings m_settings;
    quint16 m_discoveryAnimationCounter = 0;
    QStringList m_linkList;
    QString m_reportPath;
    QPointer<QProgressDialog> m_progressDialog;
    QSignalMapper* m_rowButtonMapper = nullptr;
    bool m_bDevicesHeld = false;
    bool m_bDuplicates = false;
    QTimer m_discoveryTimer;
    QMetaObject::Connection m_discoveryTimerConnection;
    bool m_bLoggedIn = false;
    bool m_bQuestionAnswered = false;
    bool m_bStoredAnswer = false;
    int m_tableDesignHeight = 0;
    int m_tableTop = 0;
    QVector<norva_update__product_last_version_row> m_latestVersions;
    bool m_bVersionsReceived = false;
    QString m_firmwareUpdaterVersion;
    int m_updateCounter = 1;
    int m_backupCounter = 1;
    int m_restoreCounter = 1;
    QVector<CountedOperationDialog> m_countedOperations;
    QPointer<form_update_one_or_more_devices> m_updateOneOrMoreForm;
    QPointer<form_update_multi_devices> m_updateMultiForm;
    QPointer<form_backup_system> m_backupForm;
    QPointer<form_restore_system_backup> m_restoreForm;
    QPointer<form_restore_one_or_more_devices> m_restoreChosenForm;
    QPointer<form_replace_device> m_replaceForm;
    QPointer<form_backup_viewer> m_viewerForm;
    QPointer<form_backup_choose_on_application_startup> m_startupChoiceForm;
    QString m_startupBackupPath;
    int m_secondsToFinish = 0;
    int m_bootloaderWaitSeconds = 0; // shown in the progress box while a procedure waits
    int m_announcementsWaitSeconds = 0; // likewise, until no other device announces itself
    bool m_waitBoxOwn = false;       // the progress box was opened for the wait alone
    QString m_lastStatusText;
    QDateTime m_expectedEnd; // when the latest estimate was made, plus its seconds
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
    int m_cellEditsMuted = 0;
    bool m_closing = false;
    std::function<bool()> m_firmwareUpdateUnderWay;
    int m_firmwareUpdateCloseWaitMs = FirmwareUpdateCloseWaitMs;
    bool m_closeAfterFirmwareUpdate = false; // a close request waits for the update's end
    bool m_closeWaitOver = false;
    QTimer m_closeWaitTimer;
    QElapsedTimer m_closeWaitClock;
    std::function<void()> m_quitApplication;
    DetachedLauncher m_launchDetached;
    bool m_restartAfterClose = false; // the language switch: the next instance once the window closed
    form_reset_one_or_more_devices* m_resetDevicesDialog = nullptr;
    form_login* m_loginDialog = nullptr;
    QPointer<Wizard__LinkSiteToNorvaCloud> m_linkWizard;
};

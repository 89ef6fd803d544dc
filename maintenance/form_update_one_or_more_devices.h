#pragma once

#include <QDialog>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>

class NorvaDevices;
class QListWidgetItem;
class QShortcut;
class QTimer;
struct NorvaDevice;

namespace Ui {
class form_update_one_or_more_devices;
}

// The firmware update of chosen devices of one model with one file: the installer picks the model,
// ticks devices and chooses the file; the network manager runs the update and closes the dialog.
class form_update_one_or_more_devices : public QDialog
{
    Q_OBJECT
public:
    explicit form_update_one_or_more_devices(QWidget* parent = nullptr);
    ~form_update_one_or_more_devices() override;

    // The number of devices sent with the last UpdateDevices.
    int GetDevicesCount() const { return m_devicesCount; }
    Ui::form_update_one_or_more_devices* Form() const { return ui; }

    // Set by the opener before each showing: ".hex" files are offered too.
    bool DeveloperMode = false;

signals:
    void UpdateDevices(QList<QString> devices, QString path, bool erase_device);

public slots:
    void OnAddDeviceModelToUpdateOneOrMoreDevicesForm(NorvaDevices* devices);
    void OnCloseUpdateOneOrMoreDeviceForm();
    void OnDeviceListItemClicked(QListWidgetItem* item);
    void OnDeviceListItemChanged(QListWidgetItem* item);
    void OnRotationTimerElapsed();
    void ShowCheckboxEnableEraseDevice();

private slots:
    void on_cbModelDevice_currentTextChanged(const QString& text);
    void on_pbSelectAll_released();
    void on_pbUnSelectAll_released();
    void on_pbUpdate_released();
    void on_rbOrderById_clicked(bool checked);
    void on_rbOrderByIp_clicked(bool checked);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void addRow(const NorvaDevice& device);
    void routeItemChanges(bool on);
    void setAllChecked(Qt::CheckState state);
    // Update is enabled while at least one row is ticked.
    void refreshUpdateButton();
    void reorder(bool byId);

    Ui::form_update_one_or_more_devices* ui;
    NorvaDevices* m_devices = nullptr;
    QStringList m_modelNames;
    bool m_itemChanged = false;
    int m_devicesCount = 0;
    QTimer* m_rotationTimer = nullptr;
    int m_angle = 0;
    int m_phase = 0;
    int m_tickCounter = 0;
    QShortcut* m_eraseShortcut = nullptr;
    QMetaObject::Connection m_itemChangedRouting;
};

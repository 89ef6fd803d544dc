#pragma once

#include <QDialog>
#include <QList>

namespace Ui {
class form_reset_one_or_more_devices;
}
class NorvaDevices;

// The installer ticks the devices to put back to factory settings (initialised devices except IP
// interfaces); after a confirmation their IDs go to the network manager, in the list's order.
class form_reset_one_or_more_devices : public QDialog
{
    Q_OBJECT

public:
    explicit form_reset_one_or_more_devices(QWidget* parent);
    ~form_reset_one_or_more_devices() override;

    void setNorvaDeviceList(NorvaDevices* devices);
    Ui::form_reset_one_or_more_devices* Form() const { return ui; }

signals:
    void ResetOneOrMoreDeviceToFactorySettings(QList<unsigned short> DeviceIDs);

public slots:
    void on_btnSelectAll_clicked();
    void on_btnDeselectAll_clicked();
    void on_btnCancel_clicked();
    void on_btnResetDevices_clicked();
    void OnListItems__SelectionChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setAllChecked(bool checked);

    Ui::form_reset_one_or_more_devices* ui;
    NorvaDevices* m_devices = nullptr;
};

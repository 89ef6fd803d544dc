#pragma once

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>

class NorvaDevices;

namespace Ui {
class form_update_multi_devices;
}

// The firmware update by model: one file per model, recognised from the model name in its path;
// every listed device is updated with the file of its model.
class form_update_multi_devices : public QDialog
{
    Q_OBJECT
public:
    explicit form_update_multi_devices(QWidget* parent = nullptr);
    ~form_update_multi_devices() override;

    int GetDevicesCount() const { return m_devicesCount; }
    QMap<unsigned short, QString> ModelFiles() const { return m_modelFiles; }
    Ui::form_update_multi_devices* Form() const { return ui; }

    // The model of a firmware path: the one model name the path holds; 0 (with the refusal's
    // text) for a path that names none, or more than one.
    static unsigned short ModelOfPath(const QString& path, QString* refusal);

    bool DeveloperMode = false;

signals:
    void UpdateMultiDevices(QList<unsigned short> devices, QMap<unsigned short, QString> paths,
                            bool erase_device);

public slots:
    void OnAddDeviceToUpdateMultiDevicesForm(NorvaDevices* devices);
    // The end of the run, whatever its outcome: the network core announces it once every device
    // has been tried.
    void OnCloseUpdateOneOrMoreDeviceForm();
    void reject() override;

private slots:
    void on_pbSelect_released();
    void on_pbClear_released();
    void on_pbUpdate_released();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Ui::form_update_multi_devices* ui;
    NorvaDevices* m_devices = nullptr;
    int m_devicesCount = 0;
    QMap<unsigned short, QString> m_modelFiles;
};

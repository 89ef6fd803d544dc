#pragma once

#include "copy/choice_copy_device.h"
#include "registry/norvadevice.h"

#include <QDialog>
#include <QList>
#include <QString>

namespace Ui {
class form_copy_device_setting;
}

class NorvaDevices;
class QCheckBox;
class QCloseEvent;
class QListWidget;
class QListWidgetItem;
class QMediaPlayer;
class QMediaPlaylist;
class QShortcut;
class QVideoWidget;

// The copy wizard: model, source device, kinds of settings, target devices. It offers as source
// only a device whose firmware can copy, as targets only devices of the source's major and minor
// firmware, and sends the choice to the network manager's copy procedure; it closes when that
// procedure says it has ended. One wizard lives for the whole run, hidden between uses.
class form_copy_device_setting : public QDialog
{
    Q_OBJECT
public:
    using CHOICE_COPY_DEVICE = ::CHOICE_COPY_DEVICE;

    explicit form_copy_device_setting(QWidget* parent = nullptr);
    ~form_copy_device_setting() override;

    // The options from the check boxes of page 2, every group alike.
    CHOICE_COPY_DEVICE ReadCopyChoice();
    void SetOptionToolTips();
    // Disables the twenty ordinary option boxes; check marks stay.
    void DisableOptionCheckBoxes();
    void CollectDeviceModels();
    void FillModelComboBox();
    bool IsTargetDeviceCompatible(const NorvaDevice& target);
    bool IsTargetRowCompatible(int row);
    void AddSelectableDeviceItem(QListWidget* list, const QString& text, const NorvaDevice& device);
    void AddUnavailableDeviceItem(QListWidget* list, const QString& text, const NorvaDevice& device);
    static bool CompareDevicesByIp(const NorvaDevice& a, const NorvaDevice& b);

    // State read by tests.
    Ui::form_copy_device_setting* Form() const { return ui; }
    int PageIndex() const { return m_pageIndex; }
    int SourceRow() const { return m_sourceRow; }
    QString ChosenModel() const { return m_chosenModel; }
    QStringList ModelNames() const { return m_modelNames; }
    bool IsPictureRunning() const { return m_pictureRunning; }
    QMediaPlayer* PicturePlayer() const { return m_player; }
    QVideoWidget* PictureView() const { return m_pictureView; }
    // The two animations the hidden picture plays, as resource URLs.
    static QStringList PictureAddresses();
    // The lowest firmware (major, minor, patch) a device of the model needs to take part.
    static void MinimumFirmware(unsigned short modelId, unsigned char version[3]);

signals:
    void CopyDeviceEeprom(QString source, QList<QString> targets,
                          form_copy_device_setting::CHOICE_COPY_DEVICE options);

public slots:
    void OnAddDeviceModelToCopyDeviceForm(NorvaDevices* devices);
    void OnFinishCopyDevice();
    void EasterEggStart();
    void onSourceListItemClicked(QListWidgetItem* item);
    void onTargetListItemClicked(QListWidgetItem* item);

    // Bound by name to the form's widgets.
    void on_cbModelDevice_currentTextChanged(const QString& text);
    void on_btnNextFirstPage_released();
    void on_btnNextSecondPage_released();
    void on_btnNextThirdPage_released();
    void on_btnBackSecondPage_released();
    void on_btnBackThirdPage_released();
    void on_btnBackFourthPage_released();
    void on_pb_selectAll_released();
    void on_pb_deselectAll_released();
    void on_btnSelectAllDevice_released();
    void on_btnDeselectAllDevice_released();
    void on_rb_order_by_Id_released();
    void on_rb_order_by_Ip_released();
    void on_rb_order_by_Id_2_released();
    void on_rb_order_by_Ip_2_released();
    void on_btnCopyDevice_released();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QCheckBox* box(const char* flag) const;
    void applyOptionFirmwareRules();
    void uncheckListEntries(QListWidget* list);
    void uncheckOrderingButtons(bool sourceList, bool targetList);
    void showPage(int index);
    void updateSelectedCount(int count);
    void orderList(QListWidget* list, bool byIp);
    void stopPicture();
    // The ID token of the source entry, or an empty text.
    QString sourceToken() const;
    bool isSelectable(const QListWidgetItem* item) const;
    QList<NorvaDevice> devicesOfChosenModel() const;
    static QString idToken(const QListWidgetItem* item);
    static bool firmwareAtLeastMinimum(const NorvaDevice& device);

    Ui::form_copy_device_setting* ui;
    NorvaDevices* m_devices = nullptr;
    QList<QString> m_modelNames;
    int m_sourceRow = -1;
    QString m_chosenModel;
    CHOICE_COPY_DEVICE m_copyOptions;
    QMediaPlayer* m_player = nullptr;
    QVideoWidget* m_pictureView = nullptr;
    QMediaPlaylist* m_playlist = nullptr;
    QShortcut* m_shortcut = nullptr;
    int m_pageIndex = 0;
    bool m_pictureRunning = false;
};

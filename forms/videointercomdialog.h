#pragma once

#include "forms/optiondialogframe.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QVector>

#include <array>
#include <cstdint>
#include <functional>

class ComboField;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class VideoIntercomFields;
class eeprom__section_input_settings;
class eeprom__section_norva_cloud_settings;
class eeprom__section_output_settings;
class widget_action_settings;
class widget_address_book;
class widget_advanced_network_settings;
class widget_device_input_settings;
class widget_device_output_settings;
class widget_ringtone_repeater_settings;
class widget_tz_cloud_settings;

// What the option dialogs of the video intercoms 8116 and 8117 share: a 128 KB image with the same
// sections, twelve action slots and six address books kept as device files, the GENERAL and ADV.
// own fields, and the thermostat books behind a firmware gate. The model's dialog sets up its form
// (the widgets are found by their object names), hands over its two image objects and says where
// it differs: thermostat firmware, the cameras book's element types, the INTERCOMS sub-tab, tab
// height, and fields of its own (the 8116's bus address).
class VideoIntercomDialog : public OptionDialogFrame
{
    Q_OBJECT

public:
    ~VideoIntercomDialog() override;

    // The files, in the order they are asked for at a show (thermostat books last, behind the gate).
    static const QStringList& actionFileNames();
    static const QStringList& addressBookFileNames();

signals:
    void StartUnlinkDeviceFromNorvaCloud(unsigned short DeviceID);
    void TrigRemoteRelay(unsigned short DeviceID, QString DeviceIP, uint32_t RelayNumber);
    void ReadFileFromDevice(unsigned short DeviceID, QString FileName, bool bShowProgressDialog,
                            unsigned char WindowID);

public slots:
    void OnWrite_EepromAndFiles_Esit(unsigned short DeviceID, bool ok);
    void OnTrigRemoteRelay(uint32_t output);
    void OnEepromSection__AdvancedNetworkParametersChanged(bool changed, bool valid);
    void OnEepromSection__RingtoneRepeaterParametersChanged(bool changed, bool valid);
    void OnEepromSection__OUT1_ParametersChanged(bool changed, bool valid);
    void OnEepromSection__OUT2_ParametersChanged(bool changed, bool valid);
    void OnEepromSection__IN1_ParametersChanged(bool changed, bool valid);
    void OnEepromSection__IN2_ParametersChanged(bool changed, bool valid);
    void OnFileChanged(QString fileName);
    void OnOperation__UnlinkDeviceFromNorvaCloud__Finished(unsigned short id, bool ok, QString text,
                                                            QByteArray image, QByteArrayList files);
    void OnFileReadedFromDevice(unsigned short DeviceID, QString FileName, bool ok, QByteArray data);
    void OnCheckBoxParameter_Changed(bool checked);
    void OnComboBoxParameter_CurrentIndexChanged(int index);
    void OnTextBoxParameter_TextEdited(QString text);
    void OnRadioButton_Clicked();
    void OnInputActionSettings_SetEnabled(uint32_t input, bool enabled);
    void on_tabWidget_currentChanged(int index);
    void ValidateAllDeviceParameters__AndEnableApplyChangesButton() override;

protected:
    // The model's two image objects seen through what both models share.
    struct ImageViews
    {
        VideoIntercomFields* fields = nullptr;
        eeprom__section_norva_cloud_settings* cloud = nullptr;
        std::array<eeprom__section_input_settings*, 2> inputs{};
        std::array<eeprom__section_output_settings*, 2> outputs{};
    };
    struct Model
    {
        const char* className;
        unsigned char thermostatMinor;         // thermostat books from firmware 1.<minor> on
        QVector<unsigned short> cameraTypes;   // element types of the cameras book, in order
        bool keepIntercomsTab;
        int mainTabHeight;
    };

    VideoIntercomDialog(QWidget* parent, widget_options_base* base, const Model& model);

    // Called by the model's constructor once its form is set up and its images exist.
    void build(const ImageViews& local, const ImageViews& device);
    // A combo of the model's own (after build): its items with their stored values, how the
    // stored value is read and written, and whether the local image differs from the device's.
    void addOwnCombo(QComboBox* combo, const QStringList& items, const QVector<int>& values,
                     std::function<int()> read, std::function<void(int)> write, std::function<bool()> differs);

    // Item texts "first" ... "last", and the values first, first + 1, ... (count of them).
    static QStringList numberTexts(int first, int last);
    static QVector<int> numberValues(int first, int count);

    void LoadDeviceParameters(unsigned short id, const QByteArray& ip4, const QString& ipText,
                              const QByteArray& image);
    void ValidateIntercomParameters();
    // The show slot's work: a whole image loads and shows the dialog; a short one is dropped.
    void showDevice(unsigned short id, const QByteArray& ip4, const QString& ipText, const QByteArray& image);

    void closing() override;

private:
    enum Section { Own, AdvancedNetwork, Ringtone, Out1, Out2, In1, In2, Count };
    struct Pair
    {
        bool changed = false;
        bool valid = true;
    };
    struct OwnCombo
    {
        ComboField* field;
        std::function<bool()> differs;
    };
    struct ActionSlot
    {
        widget_action_settings* editor;
        QString fileName;
        bool standby;
    };
    struct Book
    {
        widget_address_book* editor;
        QString fileName;
        QVector<unsigned short> types;
    };
    enum BookIndex { Heat, Cold, Intercoms, Cameras, Outputs, Integrations, BookCount };

    template <class T>
    T* widget(const char* name) const;
    void sectionChanged(Section section, bool changed, bool valid, const char* debugLine);
    void loadSectionPanels(bool reconnect);
    void loadBooks();
    void loadActionEditors();
    void loadOwnFields();
    void bindBook(BookIndex index);
    void bindAction(const ActionSlot& slot);
    void bindHeldFiles();
    void requestBooks(std::initializer_list<BookIndex> books);
    void passOutputNamesToThermostatBooks();
    void setInputActionGroupsEnabled(int input, bool enabled);
    bool firmwareAtLeast(unsigned char major, unsigned char minor) const;
    bool bindingCodeAcceptable() const;

    Model m_model;
    ImageViews m_local;
    ImageViews m_deviceImage;
    std::array<Pair, Count> m_pairs;
    bool m_thermostat = false;
    QVector<OwnCombo> m_ownCombos;

    QTabWidget* m_tabs = nullptr;
    QVector<QTabWidget*> m_innerTabs;
    QLabel* m_gatewayWarning = nullptr;
    QLabel* m_passwordWarning = nullptr;
    QLabel* m_bindingWarning = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_bindingCode = nullptr;
    QString m_loadedBindingCode;
    QCheckBox* m_recallMute = nullptr;
    QCheckBox* m_noiseAttenuation = nullptr;
    QLineEdit* m_mirtaPort = nullptr;
    std::array<std::array<QGroupBox*, 2>, 2> m_inputActionGroups{};

    widget_tz_cloud_settings* m_cloud = nullptr;
    widget_advanced_network_settings* m_advancedNetwork = nullptr;
    widget_ringtone_repeater_settings* m_ringtone = nullptr;
    std::array<widget_device_input_settings*, 2> m_inputs{};
    std::array<widget_device_output_settings*, 2> m_outputs{};
    QVector<Book> m_books;
    QVector<ActionSlot> m_actions; // IN1 standby, IN1 conversation, IN2 ..., then the buttons
};

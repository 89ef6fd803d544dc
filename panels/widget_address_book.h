#pragma once

#include "common/address_book_device_info_typedef.h"
#include "registry/addressbookelement.h"

#include <QModelIndex>
#include <QPoint>
#include <QVector>
#include <QWidget>

class NorvaDevices;
class NorvaDevice_FileManager;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class widget_address_book__add_local_output;
class widget_address_book__add_norva_device_single_output;
class widget_address_book__add_norva_door_panel;
class widget_address_book__add_norva_intercom;
class widget_address_book__add_rtsp_camera;
class widget_address_book__add_sip_device;
class widget_address_book__add_sip_device_direct;
class widget_address_book__add_web_page;

namespace Ui {
class widget_address_book;
class widget_address_book__small_ui;
} // namespace Ui

// Shows and edits one address-book file of a device, in place in the local copy of the device's
// file table: the list of elements (icon, text, tool tip, delete icon), the element-type choice
// with the editor of the chosen type, the count, "Empty", drag and drop and the Delete key. Every
// change of the rows is announced with FileChanged(file name).
class widget_address_book : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaxElementTypes = 10;

    explicit widget_address_book(QWidget* parent = nullptr, bool compact = false);
    ~widget_address_book() override;

    void ClearWidget();
    void SetTitle(const QString& title);
    void Set_OutputDevices_IoModulesOnly();
    void ClearElementTypeComboBox();
    void FillElementTypeComboBox(unsigned short elementType);
    void SetWidgetParameters(unsigned short id, const unsigned char ip[4], const QString& fileName,
                             NorvaDevices* devices, NorvaDevice_FileManager* files, bool directIpSipAllowed);
    void UpdateLocalOutputsNames(const QString& output1Name, const QString& output2Name);

    uint32_t numberOfElements() const { return m_number; }
    uint32_t capacity() const { return m_capacity; }

signals:
    void FileChanged(QString fileName);

public slots:
    void OnAddressBook_Updated();
    void OnAddressBook_Table_Deselect();
    void OnCmbElementType__CurrentIndexChanged(int index);
    void OnAddressBook__ItemClicked();
    void OnAddressBook__RowsMoved(const QModelIndex& parent, int start, int end, const QModelIndex& destination,
                                  int row);
    void on_btnEmptyAddressBook_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Widgets
    {
        QPushButton* empty;
        QListWidget* list;
        QLabel* count;
        QComboBox* type;
        QWidget* area;
    };

    void resetList();
    void rebuildList();
    void connectList(bool on);
    QWidget* rowWidget(uint32_t row) const;
    QString rowText(const AddressBookElement& e) const;
    QString rowToolTip(const AddressBookElement& e) const;
    const address_book_device_info_typedef* matchingDevice(const AddressBookElement& e) const;
    bool isOnNetwork(const AddressBookElement& e) const;
    // For type 3: whether the output still has the stored name; `current` gets its present name.
    bool outputNameUnchanged(const AddressBookElement& e, QString* current) const;
    void removeElement(uint32_t row);
    void abandonEdits();
    void tellRemoved(uint16_t type);
    void showEditorOf(int comboIndex);
    void selectTypeQuietly(int comboIndex);
    void showCount();
    QWidget* editorOf(uint16_t type) const;
    void hideEditors();

    Ui::widget_address_book* uiFull = nullptr;
    Ui::widget_address_book__small_ui* uiCompact = nullptr;
    Widgets* w = nullptr;

    widget_address_book__add_norva_intercom* m_intercom;
    widget_address_book__add_norva_door_panel* m_doorPanel;
    widget_address_book__add_norva_device_single_output* m_output;
    widget_address_book__add_sip_device* m_sip;
    widget_address_book__add_rtsp_camera* m_rtsp;
    widget_address_book__add_web_page* m_web;
    widget_address_book__add_sip_device_direct* m_sipDirect;
    widget_address_book__add_local_output* m_localOutput;

    QString m_output1Name;
    QString m_output2Name;
    bool m_offline = false;
    bool m_directIpSipAllowed = false;
    unsigned short m_types[MaxElementTypes] = {};
    unsigned short m_typeCount = 0;
    NorvaDevice_FileManager* m_files = nullptr;
    QVector<address_book_device_info_typedef> m_intercoms;
    QVector<address_book_device_info_typedef> m_doorPanels;
    QVector<address_book_device_info_typedef> m_outputDevices;
    bool m_ioModulesOnly = false;
    QString m_fileName;
    AddressBookElement* m_rows = nullptr;
    uint32_t m_capacity = 0;
    uint32_t m_number = 0;
    QPoint m_lastPress{-1, -1};
};

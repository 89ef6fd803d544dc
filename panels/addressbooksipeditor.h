#pragma once

#include "addressbookelementeditor.h"

class QCheckBox;

// The two SIP editors (by SIP ID, by direct IP): a call field, a description and the hidden video
// flag that an element keeps from load to save.
class AddressBookSipEditor : public AddressBookElementEditor
{
    Q_OBJECT

public:
    explicit AddressBookSipEditor(QWidget* parent);

    void AddSipDeviceToAddressBook() { addElement(); }
    void EditSipDeviceInAddressBook() { editElement(); }
    // The host removed elements of this type: empty, new-element mode; the video flag stays.
    void OnAddressBookElementRemoved();

public slots:
    // Both forms name their buttons alike; the slots are connected by name.
    void on_btnSaveSipDeviceToAddressBook_clicked() { saveClicked(); }
    void on_btnCancelSipDeviceChanges_clicked() { cancelClicked(); }

protected:
    void finishSipForm(QLineEdit* callField, QLineEdit* description, QCheckBox* video, QPushButton* save,
                       QPushButton* cancel);
    void clearFields() override;

    QLineEdit* m_call = nullptr;
    QLineEdit* m_description = nullptr;
    QCheckBox* m_video = nullptr;

private:
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

#pragma once

#include "addressbookelementeditor.h"

class QCheckBox;
class QLabel;

// The RTSP camera and web page editors: a URL, a description and optional credentials. They differ
// only in their element type, where the credentials lie in the record and their forms.
class AddressBookUrlEditor : public AddressBookElementEditor
{
    Q_OBJECT

public:
    struct Fields
    {
        QLineEdit* url;
        QLineEdit* description;
        QCheckBox* authentication;
        QLabel* usernameLabel;
        QLineEdit* username;
        QLabel* passwordLabel;
        QLineEdit* password;
        QPushButton* save;
        QPushButton* cancel;
    };

    AddressBookUrlEditor(uint16_t elementType, QWidget* parent);

public slots:
    void OnCheckBoxEnableAuthentication_Clicked(bool checked);

protected:
    void finishUrlForm(const Fields& fields);
    void clearFields() override;
    void loadFields(const AddressBookElement& element) override;
    bool callFieldValid() const override;
    bool buildRecord(AddressBookElement* record) const override;

private:
    void showCredentials(bool show);

    uint16_t m_type;
    Fields m_f{};
};

#include "addressbookurleditor.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

AddressBookUrlEditor::AddressBookUrlEditor(uint16_t elementType, QWidget* parent)
    : AddressBookElementEditor(parent), m_type(elementType)
{
}

void AddressBookUrlEditor::finishUrlForm(const Fields& fields)
{
    m_f = fields;
    m_f.url->setMaxLength(126);
    m_f.description->setMaxLength(126);
    m_f.username->setMaxLength(62);
    m_f.password->setMaxLength(62);
    m_f.password->setEchoMode(QLineEdit::Password);
    connect(m_f.authentication, &QCheckBox::clicked, this, &AddressBookUrlEditor::OnCheckBoxEnableAuthentication_Clicked);
    finishForm(m_f.url, m_f.save, m_f.cancel, {m_f.url, m_f.description, m_f.username, m_f.password});
}

void AddressBookUrlEditor::showCredentials(bool show)
{
    m_f.usernameLabel->setVisible(show);
    m_f.username->setVisible(show);
    m_f.passwordLabel->setVisible(show);
    m_f.password->setVisible(show);
}

void AddressBookUrlEditor::clearFields()
{
    m_f.url->clear();
    m_f.description->clear();
    m_f.authentication->setChecked(false);
    showCredentials(false);
    m_f.username->clear();
    m_f.password->clear();
}

void AddressBookUrlEditor::loadFields(const AddressBookElement& element)
{
    using U = AddressBookElement::Url;
    m_f.url->setText(element.textAt(U::Url_, U::TextSize));
    m_f.description->setText(element.textAt(U::Description, U::TextSize));
    const QString username = element.textAt(element.usernameOffset(), U::CredentialSize);
    const QString password = element.textAt(element.passwordOffset(), U::CredentialSize);
    const bool credentials = !username.isEmpty() || !password.isEmpty();
    m_f.authentication->setChecked(credentials);
    m_f.username->setText(credentials ? username : QString());
    m_f.password->setText(credentials ? password : QString());
    showCredentials(credentials);
}

bool AddressBookUrlEditor::callFieldValid() const
{
    return m_f.url->text().size() > 2;
}

bool AddressBookUrlEditor::buildRecord(AddressBookElement* record) const
{
    const QString url = m_f.url->text();
    const bool credentials = m_f.authentication->isChecked() && !m_f.username->text().isEmpty();
    *record = AddressBookElement::url(m_type, url, descriptionOr(m_f.description->text(), url),
                                      credentials ? m_f.username->text() : QString(),
                                      credentials ? m_f.password->text() : QString());
    return true;
}

void AddressBookUrlEditor::OnCheckBoxEnableAuthentication_Clicked(bool)
{
    const bool checked = m_f.authentication->isChecked();
    {
        const QSignalBlocker user(m_f.username);
        const QSignalBlocker pass(m_f.password);
        m_f.username->clear();
        m_f.password->clear();
    }
    showCredentials(checked);
}

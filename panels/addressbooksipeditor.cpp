#include "addressbooksipeditor.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

AddressBookSipEditor::AddressBookSipEditor(QWidget* parent) : AddressBookElementEditor(parent) {}

void AddressBookSipEditor::finishSipForm(QLineEdit* callField, QLineEdit* description, QCheckBox* video,
                                         QPushButton* save, QPushButton* cancel)
{
    m_call = callField;
    m_description = description;
    m_video = video;
    m_saveButton = save;
    m_cancelButton = cancel;
    m_description->setMaxLength(126);
    m_video->hide();
    finishForm(callField, save, cancel, {callField, description});
}

void AddressBookSipEditor::clearFields()
{
    m_call->clear();
    m_description->clear();
    m_video->setChecked(false);
}

void AddressBookSipEditor::OnAddressBookElementRemoved()
{
    {
        const QSignalBlocker call(m_call);
        const QSignalBlocker description(m_description);
        m_call->clear();
        m_description->clear();
    }
    m_cancelButton->setEnabled(false);
    m_saveButton->setEnabled(false);
    bCreatingNewElementMode = true;
    m_call->setFocus(Qt::OtherFocusReason);
}

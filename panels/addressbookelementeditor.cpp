#include "addressbookelementeditor.h"

#include "addressbookstyle.h"
#include "panelmessages.h"

#include <QDebug>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <memory>
#include <vector>

AddressBookElementEditor::AddressBookElementEditor(QWidget* parent) : QWidget(parent) {}

void AddressBookElementEditor::finishForm(QLineEdit* callField, QPushButton* save, QPushButton* cancel,
                                          const QList<QLineEdit*>& watchedFields)
{
    m_callField = callField;
    m_save = save;
    m_cancel = cancel;
    m_watched = watchedFields;
    setStyleSheet(AddressBookStyle::Editor);
    for (QLineEdit* field : m_watched)
        connect(field, &QLineEdit::textChanged, this, &AddressBookElementEditor::OnTextBoxParameter_TextEdited);
}

void AddressBookElementEditor::SetWidgetParameters(AddressBookElement* elements, uint32_t maxElements,
                                                   uint32_t* numberOfElements)
{
    pAddressBookElements = elements;
    nMaxElements = maxElements;
    pNumberOfElements = numberOfElements;
}

void AddressBookElementEditor::ResetEditingArea()
{
    {
        std::vector<std::unique_ptr<QSignalBlocker>> blockers;
        for (QLineEdit* field : m_watched)
            blockers.push_back(std::make_unique<QSignalBlocker>(field));
        clearFields();
    }
    m_save->setEnabled(false);
    m_cancel->setEnabled(false);
    m_callField->setFocus(Qt::OtherFocusReason);
    bCreatingNewElementMode = true;
    qDebug() << "this->bCreatingNewElementMode = true";
}

void AddressBookElementEditor::LoadElementForEditing(int index)
{
    if (!pAddressBookElements || !pNumberOfElements || index < 0 || uint32_t(index) >= *pNumberOfElements)
        return;
    {
        std::vector<std::unique_ptr<QSignalBlocker>> blockers;
        for (QLineEdit* field : m_watched)
            blockers.push_back(std::make_unique<QSignalBlocker>(field));
        loadFields(pAddressBookElements[index]);
    }
    m_save->setEnabled(true);
    m_cancel->setEnabled(true);
    nEditedElementIndex = index;
    m_callField->setFocus(Qt::OtherFocusReason);
    bCreatingNewElementMode = false;
    qDebug() << "this->bCreatingNewElementMode = false";
}

void AddressBookElementEditor::AbandonEdit()
{
    if (!bCreatingNewElementMode)
        ResetEditingArea();
}

void AddressBookElementEditor::ShowMessageBox(const QString& text, unsigned char kind)
{
    PanelMessages::showMessageBox(this, text, kind);
}

void AddressBookElementEditor::OnTextBoxParameter_TextEdited(const QString&)
{
    m_save->setEnabled(callFieldValid());
}

QString AddressBookElementEditor::descriptionOr(const QString& description, const QString& fallback)
{
    for (const QChar c : description) {
        if (c != QLatin1Char(' '))
            return description;
    }
    return fallback;
}

void AddressBookElementEditor::saveClicked()
{
    if (bCreatingNewElementMode)
        addElement();
    else
        editElement();
}

void AddressBookElementEditor::cancelClicked()
{
    ResetEditingArea();
    emit AddressBook_Table_Deselect();
}

void AddressBookElementEditor::addElement()
{
    AddressBookElement record;
    if (!buildRecord(&record))
        return;
    if (!pAddressBookElements || !pNumberOfElements || *pNumberOfElements >= nMaxElements) {
        ShowMessageBox(fullText(), 1);
        return;
    }
    AddressBookRows::append(pAddressBookElements, nMaxElements, pNumberOfElements, record);
    emit AddressBook_ElementAddedOrEdited();
    ResetEditingArea();
}

void AddressBookElementEditor::editElement()
{
    AddressBookElement record;
    if (!buildRecord(&record))
        return;
    // Rows may have moved under the edit: never write into another element or behind the used rows.
    if (!pAddressBookElements || !pNumberOfElements || nEditedElementIndex < 0 ||
        uint32_t(nEditedElementIndex) >= *pNumberOfElements) {
        qDebug() << debugName() << "edited element no longer in the book, edit abandoned";
        ResetEditingArea();
        return;
    }
    pAddressBookElements[nEditedElementIndex] = record;
    emit AddressBook_ElementAddedOrEdited();
    ResetEditingArea();
}

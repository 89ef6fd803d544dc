#pragma once

#include "registry/addressbookelement.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

// What the four editors of the address book that can also edit an element (RTSP camera, web page,
// SIP ID, SIP direct IP) share: the host's rows, new-element and edit modes, Save and Cancel.
// Each editor says which fields it has and how its record is built.
class AddressBookElementEditor : public QWidget
{
    Q_OBJECT

public:
    explicit AddressBookElementEditor(QWidget* parent = nullptr);

    void SetWidgetParameters(AddressBookElement* elements, uint32_t maxElements, uint32_t* numberOfElements);
    // Empties the editor and enters new-element mode.
    void ResetEditingArea();
    // Loads the element at `index` (a used row) and enters edit mode.
    void LoadElementForEditing(int index);
    // The host moved or removed rows: an edit in progress no longer knows its element, so it ends
    // without saving (new-element mode, fields emptied).
    void AbandonEdit();

    bool isCreatingNewElement() const { return bCreatingNewElementMode; }
    int editedElementIndex() const { return nEditedElementIndex; }

    void ShowMessageBox(const QString& text, unsigned char kind);

signals:
    void AddressBook_ElementAddedOrEdited();
    void AddressBook_Table_Deselect();

public slots:
    void OnTextBoxParameter_TextEdited(const QString& text);

protected:
    // Called by the subclass once its form is set up.
    void finishForm(QLineEdit* callField, QPushButton* save, QPushButton* cancel,
                    const QList<QLineEdit*>& watchedFields);
    // Subclass parts.
    virtual void clearFields() = 0;
    virtual void loadFields(const AddressBookElement& element) = 0;
    virtual bool callFieldValid() const = 0;
    // Builds the record; false when the call field cannot be stored (nothing is written).
    virtual bool buildRecord(AddressBookElement* record) const = 0;
    virtual const char* debugName() const = 0;
    virtual QString fullText() const = 0;

    // The description, or the call field's text when the description is empty or spaces only.
    static QString descriptionOr(const QString& description, const QString& fallback);

    void saveClicked();
    void cancelClicked();
    void addElement();
    void editElement();

    int nEditedElementIndex = 0;
    bool bCreatingNewElementMode = true;
    AddressBookElement* pAddressBookElements = nullptr;
    uint32_t nMaxElements = 0;
    uint32_t* pNumberOfElements = nullptr;

private:
    QLineEdit* m_callField = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QList<QLineEdit*> m_watched;
};

#pragma once

#include "registry/addressbookelement.h"

#include <QWidget>

namespace Ui {
class widget_address_book__add_local_output;
}

// Adds one of the two outputs of the device whose book is edited (type 6 elements).
class widget_address_book__add_local_output : public QWidget
{
    Q_OBJECT

public:
    explicit widget_address_book__add_local_output(QWidget* parent = nullptr);
    ~widget_address_book__add_local_output() override;

    void SetWidgetParameters(AddressBookElement* elements, uint32_t maxElements, uint32_t* numberOfElements,
                             const QString& output1Name, const QString& output2Name);
    void OnAddressBookElementRemoved();
    void ShowMessageBox(const QString& text, unsigned char kind);

signals:
    void AddressBook_ElementAddedOrEdited();

public slots:
    void on_btnAddLocalOutputToAddressBook_clicked();

private:
    bool isInBook(uint32_t output) const;
    bool isOffered(uint32_t output) const;
    void addItemOf(uint32_t output);
    void showExhausted();

    Ui::widget_address_book__add_local_output* ui;
    QString sLocalOutput1Name;
    QString sLocalOutput2Name;
    AddressBookElement* pAddressBookElements = nullptr;
    uint32_t nMaxElements = 0;
    uint32_t* pNumberOfElements = nullptr;
};

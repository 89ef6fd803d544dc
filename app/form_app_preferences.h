#pragma once

#include "common/appsettings.h"
#include "common/networkcardrecord.h"

#include <QDialog>
#include <QList>

namespace Ui {
class form_app_preferences;
}
class QLineEdit;

// The program's preferences: defaults for new devices, the network card to use, offline mode and
// device requests. Every show reloads the stored values and the PC's cards, so nothing typed and
// not saved survives a close; "Save" stores everything and closes.
class form_app_preferences : public QDialog
{
    Q_OBJECT

public:
    explicit form_app_preferences(QWidget* parent);
    ~form_app_preferences() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void OnTextBoxParameter_TextChanged(const QString& text);
    void OnComboBoxParameter_CurrentIndex_Changed(int index);
    void on_btnSavePreferences_clicked();
    void on_chkWorkOffline_clicked();
    void on_chkLetTheProgramDecideNetworkCardToUse_clicked(bool checked);
    void on_btnRefresh_clicked();

private:
    QList<QLineEdit*> checkedLineEdits() const;
    void connectFieldChecks();
    void disconnectFieldChecks();
    void connectCardList();
    void disconnectCardList();
    void loadCardList();
    void showCard(int index);
    void applyCardVisibility();
    bool markField(QLineEdit* field, bool accepted);

    Ui::form_app_preferences* ui;
    QList<NetworkCardRecord> networkCards;
    AppSettings appSettings;
};
